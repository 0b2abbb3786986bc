#include "Firma.h"

#include <cstdio>

#include "Busca.h"
#include "Calculo.h"

namespace firma {

using namespace Calculo;

const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        {"clasico", {25, 50, 75, 100, 3, 6}},
        {"uno_a_siete", {1, 2, 3, 4, 5, 6, 7}},
        {"parejas", {1, 1, 2, 2, 3, 3, 4}},
        {"diez_grandes", {200, 199, 198, 197, 196, 195, 194, 193, 192, 191}},
        {"cien_y_unos", {100, 100, 100, 100, 100, 1, 1, 1, 1, 1}},
    };
    return casos;
}

uint64_t FirmaDeLosResultados(uint64_t h) {
    const auto mezcla = [&h](uint32_t v) {
        for (int b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    mezcla(uint32_t(Encontrados));
    for (int x = 1; x <= kTope; ++x) {
        const TCamino& c = Todos[x];
        mezcla(uint8_t(c.Pasos));
        if (c.Pasos == 0) {
            mezcla(c.Paso[0].Pos1);
            mezcla(c.Paso[0].Op);
        } else if (c.Pasos != kNoAlcanzado) {
            for (int s = 0; s < c.Pasos; ++s)
                mezcla(c.Paso[s].Pos1 | c.Paso[s].Pos2 << 8 | c.Paso[s].Op << 16);
        }
    }
    return h;
}

uint64_t FirmaDeLosCasos() {
    uint64_t h = 14695981039346656037ull;
    for (const Caso& c : Casos()) {
        Busca(c.entradas);
        h = FirmaDeLosResultados(h);
    }
    return h;
}

std::string Hex(uint64_t firma) {
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(firma));
    return texto;
}

}  // namespace firma
