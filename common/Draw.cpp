#include "Draw.h"

#include <algorithm>
#include <cassert>

namespace common {

uint64_t SplitMix64::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

uint64_t SplitMix64::below(uint64_t bound) {
    assert(bound > 0);
    const uint64_t threshold = (0 - bound) % bound;  // 2^64 mod bound
    for (;;)
        if (const uint64_t r = next(); r >= threshold) return r % bound;
}

namespace {

// The first `count` of `pool` become a uniform choice of `count` of them, without
// replacement (the first steps of a Fisher-Yates shuffle).
template <size_t Size>
void choose(std::array<int32_t, Size>& pool, int count, SplitMix64& random) {
    for (int k = 0; k < count; ++k) {
        const size_t pick = size_t(k) + size_t(random.below(Size - size_t(k)));
        std::swap(pool[size_t(k)], pool[pick]);
    }
}

}  // namespace

// The order of the draws is fixed, and is what a seed means: the count of large tiles (only
// when it is drawn), the large tiles, the small ones, the target.
Draw drawRound(uint32_t seed, int large) {
    SplitMix64 random(seed);
    if (large < 0 || large > kLargeTiles) large = int(random.below(kLargeTiles + 1));

    std::array<int32_t, kLargeTiles> bigs{25, 50, 75, 100};
    std::array<int32_t, kSmallTop * kSmallCopies> smalls;
    for (int k = 0; k < kSmallTop * kSmallCopies; ++k) smalls[size_t(k)] = k / kSmallCopies + 1;
    choose(bigs, large, random);
    choose(smalls, kDrawTiles - large, random);

    Draw draw{};
    draw.large = large;
    std::copy_n(bigs.begin(), large, draw.numbers.begin());
    std::copy_n(smalls.begin(), kDrawTiles - large, draw.numbers.begin() + large);
    std::sort(draw.numbers.begin(), draw.numbers.begin() + large);
    std::sort(draw.numbers.begin() + large, draw.numbers.end());
    draw.target = kTargetFrom + int32_t(random.below(kTargetTo - kTargetFrom + 1));
    return draw;
}

}  // namespace common
