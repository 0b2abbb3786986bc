// What the solver's own files share and nobody else sees: the shadow of the result table,
// the one rule of acceptance, the recording of a result, the order of attempts as tables,
// and the pieces of the level of three that the judged level of four reuses. The words are
// those of the glossary at the top of Calculo.cpp.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Calculo.h"

#ifdef QUOREL_CONTAR
#define CONTAR(x) (x)
constexpr bool kContando = true;
#else
#define CONTAR(x) ((void)0)
constexpr bool kContando = false;
#endif

// The innermost steps are small and each is written out once per operation; the compiler
// would otherwise call them where their constant operation is what makes them cheap.
#define SIEMPRE_EN_LINEA [[gnu::always_inline]] inline

namespace Calculo {

// ---- The stop
// A search stops when it has reached every number: from then on each level returns at once.
// The build of the tests that check how a parallel search reproduces the stop can set the count
// at which it stops, so that it comes anywhere in a search, and keep the numbers from a bound on
// for the levels of six or more numbers, which otherwise are nearly never the first to reach a
// number once the leaves are handed out (Paralelo.cpp).
#ifdef QUOREL_PARADA
extern int32_t Parada;           // kTope unless a test sets it
extern int32_t SoloArribaDesde;  // steps N - 4 on record no number from here on
extern int64_t ParadasArriba;    // parallel searches whose stop came in the upper levels
extern int64_t ParadasEnHoja;    // and in a leaf
extern bool CribaEnLinea;        // the walk's thread looks up the calls of five itself
SIEMPRE_EN_LINEA bool Vedado(int64_t r, int8_t paso) {
    return r >= SoloArribaDesde && paso >= N - 4;
}
#else
constexpr int32_t Parada = kTope;
SIEMPRE_EN_LINEA bool Vedado(int64_t, int8_t) { return false; }
#endif

// ---- The working state of a search
// What a search works on besides the memo: its table, its branch's way and its count, and the
// shadow of its table (shortcuts 3 and 9 of Calculo.cpp), which Registra, Anotar and the
// entry's reset keep alongside the table and the search reads in its place: the step counts
// packed (2 KB instead of 56 KB), and bit sets of the numbers 0 .. 2047 (x is bit x % 32 of
// word x / 32) that the judgement reads many at once. 0 and the numbers above kTope are never
// in a set. The search of CalculaQuorel and of the classic interface works on Principal, whose
// table, way and count are Todos, PasoRec and Encontrados; each worker of a parallel search
// (Paralelo.cpp) works on one of its own, so that nothing the innermost levels touch is shared.
constexpr int kPalabrasDeBits = 64;
struct TBitacora;  // where a state's records are noted down, in a parallel search

struct alignas(64) TEstado {
    TCamino (&Todos)[kTope + 1];
    TCamino& PasoRec;
    int32_t& Encontrados;
    alignas(64) uint32_t Falta[kPalabrasDeBits];           // the unreached numbers
    alignas(64) uint32_t MejoraEnTres[kPalabrasDeBits];    // a step N - 2 improves them
    alignas(64) uint32_t MejoraEnCuatro[kPalabrasDeBits];  // a step N - 3 improves them
    int8_t PasosDe[kTope + 1];                             // Todos[x].Pasos
    // The smallest and the largest unreached number (MinFalta > MaxFalta when there is none).
    // Both only move inward as numbers are reached; a quotient outside them needs no division.
    int32_t MinFalta, MaxFalta;
    TBitacora* Bitacora = nullptr;  // none but in a parallel search (Paralelo.cpp)

    TEstado(TCamino (&todos)[kTope + 1], TCamino& pasoRec, int32_t& encontrados)
        : Todos(todos), PasoRec(pasoRec), Encontrados(encontrados) {}
    TEstado(const TEstado&) = delete;
};
extern TEstado Principal;

// Every number unreached but the inputs, as a search starts: Lista holds the N numbers.
void EmpiezaEstado(TEstado& e, const int32_t* Lista);
// The shadow and the count made again from the table, whatever wrote it.
void RehazSombra(TEstado& e);

// In a parallel search, the record just made of x: `nuevo` when x had none in e.
[[gnu::noinline]] void Anota(TEstado& e, int32_t x, bool nuevo);

inline void PonBit(uint32_t* bits, int32_t x, bool dentro) {
    const uint32_t bit = 1u << (x % 32);
    bits[x / 32] = dentro ? bits[x / 32] | bit : bits[x / 32] & ~bit;
}

// x (1 .. kTope) has a record of `pasos` steps now.
inline void PonPasos(TEstado& e, int32_t x, int8_t pasos) {
    e.PasosDe[x] = pasos;
    PonBit(e.Falta, x, pasos == kNoAlcanzado);
    PonBit(e.MejoraEnTres, x, pasos > N - 2);
    PonBit(e.MejoraEnCuatro, x, pasos > N - 3);
}

// Shortcut 9. x has just been reached.
inline void Alcanzado(TEstado& e, int32_t x) {
    if (x == e.MinFalta)
        while (e.MinFalta <= kTope && e.PasosDe[e.MinFalta] != kNoAlcanzado) ++e.MinFalta;
    if (x == e.MaxFalta)
        while (e.MaxFalta >= 1 && e.PasosDe[e.MaxFalta] != kNoAlcanzado) --e.MaxFalta;
}

// Whether the shadow agrees with the table and the memo's index with its slots: what a search
// must leave behind (checked by assert when it ends).
bool SombraAlDia(const TEstado& e);
bool IndiceAlDia();

// ---- The memo's group of five, apart
// A search on several threads looks up its collections of five on a thread of their own, the
// others on the thread that walks the levels above: this copy of the group is that thread's,
// taken as the group stands and given back once the search is done.
constexpr uint32_t kIndiceComb = 4096;  // positions of a group's index, a power of two
struct TMemoDeCinco {
    TCombEntry comb[kSlotsComb];
    int32_t num, ult;
    uint32_t indice[kIndiceComb];
    uint32_t hashDe[kSlotsComb];

    void Toma();            // the group as the memo has it
    void Devuelve() const;  // back into the memo
    // Whether the collection of the first five numbers of lista is new, storing it then.
    bool Pasa(const int32_t* lista);
};

// ---- Steps

// The list after step (p, q) with result r: r at p, the numbers after q one place down, and
// the last position keeping its old number, as Operar leaves it.
inline void Aplica(int32_t* lista, uint8_t p, uint8_t q, int32_t r, uint8_t n) {
    assert(1 <= p && p < q && q <= n && n <= kMaxNumeros);
    lista[p - 1] = r;
    for (uint8_t s = q + 1; s <= n; ++s) lista[s - 2] = lista[s - 1];
}

// The one place that decides whether a step that leaves two or more numbers is accepted,
// and its result. Every number in play is at least 1 and far below 2^31.
SIEMPRE_EN_LINEA bool Combina(int32_t a, int32_t b, uint8_t op, int32_t& r) {
    switch (op) {
        case kSuma: r = a + b; return true;
        case kResta: r = a > b ? a - b : b - a; return r != 0 && r != a && r != b;
        case kProducto: {
            if (a == 1 || b == 1) return false;
            const int64_t p = int64_t(a) * b;
            r = static_cast<int32_t>(p);
            return p < kLimiteProducto;
        }
        default: {
            const uint32_t mayor = uint32_t(a > b ? a : b), menor = uint32_t(a > b ? b : a);
            if (menor == 1) return false;  // an operand 1 is refused
            if (mayor == menor) {
                r = 1;  // x / x, with x at least 2
                return true;
            }
            // Below twice the smaller, a larger number is no multiple of it: no division needed.
            if (mayor < 2 * menor || mayor % menor != 0) return false;
            r = int32_t(mayor / menor);
            return uint32_t(r) != menor;  // the quotient cannot equal the larger
        }
    }
}

// Shortcut 3. Whether a result of step `paso` would improve the record of r.
SIEMPRE_EN_LINEA bool Mejora(const TEstado& e, int64_t r, int8_t paso) {
    return r <= kTope && e.PasosDe[r] > paso;
}

// Shortcuts 2, 3. Copies the branch's way into the entry of r when it has strictly fewer
// steps than the stored one, so the first shortest way found stays and an input is never
// replaced. The copy gets `paso` as its step count, which PasoRec holds by then in the
// step-by-step search; here PasoRec's count is brought up to date when a level ends.
SIEMPRE_EN_LINEA void Registra(TEstado& e, int32_t r, int8_t paso) {
    if (!Mejora(e, r, paso) || Vedado(r, paso)) return;
    const bool nuevo = e.PasosDe[r] == kNoAlcanzado;
    PonPasos(e, r, paso);
    if (nuevo) {
        ++e.Encontrados;
        Alcanzado(e, r);
    }
    TCamino& destino = e.Todos[r];
    destino = e.PasoRec;
    destino.Pasos = paso;
    if (e.Bitacora != nullptr) Anota(e, r, nuevo);
}

// Shortcut 8. A result of the last pair, whose step `pasos` is N - 1: more than any stored
// way but the mark of an unreached number, so only unreached numbers are ever recorded
// here. The copy gets the step count and the operation of the last step.
SIEMPRE_EN_LINEA void Anotar(TEstado& e, int64_t r, uint8_t op, int8_t pasos) {
    if (uint64_t(r - 1) >= uint64_t(kTope) || e.PasosDe[r] != kNoAlcanzado || Vedado(r, pasos))
        return;
    ++e.Encontrados;
    PonPasos(e, int32_t(r), pasos);
    Alcanzado(e, int32_t(r));
    TCamino& destino = e.Todos[r];
    destino = e.PasoRec;
    destino.Pasos = pasos;
    destino.Paso[pasos - 1].Op = op;
    if (e.Bitacora != nullptr) Anota(e, int32_t(r), true);
}

// Shortcut 8. The results of the last pair, in this order. Nothing is refused but a
// quotient that is not exact; two equal numbers divide to 1 as well (8 / 8 after 4 * 2), or
// 1 could be missed where it plainly exists. The product is judged in 64 bits, so a product
// that would wrap around 32 bits can never pass for a small number. The results are the
// same for both orders of a and b.
SIEMPRE_EN_LINEA void ResultadosDelPar(TEstado& e, int64_t a, int64_t b, int8_t pasos) {
    if (e.Encontrados >= Parada) return;  // nothing is left unreached, so nothing to record
    Anotar(e, a + b, kSuma, pasos);
    Anotar(e, a > b ? a - b : b - a, kResta, pasos);
    Anotar(e, a * b, kProducto, pasos);
    const uint32_t mayor = uint32_t(a > b ? a : b), menor = uint32_t(a > b ? b : a);
    // A quotient above kTope would not be recorded: its exactness need not be known.
    if (mayor <= uint32_t(kTope) * menor && mayor % menor == 0)
        Anotar(e, mayor / menor, kDivision, pasos);
}

// ---- The order of attempts
// After the step (i, j, op) that left n numbers, par(p, q, conTabla) is called for each pair
// of positions to try, in the search's fixed order; each pair then tries the operations
// 1, 2, 3, 4 in turn, only those Compatible with op where conTabla is set. Pairs that do not
// use the previous result are tried only when both lie after it, so each two independent
// steps are made in one order only.
template <class F>
constexpr void Pares(uint8_t i, uint8_t j, uint8_t n, F&& par) {
    // Group 1: the previous result as second partner of a number before it.
    for (uint8_t p = 1; p < i; ++p) par(p, i, true);
    // Group 2: the previous result with a number between it and the removed position.
    for (uint8_t q = i + 1; q < j; ++q) par(i, q, true);
    // Group 3: the previous result with a number from the removed position on.
    for (uint8_t q = j; q <= n; ++q) par(i, q, false);
    // Group 4: two numbers after the previous result. A pair before it is never tried here:
    // made first, it would lead to the same two steps one level deeper, in group 4 there.
    for (uint8_t p = i + 1; p < n; ++p)
        for (uint8_t q = p + 1; q <= n; ++q) par(p, q, false);
}

// The operations a pair tries, as bits (operation o is bit o - 1): all four, or after op
// those Compatible with it.
constexpr uint8_t kTodas = 0xF;
constexpr uint8_t Permitidas(uint8_t op, bool conTabla) {
    if (!conTabla) return kTodas;
    uint8_t bits = 0;
    for (uint8_t o = 1; o <= 4; ++o) bits |= uint8_t(Compatible[op - 1][o - 1] << (o - 1));
    return bits;
}

// A pair of positions to try, and where its step leaves the other numbers: otros[] are
// their positions now, huecos[] their places after the step.
struct Par {
    uint8_t p, q;
    bool conTabla;
    uint8_t otros[2];
    uint8_t huecos[2];
};

template <uint8_t n>
struct ListaDePares {
    Par par[n * (n - 1) / 2] = {};  // each pair of positions at most once
    uint8_t cuantos = 0;
    uint8_t conTabla = 0;  // the first ones, those the table concerns (groups 1 and 2)
};

// Shortcut 4. The pairs for n numbers after the step (i, j), worked out from Pares at
// compile time.
template <uint8_t n>
constexpr ListaDePares<n> ParesTras(uint8_t i, uint8_t j) {
    ListaDePares<n> lista;
    Pares(i, j, n, [&](uint8_t p, uint8_t q, bool conTabla) {
        Par par{p, q, conTabla, {}, {}};
        uint8_t otro = 0;
        for (uint8_t s = 1; s <= n && otro < 2; ++s)
            if (s != p && s != q) {
                par.otros[otro] = s;
                par.huecos[otro++] = s < q ? s : uint8_t(s - 1);
            }
        lista.par[lista.cuantos++] = par;
        if (conTabla) ++lista.conTabla;
    });
    return lista;
}

// The pairs of the two innermost levels for every previous step (i, j).
template <uint8_t n>
constexpr auto TablaDePares() {
    std::array<std::array<ListaDePares<n>, n + 2>, n + 1> tabla{};
    for (uint8_t i = 1; i <= n; ++i)
        for (uint8_t j = i + 1; j <= n + 1; ++j) tabla[i][j] = ParesTras<n>(i, j);
    return tabla;
}

inline constexpr auto kPares3 = TablaDePares<3>();
inline constexpr auto kPares4 = TablaDePares<4>();

// The operations a pair tries after op (bits as Permitidas gives them), for the pairs the
// table concerns.
inline constexpr auto kTrasOp = [] {
    std::array<uint8_t, 5> bits{};
    for (uint8_t op = 1; op <= 4; ++op) bits[op] = Permitidas(op, true);
    return bits;
}();

// Calls f with the operation op as a compile-time constant.
template <class F>
SIEMPRE_EN_LINEA void ConOperacion(uint8_t op, F&& f) {
    switch (op) {
        case kSuma: f(std::integral_constant<uint8_t, kSuma>{}); break;
        case kResta: f(std::integral_constant<uint8_t, kResta>{}); break;
        case kProducto: f(std::integral_constant<uint8_t, kProducto>{}); break;
        default: f(std::integral_constant<uint8_t, kDivision>{}); break;
    }
}

// ---- The level of three, as the judged level of four uses it

// What a level of three is known to come to before it runs, when it is: its attempts as
// bits, attempt (pair t, operation o) as bit 4t + o - 1.
struct Juicio {
    bool hecho;          // whether anything is known
    uint16_t aceptados;  // the attempts accepted
    uint16_t graban;     // those that would record something when the level began
};

// What the level of three knows while it judges: its step k, and the bounds of the
// unreached numbers when it started. Those only move inward, so a result outside them is
// never unreached.
struct Filtro {
    int8_t k;
    int64_t bajo, ancho;  // the unreached lay from bajo to bajo + ancho
};

// Shortcuts 7, 9. Whether a step of the level of three with result r, c the other number
// left, would record anything: r improves its record, or a result of the last pair of r and
// c is unreached.
SIEMPRE_EN_LINEA bool Interesa(const TEstado& e, int64_t r, int64_t c, const Filtro& f) {
    const auto falta = [&](int64_t v) {
        return uint64_t(v - f.bajo) <= uint64_t(f.ancho) && e.PasosDe[v] == kNoAlcanzado;
    };
    const int64_t mayor = r > c ? r : c, menor = r > c ? c : r;
    if (Mejora(e, r, f.k) || falta(r + c) || falta(mayor - menor) || falta(r * c)) return true;
    // A quotient between the bounds, and only then exact.
    return mayor >= f.bajo * menor && mayor <= (f.bajo + f.ancho + 1) * menor - 1 &&
           uint32_t(mayor) % uint32_t(menor) == 0 &&
           e.PasosDe[uint32_t(mayor) / uint32_t(menor)] == kNoAlcanzado;
}

// The three numbers the step (par, ·) with result r leaves of the four of x, laid out in
// place: r at p, the others moved to their places.
SIEMPRE_EN_LINEA void TresTras(const int32_t* x, const Par& par, int32_t r, int32_t* tres) {
    tres[par.p - 1] = r;
    tres[par.huecos[0] - 1] = x[par.otros[0] - 1];
    tres[par.huecos[1] - 1] = x[par.otros[1] - 1];
}

// The level of three on x after the step (i, j, op), with what is known of it beforehand:
// Tres<op> (Calculo.cpp) for an operation known only at run time.
void NivelDeTres(TEstado& e, const int32_t* x, uint8_t i, uint8_t j, uint8_t op, Juicio juicio);

// ---- The memo's part of a call
// Shortcut 5. What a call of n >= 5 numbers does before its attempts: nothing more once the
// search has stopped, or when its collection was explored already in this search; otherwise
// the collection is stored, and the call goes on. The memo sees the whole list as Operar would
// have left it, leftovers after the count included.
SIEMPRE_EN_LINEA bool PasaLaMemoria(const TEstado& e, const int32_t* lista, uint8_t n) {
    assert(n >= kMinComb && n <= kMaxPasos);
    CONTAR(++Contadores.Llamadas[n]);
    if (e.Encontrados >= Parada) return false;
    return PasaComb(lista, n);
}

// ---- The upper levels and their leaves
// The first step and the calls of six or more numbers are the upper levels: one walk of them,
// TArriba (Paralelo.cpp), makes their attempts and memo lookups in the search's order. Each
// call of at most five numbers it makes, past the memo when it has five, is a leaf: the levels
// below it (Calculo.cpp) have no memo, so a leaf depends on the search before it only through
// the table.

// The numbers of a leaf: five, or one fewer than the search's when it has five or less.
inline uint8_t NumerosDeHoja() { return uint8_t(N - 1 < kMinComb ? N - 1 : kMinComb); }

// The attempts of a leaf of n numbers on `lista` after the step (i, j, op), its memo lookup
// made. PasoRec must hold the steps before it.
void ExploraHoja(TEstado& e, const int32_t* lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n);

// CalculaQuorel's search from its first step, Principal started on Lista and the memo emptied:
// on up to Hilos threads when it has more than five numbers, with the results of the search
// on one.
void BuscaDesdeArriba(const int32_t* Lista);

// CalculaQuorel's first steps, the memo emptied and Principal started on Lista, and its last,
// once the search is over.
void EmpiezaCalculo(const int32_t* Lista);
void AcabaCalculo();

// A branch carried on from the step `previo` that left n >= 6 numbers in lista, as the call
// of n numbers makes it, on e and this thread.
void SigueDesdeArriba(TEstado& e, const int32_t* lista, TPaso previo, uint8_t n);

}  // namespace Calculo
