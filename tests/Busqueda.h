// Helpers shared by the solver's tests: run a search on a list of numbers and read what it
// left in the result table.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Calculo.h"

namespace prueba {

using Triple = std::array<int, 3>;  // Pos1, Pos2, Op

// Runs CalculaQuorel on `entradas` (3 .. 10 positive numbers) and returns Encontrados.
// Fails the current test when the search does not give the working array back unchanged.
int Buscar(const std::vector<int>& entradas);

// The meaningful triples of the stored way of x.
std::vector<Triple> Pasos(int x);

// The meaningful bytes of every record and the counts, as one string: two searches gave
// the same results exactly when their huellas are equal.
std::string Huella();

// The unreached numbers, in increasing order.
std::vector<int> NoAlcanzados();

// A random set of 3 to 10 numbers of one of three kinds: uniform 1 .. 200, small ones
// 1 .. 12 with many repeats, and mixes of 1s and 200s with a few others.
std::vector<int> SorteoAlAzar(std::mt19937& azar);

}  // namespace prueba
