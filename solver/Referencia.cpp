#include "Referencia.h"

#include <cassert>
#include <cstring>

#ifdef QUOREL_CONTAR
#define CONTAR(x) (x)
#else
#define CONTAR(x) ((void)0)
#endif

namespace Referencia {

int32_t N;
int32_t Encontrados;
int32_t Faltan;
TCamino Todos[kTope + 1];
TCamino PasoRec;

TCombEntry Comb[kGruposComb][kSlotsComb];
int32_t NumComb[kGruposComb];
int32_t UltComb[kGruposComb];
int32_t ValComb[kMaxNumeros + 1];
int32_t TamComb;
int32_t SumComb;
uint32_t XorComb;

#ifdef QUOREL_CONTAR
Calculo::TContadores Contadores;
void (*TrazaIntento)(uint8_t, uint8_t, uint8_t, uint8_t);
#endif

namespace {

using Calculo::Compatible;

// Copies the branch's way into the entry of r when it has strictly fewer steps than the
// stored one, so the first shortest way found stays and an input is never replaced.
inline bool Registrar(int64_t r) {
    if (r < 1 || r > kTope) return false;
    TCamino& destino = Todos[r];
    if (destino.Pasos <= PasoRec.Pasos) return false;
    if (destino.Pasos == kNoAlcanzado) ++Encontrados;
    destino = PasoRec;
    return true;
}

// A result of the last pair: recorded under the same fewer-steps test as in Operar, with
// the operation written into the copy's last step.
inline void Anotar(int64_t r, uint8_t op) {
    if (Registrar(r)) Todos[r].Paso[N - 2].Op = op;
}

// Two numbers left: every result is recorded, nothing is refused but a quotient that is not
// exact, and Lista is not changed. Two equal numbers divide to 1 as well (8 / 8 after
// 4 * 2), or 1 could be missed where it plainly exists. The product is judged in 64 bits,
// so a product that would wrap around 32 bits can never pass for a small number.
void UltimoPar(const int32_t* Lista) {
    const int64_t a = Lista[0], b = Lista[1];
    PasoRec.Pasos = static_cast<int8_t>(N - 1);
    PasoRec.Paso[N - 2].Pos1 = 1;
    PasoRec.Paso[N - 2].Pos2 = 2;
    Anotar(a + b, kSuma);
    Anotar(a > b ? a - b : b - a, kResta);
    Anotar(a * b, kProducto);
    if (a > b) {
        if (a % b == 0) Anotar(a / b, kDivision);
    } else if (a < b) {
        if (b % a == 0) Anotar(b / a, kDivision);
    } else {
        Anotar(1, kDivision);
    }
}

// One attempt of step k: describe it in PasoRec, try it, search on from it, and restore.
inline void Intento(int32_t* Lista, const int32_t* guardada, uint8_t k, uint8_t a, uint8_t b,
                    uint8_t o, uint8_t n) {
    PasoRec.Pasos = static_cast<int8_t>(k);
    PasoRec.Paso[k - 1] = TPaso{a, b, o};
    CONTAR(TrazaIntento ? TrazaIntento(k, a, b, o) : (void)0);
    bool ok;
    Operar(Lista, a, b, o, n, ok);
    if (!ok) return;
    CalculaQuorelRec(Lista, a, b, o, static_cast<uint8_t>(n - 1));
    std::memcpy(Lista, guardada, sizeof(int32_t) * kMaxNumeros);
}

}  // namespace

void Operar(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n, bool& ok) {
    assert(1 <= i && i < j && j <= n && n <= kMaxNumeros);
    assert(kSuma <= op && op <= kDivision);
    CONTAR(++Contadores.Intentos[PasoRec.Pasos]);
    const int64_t a = Lista[i - 1], b = Lista[j - 1];
    assert(a >= 1 && b >= 1);
    int64_t r = 0;
    ok = false;
    switch (op) {
        case kSuma: r = a + b; break;
        case kResta:
            r = a > b ? a - b : b - a;
            if (r == 0 || r == a || r == b) return;
            break;
        case kProducto:
            if (a == 1 || b == 1) return;
            r = a * b;
            if (r >= kLimiteProducto) return;
            break;
        case kDivision: {
            const int64_t mayor = a > b ? a : b, menor = a > b ? b : a;
            if (mayor % menor != 0 || a == 1 || b == 1) return;
            r = mayor / menor;
            if (r == a || r == b) return;
            break;
        }
    }
    ok = true;
    Lista[i - 1] = static_cast<int32_t>(r);
    for (uint8_t q = j + 1; q <= n; ++q) Lista[q - 2] = Lista[q - 1];
    Registrar(r);
}

void CalculaQuorelRec(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n) {
    assert(1 <= i && i < j && j <= n + 1 && n <= kMaxPasos);
    CONTAR(++Contadores.Llamadas[n]);
    if (n == 2) {
        UltimoPar(Lista);
        return;
    }
    if (Encontrados >= kTope) return;
    if (n >= kMinComb) {
        OrdenaComb(Lista, n);
        if (BuscaComb()) return;
        GuardaComb();
    }
    int32_t guardada[kMaxNumeros];
    std::memcpy(guardada, Lista, sizeof guardada);
    const uint8_t k = static_cast<uint8_t>(N - n + 1);
    const uint8_t* compatible = Compatible[op - 1];

    // Group 1: the previous result as second partner of a number before it.
    for (uint8_t p = 1; p < i; ++p)
        for (uint8_t o = 1; o <= 4; ++o)
            if (compatible[o - 1]) Intento(Lista, guardada, k, p, i, o, n);
    // Group 2: the previous result with a number between it and the removed position.
    for (uint8_t q = i + 1; q < j; ++q)
        for (uint8_t o = 1; o <= 4; ++o)
            if (compatible[o - 1]) Intento(Lista, guardada, k, i, q, o, n);
    // Group 3: the previous result with a number from the removed position on.
    for (uint8_t q = j; q <= n; ++q)
        for (uint8_t o = 1; o <= 4; ++o) Intento(Lista, guardada, k, i, q, o, n);
    // Group 4: two numbers after the previous result. A pair before it is never tried here:
    // made first, it would lead to the same two steps one level deeper, in group 4 there.
    for (uint8_t p = i + 1; p < n; ++p)
        for (uint8_t q = p + 1; q <= n; ++q)
            for (uint8_t o = 1; o <= 4; ++o) Intento(Lista, guardada, k, p, q, o, n);
}

void CalculaQuorel(int32_t* Lista) {
    assert(3 <= N && N <= kMaxNumeros);
    CONTAR(Contadores = TContadores{});
    Encontrados = 0;
    for (int g = 0; g < kGruposComb; ++g) {
        NumComb[g] = 0;
        UltComb[g] = 1;
    }
    for (int x = 1; x <= kTope; ++x) Todos[x].Pasos = kNoAlcanzado;
    for (int p = 1; p <= N; ++p) {
        const int32_t d = Lista[p - 1];
        if (d < 1 || d > kTope) continue;
        if (Todos[d].Pasos == kNoAlcanzado) ++Encontrados;
        Todos[d].Pasos = 0;
        Todos[d].Paso[0].Op = kOpEntrada;
        Todos[d].Paso[0].Pos1 = static_cast<uint8_t>(p);
    }

    // The first step has no previous one: every pair with every operation.
    int32_t guardada[kMaxNumeros];
    std::memcpy(guardada, Lista, sizeof guardada);
    for (uint8_t i = 1; i < N; ++i)
        for (uint8_t j = i + 1; j <= N; ++j)
            for (uint8_t o = 1; o <= 4; ++o)
                Intento(Lista, guardada, 1, i, j, o, static_cast<uint8_t>(N));
    Faltan = kTope - Encontrados;
}

void OrdenaComb(const int32_t* Lista, uint8_t n) {
    assert(n <= kMaxNumeros);
    std::memcpy(&ValComb[1], Lista, sizeof(int32_t) * kMaxNumeros);
    TamComb = n;
    // Selection sort, largest first; among equal values the first is taken.
    for (int i = 1; i < n; ++i) {
        int mayor = i;
        for (int k = i + 1; k <= n; ++k)
            if (ValComb[k] > ValComb[mayor]) mayor = k;
        if (mayor != i) {
            const int32_t t = ValComb[i];
            ValComb[i] = ValComb[mayor];
            ValComb[mayor] = t;
        }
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
    const int g = TamComb - kMinComb;
    CONTAR(++Contadores.Consultas[g]);
    for (int s = 1; s <= NumComb[g]; ++s) {
        const TCombEntry& e = Comb[g][s - 1];
        if (e.Suma != SumComb || e.Xor != XorComb) continue;
        int k = 1;
        while (k <= TamComb && e.Valores[k - 1] == ValComb[k]) ++k;
        if (k > TamComb) {
            CONTAR(++Contadores.Aciertos[g]);
            return true;
        }
    }
    return false;
}

void GuardaComb() {
    assert(kMinComb <= TamComb && TamComb <= kMaxNumeros);
    const int g = TamComb - kMinComb;
    int s;
    if (NumComb[g] < kSlotsComb) {
        s = ++NumComb[g];
    } else {
        s = UltComb[g];
        if (++UltComb[g] > kSlotsComb) UltComb[g] = 1;
    }
    TCombEntry& e = Comb[g][s - 1];
    e.Suma = SumComb;
    e.Xor = XorComb;
    std::memcpy(e.Valores, &ValComb[1], sizeof(int32_t) * TamComb);
}

}  // namespace Referencia
