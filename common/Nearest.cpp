#include "Nearest.h"

#include "Calculo.h"

namespace common {

using Calculo::kNoAlcanzado;
using Calculo::kTope;
using Calculo::Todos;

int nearestReached(int target, int direction) {
    if (target < 1 || target > kTope || Todos[target].Pasos != kNoAlcanzado) return 0;
    // A direction of 0 counts as upward.
    const int step = direction < 0 ? -1 : 1;
    // For example, if 500 is unreached and 499 is reached, the search downward returns 499.
    for (int n = target + step; n >= 1 && n <= kTope; n += step)
        if (Todos[n].Pasos != kNoAlcanzado) return n;
    return 0;
}

std::vector<int> nearestReached(int target) {
    std::vector<int> nearest;
    for (int direction : {-1, 1})
        if (const int n = nearestReached(target, direction)) nearest.push_back(n);
    return nearest;
}

}  // namespace common
