// The reached numbers nearest to one the last search did not reach, as the companion's
// --target and the page's number box name them.
#pragma once

#include <vector>

namespace common {

// The nearest reached number below `target` (direction < 0) or above it (direction > 0);
// 0 when `target` is reached, outside 1 .. kTope, or nothing is reached on that side.
int nearestReached(int target, int direction);

// Both: the nearest below, then the nearest above, a side with none left out. Empty when
// `target` is reached.
std::vector<int> nearestReached(int target);

}  // namespace common
