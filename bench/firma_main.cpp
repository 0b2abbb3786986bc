// Prints the bench signature of the solver it is linked with.
#include <cstdio>

#include "Firma.h"

int main() {
    std::printf("firma: %s\n", firma::Hex(firma::FirmaDeLosCasos()).c_str());
    return 0;
}
