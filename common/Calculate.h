// The calculate command as every front end runs it (the window's CALCULAR, the page's button,
// the companion's search): the numbers not above 0 left out, fewer than three refused, the
// numbers of the search kept for the way replay, the search, and which numbers it reached.
#pragma once

#include <cstdint>

#include "Calculo.h"

namespace common {

constexpr int32_t kMinInUse = 3;  // a calculation needs this many numbers above 0

// Leaves out of the ten elements of `lista` the ones not above 0, in place and keeping the
// order; the elements after those kept hold leftovers of the moving, which no search reads
// as numbers. Returns how many are kept.
int32_t leaveOutUnused(int32_t lista[Calculo::kMaxNumeros]);

// The numbers of `lista` made ready for a search: compacted, their count in Calculo::N; with
// at least kMinInUse numbers above 0 all ten elements are copied into `numeros` (the inputs
// the way replay reads). With fewer, `numeros` is left as it was, and with it everything of
// the last search. Returns how many numbers are in use.
int32_t prepare(int32_t lista[Calculo::kMaxNumeros], int32_t numeros[Calculo::kMaxNumeros]);

// The search on the first `inUse` numbers of a prepared `lista` (kMinInUse .. kMaxNumeros).
void search(int32_t lista[Calculo::kMaxNumeros], int32_t inUse);

// The whole command: prepare, then, with enough numbers, `around(run)` where run() is the
// search alone (so that a caller times just that). Returns how many numbers are in use; below
// kMinInUse nothing was searched.
template <class Around>
int32_t calculate(int32_t lista[Calculo::kMaxNumeros], int32_t numeros[Calculo::kMaxNumeros],
                  Around&& around) {
    const int32_t inUse = prepare(lista, numeros);
    if (inUse >= kMinInUse) around([&] { search(lista, inUse); });
    return inUse;
}

// Whether the last search over `inUse` numbers reached `number` (1 .. kTope): the grid's mark.
inline bool marked(int number, int32_t inUse) { return Calculo::Todos[number].Pasos <= inUse; }

}  // namespace common
