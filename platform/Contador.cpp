/*
 * Serves the stopwatch's two counter calls from a replaceable pair of functions. current starts as
 * the system's pair: Windows' performance counter, or the monotonic clock elsewhere.
 * setCounterSource swaps in another pair and resetCounterSource restores the system one. Each call
 * reads current at that moment, so a swap takes effect at once.
 */
#include "Contador.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace platform {

namespace {

#ifdef _WIN32

// On Windows the counter is the system's own.
bool systemFrequency(int64_t* frecuencia) {
    LARGE_INTEGER f{};
    // f starts zeroed, so on failure the caller gets 0 along with false.
    const bool ok = ::QueryPerformanceFrequency(&f);
    *frecuencia = f.QuadPart;
    return ok;
}

bool systemCount(int64_t* cuenta) {
    LARGE_INTEGER c{};
    const bool ok = ::QueryPerformanceCounter(&c);
    *cuenta = c.QuadPart;
    return ok;
}

#else

// Elsewhere, the monotonic clock: one tick is one nanosecond.
constexpr int64_t kNanosegundos = 1'000'000'000;

bool systemFrequency(int64_t* frecuencia) {
    *frecuencia = kNanosegundos;
    return true;
}

bool systemCount(int64_t* cuenta) {
    timespec t;
    if (clock_gettime(CLOCK_MONOTONIC, &t) != 0) return false;
    *cuenta = int64_t(t.tv_sec) * kNanosegundos + t.tv_nsec;
    return true;
}

#endif

constexpr CounterSource kSystem{systemFrequency, systemCount};
CounterSource current = kSystem;

}  // namespace

void setCounterSource(const CounterSource& source) { current = source; }
void resetCounterSource() { current = kSystem; }

}  // namespace platform

bool QueryPerformanceFrequency(int64_t* frecuencia) {
    return platform::current.frequency(frecuencia);
}

bool QueryPerformanceCounter(int64_t* cuenta) { return platform::current.count(cuenta); }
