// The high-resolution counter the stopwatch reads: on Windows the system's own, elsewhere the
// monotonic clock, where one tick is one nanosecond. Both calls report success as true, as the
// classic counter calls did.
#pragma once

#include <cstdint>

bool QueryPerformanceFrequency(int64_t* frecuencia);  // ticks per second
bool QueryPerformanceCounter(int64_t* cuenta);        // the counter's current value

namespace platform {

// Where the two calls take their answers from; tests put a counter of their own here.
struct CounterSource {
    bool (*frequency)(int64_t*);
    bool (*count)(int64_t*);
};

void setCounterSource(const CounterSource& source);
void resetCounterSource();  // back to the system's counter

}  // namespace platform
