// Fuzz target: the replay of a way record into lines, on any record and any inputs, as a
// reader of a damaged table would meet them.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Calculo.h"
#include "FormaDeCalcular.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Calculo::TCamino camino;
    int32_t numeros[Calculo::kMaxNumeros];
    int16_t numero;
    if (size < sizeof camino + sizeof numeros + sizeof numero) return 0;
    std::memcpy(&camino, data, sizeof camino);
    std::memcpy(numeros, data + sizeof camino, sizeof numeros);
    std::memcpy(&numero, data + sizeof camino + sizeof numeros, sizeof numero);
    const auto lineas = Calculo::FormaDeCalcular(numero, camino, numeros);
    if (lineas.size() > size_t(Calculo::kMaxPasos)) __builtin_trap();
    for (const auto& l : lineas)
        if (l.empty() || l.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}
