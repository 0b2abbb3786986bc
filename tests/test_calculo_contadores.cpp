// How much the search explores and in what order, on the build of the solver that counts.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Busqueda.h"
#include "Calculo.h"

using namespace Calculo;
using prueba::Buscar;

namespace {

struct Intento {
    int k, a, b, op;
    bool operator==(const Intento&) const = default;
};

std::vector<Intento> traza;

void Anota(uint8_t k, uint8_t a, uint8_t b, uint8_t op) { traza.push_back({k, a, b, op}); }

// The second-level attempts made right after the first-level attempt `primero`.
std::vector<Intento> TrasElPrimero(const Intento& primero) {
    std::vector<Intento> siguientes;
    for (size_t t = 0; t < traza.size(); ++t) {
        if (!(traza[t] == primero)) continue;
        for (size_t u = t + 1; u < traza.size() && traza[u].k > 1; ++u)
            if (traza[u].k == 2) siguientes.push_back(traza[u]);
    }
    return siguientes;
}

int64_t Total(const int64_t (&cuentas)[kMaxNumeros + 1]) {
    return std::accumulate(std::begin(cuentas), std::end(cuentas), int64_t{0});
}

}  // namespace

TEST(Orden, LosIntentosSiguenLosCuatroGrupos) {
    traza.clear();
    TrazaIntento = Anota;
    Buscar({2, 3, 5, 7});
    TrazaIntento = nullptr;
    EXPECT_EQ(Contadores.Intentos[1], 24);
    EXPECT_EQ(Contadores.Intentos[2], 140);
    EXPECT_EQ(Total(Contadores.Intentos), 164);

    const auto conOps = [](int a, int b, std::vector<int> ops) {
        std::vector<Intento> v;
        for (int op : ops) v.push_back({2, a, b, op});
        return v;
    };
    const auto une = [](std::vector<std::vector<Intento>> partes) {
        std::vector<Intento> v;
        for (auto& p : partes) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // 2 * 5 leaves 10, 3, 7 (i = 1, j = 3): 3 stood before the removed 5, so no second product.
    EXPECT_EQ(
        TrasElPrimero({1, 1, 3, kProducto}),
        une({conOps(1, 2, {1, 2, 4}), conOps(1, 3, {1, 2, 3, 4}), conOps(2, 3, {1, 2, 3, 4})}));
    // 3 * 5 leaves 2, 15, 7 (i = 2, j = 3): the pair (1, 3) is not tried at this level.
    EXPECT_EQ(TrasElPrimero({1, 2, 3, kProducto}),
              une({conOps(1, 2, {1, 2, 4}), conOps(2, 3, {1, 2, 3, 4})}));
    // 2 * 3 leaves 6, 5, 7 (i = 1, j = 2): everything from the removed position on.
    EXPECT_EQ(
        TrasElPrimero({1, 1, 2, kProducto}),
        une({conOps(1, 2, {1, 2, 3, 4}), conOps(1, 3, {1, 2, 3, 4}), conOps(2, 3, {1, 2, 3, 4})}));
}

TEST(Memo, ConsultasYAciertos) {
    struct Caso {
        std::vector<int> entradas;
        int64_t consultas5, aciertos5, consultas6, aciertos6;
    };
    const Caso casos[] = {
        {{1, 1, 1, 1, 1, 1}, 15, 14, 0, 0},
        {{25, 50, 75, 100, 3, 6}, 48, 0, 0, 0},
        {{1, 2, 3, 4, 5, 6, 7}, 1244, 355, 56, 0},
        {{1, 1, 2, 2, 3, 3, 4}, 355, 215, 45, 26},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.entradas));
        Buscar(c.entradas);
        EXPECT_EQ(Contadores.Consultas[0], c.consultas5);
        EXPECT_EQ(Contadores.Aciertos[0], c.aciertos5);
        EXPECT_EQ(Contadores.Consultas[1], c.consultas6);
        EXPECT_EQ(Contadores.Aciertos[1], c.aciertos6);
        EXPECT_EQ(Contadores.Consultas[kGruposComb - 1], 0);  // ten numbers are never looked up
    }
}

// Once all 2000 are reached, every deeper call with three or more numbers returns at once.
TEST(Memo, SeDetieneAlAlcanzarTodos) {
    Buscar({25, 50, 75, 100, 3, 6, 7});
    EXPECT_EQ(Contadores.Aciertos[0], 39);
    EXPECT_EQ(NumComb[0], 196);
    EXPECT_EQ(NumComb[1], 6);
}

TEST(Esfuerzo, DelOrdenQueSeEspera) {
    Buscar({1, 2, 3, 4, 5, 6, 7});
    const int64_t llamadas = Total(Contadores.Llamadas);
    EXPECT_NEAR(double(Total(Contadores.Intentos)), 750e3, 50e3);
    EXPECT_NEAR(double(llamadas), 500e3, 50e3);
    EXPECT_NEAR(double(Contadores.Llamadas[2]) / double(llamadas), 0.8, 0.03);

    Buscar({200, 199, 198, 197, 196, 195, 194, 193, 192, 191});
    EXPECT_NEAR(double(Total(Contadores.Intentos)), 6.5e6, 0.2e6);
}
