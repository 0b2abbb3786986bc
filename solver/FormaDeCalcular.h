// The way of a number, replayed into the lines a reader sees ("75 * 3 = 225"): shared by
// the window's way box and the command-line companion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Calculo.h"

namespace Calculo {

// Replays the record of `numero` on the inputs `numeros` (element k is position k + 1) and
// gives one line per step, larger operand first; an input number gives the number alone and
// an unreached one "No existe solución para el X.". A record the search could not have
// stored (a position outside 1 .. 10, a division by zero) ends the listing at that step.
// `copia` is the replay array: positions 1 .. 10 are refilled from `numeros` first.
std::vector<std::string> FormaDeCalcular(int numero, const TCamino& camino,
                                         const int32_t numeros[kMaxNumeros],
                                         int32_t copia[kMaxNumeros + 1]);

// The same on a replay array of its own.
std::vector<std::string> FormaDeCalcular(int numero, const TCamino& camino,
                                         const int32_t numeros[kMaxNumeros]);

}  // namespace Calculo
