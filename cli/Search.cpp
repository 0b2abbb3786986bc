#include "Search.h"

#include "Thrtimer.h"

namespace companion {

Search runSearch(const std::vector<int32_t>& inputs) {
    Search search;
    search.inputs = inputs;
    THRTimer stopwatch;
    stopwatch.Start();
    search.lista = Calculo::Busca(inputs);
    search.ms = stopwatch.ElapsedMilliseconds();
    return search;
}

}  // namespace companion
