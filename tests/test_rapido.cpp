// The fast search against the search as first written, on thousands of random sets: what
// every record says, the counts and the working array must agree, on one thread and on 2, 3
// and 8, and so must the memo's slots on one; on each path of vectors the processor has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <tuple>

#include "Busca.h"
#include "Busqueda.h"
#include "Calculo.h"
#include "Referencia.h"

namespace {

template <class T, class U>
bool Iguales(const T& a, const U& b) {
    static_assert(sizeof a == sizeof b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The count and what every record says.
void MismasFormas() {
    ASSERT_EQ(Calculo::Encontrados, Referencia::Encontrados);
    for (int x = 0; x <= Calculo::kTope; ++x)
        ASSERT_TRUE(Calculo::MismoSignificado(Calculo::Todos[x], Referencia::Todos[x]))
            << "record of " << x;
}

// The memo's counts, the last key looked up, and the slots in use: the rest holds what other
// searches left.
void MismaMemo() {
    ASSERT_TRUE(Iguales(Calculo::NumComb, Referencia::NumComb));
    ASSERT_TRUE(Iguales(Calculo::UltComb, Referencia::UltComb));
    if (std::any_of(std::begin(Calculo::NumComb), std::end(Calculo::NumComb),
                    [](int32_t n) { return n > 0; })) {
        ASSERT_TRUE(Iguales(Calculo::ValComb, Referencia::ValComb));
    }
    for (int g = 0; g < Calculo::kGruposComb; ++g)
        ASSERT_EQ(std::memcmp(Calculo::Comb[g], Referencia::Comb[g],
                              sizeof(Calculo::TCombEntry) * size_t(Calculo::NumComb[g])),
                  0)
            << "group " << g;
}

// One search on both, with the same leftovers after the numbers: the reference's once, and the
// fast one on each number of threads, spreading from the first call of five numbers, and on two
// as the front ends run it, spreading only if it lasts.
void Compara(const std::vector<int32_t>& entradas) {
    const Calculo::TLista lista = Referencia::Busca(entradas, 5);
    const std::pair<int32_t, int32_t> formas[] = {{1, 0}, {2, 0},  {3, 0},
                                                  {8, 0}, {16, 0}, {2, Calculo::kHojasEnSerie}};
    for (const auto& [hilos, enSerie] : formas) {
        SCOPED_TRACE(::testing::Message() << hilos << " hilos, " << enSerie << " en serie");
        Calculo::Hilos = hilos;
        Calculo::HojasEnSerie = enSerie;
        ASSERT_EQ(Calculo::Busca(entradas, 5), lista);
        ASSERT_EQ(Calculo::Faltan, Referencia::Faltan);
        MismasFormas();
        if (hilos == 1) MismaMemo();  // on more threads, the memo is that search's alone
        if (::testing::Test::HasFatalFailure()) break;
    }
    Calculo::Hilos = 1;
    Calculo::HojasEnSerie = Calculo::kHojasEnSerie;
}

using Calculo::Carriles;
constexpr Carriles kCaminos[] = {Carriles::avx512, Carriles::avx2, Carriles::escalar};

// The path this processor takes unless told otherwise: its widest.
Carriles Propio() {
    static const Carriles propio = Calculo::LimitaCarriles(Carriles::avx512);
    return propio;
}

// Keeps the fast search to `camino`; false when the processor does not have it.
bool Toma(Carriles camino) {
    Propio();
    return Calculo::LimitaCarriles(camino) == camino;
}

class Sorteos : public ::testing::TestWithParam<std::tuple<Carriles, int>> {};

}  // namespace

TEST(Rapida, CasosConocidos) {
    for (const Carriles camino : kCaminos) {
        if (!Toma(camino)) continue;
        SCOPED_TRACE(Calculo::NombreDeCarriles(camino));
        for (const auto& entradas :
             std::vector<std::vector<int32_t>>{{25, 50, 75, 100, 3, 6},
                                               {1, 2, 3, 4, 5, 6, 7},
                                               {1, 1, 2, 2, 3, 3, 4},
                                               {200, 199, 198, 197, 196, 195, 194, 193, 192, 191},
                                               {164, 90, 170, 52, 118, 52, 98, 118, 104, 184},
                                               {100, 100, 100, 100, 100, 1, 1, 1, 1, 1},
                                               {25, 50, 75, 100, 3, 6, 7},
                                               {4, 2, 8},
                                               {1, 1, 1},
                                               {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                               // Numbers too large for quotients in single
                                               // precision: each set goes wrong when four, or
                                               // three, such numbers are judged many at once.
                                               {43, 7, 7, 1, 12, 17951984},
                                               {11, 20601025, 17, 2, 10},
                                               // The largest numbers a level of four is
                                               // judged on (below 2^21), with their divisors:
                                               // sums of two near 2^22, exact quotients.
                                               {2097151, 2097150, 127, 337, 7, 3},
                                               {2097151, 1048575, 2, 3, 1, 7, 49}}) {
            SCOPED_TRACE(::testing::PrintToString(entradas));
            Compara(entradas);
            if (HasFatalFailure()) return;
        }
    }
}

// A branch carried on from outside (CalculaQuorelRec) after a search has left its table and
// memo, from five numbers up to nine: what both record of it, and their memos, must agree.
// The searches before reach few numbers, so that the branch records many.
TEST(Rapida, UnaRamaDesdeFuera) {
    struct Caso {
        std::vector<int32_t> antes, rama;
        Calculo::TPaso paso;  // the step that left the branch's numbers
    };
    const Caso kCasos[] = {
        {{1, 1, 1, 1, 1, 1}, {13, 29, 31, 37, 41}, {1, 2, Calculo::kSuma}},
        {{1, 1, 1, 1, 1, 1, 1}, {13, 29, 31, 37, 41, 43}, {1, 2, Calculo::kSuma}},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, {97, 89, 83, 79, 7, 5, 3, 2}, {2, 5, Calculo::kProducto}},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {11, 13, 17, 19, 23, 2, 3, 5, 7},
         {1, 10, Calculo::kResta}},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(::testing::PrintToString(c.rama));
        Referencia::Busca(c.antes, 5);
        Calculo::Busca(c.antes, 5);
        const int32_t antes = Calculo::Encontrados;
        const uint8_t n = uint8_t(c.rama.size());
        Calculo::TLista lista;
        lista.fill(5);
        std::copy(c.rama.begin(), c.rama.end(), lista.begin());
        Calculo::TLista deReferencia = lista;
        for (int s = 0; s < Calculo::N - n; ++s)
            Calculo::PasoRec.Paso[s] = Referencia::PasoRec.Paso[s] = c.paso;
        Referencia::CalculaQuorelRec(deReferencia.data(), c.paso.Pos1, c.paso.Pos2, c.paso.Op, n);
        Calculo::CalculaQuorelRec(lista.data(), c.paso.Pos1, c.paso.Pos2, c.paso.Op, n);
        EXPECT_GT(Calculo::Encontrados, antes + 100);
        ASSERT_EQ(lista, deReferencia);
        MismasFormas();
        MismaMemo();
        if (HasFatalFailure()) return;
    }
}

// QUOREL_SORTEOS sets how many sets each part draws (the sanitizer builds draw fewer). The
// processor's own path draws 10,000 sets in all; the narrower ones, which processors without
// it take, the first 1,200 of them.
TEST_P(Sorteos, IgualQueLaReferencia) {
    const auto [camino, parte] = GetParam();
    if (!Toma(camino)) GTEST_SKIP() << "este procesador no tiene ese camino";
    const char* cuantos = std::getenv("QUOREL_SORTEOS");
    const int total = cuantos ? std::atoi(cuantos) : camino == Propio() ? 2500 : 300;
    const unsigned semilla = 20261216u + unsigned(parte);
    std::printf("%s, semilla %u, %d sorteos\n", Calculo::NombreDeCarriles(camino), semilla, total);
    std::mt19937 azar(semilla);
    for (int k = 0; k < total; ++k) {
        const std::vector<int> sorteo = prueba::SorteoAlAzar(azar);
        const std::vector<int32_t> entradas(sorteo.begin(), sorteo.end());
        SCOPED_TRACE(::testing::PrintToString(entradas));
        Compara(entradas);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Partes, Sorteos,
                         ::testing::Combine(::testing::ValuesIn(kCaminos), ::testing::Range(0, 4)),
                         [](const auto& info) {
                             return std::string(
                                        Calculo::NombreDeCarriles(std::get<0>(info.param))) +
                                    "_" + std::to_string(std::get<1>(info.param));
                         });
