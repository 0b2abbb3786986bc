// The bench signature: one checksum over the meaningful bytes of every record of the fixed
// cases. A change meant only to be faster must leave it as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace firma {

struct Caso {
    const char* nombre;
    std::vector<int32_t> entradas;
};

// The fixed cases, from a quick classic draw to the heaviest ten numbers.
const std::vector<Caso>& Casos();

// FNV-1a over Encontrados and, for every number, the bytes a reader may look at: Pasos, and
// Pos1 and Op of an input or the triples of a way.
uint64_t FirmaDeLosResultados(uint64_t h = 14695981039346656037ull);

// Every case searched in order, its results folded into one signature.
uint64_t FirmaDeLosCasos();

std::string Hex(uint64_t firma);

}  // namespace firma
