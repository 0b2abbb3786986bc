// What a spin edit's text means, with no toolkit: the window's spin edits and the page's
// fields read, type and step by these rules.
#pragma once

#include <cstdint>
#include <string_view>

// A whole number of 32 bits: optional blanks, an optional sign and digits, nothing else.
bool ParseWholeNumber(std::string_view text, int& value);

// Whether typing may enter the character c (a code point, so a character beyond the first
// 65536 is judged whole): digits and signs, and control characters, so that Backspace, Tab and
// Enter keep their meaning.
bool Typable(char32_t c);

// The value brought within min .. max; when the two are equal there are no limits, and it is
// only kept within 32 bits.
int WithinLimits(int64_t value, int min, int max);
