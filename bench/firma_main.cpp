// Prints the bench signature of the solver it is linked with; with a path's name (avx512,
// avx2, escalar), of the fast search kept to that path, which this processor must have.
#include <cstdio>
#include <cstring>

#include "Calculo.h"
#include "Firma.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "uso: %s [avx512|avx2|escalar]\n", argv[0]);
        return 2;
    }
    if (argc == 2) {
        int hay = -1;  // not a path's name
        for (auto c :
             {Calculo::Carriles::avx512, Calculo::Carriles::avx2, Calculo::Carriles::escalar})
            if (std::strcmp(argv[1], Calculo::NombreDeCarriles(c)) == 0)
                hay = Calculo::LimitaCarriles(c) == c;
        if (hay < 0) {
            std::fprintf(stderr, "%s: «%s» no es un camino (avx512, avx2 o escalar)\n", argv[0],
                         argv[1]);
            return 2;
        }
        if (hay == 0) {  // the test that asked is skipped
            std::printf("este procesador no tiene el camino «%s»\n", argv[1]);
            return 0;
        }
    }
    std::printf("firma: %s\n", firma::Hex(firma::FirmaDeLosCasos()).c_str());
    return 0;
}
