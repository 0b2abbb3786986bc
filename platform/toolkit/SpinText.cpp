/*
 * Reads, filters and clamps a spin edit's whole numbers with no toolkit; the spin edit's Value,
 * Step and Leaving parse and clamp through these.
 */
#include "SpinText.h"

#include <algorithm>

bool ParseWholeNumber(std::string_view text, int& value) {
    size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
    if (k == text.size()) return false;
    int64_t v = 0;
    for (; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        v = v * 10 + (text[k] - '0');
        // One past INT32_MAX is let through so that "-2147483648" parses; "+2147483648" is then
        // refused below, and a longer run of digits stops here before v can overflow.
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = int(v);
    return true;
}

bool Typable(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);  // Unicode's category Cc
    return control || (c >= '0' && c <= '9') || c == '+' || c == '-';
}

int WithinLimits(int64_t value, int min, int max) {
    if (min == max) return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    return int(std::clamp<int64_t>(value, min, max));
}
