// Soak: thousands of random sets of 3 to 10 numbers, each searched twice (the second time
// after another set) and every result checked against what it must be. The seed is fixed
// and printed, so a failure can be replayed; QUOREL_SOAK_SEMILLA picks another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "Busqueda.h"
#include "Calculo.h"

using namespace Calculo;

namespace {

constexpr int kPartes = 4;
constexpr int kSetsPorParte = 2500;  // 10,000 sets in all

// Replays the record of x on the inputs and fails on anything a stored way may not do.
void CompruebaForma(const std::vector<int>& entradas, int x) {
    const TCamino& c = Todos[x];
    if (c.Pasos == kNoAlcanzado) return;
    if (c.Pasos == 0) {
        ASSERT_EQ(c.Paso[0].Op, kOpEntrada) << x;
        ASSERT_GE(c.Paso[0].Pos1, 1) << x;
        ASSERT_LE(c.Paso[0].Pos1, int(entradas.size())) << x;
        ASSERT_EQ(entradas[c.Paso[0].Pos1 - 1], x) << x;
        return;
    }
    ASSERT_LE(c.Pasos, int(entradas.size()) - 1) << x;
    std::vector<int64_t> lista(entradas.begin(), entradas.end());
    for (int s = 0; s < c.Pasos; ++s) {
        const TPaso& p = c.Paso[s];
        SCOPED_TRACE("number " + std::to_string(x) + ", step " + std::to_string(s + 1));
        ASSERT_GE(p.Pos1, 1);
        ASSERT_LT(p.Pos1, p.Pos2);
        ASSERT_LE(p.Pos2, int(lista.size()));
        const int64_t a = lista[p.Pos1 - 1], b = lista[p.Pos2 - 1];
        const int64_t mayor = std::max(a, b), menor = std::min(a, b);
        int64_t r = 0;
        switch (p.Op) {
            case kSuma: r = a + b; break;
            case kResta: r = mayor - menor; break;
            case kProducto: r = a * b; break;
            case kDivision:
                ASSERT_EQ(mayor % menor, 0);
                r = mayor / menor;
                break;
            default: FAIL() << "operation " << int(p.Op);
        }
        ASSERT_GE(r, 1);
        if (p.Op == kProducto) {
            ASSERT_LT(r, kLimiteProducto);
        }
        lista[p.Pos1 - 1] = r;
        lista.erase(lista.begin() + p.Pos2 - 1);
    }
    ASSERT_EQ(lista[c.Paso[c.Pasos - 1].Pos1 - 1], x);
}

void CompruebaBusqueda(const std::vector<int>& entradas) {
    int alcanzados = 0;
    for (int x = 1; x <= kTope; ++x) {
        CompruebaForma(entradas, x);
        if (::testing::Test::HasFatalFailure()) return;
        alcanzados += Todos[x].Pasos != kNoAlcanzado;
    }
    ASSERT_EQ(Encontrados, alcanzados);
    ASSERT_EQ(Faltan, kTope - alcanzados);
    const auto* cero = reinterpret_cast<const unsigned char*>(&Todos[0]);
    ASSERT_TRUE(std::all_of(cero, cero + sizeof(TCamino), [](unsigned char b) { return b == 0; }));
}

class Soak : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(Soak, CadaResultadoCuadra) {
    const char* otra = std::getenv("QUOREL_SOAK_SEMILLA");
    const unsigned semilla =
        (otra ? unsigned(std::strtoul(otra, nullptr, 10)) : 20261216u) + unsigned(GetParam());
    std::printf("semilla %u, %d sorteos\n", semilla, kSetsPorParte);
    std::mt19937 azar(semilla);
    // In pairs: X, Y, X again, Y again, so that every set is searched a second time right
    // after another one.
    for (int k = 0; k < kSetsPorParte; k += 2) {
        const std::vector<int> x = prueba::SorteoAlAzar(azar), y = prueba::SorteoAlAzar(azar);
        SCOPED_TRACE(::testing::PrintToString(x) + " then " + ::testing::PrintToString(y));
        prueba::Buscar(x);  // fails the test if the list comes back changed
        CompruebaBusqueda(x);
        const std::string hx = prueba::Huella();
        prueba::Buscar(y);
        CompruebaBusqueda(y);
        const std::string hy = prueba::Huella();
        prueba::Buscar(x);
        ASSERT_EQ(prueba::Huella(), hx);
        prueba::Buscar(y);
        ASSERT_EQ(prueba::Huella(), hy);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Partes, Soak, ::testing::Range(0, kPartes));
