// One search of quorel-cli, timed as the window times it.
#pragma once

#include <cstdint>
#include <vector>

#include "Busca.h"

namespace companion {

// One search over `inputs` (3 .. 10 positive numbers), the solver's results left in its
// tables. `lista` is the working array as the search received it, for the way replay.
struct Search {
    std::vector<int32_t> inputs;
    Calculo::TLista lista{};
    double ms = 0;  // the search's own time
};
Search runSearch(const std::vector<int32_t>& inputs);

}  // namespace companion
