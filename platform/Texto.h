// The classic toolkit's conversions of numbers to text, as the window and the companion
// write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Plain decimal digits, a minus sign only for negative values, no grouping.
std::string IntToStr(int64_t valor);

// General format with 15 significant digits: plain decimal notation with trailing zeros
// dropped, exponent notation ("1.5E15", "2E-6") only from 1E15 up or below 0.00001; zero is
// "0". `separador` is the decimal separator.
std::string FloatToStr(double valor, std::string_view separador);

// The same with the decimal separator of the user's regional settings.
std::string FloatToStr(double valor);

namespace platform {

// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG); "." when
// that locale is not installed. On Windows, the user's regional setting (GetLocaleInfoEx).
std::string userDecimalSeparator();

}  // namespace platform
