// The distinct ways of a target and a checked way as JSON objects, written once for the
// companion's --json and the page's module, keys in the order of the companion's contract.
#pragma once

#include <cstddef>
#include <string>

#include "Check.h"
#include "Ways.h"

namespace common {

// {"target":X,"count":N,"exact":…,"fewest":S,"difficulty":"…","list":[{"lines":[…]},…]}
// with ways from .. from + howMany - 1 of the list; "fewest" is null when there is no way.
std::string waysJson(const Ways& ways, int target, size_t from, size_t howMany);

// {"from":A,"to":B,"made":N,"hardest":X,"cannot":[…]}: a draw's targets A .. B; "hardest"
// is null when none can be made.
std::string drawJson(const Ways& ways, int from, int to);

// {"ok":…,"reached":…,"target":…,"distance":…,"line":…,"message":"…"}: "reached" and
// "distance" null unless the way is sound, "target" null when there was none, "line" null
// unless a line is at fault.
std::string checkJson(const CheckResult& check);

}  // namespace common
