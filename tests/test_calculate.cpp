// The calculate command every front end runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "Calculate.h"

using Calculo::kMaxNumeros;

// Zeros at positions 1, 3 and 6 onward are dropped and 7, 3, 9 keep their order, so the count
// returned is 3 and N matches it.
TEST(Calculate, LeavesOutWhatIsNotAboveZeroKeepingTheOrder) {
    int32_t lista[kMaxNumeros] = {0, 7, 0, 3, 9, 0, 0, 0, 0, 0};
    int32_t numeros[kMaxNumeros] = {};
    int searched = 0;
    // The runner gets the search as `run`; counting its calls shows that calculate asks for
    // exactly one search when three or more numbers remain.
    const int32_t n = common::calculate(lista, numeros, [&](auto run) { run(), ++searched; });
    EXPECT_EQ(n, 3);
    EXPECT_EQ(searched, 1);
    EXPECT_EQ(Calculo::N, 3);
    EXPECT_TRUE(std::equal(numeros, numeros + 3, std::begin({7, 3, 9})));
    // Encontrados must equal the number of records 1 .. 2000 that this search left reached.
    EXPECT_EQ(Calculo::Encontrados, std::count_if(Calculo::Todos + 1, Calculo::Todos + 2001,
                                                  [](const Calculo::TCamino& c) {
                                                      return c.Pasos != Calculo::kNoAlcanzado;
                                                  }));
    EXPECT_TRUE(common::marked(21, n));  // 7 * 3
    EXPECT_FALSE(common::marked(2000, n));
}

// Fewer than three: nothing searched, the last search's numbers and results kept.
TEST(Calculate, FewerThanThreeChangeNothing) {
    // A six-number search runs first and reaches 1602, so the loop can show that short lists leave
    // its results in place.
    int32_t lista[kMaxNumeros] = {25, 50, 75, 100, 3, 6};
    int32_t numeros[kMaxNumeros] = {};
    ASSERT_EQ(common::calculate(lista, numeros, [](auto run) { run(); }), 6);
    ASSERT_EQ(Calculo::Encontrados, 1602);
    for (const auto& given : {std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                              std::vector<int32_t>{0, 5, 0, -3, 8, 0, 0, 0, 0, 0}}) {
        std::copy(given.begin(), given.end(), lista);
        int searched = 0;
        EXPECT_LT(common::calculate(lista, numeros, [&](auto run) { run(), ++searched; }), 3);
        EXPECT_EQ(searched, 0);
        // -3 is not above zero, so of the second list only 5 and 8 count.
        EXPECT_EQ(Calculo::N, given[1] == 5 ? 2 : 0);  // the short count, as the window leaves it
        EXPECT_EQ(Calculo::Encontrados, 1602);
        EXPECT_TRUE(std::equal(numeros, numeros + 6, std::begin({25, 50, 75, 100, 3, 6})));
    }
}
