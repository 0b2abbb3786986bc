// A plain reference for the search's step counts: every pair of every collection with every
// operation, under the same rules of acceptance, and no pruning beyond skipping a
// collection already explored at the same count, which loses nothing because what a
// collection leads to does not depend on how it was reached.
#pragma once

#include <array>
#include <vector>

#include "Calculo.h"

namespace prueba {

// Fewest steps to each number 1 .. kTope (index 0 unused): 0 for an input, kNoAlcanzado
// for a number no sequence of steps reaches.
std::array<int, Calculo::kTope + 1> MenosPasos(const std::vector<int>& entradas);

}  // namespace prueba
