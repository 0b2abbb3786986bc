// The stopwatch, on a counter the test controls and on the real one.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "Contador.h"
#include "Thrtimer.h"

namespace {

// Fake counter state that Frecuencia and Cuenta hand to the timer; SetUp gives it fixed values
// before each test.
int64_t frecuencia;
int64_t cuenta;
bool lecturaFalla;

bool Frecuencia(int64_t* f) {
    *f = frecuencia;
    // A zero frequency reports that there is no counter.
    return frecuencia != 0;
}

bool Cuenta(int64_t* c) {
    *c = cuenta;
    return !lecturaFalla;
}

class ContadorFijo : public ::testing::Test {
protected:
    void SetUp() override {
        frecuencia = 10'000'000;
        cuenta = 5'000'000'000;
        lecturaFalla = false;
        // From here on, THRTimer reads these two functions instead of the system counter; TearDown
        // puts the real source back.
        platform::setCounterSource({Frecuencia, Cuenta});
    }
    void TearDown() override { platform::resetCounterSource(); }
};

}  // namespace

TEST_F(ContadorFijo, MilisegundosPorLaFormula) {
    THRTimer t;
    EXPECT_TRUE(t.CounterAvailable);
    EXPECT_EQ(t.Frequency, 1e7);
    ASSERT_TRUE(t.Start());
    EXPECT_EQ(t.StartCount, 5'000'000'000);
    EXPECT_EQ(t.ElapsedMilliseconds(), 0.0);
    cuenta += 12345;
    // 12345 ticks at 10,000,000 ticks per second is 1.2345 ms.
    EXPECT_EQ(t.ElapsedMilliseconds(), 1.2345);
    EXPECT_EQ(t.ElapsedMilliseconds(), 1.2345);  // a reading changes nothing
    cuenta -= 22345;                             // below the origin: negative, not clamped
    EXPECT_EQ(t.ElapsedMilliseconds(), -1.0);
}

TEST_F(ContadorFijo, OtroStartMueveElOrigen) {
    THRTimer t;
    t.Start();
    cuenta += 30'000;
    t.Start();
    cuenta += 5'000;
    // The second Start makes 30,000 ticks count for nothing, so only 5,000 ticks remain: 0.5 ms.
    EXPECT_EQ(t.ElapsedMilliseconds(), 0.5);
}

TEST_F(ContadorFijo, LaDiferenciaEsDeComplementoADos) {
    THRTimer t;
    cuenta = INT64_MAX - 4;
    t.Start();
    cuenta = INT64_MIN + 5;  // the counter wrapped: 10 ticks later
    // From INT64_MAX - 4 to INT64_MIN + 5 is 10 ticks in two's complement, which at 1e7 per second
    // is 0.001 ms.
    EXPECT_EQ(t.ElapsedMilliseconds(), 0.001);
}

TEST_F(ContadorFijo, SinContadorLoDice) {
    // Both failures are set before the timer is built, so it finds no counter.
    frecuencia = 0;
    lecturaFalla = true;
    THRTimer t;
    EXPECT_FALSE(t.CounterAvailable);
    EXPECT_FALSE(t.Start());
}

TEST(THRTimer, ConElRelojDelSistema) {
    THRTimer t;
    EXPECT_TRUE(t.CounterAvailable);
#ifdef _WIN32
    LARGE_INTEGER frecuencia;
    ASSERT_TRUE(::QueryPerformanceFrequency(&frecuencia));
    EXPECT_EQ(t.Frequency, double(frecuencia.QuadPart));  // the system's own counter
#else
    EXPECT_EQ(t.Frequency, 1e9);  // one tick, one nanosecond
#endif
    ASSERT_TRUE(t.Start());
    const double primera = t.ElapsedMilliseconds();
    // On the real counter, a later reading is never below an earlier one.
    const double segunda = t.ElapsedMilliseconds();
    EXPECT_GE(primera, 0.0);
    EXPECT_GE(segunda, primera);
}
