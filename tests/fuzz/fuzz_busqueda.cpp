// Fuzz target: the search on any 3 to 6 numbers from 1 to 200, compared with the search as
// first written in what every record says and in the memo, with the invariants every result
// must keep.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Busca.h"
#include "Calculo.h"
#include "Referencia.h"

namespace {

template <class T, class U>
bool Iguales(const T& a, const U& b) {
    static_assert(sizeof a == sizeof b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    // Three to six numbers: under the sanitizers a search of six takes a few milliseconds, one
    // of seven a third of a second and one of ten minutes, so a run of the target checks
    // thousands of inputs; the larger sets are the differential tests' (test_rapido).
    const int n = 3 + data[0] % 4;
    if (size < size_t(n) + 1) return 0;
    std::vector<int32_t> numeros;
    for (int k = 0; k < n; ++k) numeros.push_back(1 + data[1 + k] % Calculo::kMaxEntrada);
    const int32_t resto = data[size - 1];  // leftovers after the numbers, never read
    Calculo::TLista antes;
    antes.fill(resto);
    std::copy(numeros.begin(), numeros.end(), antes.begin());
    if (Calculo::Busca(numeros, resto) != antes || Referencia::Busca(numeros, resto) != antes)
        __builtin_trap();
    for (int x = 0; x <= Calculo::kTope; ++x)
        if (!Calculo::MismoSignificado(Calculo::Todos[x], Referencia::Todos[x])) __builtin_trap();
    if (!Iguales(Calculo::Comb, Referencia::Comb) ||
        !Iguales(Calculo::NumComb, Referencia::NumComb) ||
        !Iguales(Calculo::UltComb, Referencia::UltComb))
        __builtin_trap();
    int alcanzados = 0;
    for (int x = 1; x <= Calculo::kTope; ++x) {
        const int p = Calculo::Todos[x].Pasos;
        if (p != Calculo::kNoAlcanzado && (p < 0 || p > n - 1)) __builtin_trap();
        alcanzados += p != Calculo::kNoAlcanzado;
    }
    if (alcanzados != Calculo::Encontrados || Calculo::Faltan != Calculo::kTope - alcanzados)
        __builtin_trap();
    return 0;
}
