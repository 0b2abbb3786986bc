#include "Thrtimer.h"

#include "Contador.h"

THRTimer::THRTimer() {
    int64_t frecuencia = 0;
    CounterAvailable = QueryPerformanceFrequency(&frecuencia);
    Frequency = static_cast<double>(frecuencia);
}

bool THRTimer::Start() { return QueryPerformanceCounter(&StartCount); }

double THRTimer::ElapsedMilliseconds() {
    int64_t ahora = 0;
    QueryPerformanceCounter(&ahora);
    // Two's-complement difference, then extended precision with the multiplication first
    // and one rounding to double at the end: that fixes the last bits of the reading.
    const auto ticks =
        static_cast<int64_t>(static_cast<uint64_t>(ahora) - static_cast<uint64_t>(StartCount));
    const long double ms = static_cast<long double>(ticks) * 1000.0L / Frequency;
    return static_cast<double>(ms);
}
