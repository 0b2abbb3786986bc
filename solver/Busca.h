// One search from a list of numbers, as every caller but the window's handler makes it: N
// set to their count, a working array filled with them, the entry called.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "Calculo.h"

namespace Calculo {

using TLista = std::array<int32_t, kMaxNumeros>;  // the working array, position p at p - 1

// The search whose count is `n` and whose entry is `entrada` (this one, or the reference)
// on `numeros`: 3 .. 10 positive numbers, in the order the search takes them; the elements
// after them hold `resto`, which the search never reads as a number. Returns the working
// array as the search gave it back, which is what a way is replayed on.
template <int32_t& n, void (&entrada)(int32_t*)>
TLista BuscaCon(std::span<const int32_t> numeros, int32_t resto) {
    TLista lista;
    lista.fill(resto);
    std::copy_n(numeros.begin(), std::min(numeros.size(), lista.size()), lista.begin());
    n = static_cast<int32_t>(numeros.size());
    entrada(lista.data());
    return lista;
}

// Whether two records say the same to a reader: the step count, and an input's position and
// code or a way's triples. The bytes after them are leftovers of other branches, which
// nothing reads and two searches need not share.
inline bool MismoSignificado(const TCamino& a, const TCamino& b) {
    if (a.Pasos != b.Pasos) return false;
    if (a.Pasos == 0) return a.Paso[0].Pos1 == b.Paso[0].Pos1 && a.Paso[0].Op == b.Paso[0].Op;
    if (a.Pasos < 1 || a.Pasos > kMaxPasos) return true;  // unreached: nothing else is read
    return std::memcmp(a.Paso, b.Paso, sizeof(TPaso) * size_t(a.Pasos)) == 0;
}

inline TLista Busca(std::span<const int32_t> numeros, int32_t resto = 0) {
    return BuscaCon<N, CalculaQuorel>(numeros, resto);
}

}  // namespace Calculo
