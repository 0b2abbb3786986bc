// One search, and with QUOREL_CUENTA_R15 the instructions it retired: scripts/instrucciones.sh
// builds it so against a copy of the solver in which every instruction is preceded by
// `leaq 1(%r15), %r15`, which counts them in r15, flags untouched. Everything is compiled
// with -ffixed-r15 then, so nothing else here uses that register; the library functions the
// search calls keep it, as the calling convention has them do. Without it, for callgrind,
// it prints what the search found; with QUOREL_REFERENCIA it runs the search as first
// written. A first argument --carriles=avx2 (or escalar) keeps the fast search to that path.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef QUOREL_REFERENCIA
#include "Referencia.h"
namespace solver = Referencia;
#else
#include "Busca.h"
namespace solver = Calculo;
#endif

// The path named by --carriles=NAME, which this processor must have (the reference has none).
bool PonCarriles([[maybe_unused]] const char* nombre) {
#ifndef QUOREL_REFERENCIA
    for (auto c : {Calculo::Carriles::avx512, Calculo::Carriles::avx2, Calculo::Carriles::escalar})
        if (std::strcmp(nombre, Calculo::NombreDeCarriles(c)) == 0)
            return Calculo::LimitaCarriles(c) == c;
#endif
    return false;
}

int main(int argc, char** argv) {
    int primero = 1;
    constexpr const char kCarriles[] = "--carriles=";
    if (argc > 1 && std::strncmp(argv[1], kCarriles, sizeof kCarriles - 1) == 0) {
        if (!PonCarriles(argv[1] + sizeof kCarriles - 1)) {
            std::fprintf(stderr, "%s: este procesador no tiene el camino «%s»\n", argv[0],
                         argv[1] + sizeof kCarriles - 1);
            return 2;
        }
        ++primero;
    }
    if (argc - primero < 3 || argc - primero > 10) {
        std::fprintf(stderr, "uso: %s [--carriles=CAMINO] de 3 a 10 números\n", argv[0]);
        return 2;
    }
    std::vector<int32_t> numeros;
    for (int k = primero; k < argc; ++k) {
        char* fin = nullptr;
        const long v = std::strtol(argv[k], &fin, 10);
        if (*argv[k] == '\0' || *fin != '\0' || v < 0 || v > Calculo::kMaxEntrada) {
            std::fprintf(stderr, "%s: «%s» no es un número de 0 a %d\n", argv[0], argv[k],
                         Calculo::kMaxEntrada);
            return 2;
        }
        numeros.push_back(int32_t(v));
    }
#ifndef QUOREL_CUENTA_R15
    solver::Busca(numeros);
    std::printf("%d\n", solver::Encontrados);
#else
    uint64_t instrucciones;
    asm volatile("xorl %%r15d, %%r15d" ::: "memory");
    solver::Busca(numeros);
    asm volatile("movq %%r15, %0" : "=r"(instrucciones)::"memory");
    std::printf("%d %" PRIu64 "\n", solver::Encontrados, instrucciones);
#endif
}
