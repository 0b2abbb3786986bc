#include "Calculate.h"

#include <algorithm>

namespace common {

using Calculo::kMaxNumeros;

int32_t leaveOutUnused(int32_t lista[kMaxNumeros]) {
    int32_t n = kMaxNumeros;
    for (int32_t i = 0; i < n;) {
        if (lista[i] > 0) {
            ++i;
            continue;
        }
        --n;
        for (int32_t j = i; j < kMaxNumeros - 1; ++j) lista[j] = lista[j + 1];
    }
    return n;
}

int32_t prepare(int32_t lista[kMaxNumeros], int32_t numeros[kMaxNumeros]) {
    const int32_t n = leaveOutUnused(lista);
    Calculo::N = n;  // a short count stays in N too; nothing reads it before the next search
    if (n >= kMinInUse) std::copy_n(lista, kMaxNumeros, numeros);
    return n;
}

void search(int32_t lista[kMaxNumeros], int32_t inUse) {
    Calculo::N = inUse;
    Calculo::CalculaQuorel(lista);
}

}  // namespace common
