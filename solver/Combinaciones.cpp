// The seen-combination memo: the collections of five or more remaining numbers already
// explored in this search, 800 to a group, with an index that finds a collection without
// scanning its group.
#include <cassert>
#include <cstring>

#include "Interno.h"

namespace Calculo {

TCombEntry Comb[kGruposComb][kSlotsComb];
int32_t NumComb[kGruposComb];
int32_t UltComb[kGruposComb];
int32_t ValComb[kMaxNumeros + 1];
int32_t TamComb;
int32_t SumComb;
uint32_t XorComb;

namespace {

// ---- The index (shortcut 5 of Calculo.cpp)
// A hash table per group from a key to the slot that holds it, kept in step with the slots:
// a lookup finds a collection exactly when the 800-slot rotation still holds it, as a scan
// of the slots would, without the scan.
constexpr uint32_t kIndice = 2048;         // positions per group, a power of two
uint16_t Indice[kGruposComb][kIndice];     // slot number, 0 for an empty position
uint32_t HashDe[kGruposComb][kSlotsComb];  // the hash of each slot's key
uint32_t HashComb;                         // the hash of the current key

inline uint32_t Posicion(uint32_t hash) { return hash & (kIndice - 1); }

// Each number of a key times an odd constant of its position, summed, and mixed so that the
// low bits the index uses depend on all of them. The products do not wait for one another, as
// the steps of a hash that goes number after number do. Only where a key sits in the index
// depends on it, never what a lookup finds.
uint32_t Hash(const int32_t* valores, int cuantos) {
    constexpr uint32_t kPesos[kMaxNumeros] = {0x9E3779B1u, 0x85EBCA77u, 0xC2B2AE3Du, 0x27D4EB2Fu,
                                              0x165667B1u, 0xD3A2646Du, 0xFD7046C5u, 0xB55A4F09u,
                                              0x8DA6B343u, 0xD8163841u};
    uint32_t hash = 0;
    for (int k = 0; k < cuantos; ++k) hash += static_cast<uint32_t>(valores[k]) * kPesos[k];
    hash ^= hash >> 16;
    hash *= 0x7FEB352Du;
    return hash ^ (hash >> 15);
}

void Inserta(int g, int s) {
    uint32_t p = Posicion(HashDe[g][s - 1]);
    while (Indice[g][p] != 0) p = Posicion(p + 1);
    Indice[g][p] = uint16_t(s);
}

// Takes slot s out of the index, moving back the entries after it that its place let
// through (linear probing needs no tombstones that way).
void Quita(int g, int s) {
    uint32_t hueco = Posicion(HashDe[g][s - 1]);
    while (Indice[g][hueco] != s) hueco = Posicion(hueco + 1);
    for (uint32_t p = Posicion(hueco + 1); Indice[g][p] != 0; p = Posicion(p + 1)) {
        const uint32_t ideal = Posicion(HashDe[g][Indice[g][p] - 1]);
        const bool queda =
            hueco <= p ? (hueco < ideal && ideal <= p) : (hueco < ideal || ideal <= p);
        if (queda) continue;  // its probe sequence does not pass the hole
        Indice[g][hueco] = Indice[g][p];
        hueco = p;
    }
    Indice[g][hueco] = 0;
}

}  // namespace

bool IndiceAlDia() {
    for (int g = 0; g < kGruposComb; ++g) {
        if (NumComb[g] == 0) continue;  // the index of an emptied group is cleared when used
        const int cuantos = g + kMinComb;
        int enElIndice = 0;
        for (uint32_t p = 0; p < kIndice; ++p) enElIndice += Indice[g][p] != 0;
        if (enElIndice != NumComb[g]) return false;
        for (int s = 1; s <= NumComb[g]; ++s) {
            if (HashDe[g][s - 1] != Hash(Comb[g][s - 1].Valores, cuantos)) return false;
            // Probing from the key's place reaches its slot before any empty position.
            uint32_t p = Posicion(HashDe[g][s - 1]);
            while (Indice[g][p] != s)
                if (Indice[g][p] == 0)
                    return false;
                else
                    p = Posicion(p + 1);
        }
    }
    return true;
}

namespace {

// The larger of a and b into a, the smaller into b, without a branch.
inline void Ordena2(int32_t& a, int32_t& b) {
    const int32_t mayor = a > b ? a : b, menor = a > b ? b : a;
    a = mayor;
    b = menor;
}

}  // namespace

void OrdenaComb(const int32_t* Lista, uint8_t n) {
    assert(n <= kMaxNumeros);
    std::memcpy(&ValComb[1], Lista, sizeof(int32_t) * kMaxNumeros);
    TamComb = n;
    int32_t* v = &ValComb[1];
    if (n == kMinComb) {
        // Most keys have five numbers: a sorting network of nine comparisons, whose outcome
        // no branch has to guess.
        Ordena2(v[0], v[1]), Ordena2(v[3], v[4]), Ordena2(v[2], v[4]);
        Ordena2(v[2], v[3]), Ordena2(v[0], v[3]), Ordena2(v[0], v[2]);
        Ordena2(v[1], v[4]), Ordena2(v[1], v[3]), Ordena2(v[1], v[2]);
        return;
    }
    // Insertion sort, largest first: the key depends only on the values.
    for (int i = 1; i < n; ++i) {
        const int32_t x = v[i];
        int k = i - 1;
        while (k >= 0 && v[k] < x) {
            v[k + 1] = v[k];
            --k;
        }
        v[k + 1] = x;
    }
}

bool BuscaComb() {
    assert(kMinComb <= TamComb && TamComb <= kMaxNumeros);
    SumComb = 0;
    XorComb = 0;
    for (int k = 1; k <= TamComb; ++k) {
        SumComb += ValComb[k];
        XorComb ^= static_cast<uint32_t>(ValComb[k]);
    }
    HashComb = Hash(&ValComb[1], TamComb);
    const int g = TamComb - kMinComb;
    CONTAR(++Contadores.Consultas[g]);
    if (NumComb[g] == 0) return false;
    for (uint32_t p = Posicion(HashComb);; p = Posicion(p + 1)) {
        const int s = Indice[g][p];
        if (s == 0) return false;
        if (s > NumComb[g] || HashDe[g][s - 1] != HashComb) continue;
        const TCombEntry& e = Comb[g][s - 1];
        if (e.Suma != SumComb || e.Xor != XorComb) continue;
        if (std::memcmp(e.Valores, &ValComb[1], sizeof(int32_t) * TamComb) == 0) {
            CONTAR(++Contadores.Aciertos[g]);
            return true;
        }
    }
}

void GuardaComb() {
    assert(kMinComb <= TamComb && TamComb <= kMaxNumeros);
    const int g = TamComb - kMinComb;
    // An emptied group (a new search) starts with an empty index.
    if (NumComb[g] == 0) std::memset(Indice[g], 0, sizeof Indice[g]);
    int s;
    if (NumComb[g] < kSlotsComb) {
        s = ++NumComb[g];
    } else {
        s = UltComb[g];
        if (++UltComb[g] > kSlotsComb) UltComb[g] = 1;
        Quita(g, s);  // the oldest collection leaves with its slot
    }
    TCombEntry& e = Comb[g][s - 1];
    e.Suma = SumComb;
    e.Xor = XorComb;
    std::memcpy(e.Valores, &ValComb[1], sizeof(int32_t) * TamComb);
    HashDe[g][s - 1] = HashComb;
    Inserta(g, s);
}

}  // namespace Calculo
