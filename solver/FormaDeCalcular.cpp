#include "FormaDeCalcular.h"

#include <cstring>

namespace Calculo {

namespace {

constexpr const char* kSignos[] = {" + ", " - ", " * ", " / "};

// 32-bit arithmetic that wraps as the classic integer type did, so a record made up by
// hand cannot overflow; the search's own ways stay far below the limit.
int32_t Envolver(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

std::vector<std::string> FormaDeCalcular(int numero, const TCamino& camino,
                                         const int32_t numeros[kMaxNumeros]) {
    int32_t copia[kMaxNumeros + 1] = {};
    return FormaDeCalcular(numero, camino, numeros, copia);
}

std::vector<std::string> FormaDeCalcular(int numero, const TCamino& camino,
                                         const int32_t numeros[kMaxNumeros],
                                         int32_t copia[kMaxNumeros + 1]) {
    // Position p is element p; element 0 is never touched.
    std::memcpy(&copia[1], numeros, sizeof(int32_t) * kMaxNumeros);
    std::vector<std::string> lineas;
    const int pasos = camino.Pasos;
    if (pasos == 0) {
        lineas.push_back(std::to_string(numero));
        return lineas;
    }
    if (pasos < 1 || pasos > kMaxPasos) {
        lineas.push_back("No existe solución para el " + std::to_string(numero) + ".");
        return lineas;
    }

    for (int s = 0; s < pasos; ++s) {
        const TPaso& paso = camino.Paso[s];
        if (paso.Pos1 < 1 || paso.Pos1 > kMaxNumeros || paso.Pos2 < 1 || paso.Pos2 > kMaxNumeros)
            break;
        const int32_t a = copia[paso.Pos1], b = copia[paso.Pos2];
        const int32_t primero = a > b ? a : b, segundo = a > b ? b : a;
        int32_t r;
        int signo;
        switch (paso.Op) {
            case kSuma:
                r = Envolver(int64_t(primero) + segundo);
                signo = 0;
                break;
            case kResta:
                r = Envolver(int64_t(primero) - segundo);
                signo = 1;
                break;
            case kProducto:
                r = Envolver(int64_t(primero) * segundo);
                signo = 2;
                break;
            default:  // every other code is taken as a division
                if (segundo == 0) return lineas;
                r = Envolver(int64_t(primero) / segundo);
                signo = 3;
                break;
        }
        lineas.push_back(std::to_string(primero) + kSignos[signo] + std::to_string(segundo) +
                         " = " + std::to_string(r));
        copia[paso.Pos1] = r;
        for (int d = paso.Pos2; d < kMaxNumeros; ++d) copia[d] = copia[d + 1];
    }
    return lineas;
}

}  // namespace Calculo
