/*
 * Runs one solver search over the inputs, timing just the run that calculate passes to its
 * callback.
 */
#include "Search.h"

#include <algorithm>

#include "Calculate.h"
#include "Thrtimer.h"

namespace companion {

Search runSearch(const std::vector<int32_t>& inputs) {
    Search search;
    search.inputs = inputs;
    // Inputs past the array's size are dropped; unfilled slots stay zero.
    std::copy_n(inputs.begin(), std::min(inputs.size(), search.lista.size()), search.lista.begin());
    Calculo::TLista numbers{};
    THRTimer stopwatch;
    common::calculate(search.lista.data(), numbers.data(), [&](auto run) {
        stopwatch.Start();
        run();
        search.ms = stopwatch.ElapsedMilliseconds();
    });
    return search;
}

}  // namespace companion
