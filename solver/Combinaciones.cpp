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
// of the slots would, without the scan. Each position holds its slot's number in the low
// bits and the high bits of its key's hash above them, so that a probe compares the keys
// themselves only when those bits agree, which is nearly always a hit.
constexpr uint32_t kBitsDeSlot = 10;  // slot numbers 1 .. 800 fit in them
static_assert(kSlotsComb < (1u << kBitsDeSlot));
constexpr uint32_t kMascaraDeSlot = (1u << kBitsDeSlot) - 1;
uint32_t Indice[kGruposComb][kIndiceComb];  // hash bits and slot number, 0 for an empty position
uint32_t HashDe[kGruposComb][kSlotsComb];   // the hash of each slot's key
uint32_t HashComb;                          // the hash of the current key

inline uint32_t Posicion(uint32_t hash) { return hash & (kIndiceComb - 1); }
inline uint32_t Entrada(uint32_t hash, int s) { return (hash & ~kMascaraDeSlot) | uint32_t(s); }
inline int SlotDe(uint32_t entrada) { return int(entrada & kMascaraDeSlot); }

// One group's slots, counts, index and hashes, wherever they are kept.
struct TGrupo {
    TCombEntry* comb;
    int32_t& num;
    int32_t& ult;
    uint32_t* indice;
    uint32_t* hashDe;
    int cuantos;  // the numbers of its keys
};
inline TGrupo Grupo(int g) {
    return {Comb[g], NumComb[g], UltComb[g], Indice[g], HashDe[g], g + kMinComb};
}
inline TGrupo Grupo(TMemoDeCinco& m) {
    return {m.comb, m.num, m.ult, m.indice, m.hashDe, kMinComb};
}

// Each number of a key times an odd constant of its position, summed, and mixed so that the
// low bits the index uses depend on all of them. The products do not wait for one another, as
// the steps of a hash that goes number after number do. Only where a key sits in the index
// depends on it, never what a lookup finds. K, when not 0, is the count of numbers known when
// the program is built (five, the count nearly every lookup has), and so in every routine
// below.
template <int K = 0>
SIEMPRE_EN_LINEA uint32_t Hash(const int32_t* valores, int cuantos) {
    constexpr uint32_t kPesos[kMaxNumeros] = {0x9E3779B1u, 0x85EBCA77u, 0xC2B2AE3Du, 0x27D4EB2Fu,
                                              0x165667B1u, 0xD3A2646Du, 0xFD7046C5u, 0xB55A4F09u,
                                              0x8DA6B343u, 0xD8163841u};
    if constexpr (K != 0) cuantos = K;
    uint32_t hash = 0;
    for (int k = 0; k < cuantos; ++k) hash += static_cast<uint32_t>(valores[k]) * kPesos[k];
    hash ^= hash >> 16;
    hash *= 0x7FEB352Du;
    return hash ^ (hash >> 15);
}

void Inserta(TGrupo& g, int s) {
    const uint32_t hash = g.hashDe[s - 1];
    uint32_t p = Posicion(hash);
    while (g.indice[p] != 0) p = Posicion(p + 1);
    g.indice[p] = Entrada(hash, s);
}

// Takes slot s out of the index, moving back the entries after it that its place let
// through (linear probing needs no tombstones that way).
void Quita(TGrupo& g, int s) {
    uint32_t hueco = Posicion(g.hashDe[s - 1]);
    while (SlotDe(g.indice[hueco]) != s) hueco = Posicion(hueco + 1);
    for (uint32_t p = Posicion(hueco + 1); g.indice[p] != 0; p = Posicion(p + 1)) {
        const uint32_t ideal = Posicion(g.hashDe[SlotDe(g.indice[p]) - 1]);
        const bool queda =
            hueco <= p ? (hueco < ideal && ideal <= p) : (hueco < ideal || ideal <= p);
        if (queda) continue;  // its probe sequence does not pass the hole
        g.indice[hueco] = g.indice[p];
        hueco = p;
    }
    g.indice[hueco] = 0;
}

// The larger of a and b into a, the smaller into b, without a branch.
inline void Ordena2(int32_t& a, int32_t& b) {
    const int32_t mayor = a > b ? a : b, menor = a > b ? b : a;
    a = mayor;
    b = menor;
}

// The first n numbers of lista into v, largest first: the key depends only on the values.
// Five and six numbers go through sorting networks of nine and twelve comparisons, whose
// outcome no branch has to guess.
template <int K = 0>
SIEMPRE_EN_LINEA void Ordena(const int32_t* lista, int n, int32_t* v) {
    if constexpr (K == kMinComb) {
        int32_t a = lista[0], b = lista[1], c = lista[2], d = lista[3], e = lista[4];
        Ordena2(a, b), Ordena2(d, e), Ordena2(c, e);
        Ordena2(c, d), Ordena2(a, d), Ordena2(a, c);
        Ordena2(b, e), Ordena2(b, d), Ordena2(b, c);
        v[0] = a, v[1] = b, v[2] = c, v[3] = d, v[4] = e;
    } else if constexpr (K == kMinComb + 1) {
        int32_t a = lista[0], b = lista[1], c = lista[2], d = lista[3], e = lista[4], f = lista[5];
        Ordena2(a, f), Ordena2(b, d), Ordena2(c, e);
        Ordena2(b, c), Ordena2(d, e);
        Ordena2(a, d), Ordena2(c, f);
        Ordena2(a, b), Ordena2(c, d), Ordena2(e, f);
        Ordena2(b, c), Ordena2(d, e);
        v[0] = a, v[1] = b, v[2] = c, v[3] = d, v[4] = e, v[5] = f;
    } else {
        std::memcpy(v, lista, sizeof(int32_t) * n);
        for (int i = 1; i < n; ++i) {  // insertion sort
            const int32_t x = v[i];
            int k = i - 1;
            while (k >= 0 && v[k] < x) {
                v[k + 1] = v[k];
                --k;
            }
            v[k + 1] = x;
        }
    }
}

// Whether the group holds the key v, whose hash is `hash`.
template <int K = 0>
SIEMPRE_EN_LINEA bool Busca(const TGrupo& g, const int32_t* v, uint32_t hash) {
    CONTAR(++Contadores.Consultas[g.cuantos - kMinComb]);
    if (g.num == 0) return false;
    const int cuantos = K != 0 ? K : g.cuantos;
    const uint32_t marca = Entrada(hash, 0);
    for (uint32_t p = Posicion(hash);; p = Posicion(p + 1)) {
        const uint32_t entrada = g.indice[p];
        if (entrada == 0) return false;
        if ((entrada & ~kMascaraDeSlot) != marca) continue;
        const int s = SlotDe(entrada);
        if (s > g.num) continue;
        if (std::memcmp(g.comb[s - 1].Valores, v, sizeof(int32_t) * cuantos) == 0) {
            CONTAR(++Contadores.Aciertos[g.cuantos - kMinComb]);
            return true;
        }
    }
}

// Stores the key v, whose hash is `hash`, in the group's next slot, which it gives.
template <int K = 0>
int Guarda(TGrupo& g, const int32_t* v, uint32_t hash) {
    const int cuantos = K != 0 ? K : g.cuantos;
    // An emptied group (a new search) starts with an empty index.
    if (g.num == 0) std::memset(g.indice, 0, sizeof(uint32_t) * kIndiceComb);
    int s;
    if (g.num < kSlotsComb) {
        s = ++g.num;
    } else {
        s = g.ult;
        if (++g.ult > kSlotsComb) g.ult = 1;
        Quita(g, s);  // the oldest collection leaves with its slot
    }
    int32_t suma = 0;
    uint32_t oex = 0;
    for (int k = 0; k < cuantos; ++k) {
        suma += v[k];
        oex ^= static_cast<uint32_t>(v[k]);
    }
    TCombEntry& e = g.comb[s - 1];
    e.Suma = suma;
    e.Xor = oex;
    std::memcpy(e.Valores, v, sizeof(int32_t) * cuantos);
    g.hashDe[s - 1] = hash;
    Inserta(g, s);
    return s;
}

// Whether the key of the first n numbers of lista is new to the group, storing it then; into
// v, sorted.
template <int K = 0>
SIEMPRE_EN_LINEA bool Pasa(TGrupo g, const int32_t* lista, int32_t* v) {
    const int n = K != 0 ? K : g.cuantos;
    Ordena<K>(lista, n, v);
    const uint32_t hash = Hash<K>(v, n);
    if (Busca<K>(g, v, hash)) return false;
    Guarda<K>(g, v, hash);
    return true;
}

}  // namespace

bool IndiceAlDia() {
    for (int g = 0; g < kGruposComb; ++g) {
        if (NumComb[g] == 0) continue;  // the index of an emptied group is cleared when used
        const int cuantos = g + kMinComb;
        int enElIndice = 0;
        for (uint32_t p = 0; p < kIndiceComb; ++p) enElIndice += Indice[g][p] != 0;
        if (enElIndice != NumComb[g]) return false;
        for (int s = 1; s <= NumComb[g]; ++s) {
            if (HashDe[g][s - 1] != Hash(Comb[g][s - 1].Valores, cuantos)) return false;
            // Probing from the key's place reaches its slot before any empty position.
            uint32_t p = Posicion(HashDe[g][s - 1]);
            while (Indice[g][p] != Entrada(HashDe[g][s - 1], s))
                if (Indice[g][p] == 0)
                    return false;
                else
                    p = Posicion(p + 1);
        }
    }
    return true;
}

void VaciaComb() {
    for (int g = 0; g < kGruposComb; ++g) {
        NumComb[g] = 0;
        UltComb[g] = 1;
    }
}

void OrdenaComb(const int32_t* Lista, uint8_t n) {
    assert(n <= kMaxNumeros);
    std::memcpy(&ValComb[1], Lista, sizeof(int32_t) * kMaxNumeros);
    TamComb = n;
    if (n == kMinComb)
        Ordena<kMinComb>(Lista, n, &ValComb[1]);
    else
        Ordena(Lista, n, &ValComb[1]);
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
    return Busca(Grupo(TamComb - kMinComb), &ValComb[1], HashComb);
}

void GuardaComb() {
    assert(kMinComb <= TamComb && TamComb <= kMaxNumeros);
    TGrupo g = Grupo(TamComb - kMinComb);
    Guarda(g, &ValComb[1], HashComb);
}

bool PasaComb(const int32_t* lista, uint8_t n) {
    assert(kMinComb <= n && n <= kMaxNumeros);
    // The current key, as OrdenaComb leaves it: the rest of the list copied after it.
    std::memcpy(&ValComb[1], lista, sizeof(int32_t) * kMaxNumeros);
    TamComb = n;
    switch (n) {
        case kMinComb: return Pasa<kMinComb>(Grupo(0), lista, &ValComb[1]);
        case kMinComb + 1: return Pasa<kMinComb + 1>(Grupo(1), lista, &ValComb[1]);
        default: return Pasa(Grupo(n - kMinComb), lista, &ValComb[1]);
    }
}

void TMemoDeCinco::Toma() {
    num = NumComb[0];
    ult = UltComb[0];
    std::memcpy(comb, Comb[0], sizeof comb);
    std::memcpy(hashDe, HashDe[0], sizeof hashDe);
    if (num > 0) std::memcpy(indice, Indice[0], sizeof indice);
}

void TMemoDeCinco::Devuelve() const {
    NumComb[0] = num;
    UltComb[0] = ult;
    std::memcpy(Comb[0], comb, sizeof comb);
    std::memcpy(HashDe[0], hashDe, sizeof hashDe);
    if (num > 0) std::memcpy(Indice[0], indice, sizeof indice);
}

bool TMemoDeCinco::Pasa(const int32_t* lista) {
    int32_t v[kMinComb];
    return Calculo::Pasa<kMinComb>(Grupo(*this), lista, v);
}

}  // namespace Calculo
