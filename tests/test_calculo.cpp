// The search's results: counts, stored ways, the rules of a step, the memo and the
// independence of one search from the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "Busqueda.h"
#include "Calculo.h"
#include "FuerzaBruta.h"

using namespace Calculo;
using prueba::Buscar;
using prueba::Pasos;
using prueba::Triple;

namespace {

// The six-number set used across these tests; a search on it reaches 1602 of the 2000.
const std::vector<int> kClasico = {25, 50, 75, 100, 3, 6};

// Every number 1 .. kTope whose record says reached: the count Encontrados must match.
int Alcanzados() {
    int n = 0;
    for (int x = 1; x <= kTope; ++x) n += Todos[x].Pasos != kNoAlcanzado;
    return n;
}

// Slot 0 lies outside the numbers 1 .. kTope that a search reports on; every byte of it must still
// be zero after any search.
bool EntradaCeroIntacta() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&Todos[0]);
    return std::all_of(bytes, bytes + sizeof(TCamino), [](unsigned char b) { return b == 0; });
}

}  // namespace

// Runs first in its own process: the table before any search reads as all input numbers.
TEST(Todos, AntesDeLaPrimeraBusquedaTodoEsCero) {
    for (int x = 0; x <= kTope; ++x) {
        ASSERT_EQ(Todos[x].Pasos, 0) << x;
        ASSERT_EQ(Todos[x].Paso[0].Pos1, 0) << x;
    }
}

// Buscar returns the count it reached, and Faltan must hold the rest, so for the classic set
// Faltan is 2000 - 1602 = 398.
TEST(CalculaQuorel, CuentaLosAlcanzados) {
    struct Caso {
        std::vector<int> entradas;
        int encontrados;
    };
    // For {1, 2, 3} the nine reached are exactly 1 .. 9: the inputs plus the six ways listed in
    // the next test. The seven-number classic set reaches all 2000.
    const Caso casos[] = {
        {{1, 2, 3}, 9},
        {{1, 1, 1}, 3},
        {{4, 2, 8}, 17},  // 1 = 8 / 8 after 4 * 2, now that the last pair divides equals
        {{1, 2, 3, 4}, 31},
        {{2, 3, 5, 7}, 82},
        {{25, 50, 75, 100}, 90},
        {{2, 4, 6, 8, 10}, 392},
        {{7, 7, 7, 7, 7}, 70},
        {{1, 1, 1, 1, 1, 1}, 9},
        {kClasico, 1602},
        {{1, 2, 3, 4, 5, 6, 7}, 1914},
        {{1, 1, 2, 2, 3, 3, 4}, 221},
        {{25, 50, 75, 100, 3, 6, 7}, 2000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.entradas));
        EXPECT_EQ(Buscar(c.entradas), c.encontrados);
        EXPECT_EQ(Faltan, kTope - c.encontrados);
        EXPECT_EQ(Alcanzados(), Encontrados);
        EXPECT_TRUE(EntradaCeroIntacta());
    }
}

// Each step is {first position, second position, operation}, with positions 1-based in the list as
// it stands at that step. The operation numbers follow from the cases: 1 adds, 3 multiplies and 4
// divides.
TEST(CalculaQuorel, GuardaLaPrimeraFormaMasCorta) {
    struct Caso {
        std::vector<int> entradas;
        int numero;
        std::vector<Triple> pasos;
    };
    // Traced for {1, 2, 3}: 7 is 2 * 3 from positions 2 and 3, leaving [1, 6], then 1 + 6. 8 is 1
    // + 3, leaving [4, 2], then 4 * 2. 9 is 1 + 2, leaving [3, 3], then 3 * 3.
    const Caso casos[] = {
        {{1, 2, 3}, 4, {{1, 3, 1}}},
        {{1, 2, 3}, 5, {{2, 3, 1}}},
        {{1, 2, 3}, 6, {{2, 3, 3}}},
        {{1, 2, 3}, 7, {{2, 3, 3}, {1, 2, 1}}},
        {{1, 2, 3}, 8, {{1, 3, 1}, {1, 2, 3}}},
        {{1, 2, 3}, 9, {{1, 2, 1}, {1, 2, 3}}},
        {{5, 5, 7}, 1, {{1, 2, 4}}},
        {{3, 3, 3}, 1, {{1, 2, 4}}},
        {{1, 1, 1}, 2, {{1, 2, 1}}},
        {{1, 1, 1}, 3, {{1, 2, 1}, {1, 2, 1}}},
        {{2, 3, 4}, 6, {{1, 2, 3}}},
        {{2, 3, 4}, 14, {{2, 3, 1}, {1, 2, 3}}},
        {{4, 2, 8}, 1, {{1, 2, 3}, {1, 2, 4}}},
        {{2, 3, 5, 7}, 30, {{1, 2, 3}, {1, 2, 3}}},
        {{2, 3, 5, 7}, 42, {{1, 2, 3}, {1, 3, 3}}},
        {{2, 3, 5, 7}, 210, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
        {{2, 3, 5, 7}, 100, {{1, 3, 3}, {2, 3, 1}, {1, 2, 3}}},
        {kClasico, 952, {{3, 5, 3}, {4, 5, 1}, {3, 4, 3}, {2, 3, 2}, {1, 2, 4}}},
        {kClasico, 2000, {{1, 5, 1}, {1, 3, 3}, {1, 3, 2}}},
        {kClasico, 1, {{1, 2, 1}, {1, 2, 4}}},
        {kClasico, 2, {{1, 2, 4}}},
        // After all 2000 are reached the deeper levels stop, so 11 keeps a three-step way.
        {{25, 50, 75, 100, 3, 6, 7}, 11, {{1, 2, 1}, {4, 5, 3}, {4, 5, 2}}},
        {{25, 50, 75, 100, 3, 6, 7}, 2, {{1, 2, 4}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.entradas) + " -> " + std::to_string(c.numero));
        // Each case starts a fresh search before its way is read back, so no case depends on the
        // one before.
        Buscar(c.entradas);
        EXPECT_EQ(Pasos(c.numero), c.pasos);
    }
}

// A number given as input keeps a zero-step record whose first step holds its position and
// kOpEntrada. A number that is not reached holds kNoAlcanzado.
TEST(CalculaQuorel, MarcaEntradasYNoAlcanzados) {
    struct Caso {
        std::vector<int> entradas;
        int numero;
        int pos;  // position of an input; 0 for an unreached number
    };
    const Caso casos[] = {
        {{1, 2, 3}, 1, 1},
        {{1, 2, 3}, 2, 2},
        {{1, 2, 3}, 3, 3},
        {{1, 2, 3}, 10, 0},
        {{1, 2, 3}, 2000, 0},
        {{5, 5, 7}, 5, 2},  // a number given twice ends with its last
                            // position
        {{1, 1, 1, 1, 1, 1}, 1, 6},
        {kClasico, 100, 4},
        {kClasico, 340, 0},
        {kClasico, 1999, 0},
        {{2, 3, 5, 7}, 101, 0},
        {{4, 2, 8}, 3, 0},
    };
    // With {5, 5, 7}, 5 records position 2, and with six ones, 1 records position 6, because a
    // later position overwrites an earlier one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.entradas) + " -> " + std::to_string(c.numero));
        Buscar(c.entradas);
        if (c.pos == 0) {
            EXPECT_EQ(Todos[c.numero].Pasos, kNoAlcanzado);
        } else {
            EXPECT_EQ(Todos[c.numero].Pasos, 0);
            EXPECT_EQ(Todos[c.numero].Paso[0].Pos1, c.pos);
            EXPECT_EQ(Todos[c.numero].Paso[0].Op, kOpEntrada);
        }
    }
}

// The unreached numbers are checked from the bottom. For {1, 2, 3, 4} the reached set is exactly 1
// .. 28 plus 30, 32 and 36. That makes 31 numbers, which agrees with the count in
// CuentaLosAlcanzados.
TEST(CalculaQuorel, DejaSinSolucionLosQueDebe) {
    Buscar(kClasico);
    const std::vector<int> faltan = prueba::NoAlcanzados();
    ASSERT_GE(faltan.size(), 6u);
    EXPECT_EQ(std::vector<int>(faltan.begin(), faltan.begin() + 6),
              (std::vector<int>{340, 554, 574, 610, 640, 667}));

    Buscar({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(prueba::NoAlcanzados().front(), 1413);

    Buscar({1, 2, 3, 4});
    std::vector<int> alcanzados;
    for (int x = 1; x <= kTope; ++x)
        if (Todos[x].Pasos != kNoAlcanzado) alcanzados.push_back(x);
    std::vector<int> esperados;
    for (int x = 1; x <= 28; ++x) esperados.push_back(x);
    esperados.insert(esperados.end(), {30, 32, 36});
    EXPECT_EQ(alcanzados, esperados);
}

// With three numbers nothing is pruned, so the search must find the fewest steps exactly;
// for 1 .. 7 the pruning must lose nothing either.
TEST(CalculaQuorel, IgualaALaFuerzaBruta) {
    // The fixed seed gives the same 300 triples on every run. Odd k draws from 1 .. 12, where
    // repeated values and exact divisions are common, and even k draws from the full input range.
    std::vector<std::vector<int>> casos = {
        {1, 2, 3, 4, 5, 6, 7}, {4, 2, 8}, {1, 1, 1}, {200, 200, 200}};
    std::mt19937 azar(20261216);
    for (int k = 0; k < 300; ++k) {
        std::uniform_int_distribution<int> valor(1, k % 2 ? 12 : kMaxEntrada);
        casos.push_back({valor(azar), valor(azar), valor(azar)});
    }
    for (const auto& entradas : casos) {
        SCOPED_TRACE(::testing::PrintToString(entradas));
        Buscar(entradas);
        const auto menos = prueba::MenosPasos(entradas);
        // Every number 1 .. kTope must agree, the unreached ones included; ASSERT ends the test at
        // the first number that differs.
        for (int x = 1; x <= kTope; ++x) ASSERT_EQ(Todos[x].Pasos, menos[x]) << "number " << x;
    }
}

// A second search on {1, 2, 3} after the classic set must leave the same fingerprint as the first.
// The classic set, run after the seven-number set that overflows the memo, must match its earlier
// fingerprint.
TEST(CalculaQuorel, NoDependeDeLaBusquedaAnterior) {
    Buscar({1, 2, 3});
    const std::string sola = prueba::Huella();
    Buscar(kClasico);
    const std::string clasico = prueba::Huella();
    Buscar({1, 2, 3});
    EXPECT_EQ(prueba::Huella(), sola);
    Buscar({1, 2, 3, 4, 5, 6, 7});  // fills the memo past its 800 slots
    Buscar(kClasico);
    EXPECT_EQ(prueba::Huella(), clasico);
    EXPECT_TRUE(EntradaCeroIntacta());
}

// NumComb counts the collections each memo group holds, and UltComb is the 1-based slot the next
// store overwrites once the group is full. Group 0 holds five numbers and group 1 six.
TEST(CalculaQuorel, MemoriaAlTerminar) {
    struct Caso {
        std::vector<int> entradas;
        int num[kGruposComb];
        int ult[kGruposComb];
    };
    // For 1 .. 7, group 0 took 800 + 89 = 889 stores: 800 filled it, then 89 overwrote slots 1 ..
    // 89, so slot 90 is next. With four numbers, {2, 3, 5, 7} never builds a collection of five,
    // so nothing is stored.
    const Caso casos[] = {
        {{1, 2, 3, 4, 5, 6, 7}, {800, 56, 0, 0, 0, 0}, {90, 1, 1, 1, 1, 1}},
        {kClasico, {48, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
        {{25, 50, 75, 100, 3, 6, 7}, {196, 6, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
        {{2, 3, 5, 7}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.entradas));
        Buscar(c.entradas);
        EXPECT_EQ(std::vector<int>(NumComb, NumComb + kGruposComb),
                  std::vector<int>(c.num, c.num + kGruposComb));
        EXPECT_EQ(std::vector<int>(UltComb, UltComb + kGruposComb),
                  std::vector<int>(c.ult, c.ult + kGruposComb));
    }
}

TEST(Operar, AceptaYRechazaComoDebe) {
    struct Caso {
        int a, b, op;
        bool ok;
        int r;
    };
    // The cases show the rules. Subtraction takes the absolute difference, since 1 - 7 gives 6,
    // and fails on zero or a result equal to an operand. Product fails with a factor of 1, and
    // 1000 * 800 fails while 999 * 800 passes. Division divides the larger number by the smaller,
    // since 2, 12 gives 6, and fails on divisor 1, an inexact result or a result equal to an
    // operand.
    const Caso casos[] = {
        {3, 4, kSuma, true, 7},
        {1, 1, kSuma, true, 2},
        {7, 1, kResta, true, 6},
        {1, 7, kResta, true, 6},
        {4, 2, kResta, false, 0},  // equals an operand
        {5, 5, kResta, false, 0},  // zero
        {6, 7, kProducto, true, 42},
        {1, 7, kProducto, false, 0},
        {7, 1, kProducto, false, 0},
        {1000, 800, kProducto, false, 0},
        {999, 800, kProducto, true, 799200},
        {5, 5, kDivision, true, 1},
        {2, 12, kDivision, true, 6},
        {1, 1, kDivision, false, 0},
        {4, 2, kDivision, false, 0},  // equals an operand
        {6, 4, kDivision, false, 0},  // not exact
        {7, 1, kDivision, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.a) + " op" + std::to_string(c.op) + " " +
                     std::to_string(c.b));
        // The operands sit at positions 1 and 3, with 11 and 13 around them to show the shifting.
        // The list holds four numbers.
        int32_t lista[kMaxNumeros] = {c.a, 11, c.b, 13, 0, 0, 0, 0, 0, 0};
        int32_t antes[kMaxNumeros];
        std::copy(std::begin(lista), std::end(lista), antes);
        // ok starts at the opposite of the expected answer, so the check proves that Operar set
        // it.
        bool ok = !c.ok;
        Operar(lista, 1, 3, uint8_t(c.op), 4, ok);
        ASSERT_EQ(ok, c.ok);
        if (!c.ok) {
            EXPECT_TRUE(std::equal(std::begin(lista), std::end(lista), antes));
        } else {
            // The result at position 1, position 4 moved down to 3, position 4 left as it was.
            EXPECT_EQ(std::vector<int32_t>(lista, lista + 4),
                      (std::vector<int32_t>{c.r, 11, 13, 13}));
        }
    }
}

// Here j is the last position of three, so nothing moves down: 9 + 4 = 13 lands at position 2 and
// position 3 keeps its 4.
TEST(Operar, ConLaUltimaPosicionSoloCambiaLaPrimera) {
    int32_t lista[kMaxNumeros] = {6, 9, 4, 0, 0, 0, 0, 0, 0, 0};
    bool ok = false;
    Operar(lista, 2, 3, kSuma, 3, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::vector<int32_t>(lista, lista + 3), (std::vector<int32_t>{6, 13, 4}));
}

TEST(Operar, RegistraSoloConMenosPasos) {
    Buscar({1, 2, 3});  // 4 = 1 + 3 in one step; 1, 2, 3 are inputs
    int32_t lista[kMaxNumeros] = {2, 2, 9, 0, 0, 0, 0, 0, 0, 0};
    const int encontrados = Encontrados;
    const TCamino cuatro = Todos[4];
    bool ok = false;
    // PasoRec is the way being built. With one step, 2 + 2 = 4 is as short as the stored 1 + 3, so
    // the first way found is kept.
    PasoRec.Pasos = 1;  // as short as the stored way: it stays
    PasoRec.Paso[0] = {1, 2, kSuma};
    Operar(lista, 1, 2, kSuma, 3, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Pasos(4), (std::vector<Triple>{{1, 3, 1}}));
    EXPECT_EQ(std::memcmp(&Todos[4], &cuatro, sizeof cuatro), 0);

    lista[0] = 2, lista[1] = 9;  // 11 is new: recorded and counted
    // 2 + 9 = 11 was not reached from {1, 2, 3}, so this one-step way is stored and Encontrados
    // grows by one.
    Operar(lista, 1, 2, kSuma, 2, ok);
    EXPECT_EQ(Todos[11].Pasos, 1);
    EXPECT_EQ(Encontrados, encontrados + 1);

    lista[0] = 4, lista[1] = 2;  // 2 is an input and is never replaced
    PasoRec.Paso[0] = {1, 2, kDivision};
    Operar(lista, 1, 2, kDivision, 2, ok);
    EXPECT_FALSE(ok);
    // 1 + 1 = 2 is a valid step, so ok is true, but 2 is an input with zero steps: its record and
    // the count stay as they were.
    lista[0] = 1, lista[1] = 1;
    PasoRec.Paso[0] = {1, 2, kSuma};
    Operar(lista, 1, 2, kSuma, 2, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Todos[2].Pasos, 0);
    EXPECT_EQ(Encontrados, encontrados + 1);
}

// The last pair forms its product in 64 bits: a product that wraps around 32 bits to a small
// number must not be recorded.
TEST(UltimoPar, ElProductoNoDaLaVuelta) {
    Buscar({1, 2, 3});
    N = 3;
    // a is 536871037; a * 8 = 4294968296, which is 2^32 + 1000, so a 32-bit product would read
    // 1000.
    const int64_t a = (4294967296LL + 1000) / 8;  // a * 8 wraps around 32 bits to 1000
    int32_t lista[kMaxNumeros] = {static_cast<int32_t>(a), 8, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(static_cast<int32_t>(static_cast<uint32_t>(a * 8)), 1000);
    CalculaQuorelRec(lista, 1, 2, kSuma, 2);
    EXPECT_EQ(Todos[1000].Pasos, kNoAlcanzado);
}

// The key takes the first five values in descending order, 1-based in ValComb, with their count
// and sum: 7 + 7 + 5 + 3 + 2 = 24. All three orders give the same key.
TEST(Memo, LaClaveSoloDependeDeLosValores) {
    const int32_t ordenes[][kMaxNumeros] = {{3, 7, 7, 2, 5}, {2, 3, 5, 7, 7}, {7, 5, 7, 3, 2}};
    for (const auto& lista : ordenes) {
        OrdenaComb(lista, 5);
        BuscaComb();
        EXPECT_EQ(std::vector<int32_t>(ValComb + 1, ValComb + 6),
                  (std::vector<int32_t>{7, 7, 5, 3, 2}));
        EXPECT_EQ(TamComb, 5);
        EXPECT_EQ(SumComb, 24);
    }
    const int32_t lista[kMaxNumeros] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    OrdenaComb(lista, 5);  // only the first five are sorted; the rest are copied
    EXPECT_EQ(std::vector<int32_t>(ValComb + 1, ValComb + 11),
              (std::vector<int32_t>{5, 4, 3, 2, 1, 6, 7, 8, 9, 10}));
}

namespace {

// Empties the memo as a search starts, then records the given collections of five.
class MemoVacia : public ::testing::Test {
protected:
    // The memo is set to the state a search leaves when it stores nothing, the same as {2, 3, 5,
    // 7} shows: no collections, and the next slot is 1 in every group.
    void SetUp() override {
        for (int g = 0; g < kGruposComb; ++g) NumComb[g] = 0, UltComb[g] = 1;
    }
    static bool Busca(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
        const int32_t lista[kMaxNumeros] = {a, b, c, d, e};
        OrdenaComb(lista, 5);
        return BuscaComb();
    }
    // A collection is stored only after a lookup has failed, so no group ever holds the same
    // values twice.
    static void Guarda(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
        ASSERT_FALSE(Busca(a, b, c, d, e));
        GuardaComb();
    }
};

}  // namespace

// 10, 9, 8, 6, 1 sum to 34 and their exclusive-or is 12. 10, 9, 8, 5, 2 give 34 and 12 too, yet
// the lookup misses, so it compares the values themselves.
TEST_F(MemoVacia, MismaSumaYXorNoBastan) {
    EXPECT_FALSE(Busca(10, 9, 8, 6, 1));  // an empty group holds nothing
    GuardaComb();
    EXPECT_EQ(NumComb[0], 1);
    EXPECT_EQ(Comb[0][0].Suma, 34);
    EXPECT_EQ(Comb[0][0].Xor, 12u);
    EXPECT_TRUE(Busca(1, 6, 8, 9, 10));
    EXPECT_FALSE(Busca(10, 9, 8, 5, 2));  // sum 34 and exclusive-or 12 as well
}

TEST_F(MemoVacia, UnGrupoLlenoSobrescribeElMasViejo) {
    // Each of the 800 stores differs in its first value s, so slot s holds s; Comb[0][0] is slot
    // 1.
    for (int s = 1; s <= kSlotsComb; ++s) Guarda(s, 1000, 1001, 1002, 1003);
    EXPECT_EQ(NumComb[0], kSlotsComb);
    EXPECT_EQ(UltComb[0], 1);
    EXPECT_TRUE(Busca(1, 1000, 1001, 1002, 1003));

    Guarda(5000, 1, 1, 1, 1);  // goes to slot 1, pushing out the first collection
    EXPECT_EQ(UltComb[0], 2);
    EXPECT_EQ(Comb[0][0].Valores[0], 5000);
    EXPECT_FALSE(Busca(1, 1000, 1001, 1002, 1003));
    EXPECT_TRUE(Busca(2, 1000, 1001, 1002, 1003));
    Guarda(5001, 1, 1, 1, 1);
    EXPECT_EQ(Comb[0][1].Valores[0], 5001);
    EXPECT_FALSE(Busca(2, 1000, 1001, 1002, 1003));

    // These 798 overwrites fill slots 3 .. 800, after which the next slot wraps back to 1.
    for (int s = 3; s <= kSlotsComb; ++s) Guarda(5000 + s, 2, 2, 2, 2);
    EXPECT_EQ(Comb[0][kSlotsComb - 1].Valores[0], 5000 + kSlotsComb);
    EXPECT_EQ(UltComb[0], 1);  // the 800th overwrite went to slot 800
    Guarda(9999, 3, 3, 3, 3);
    EXPECT_EQ(Comb[0][0].Valores[0], 9999);
    EXPECT_EQ(NumComb[0], kSlotsComb);
}

// {1, 2, 3} stores no collection of five, so a miss here shows that the new search itself emptied
// the memo.
TEST_F(MemoVacia, OtraBusquedaOlvidaLasColecciones) {
    Guarda(200, 150, 100, 50, 25);
    Buscar({1, 2, 3});
    EXPECT_FALSE(Busca(200, 150, 100, 50, 25));
}
