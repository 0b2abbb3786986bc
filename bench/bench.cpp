// The solver's benchmarks: one search per fixed case. `--signature` prints the bench
// signature instead, to show that a faster search still finds the same ways.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "Calculo.h"
#include "Firma.h"

namespace {

void Buscar(benchmark::State& state, const std::vector<int32_t>& entradas) {
    for (auto _ : state) {
        firma::Buscar(entradas);
        benchmark::DoNotOptimize(Calculo::Encontrados);
    }
    state.counters["encontrados"] = Calculo::Encontrados;
}

}  // namespace

int main(int argc, char** argv) {
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--signature") == 0) {
            std::printf("firma: %s\n", firma::Hex(firma::FirmaDeLosCasos()).c_str());
            return 0;
        }
    for (const firma::Caso& c : firma::Casos())
        benchmark::RegisterBenchmark(c.nombre, Buscar, c.entradas)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
