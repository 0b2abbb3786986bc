// The draw of a practice round, as the televised numbers round deals it: six tiles without
// replacement from the show's 24 (1 to 10 twice each, 25 50 75 100 once each), a chosen
// number of them large, and a target from 101 to 999. A draw follows from its seed alone, the
// same on every platform: the companion runs this natively and the page as WebAssembly.
#pragma once

#include <array>
#include <cstdint>

namespace common {

constexpr int kDrawTiles = 6;    // tiles a round deals
constexpr int kLargeTiles = 4;   // 25 50 75 100, one of each
constexpr int kSmallCopies = 2;  // each of 1 .. 10, twice
constexpr int kSmallTop = 10;    // small tiles are 1 .. kSmallTop
constexpr int kTargetFrom = 101, kTargetTo = 999;
constexpr int kRandomLarge = -1;            // how many large: drawn from the seed too
constexpr uint64_t kMaxSeed = 0xFFFFFFFFu;  // seeds are 0 .. 2^32 - 1: short links, exact in JSON

struct Draw {
    std::array<int32_t, kDrawTiles> numbers;  // the large tiles first, then the small, each rising
    int32_t target;
    int large;  // how many of the numbers are large
};

// The round `seed` deals with `large` large tiles (0 .. 4), or with a count drawn from the
// seed when `large` is kRandomLarge. Outside those, `large` reads as kRandomLarge.
Draw drawRound(uint32_t seed, int large = kRandomLarge);

// ---- The generator, for the tests
// splitmix64: a 64-bit counter advanced by a fixed odd step, each value mixed by two
// multiply-xorshift rounds. Only 64-bit unsigned arithmetic: the same stream everywhere.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Uniform over 0 .. bound - 1 (bound > 0), unbiased: values of next() below
    // 2^64 mod bound are thrown away and drawn again, so every residue has as many sources.
    uint64_t below(uint64_t bound);

private:
    uint64_t state_;
};

}  // namespace common
