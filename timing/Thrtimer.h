// Unit Thrtimer: a stopwatch on the high-resolution counter, read in milliseconds.
#pragma once

#include <cstdint>

class THRTimer {
public:
    THRTimer();  // asks the counter's frequency; does not start

    bool Start();                  // takes the origin; false when the counter cannot be read
    double ElapsedMilliseconds();  // milliseconds since the last Start, one counter read

    bool CounterAvailable;  // the frequency query succeeded
    int64_t StartCount = 0;
    double Frequency;  // ticks per second
};
