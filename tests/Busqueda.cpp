#include "Busqueda.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Busca.h"

namespace prueba {

using namespace Calculo;

int Buscar(const std::vector<int>& entradas) {
    // The elements after the inputs hold leftovers; the search must never read them.
    const TLista lista = Busca(entradas, 777);
    TLista antes;
    antes.fill(777);
    std::copy(entradas.begin(), entradas.end(), antes.begin());
    EXPECT_EQ(lista, antes) << "the search changed its working array";
    return Encontrados;
}

std::vector<Triple> Pasos(int x) {
    std::vector<Triple> pasos;
    // The kMaxPasos bound keeps the loop inside Paso whatever the Pasos field holds.
    for (int s = 0; s < Todos[x].Pasos && s < kMaxPasos; ++s) {
        const TPaso& p = Todos[x].Paso[s];
        pasos.push_back({p.Pos1, p.Pos2, p.Op});
    }
    return pasos;
}

std::string Huella() {
    std::string h = std::to_string(Encontrados) + "/" + std::to_string(Faltan) + ":";
    for (int x = 1; x <= kTope; ++x) {
        const TCamino& c = Todos[x];
        h += char(c.Pasos);
        // An input's record sets only Pos1 and Op of its first step, so only those bytes count; an
        // unreached number adds its Pasos byte alone.
        if (c.Pasos == 0) {
            h += char(c.Paso[0].Pos1);
            h += char(c.Paso[0].Op);
        } else if (c.Pasos != kNoAlcanzado) {
            for (const Triple& t : Pasos(x))
                for (int b : t) h += char(b);
        }
    }
    return h;
}

std::vector<int> NoAlcanzados() {
    std::vector<int> faltan;
    for (int x = 1; x <= kTope; ++x)
        if (Todos[x].Pasos == kNoAlcanzado) faltan.push_back(x);
    return faltan;
}

std::vector<int> SorteoAlAzar(std::mt19937& azar) {
    const int n = std::uniform_int_distribution<int>(3, 10)(azar);
    const int tipo = std::uniform_int_distribution<int>(0, 2)(azar);
    std::uniform_int_distribution<int> entrada(1, kMaxEntrada);
    std::vector<int> v(static_cast<size_t>(n));
    for (int& x : v) {
        if (tipo == 0) x = entrada(azar);
        if (tipo == 1) x = std::uniform_int_distribution<int>(1, 12)(azar);
        // Each number is 1 with chance one in four, kMaxEntrada with chance one in four, and
        // uniform otherwise.
        if (tipo == 2) {
            const int r = std::uniform_int_distribution<int>(0, 3)(azar);
            x = r == 0 ? 1 : r == 1 ? kMaxEntrada : entrada(azar);
        }
    }
    return v;
}

}  // namespace prueba
