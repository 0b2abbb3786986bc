// Fuzz target: the checker of a player's way, on any text and any draw: it answers with one
// line of valid UTF-8, and what it says agrees with what it decided.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Busca.h"
#include "Check.h"

namespace {

bool validUtf8(std::string_view s) {
    for (size_t k = 0; k < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[k]);
        const size_t n = c < 0x80           ? 1
                         : (c >> 5) == 0x6  ? 2
                         : (c >> 4) == 0xE  ? 3
                         : (c >> 3) == 0x1E ? 4
                                            : 0;
        if (n == 0 || k + n > s.size()) return false;
        for (size_t m = 1; m < n; ++m)
            if ((static_cast<unsigned char>(s[k + m]) & 0xC0) != 0x80) return false;
        k += n;
    }
    return true;
}

}  // namespace

// The first four bytes are the draw's numbers (0 leaves one out), the next two the target
// (0 .. 2000, 0 for none), the rest the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    std::vector<int32_t> numbers;
    for (size_t k = 0; k < 4; ++k)
        if (data[k] % 201 != 0) numbers.push_back(data[k] % 201);
    if (numbers.size() < 3) return 0;
    const int target = (data[4] | data[5] << 8) % (Calculo::kTope + 1);
    Calculo::Busca(numbers);
    const std::string_view text(reinterpret_cast<const char*>(data + 6), size - 6);
    const common::CheckResult c = common::check(text, numbers, target);
    if (c.message.empty() || c.message.find('\n') != std::string::npos) __builtin_trap();
    if (!validUtf8(c.message)) __builtin_trap();
    const bool sound = c.verdict == common::Verdict::right || c.verdict == common::Verdict::missed;
    if (sound != (c.reached >= 1) || (sound && c.line != 0)) __builtin_trap();
    if (c.verdict == common::Verdict::wrong && c.line < 1) __builtin_trap();
    if (c.verdict == common::Verdict::right && target != 0 && c.reached != target) __builtin_trap();
    if (c.verdict == common::Verdict::missed && (target == 0 || c.reached == target))
        __builtin_trap();
    return 0;
}
