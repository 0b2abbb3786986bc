// The draw of a practice round: the show's tiles, the target's range, the seed's meaning.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Draw.h"

using common::Draw;
using common::drawRound;

namespace {

bool isLarge(int32_t n) { return n == 25 || n == 50 || n == 75 || n == 100; }

// Every rule a dealt round keeps; `large` is what was asked (kRandomLarge: any count).
void expectShowRules(const Draw& d, int large) {
    std::map<int32_t, int> copies;
    int bigs = 0;
    for (int32_t n : d.numbers) {
        ++copies[n];
        if (isLarge(n)) {
            ++bigs;
        } else {
            EXPECT_TRUE(n >= 1 && n <= 10) << n;
        }
    }
    for (auto [n, k] : copies) EXPECT_LE(k, isLarge(n) ? 1 : 2) << n;
    EXPECT_EQ(bigs, d.large);
    if (large != common::kRandomLarge) {
        EXPECT_EQ(d.large, large);
    }
    EXPECT_TRUE(d.large >= 0 && d.large <= 4);
    // The large first, then the small, each group rising.
    EXPECT_TRUE(std::all_of(d.numbers.begin(), d.numbers.begin() + d.large, isLarge));
    EXPECT_TRUE(std::is_sorted(d.numbers.begin(), d.numbers.begin() + d.large));
    EXPECT_TRUE(std::is_sorted(d.numbers.begin() + d.large, d.numbers.end()));
    EXPECT_TRUE(d.target >= 101 && d.target <= 999) << d.target;
}

}  // namespace

TEST(Draw, KeepsTheShowsTilesForManySeeds) {
    for (int large : {common::kRandomLarge, 0, 1, 2, 3, 4}) {
        std::set<int32_t> targets;
        std::set<int> counts;
        for (uint32_t seed = 0; seed < 30000; ++seed) {
            const Draw d = drawRound(seed * 2654435761u, large);
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " large " << large);
            expectShowRules(d, large);
            if (::testing::Test::HasFailure()) return;
            targets.insert(d.target);
            counts.insert(d.large);
        }
        // Each of the 899 targets comes up, and a random count takes every value.
        EXPECT_EQ(targets.size(), 899u) << large;
        EXPECT_EQ(counts.size(), large == common::kRandomLarge ? 5u : 1u);
    }
}

TEST(Draw, TheSeedAloneDecides) {
    for (uint32_t seed : {0u, 1u, 952u, 4294967295u}) {
        for (int large : {common::kRandomLarge, 0, 2, 4}) {
            const Draw a = drawRound(seed, large), b = drawRound(seed, large);
            EXPECT_EQ(a.numbers, b.numbers);
            EXPECT_EQ(a.target, b.target);
        }
    }
    // Neighbouring seeds give different rounds (no seed bits are thrown away).
    std::set<std::pair<std::array<int32_t, 6>, int32_t>> rounds;
    for (uint32_t seed = 0; seed < 1000; ++seed) {
        const Draw d = drawRound(seed, 2);
        rounds.insert({d.numbers, d.target});
    }
    EXPECT_GT(rounds.size(), 990u);
    // Out-of-range counts are drawn, as kRandomLarge is.
    EXPECT_EQ(drawRound(7, 9).numbers, drawRound(7).numbers);
    EXPECT_EQ(drawRound(7, -3).target, drawRound(7).target);
}

// A shared link names a round by its seed: what a seed draws never changes.
TEST(Draw, ASeedKeepsItsRound) {
    struct Case {
        uint32_t seed;
        int large;
        std::array<int32_t, 6> numbers;
        int32_t target;
    };
    const Case kCases[] = {{0, common::kRandomLarge, {1, 1, 7, 8, 9, 10}, 166},
                           {12345, 2, {25, 50, 3, 3, 6, 10}, 416}};
    for (const Case& c : kCases) {
        const Draw d = drawRound(c.seed, c.large);
        EXPECT_EQ(d.numbers, c.numbers);
        EXPECT_EQ(d.target, c.target);
    }
}

// splitmix64's published stream from seed 0, and bounded draws that stay below the bound and
// reach all of it evenly.
TEST(Draw, SplitMix64) {
    common::SplitMix64 r(0);
    EXPECT_EQ(r.next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(r.next(), 0x6E789E6AA1B965F4u);
    EXPECT_EQ(r.next(), 0x06C45D188009454Fu);

    common::SplitMix64 s(42);
    std::map<uint64_t, int> seen;
    for (int k = 0; k < 60000; ++k) ++seen[s.below(6)];
    ASSERT_EQ(seen.size(), 6u);
    for (auto [v, n] : seen) EXPECT_NEAR(n, 10000, 400) << v;
    EXPECT_EQ(s.below(1), 0u);
}
