// The search on several threads against the search on one, on the build of the solver whose
// stop comes at a count the test sets: wherever a search stops (in a leaf, in the levels above
// the leaves, among the first leaves run on one thread) or when it never does, it must leave
// the same results to the byte. The search on one is held to the reference by test_rapido.
#include <gtest/gtest.h>

#include <random>

#include "Busca.h"
#include "Busqueda.h"
#include "Interno.h"

using namespace Calculo;

namespace {

// What a search left: the working array, the counts and the meaningful bytes of every record.
std::string Resultado(const std::vector<int32_t>& entradas) {
    const TLista lista = Busca(entradas, 5);
    return ::testing::PrintToString(lista) + prueba::Huella();
}

// A set drawn as test_rapido draws them; with the numbers from `soloArriba` on left to the
// levels above the leaves, which makes a search long, at most eight numbers.
std::vector<int32_t> Sorteo(std::mt19937& azar, bool soloArriba) {
    std::vector<int> sorteo = prueba::SorteoAlAzar(azar);
    if (soloArriba && sorteo.size() > 8) sorteo.resize(8);
    return std::vector<int32_t>(sorteo.begin(), sorteo.end());
}

}  // namespace

TEST(Paralelo, IgualQueEnUnoParePorDondePare) {
    const char* cuantos = std::getenv("QUOREL_SORTEOS");
    const int total = cuantos ? std::atoi(cuantos) : 600;
    std::mt19937 azar(20261217u);
    const int64_t arriba = ParadasArriba, enHoja = ParadasEnHoja;
    for (int k = 0; k < total; ++k) {
        const bool soloArriba = k % 3 == 0;
        const std::vector<int32_t> entradas = Sorteo(azar, soloArriba);
        Parada = std::uniform_int_distribution<int32_t>(1, kTope)(azar);
        SoloArribaDesde =
            soloArriba ? std::uniform_int_distribution<int32_t>(1, 400)(azar) : kTope + 1;
        const int32_t serie = k % 4 == 0 ? std::uniform_int_distribution<int32_t>(1, 40)(azar) : 0;
        SCOPED_TRACE(::testing::Message()
                     << ::testing::PrintToString(entradas) << ", parada " << Parada
                     << ", solo arriba desde " << SoloArribaDesde << ", " << serie << " en serie");
        Hilos = 1;
        const std::string enUno = Resultado(entradas);
        HojasEnSerie = serie;
        for (const int32_t hilos : {2, 3, 8, 16}) {
            Hilos = hilos;
            ASSERT_EQ(Resultado(entradas), enUno) << hilos << " hilos";
        }
        // And with the walk's thread making the memo's lookups itself, as it does when the
        // memo's thread cannot start.
        CribaEnLinea = true;
        Hilos = 3;
        ASSERT_EQ(Resultado(entradas), enUno) << "3 hilos, criba en linea";
        CribaEnLinea = false;
    }
    Hilos = 1;
    HojasEnSerie = kHojasEnSerie;
    Parada = kTope;
    SoloArribaDesde = kTope + 1;
    // Both kinds of stop were met, many times.
    std::printf("%lld paradas arriba, %lld en una hoja\n",
                static_cast<long long>(ParadasArriba - arriba),
                static_cast<long long>(ParadasEnHoja - enHoja));
    EXPECT_GE(ParadasArriba - arriba, total / 40);
    EXPECT_GE(ParadasEnHoja - enHoja, total / 4);
}
