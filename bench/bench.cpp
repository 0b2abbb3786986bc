// The solver's benchmarks: every fixed case searched by the search as first written
// (referencia/) and by the fast one (rapida/), side by side in one run, so that their ratio
// is measured on the same machine at the same moment; the ten-number cases and the survey on
// each path of vectors this processor has and, for a single search, on one thread and on
// every core. `--signature` prints the bench
// signature instead, to show that the fast search still finds the same ways.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "Busca.h"
#include "Calculo.h"
#include "Firma.h"
#include "Referencia.h"
#include "Survey.h"
#include "Ways.h"

namespace {

// The fast search on one path and a number of threads, and back to the widest path on one
// thread, as the other cases expect.
struct TModo {
    Calculo::Carriles carriles;
    int32_t hilos;
};
void Pon(TModo c) {
    Calculo::LimitaCarriles(c.carriles);
    Calculo::Hilos = c.hilos;
}
constexpr TModo kComoSiempre{Calculo::Carriles::avx512, 1};  // the widest path, one thread
void Quita() { Pon(kComoSiempre); }

void RapidaPor(benchmark::State& state, const std::vector<int32_t>& entradas, TModo modo) {
    Pon(modo);
    for (auto _ : state) {
        Calculo::Busca(entradas);
        benchmark::DoNotOptimize(Calculo::Encontrados);
    }
    Quita();
    state.counters["encontrados"] = Calculo::Encontrados;
    state.counters["hilos"] = modo.hilos;
}

void Lenta(benchmark::State& state, const std::vector<int32_t>& entradas) {
    for (auto _ : state) {
        Referencia::Busca(entradas);
        benchmark::DoNotOptimize(Referencia::Encontrados);
    }
    state.counters["encontrados"] = Referencia::Encontrados;
}

// The slowest ten numbers for the fast search among 3,000 random sets from 1 to 200 (seed
// 20261216), the slowest for its first version among 3,000 others, the slowest among sets
// mixing 200s and 1s, where one number stays unreached and the search never stops early,
// and five numbers each twice, where repeated numbers make the search longer still.
const std::vector<int32_t> kPeorAlAzar = {164, 90, 170, 52, 118, 52, 98, 118, 104, 184};
const std::vector<int32_t> kLentoAlAzar = {37, 91, 170, 88, 123, 96, 169, 85, 85, 85};
const std::vector<int32_t> kPeorRepetidos = {168, 200, 1, 200, 134, 200, 200, 198, 200, 200};
const std::vector<int32_t> kPeorParejas = {200, 198, 199, 197, 196, 200, 198, 199, 197, 196};

// Every classic draw searched one after another, on one core (the fast search on the path
// given).
template <class F>
void Encuesta(benchmark::State& state, F buscar, TModo modo) {
    const auto draws = companion::classicDraws();
    Pon(modo);
    for (auto _ : state)
        for (const auto& d : draws) buscar(std::vector<int32_t>(d.begin(), d.end()));
    Quita();
    state.counters["sorteos"] = double(draws.size());
}

void RapidaEnSerie(const std::vector<int32_t>& e) { Calculo::Busca(e); }
void LentaEnSerie(const std::vector<int32_t>& e) { Referencia::Busca(e); }

// quorel-cli --survey itself, on every core (one process each, on the path given), its report
// thrown away.
void EncuestaEnParalelo(benchmark::State& state, Calculo::Carriles carriles) {
    Calculo::LimitaCarriles(carriles);  // the survey's processes are forked with it
    companion::Options opciones;
    opciones.mode = companion::Mode::survey;
    std::fflush(stdout);
    const int salida = dup(STDOUT_FILENO), nada = open("/dev/null", O_WRONLY);
    dup2(nada, STDOUT_FILENO);
    int estado = 0;
    for (auto _ : state) estado |= companion::runSurvey(opciones);
    dup2(salida, STDOUT_FILENO);
    close(salida);
    close(nada);
    Quita();
    if (estado != 0) state.SkipWithError("la encuesta falló");
    state.counters["procesos"] = double(sysconf(_SC_NPROCESSORS_ONLN));
}

// The distinct ways of a draw: the count and the first 20 ways of one target, or the count of
// every target from 101 to 999 (one search gives them all). The search is plain scalar code on
// one thread, whatever the lanes.
void Formas(benchmark::State& state, const std::vector<int32_t>& entradas, int objetivo) {
    int64_t cuenta = 0;
    for (auto _ : state) {
        const common::Ways formas(entradas);
        if (objetivo > 0) {
            cuenta = formas.count(objetivo);
            benchmark::DoNotOptimize(formas.list(objetivo, 0, 20));
        } else {
            cuenta = 0;
            for (int x = 101; x <= 999; ++x) cuenta += formas.count(x);
        }
        if (!formas.exact()) state.SkipWithError("la cuenta no llegó al final");
    }
    state.counters["formas"] = double(cuenta);
}

// A case, reported with the fastest of its repetitions too: on a shared machine the slower
// ones only add what other work took from it.
template <class... A>
benchmark::internal::Benchmark* Caso(const std::string& nombre, A&&... a) {
    return benchmark::RegisterBenchmark(nombre.c_str(), std::forward<A>(a)...)
        ->ComputeStatistics("min", [](const std::vector<double>& tiempos) {
            return *std::min_element(tiempos.begin(), tiempos.end());
        });
}

}  // namespace

int main(int argc, char** argv) {
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--signature") == 0) {
            std::printf("firma: %s\n", firma::Hex(firma::FirmaDeLosCasos()).c_str());
            return 0;
        }
    for (const firma::Caso& c : firma::Casos()) {
        Caso(std::string("referencia/") + c.nombre, Lenta, c.entradas)
            ->Unit(benchmark::kMillisecond);
        Caso(std::string("rapida/") + c.nombre, RapidaPor, c.entradas, kComoSiempre)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [nombre, entradas, objetivo] :
         {std::tuple{"952", std::vector<int32_t>{25, 50, 75, 100, 3, 6}, 952},
          std::tuple{"todos_los_objetivos", std::vector<int32_t>{25, 50, 75, 100, 3, 6}, 0},
          std::tuple{"pequenos_repetidos", std::vector<int32_t>{1, 3, 3, 7, 10, 10}, 0},
          std::tuple{"grandes_y_pequenos", std::vector<int32_t>{100, 75, 8, 7, 4, 2}, 0}})
        Caso(std::string("formas/") + nombre, Formas, entradas, objetivo)
            ->Unit(benchmark::kMillisecond);
    // The paths this processor has, widest first, each on one thread and on every core: the
    // widest is what runs here, AVX2 what most users' processors run.
    std::vector<Calculo::Carriles> caminos;
    for (auto c : {Calculo::Carriles::avx512, Calculo::Carriles::avx2, Calculo::Carriles::escalar})
        if (Calculo::LimitaCarriles(c) == c) caminos.push_back(c);
    Quita();
    // One thread, 2, 4 and 8 up to the cores there are, every core, and twice as many threads
    // as cores: the default (every core) is to be no slower than any of them.
    const int32_t nucleos = Calculo::NumeroDeNucleos();
    std::vector<int32_t> hilos = {1};
    for (int32_t h = 2; h < nucleos && h <= 8; h *= 2) hilos.push_back(h);
    if (nucleos > 1)
        hilos.insert(hilos.end(), {nucleos, std::min(2 * nucleos, Calculo::kMaxHilos)});
    for (const auto& [nombre, entradas] :
         {std::pair{"peor_al_azar", kPeorAlAzar}, std::pair{"lento_al_azar", kLentoAlAzar},
          std::pair{"peor_repetidos", kPeorRepetidos}, std::pair{"peor_parejas", kPeorParejas}}) {
        Caso(std::string("referencia/") + nombre, Lenta, entradas)->Unit(benchmark::kMillisecond);
        for (auto c : caminos)
            for (int32_t h : hilos)
                Caso(std::string("rapida/") + nombre + "/" + Calculo::NombreDeCarriles(c) +
                         "/hilos:" + std::to_string(h),
                     RapidaPor, entradas, TModo{c, h})
                    ->MeasureProcessCPUTime()  // every thread's, and the time as it passed
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
    }
    Caso("referencia/encuesta", Encuesta<decltype(&LentaEnSerie)>, &LentaEnSerie, kComoSiempre)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    for (auto c : caminos) {
        const std::string camino = Calculo::NombreDeCarriles(c);
        Caso("rapida/encuesta/" + camino, Encuesta<decltype(&RapidaEnSerie)>, &RapidaEnSerie,
             TModo{c, 1})
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        Caso("rapida/encuesta_en_paralelo/" + camino, EncuestaEnParalelo, c)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    // Each case five times, the repetitions of all the cases in random order, so that a
    // machine that slows down for a while slows the reference and the fast search alike.
    // Flags given on the command line come after these, and win.
    char repeticiones[] = "--benchmark_repetitions=5";
    char intercaladas[] = "--benchmark_enable_random_interleaving=true";
    char soloResumen[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> argumentos = {argv[0], repeticiones, intercaladas, soloResumen};
    argumentos.insert(argumentos.end(), argv + 1, argv + argc);
    int cuantos = int(argumentos.size());
    benchmark::Initialize(&cuantos, argumentos.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
