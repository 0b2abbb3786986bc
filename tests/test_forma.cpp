// The way of a number replayed into lines, as the way box and the companion list it.
#include <gtest/gtest.h>

#include <cstdio>

#include "Busqueda.h"
#include "Calculo.h"
#include "FormaDeCalcular.h"

using namespace Calculo;
using Lineas = std::vector<std::string>;

namespace {

int32_t numeros[kMaxNumeros];

void Buscar(const std::vector<int>& entradas) {
    std::fill(std::begin(numeros), std::end(numeros), 0);
    std::copy(entradas.begin(), entradas.end(), numeros);
    prueba::Buscar(entradas);
}

Lineas Forma(int x) { return FormaDeCalcular(x, Todos[x], numeros); }

}  // namespace

// Runs in a process of its own: before any search every record reads as an input number.
TEST(FormaDeCalcular, AntesDeBuscarCadaNumeroEsEntrada) {
    EXPECT_EQ(Forma(37), Lineas{"37"});
    EXPECT_EQ(Forma(2000), Lineas{"2000"});
}

TEST(FormaDeCalcular, ListaLosPasos) {
    struct Caso {
        std::vector<int> entradas;
        int numero;
        Lineas lineas;
    };
    const std::vector<int> clasico = {25, 50, 75, 100, 3, 6};
    const Caso casos[] = {
        {clasico,
         952,
         {"75 * 3 = 225", "100 + 6 = 106", "225 * 106 = 23850", "23850 - 50 = 23800",
          "23800 / 25 = 952"}},
        {clasico, 2000, {"25 + 3 = 28", "75 * 28 = 2100", "2100 - 100 = 2000"}},
        {clasico, 2, {"50 / 25 = 2"}},  // larger operand first, whatever the positions
        {clasico, 1, {"50 + 25 = 75", "75 / 75 = 1"}},
        {clasico, 100, {"100"}},
        {clasico, 1999, {"No existe solución para el 1999."}},
        {{1, 2, 3}, 7, {"3 * 2 = 6", "6 + 1 = 7"}},
        {{4, 2, 8}, 1, {"4 * 2 = 8", "8 / 8 = 1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.entradas) + " -> " + std::to_string(c.numero));
        Buscar(c.entradas);
        EXPECT_EQ(Forma(c.numero), c.lineas);
    }
}

// Every line of every stored way is arithmetic that holds, and the last one ends in the number.
TEST(FormaDeCalcular, CadaLineaCuadra) {
    for (const auto& entradas : std::vector<std::vector<int>>{{25, 50, 75, 100, 3, 6},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {200, 199, 198, 197, 196},
                                                              {7, 7, 7, 7, 7},
                                                              {1, 1, 2, 2, 3, 3, 4}}) {
        SCOPED_TRACE(::testing::PrintToString(entradas));
        Buscar(entradas);
        for (int x = 1; x <= kTope; ++x) {
            if (Todos[x].Pasos == 0 || Todos[x].Pasos == kNoAlcanzado) continue;
            const Lineas lineas = Forma(x);
            ASSERT_EQ(lineas.size(), size_t(Todos[x].Pasos)) << x;
            long long r = 0;
            for (const std::string& l : lineas) {
                long long a, b;
                char signo;
                int leidos = 0;
                ASSERT_EQ(
                    std::sscanf(l.c_str(), "%lld %c %lld = %lld%n", &a, &signo, &b, &r, &leidos), 4)
                    << l;
                ASSERT_EQ(size_t(leidos), l.size()) << l;
                ASSERT_GE(a, b) << l;
                switch (signo) {
                    case '+': ASSERT_EQ(a + b, r) << l; break;
                    case '-':
                        ASSERT_EQ(a - b, r) << l;
                        ASSERT_GT(r, 0) << l;
                        break;
                    case '*': ASSERT_EQ(a * b, r) << l; break;
                    case '/':
                        ASSERT_EQ(a % b, 0) << l;
                        ASSERT_EQ(a / b, r) << l;
                        break;
                }
            }
            ASSERT_EQ(r, x);
        }
    }
}

// Records the search could not have made still list without reading outside the copy.
TEST(FormaDeCalcular, UnRegistroAjenoNoSaleDeLaCopia) {
    const int32_t nums[kMaxNumeros] = {6, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    TCamino c{};
    c.Pasos = 2;
    c.Paso[0] = {1, 2, 7};   // an unknown code divides
    c.Paso[1] = {1, 11, 1};  // position 11 does not exist: the listing ends
    EXPECT_EQ(FormaDeCalcular(2, c, nums), Lineas{"6 / 3 = 2"});
    c.Paso[0] = {1, 3, kDivision};  // 6 / 0
    EXPECT_EQ(FormaDeCalcular(2, c, nums), Lineas{});
    c.Pasos = -5;
    EXPECT_EQ(FormaDeCalcular(2, c, nums), Lineas{"No existe solución para el 2."});
}
