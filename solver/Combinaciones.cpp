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

// FNV-1a over the numbers of a key, its high bits folded into the low ones the index uses.
uint32_t Hash(const int32_t* valores, int cuantos) {
    uint32_t hash = 0x811C9DC5u;
    for (int k = 0; k < cuantos; ++k)
        hash = (hash ^ static_cast<uint32_t>(valores[k])) * 0x01000193u;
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

void OrdenaComb(const int32_t* Lista, uint8_t n) {
    assert(n <= kMaxNumeros);
    std::memcpy(&ValComb[1], Lista, sizeof(int32_t) * kMaxNumeros);
    TamComb = n;
    // Insertion sort, largest first: the key depends only on the values.
    for (int i = 2; i <= n; ++i) {
        const int32_t v = ValComb[i];
        int k = i - 1;
        while (k >= 1 && ValComb[k] < v) {
            ValComb[k + 1] = ValComb[k];
            --k;
        }
        ValComb[k + 1] = v;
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
