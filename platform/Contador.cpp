#include "Contador.h"

#include <ctime>

namespace platform {

namespace {

constexpr int64_t kNanosegundos = 1'000'000'000;

bool monotonicFrequency(int64_t* frecuencia) {
    *frecuencia = kNanosegundos;
    return true;
}

bool monotonicCount(int64_t* cuenta) {
    timespec t;
    if (clock_gettime(CLOCK_MONOTONIC, &t) != 0) return false;
    *cuenta = int64_t(t.tv_sec) * kNanosegundos + t.tv_nsec;
    return true;
}

constexpr CounterSource kMonotonic{monotonicFrequency, monotonicCount};
CounterSource current = kMonotonic;

}  // namespace

void setCounterSource(const CounterSource& source) { current = source; }
void resetCounterSource() { current = kMonotonic; }

}  // namespace platform

bool QueryPerformanceFrequency(int64_t* frecuencia) {
    return platform::current.frequency(frecuencia);
}

bool QueryPerformanceCounter(int64_t* cuenta) { return platform::current.count(cuenta); }
