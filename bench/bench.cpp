// The solver's benchmarks: every fixed case searched by the search as first written
// (referencia/) and by the fast one (rapida/), side by side in one run, so that their ratio
// is measured on the same machine at the same moment. `--signature` prints the bench
// signature instead, to show that the fast search still finds the same ways.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "Calculo.h"
#include "Firma.h"
#include "Referencia.h"

namespace {

void Rapida(benchmark::State& state, const std::vector<int32_t>& entradas) {
    for (auto _ : state) {
        firma::Buscar(entradas);
        benchmark::DoNotOptimize(Calculo::Encontrados);
    }
    state.counters["encontrados"] = Calculo::Encontrados;
}

void Lenta(benchmark::State& state, const std::vector<int32_t>& entradas) {
    for (auto _ : state) {
        int32_t lista[Referencia::kMaxNumeros] = {};
        std::copy(entradas.begin(), entradas.end(), lista);
        Referencia::N = int32_t(entradas.size());
        Referencia::CalculaQuorel(lista);
        benchmark::DoNotOptimize(Referencia::Encontrados);
    }
    state.counters["encontrados"] = Referencia::Encontrados;
}

}  // namespace

int main(int argc, char** argv) {
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--signature") == 0) {
            std::printf("firma: %s\n", firma::Hex(firma::FirmaDeLosCasos()).c_str());
            return 0;
        }
    for (const firma::Caso& c : firma::Casos()) {
        benchmark::RegisterBenchmark((std::string("referencia/") + c.nombre).c_str(), Lenta,
                                     c.entradas)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("rapida/") + c.nombre).c_str(), Rapida,
                                     c.entradas)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
