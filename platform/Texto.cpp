#include "Texto.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

#include <charconv>
#include <cmath>

std::string IntToStr(int64_t valor) { return std::to_string(valor); }

std::string FloatToStr(double valor, std::string_view separador) {
    if (std::isnan(valor)) return "NAN";
    if (std::isinf(valor)) return valor > 0 ? "INF" : "-INF";
    if (valor == 0) return "0";

    // "-d.dddddddddddddde±x": the value rounded to 15 significant digits, and its exponent.
    // std::to_chars writes it the same whatever the process's locale says (the toolkit sets
    // it from the environment, and its decimal point may take several bytes).
    char buffer[64];
    const char* fin =
        std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::scientific, 14).ptr;
    std::string_view texto(buffer, size_t(fin - buffer));
    std::string signo;
    if (texto.front() == '-') {
        signo = "-";
        texto.remove_prefix(1);
    }
    const size_t e = texto.find('e');
    std::string cifras;
    cifras += texto[0];
    cifras.append(texto.substr(2, e - 2));  // the digits after "d."
    int exponente = 0;
    std::from_chars(texto.data() + e + 2, texto.data() + texto.size(), exponente);
    if (texto[e + 1] == '-') exponente = -exponente;
    while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();

    std::string resultado = signo;
    if (exponente >= 15 || exponente < -5) {
        resultado += cifras[0];
        if (cifras.size() > 1) {
            resultado.append(separador);
            resultado.append(cifras, 1);
        }
        resultado += 'E';
        resultado += std::to_string(exponente);
    } else if (exponente < 0) {
        resultado += '0';
        resultado.append(separador);
        resultado.append(size_t(-exponente - 1), '0');
        resultado += cifras;
    } else {
        const size_t enteras = size_t(exponente) + 1;
        if (cifras.size() <= enteras) {
            resultado += cifras;
            resultado.append(enteras - cifras.size(), '0');
        } else {
            resultado.append(cifras, 0, enteras);
            resultado.append(separador);
            resultado.append(cifras, enteras);
        }
    }
    return resultado;
}

std::string FloatToStr(double valor) { return FloatToStr(valor, platform::userDecimalSeparator()); }

namespace platform {

#ifdef _WIN32

// The user's own setting in the regional options, which may differ from their locale's default
// and may take several characters; in UTF-8, as every text here is.
std::string userDecimalSeparator() {
    wchar_t ancho[16];  // the setting holds at most three characters
    const int n =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, ancho, std::size(ancho));
    if (n <= 1) return ".";
    char utf8[4 * std::size(ancho)];
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, ancho, n - 1, utf8, sizeof utf8, nullptr, nullptr);
    if (bytes <= 0) return ".";
    return std::string(utf8, size_t(bytes));
}

#else

std::string userDecimalSeparator() {
    std::string separador = ".";
    locale_t local = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (local == locale_t(0)) return separador;
    const char* radix = nl_langinfo_l(RADIXCHAR, local);
    if (radix != nullptr && *radix != '\0') separador = radix;
    freelocale(local);
    return separador;
}

#endif

}  // namespace platform
