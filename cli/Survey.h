// quorel-cli --survey: every classic draw searched, spread over worker processes, each with
// the solver's module-level state of its own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Options.h"

namespace companion {

// Six cards out of two each of 1 .. 10 and one each of 25, 50, 75 and 100: the 13,243
// distinct draws, each smallest first, in increasing order.
using Draw = std::array<int32_t, 6>;
std::vector<Draw> classicDraws();

// Runs the survey with the options' jobs (0: one per core), targets and json, writing its
// report (or its JSON lines) to stdout and a progress bar to stderr when that is a
// terminal. Returns the exit status; on failure one Spanish line has been written to stderr.
int runSurvey(const Options& options);

}  // namespace companion
