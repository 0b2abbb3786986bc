#include "Calculo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <type_traits>
#include <utility>

#ifdef QUOREL_CONTAR
#define CONTAR(x) (x)
#else
#define CONTAR(x) ((void)0)
#endif

// On x86-64 the two innermost levels are judged with AVX-512 or AVX2, whichever the processor
// has (QUOREL_SOLO_AVX2 leaves AVX-512 aside). The counting build and QUOREL_SIN_VECTORES
// keep to the attempt-by-attempt path everywhere.
#if defined(__x86_64__) && !defined(QUOREL_CONTAR) && !defined(QUOREL_SIN_VECTORES)
#define QUOREL_VECTORES 1
#include <immintrin.h>
// GCC 12 takes the lanes its intrinsics leave undefined on purpose for uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#define VECTORES_DESDE \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#define VECTORES_HASTA _Pragma("GCC diagnostic pop")
#else
#define VECTORES_DESDE
#define VECTORES_HASTA
#endif
#endif

// The innermost steps are small and each is written out once per operation; the compiler
// would otherwise call them where their constant operation is what makes them cheap.
#define SIEMPRE_EN_LINEA [[gnu::always_inline]] inline

// How the search is made fast without changing a byte of what it leaves:
// - the two innermost levels (three numbers, then the last pair) run as one small loop over
//   pairs worked out at compile time; most steps there record nothing, which is found out
//   by reading alone, and only a step that would record is made for real;
// - a branch works on a copy of its list built from its parent's, so nothing is restored;
// - the "fewer steps" test reads a packed copy of the step counts;
// - with AVX-512 or AVX2, a level of four and the levels of three after it are judged 16
//   attempts at a time against bit sets of the unreached and the improvable numbers; when
//   nothing would be recorded, which is nearly always, only what they leave in PasoRec is
//   written, and otherwise only the attempts that would record are made;
// - the memo finds a collection through a hash index kept in step with its 800 slots;
// - PasoRec receives the description of a refused attempt only when nothing overwrites it
//   before it can be seen.
// Every attempt that can leave a trace is made in the same order, with the same memo
// lookups and the same records, and PasoRec ends every level as the step-by-step search
// leaves it.

namespace Calculo {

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
TContadores Contadores;
void (*TrazaIntento)(uint8_t, uint8_t, uint8_t, uint8_t);
#endif

namespace {

// Row: the previous step's operation; column: the next one (both 1 .. 4, stored from 0).
// Consulted only when the previous result meets a number that stood before the position
// the previous step removed: a chain of like operations (+ and - count as one kind) is then
// built in one order only.
constexpr uint8_t Compatible[4][4] = {
    {0, 0, 1, 1},
    {0, 0, 1, 1},
    {1, 1, 0, 1},
    {1, 1, 1, 0},
};

// Todos[x].Pasos again, packed: the test that every step makes reads 2 KB instead of a
// 56 KB table. Written wherever Todos[x].Pasos is, through PonPasos.
int8_t PasosDe[kTope + 1];

// Sets of numbers 0 .. 2047 as bits (x is bit x % 32 of word x / 32), kept with PasosDe for
// the two innermost levels, which judge their steps against them many at once:
// - Falta: the unreached numbers;
// - MejoraEnTres, MejoraEnCuatro: those whose record a step of the level of three, step
//   N - 2, or of four, step N - 3, would improve.
// 0 and the numbers above kTope are never in them.
constexpr int kPalabrasDeBits = 64;
alignas(64) uint32_t Falta[kPalabrasDeBits];
alignas(64) uint32_t MejoraEnTres[kPalabrasDeBits];
alignas(64) uint32_t MejoraEnCuatro[kPalabrasDeBits];

// The set of the numbers 1 .. kTope.
constexpr auto kDeUnoAlTope = [] {
    std::array<uint32_t, kPalabrasDeBits> bits{};
    for (int x = 1; x <= kTope; ++x) bits[x / 32] |= 1u << (x % 32);
    return bits;
}();

inline void PonBit(uint32_t* bits, int32_t x, bool dentro) {
    const uint32_t bit = 1u << (x % 32);
    bits[x / 32] = dentro ? bits[x / 32] | bit : bits[x / 32] & ~bit;
}

// x (1 .. kTope) has a record of `pasos` steps now.
inline void PonPasos(int32_t x, int8_t pasos) {
    PasosDe[x] = pasos;
    PonBit(Falta, x, pasos == kNoAlcanzado);
    PonBit(MejoraEnTres, x, pasos > N - 2);
    PonBit(MejoraEnCuatro, x, pasos > N - 3);
}

// The smallest and the largest unreached number (MinFalta > MaxFalta when there is none).
// Both only move inward as numbers are reached; a quotient outside them needs no division.
int32_t MinFalta, MaxFalta;

// x has just been reached.
void Alcanzado(int32_t x) {
    if (x == MinFalta)
        while (MinFalta <= kTope && PasosDe[MinFalta] != kNoAlcanzado) ++MinFalta;
    if (x == MaxFalta)
        while (MaxFalta >= 1 && PasosDe[MaxFalta] != kNoAlcanzado) --MaxFalta;
}

// ---- Steps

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

// Whether a result of step `paso` would improve the record of r.
SIEMPRE_EN_LINEA bool Mejora(int64_t r, int8_t paso) { return r <= kTope && PasosDe[r] > paso; }

// Copies the branch's way into the entry of r when it has strictly fewer steps than the
// stored one, so the first shortest way found stays and an input is never replaced. The
// copy gets `paso` as its step count, which PasoRec holds by then in the step-by-step
// search; here PasoRec's count is brought up to date when a level ends.
SIEMPRE_EN_LINEA void Registra(int32_t r, int8_t paso) {
    if (!Mejora(r, paso)) return;
    const bool nuevo = PasosDe[r] == kNoAlcanzado;
    PonPasos(r, paso);
    if (nuevo) {
        ++Encontrados;
        Alcanzado(r);
    }
    TCamino& destino = Todos[r];
    destino = PasoRec;
    destino.Pasos = paso;
}

// A result of the last pair, whose step `pasos` is N - 1: more than any stored way but the
// mark of an unreached number, so only unreached numbers are ever recorded here. The copy
// gets the step count and the operation of the last step.
SIEMPRE_EN_LINEA void Anotar(int64_t r, uint8_t op, int8_t pasos) {
    if (uint64_t(r - 1) >= uint64_t(kTope) || PasosDe[r] != kNoAlcanzado) return;
    ++Encontrados;
    PonPasos(int32_t(r), pasos);
    Alcanzado(int32_t(r));
    TCamino& destino = Todos[r];
    destino = PasoRec;
    destino.Pasos = pasos;
    destino.Paso[pasos - 1].Op = op;
}

// The results of the last pair, recorded in this order. Nothing is refused but a quotient
// that is not exact; two equal numbers divide to 1 as well (8 / 8 after 4 * 2), or 1 could
// be missed where it plainly exists. The product is judged in 64 bits, so a product that
// would wrap around 32 bits can never pass for a small number. The results are the same for
// both orders of a and b.
SIEMPRE_EN_LINEA void Anota4(int64_t a, int64_t b, int8_t pasos) {
    if (Encontrados >= kTope) return;  // nothing is left unreached, so nothing to record
    Anotar(a + b, kSuma, pasos);
    Anotar(a > b ? a - b : b - a, kResta, pasos);
    Anotar(a * b, kProducto, pasos);
    const uint32_t mayor = uint32_t(a > b ? a : b), menor = uint32_t(a > b ? b : a);
    // A quotient above kTope would not be recorded: its exactness need not be known.
    if (mayor <= uint32_t(kTope) * menor && mayor % menor == 0)
        Anotar(mayor / menor, kDivision, pasos);
}

// Two numbers left: the last pair, on its own. Its step is (1, 2, op).
void UltimoPar(int64_t a, int64_t b) {
    CONTAR(++Contadores.Llamadas[2]);
    PasoRec.Pasos = static_cast<int8_t>(N - 1);
    PasoRec.Paso[N - 2].Pos1 = 1;
    PasoRec.Paso[N - 2].Pos2 = 2;
    Anota4(a, b, static_cast<int8_t>(N - 1));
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

// The pairs for n numbers after the step (i, j), worked out from Pares at compile time.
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

// ---- One level of the search
// Every attempt describes itself in PasoRec (step count and triple) before it is tried. A
// refused attempt records nothing and leaves nothing below it, so its description only
// matters if no later attempt of the level overwrites it: the level writes it when it ends.
struct Nivel {
    int8_t k;         // the step this level tries
    TPaso& paso;      // its triple in PasoRec
    TPaso ultimo{};   // the last attempt
    bool aceptado{};  // whether it was accepted

    explicit Nivel(uint8_t pasos) : k(int8_t(pasos)), paso(PasoRec.Paso[pasos - 1]) {}

    // Judges attempt (p, q, o) on the values a and b; an accepted one is described, and its
    // result r recorded.
    template <uint8_t o>
    bool Intenta(uint8_t p, uint8_t q, int32_t a, int32_t b, int32_t& r) {
        CONTAR(TrazaIntento ? TrazaIntento(uint8_t(k), p, q, o) : (void)0);
        CONTAR(++Contadores.Intentos[k]);
        ultimo = TPaso{p, q, o};
        aceptado = Combina(a, b, o, r);
        if (!aceptado) return false;
        PasoRec.Pasos = k;
        paso = ultimo;
        Registra(r, k);
        return true;
    }

    // The operations 1 to 4 in turn on one pair, those in `permitidas`; sigue(r, o) carries
    // each accepted one on.
    template <class F>
    void Operaciones(uint8_t permitidas, uint8_t p, uint8_t q, int32_t a, int32_t b, F&& sigue) {
        int32_t r;
        if ((permitidas & 1) && Intenta<kSuma>(p, q, a, b, r)) sigue(r, kSuma);
        if ((permitidas & 2) && Intenta<kResta>(p, q, a, b, r)) sigue(r, kResta);
        if ((permitidas & 4) && Intenta<kProducto>(p, q, a, b, r)) sigue(r, kProducto);
        if ((permitidas & 8) && Intenta<kDivision>(p, q, a, b, r)) sigue(r, kDivision);
    }

    // The level is done: the last attempt stays described. After a refused one the step
    // count is this level's; after an accepted one it is what the branch below left.
    void Termina() {
        paso = ultimo;
        if (!aceptado) PasoRec.Pasos = k;
    }
};

// The list after step (p, q) with result r: r at p, the numbers after q one place down, and
// the last position keeping its old number, as Operar leaves it.
inline void Aplica(int32_t* lista, uint8_t p, uint8_t q, int32_t r, uint8_t n) {
    lista[p - 1] = r;
    for (uint8_t s = q + 1; s <= n; ++s) lista[s - 2] = lista[s - 1];
}

// ---- The two innermost levels
// They run millions of times: one compact function each, so that they stay in the
// instruction cache, driven by the pairs worked out once per previous step.
template <uint8_t n>
constexpr auto TablaDePares() {
    std::array<std::array<ListaDePares<n>, n + 2>, n + 1> tabla{};
    for (uint8_t i = 1; i <= n; ++i)
        for (uint8_t j = i + 1; j <= n + 1; ++j) tabla[i][j] = ParesTras<n>(i, j);
    return tabla;
}

constexpr auto kPares3 = TablaDePares<3>();
constexpr auto kPares4 = TablaDePares<4>();

// The operations a pair tries after op (bits as Permitidas gives them), for the pairs the
// table concerns.
constexpr auto kTrasOp = [] {
    std::array<uint8_t, 5> bits{};
    for (uint8_t op = 1; op <= 4; ++op) bits[op] = Permitidas(op, true);
    return bits;
}();

// The last attempt of a level of three after the step (i, j, op).
constexpr TPaso UltimoDeTres(uint8_t i, uint8_t j, uint8_t op) {
    const ListaDePares<3>& pares = kPares3[i][j];
    const Par& ultimo = pares.par[pares.cuantos - 1];
    return TPaso{ultimo.p, ultimo.q,
                 ultimo.conTabla ? uint8_t(std::bit_width(kTrasOp[op])) : uint8_t(kDivision)};
}

// PasoRec as a level of three of step k leaves it: after any accepted attempt, the last
// pair's step (1, 2, ·); its last attempt described, with the count of its level or, when
// that attempt was accepted, of its last pair.
SIEMPRE_EN_LINEA void TerminaTres(int8_t k, bool alguno, bool aceptado, TPaso ultimo) {
    if (alguno) {
        PasoRec.Paso[k].Pos1 = 1;
        PasoRec.Paso[k].Pos2 = 2;
    }
    PasoRec.Paso[k - 1] = ultimo;
    PasoRec.Pasos = aceptado ? static_cast<int8_t>(k + 1) : k;
}

// What a level of three is known to come to before it runs, when it is: its attempts as
// bits, attempt (pair t, operation o) as bit 4t + o - 1.
struct Juicio {
    bool hecho;          // whether anything is known
    uint16_t aceptados;  // the attempts accepted
    uint16_t graban;     // those that would record something when the level began
};

// ---- Three numbers left
// Each accepted step leaves a pair, whose last pair runs right away. Most steps this low
// record nothing, and such a step leaves no trace but one: the last pair's step (1, 2, ·) in
// PasoRec, the same every time. So a step is first judged by reading alone, and made for
// real only when it would record something. PasoRec then comes out as the step-by-step
// search leaves it: a recording step describes itself before it records; the level's last
// attempt and step count are written when the level ends.

// What the level knows while it judges: its step k, and the bounds of the unreached numbers
// when it started. Those only move inward, so a result outside them is never unreached.
struct Filtro {
    int8_t k;
    int64_t bajo, ancho;  // the unreached lay from bajo to bajo + ancho
};

// Whether a step of the level with result r, c the other number left, would record
// anything: r improves its record, or a result of the last pair of r and c is unreached.
SIEMPRE_EN_LINEA bool Interesa(int64_t r, int64_t c, const Filtro& f) {
    const auto falta = [&f](int64_t v) {
        return uint64_t(v - f.bajo) <= uint64_t(f.ancho) && PasosDe[v] == kNoAlcanzado;
    };
    const int64_t mayor = r > c ? r : c, menor = r > c ? c : r;
    if (Mejora(r, f.k) || falta(r + c) || falta(mayor - menor) || falta(r * c)) return true;
    // A quotient between the bounds, and only then exact.
    return mayor >= f.bajo * menor && mayor <= (f.bajo + f.ancho + 1) * menor - 1 &&
           uint32_t(mayor) % uint32_t(menor) == 0 &&
           PasosDe[uint32_t(mayor) / uint32_t(menor)] == kNoAlcanzado;
}

// Makes the accepted step `paso` of a level of three for real: described, its result r
// recorded and its last pair with c made.
[[gnu::noinline]] void HazDeTres(TPaso paso, int32_t r, int32_t c, int8_t k, bool alguno) {
    PasoRec.Paso[k - 1] = paso;
    // An earlier accepted step of the level has made its last pair by now.
    if (alguno) PasoRec.Paso[k].Pos1 = 1, PasoRec.Paso[k].Pos2 = 2;
    Registra(r, k);
    PasoRec.Paso[k].Pos1 = 1;  // the last pair's step is (1, 2, ·)
    PasoRec.Paso[k].Pos2 = 2;
    Anota4(r, c, static_cast<int8_t>(k + 1));
}

// Attempt (p, q, o) on a and b, c the third number. `aceptado` tells whether it was
// accepted, `alguno` whether any attempt of the level was.
template <uint8_t o>
SIEMPRE_EN_LINEA void IntentoDeTres(const Par& par, int32_t a, int32_t b, int32_t c,
                                    const Filtro& f, bool& aceptado, bool& alguno) {
    CONTAR(TrazaIntento ? TrazaIntento(uint8_t(f.k), par.p, par.q, o) : (void)0);
    CONTAR(++Contadores.Intentos[f.k]);
    int32_t r;
    aceptado = Combina(a, b, o, r);
    if (!aceptado) return;
    CONTAR(++Contadores.Llamadas[2]);
    if (Interesa(r, c, f)) HazDeTres(TPaso{par.p, par.q, o}, r, c, f.k, alguno);
    alguno = true;
}

// The pairs from `desde` to `hasta` of a level of three, with the operations in `bits`.
template <uint8_t bits>
SIEMPRE_EN_LINEA void ParesDeTres(const int32_t* x, const ListaDePares<3>& pares, uint8_t desde,
                                  uint8_t hasta, const Filtro& f, bool& aceptado, bool& alguno) {
    for (uint8_t t = desde; t < hasta; ++t) {
        const Par& par = pares.par[t];
        const int32_t a = x[par.p - 1], b = x[par.q - 1], c = x[par.otros[0] - 1];
        if constexpr (bits & 1) IntentoDeTres<kSuma>(par, a, b, c, f, aceptado, alguno);
        if constexpr (bits & 2) IntentoDeTres<kResta>(par, a, b, c, f, aceptado, alguno);
        if constexpr (bits & 4) IntentoDeTres<kProducto>(par, a, b, c, f, aceptado, alguno);
        if constexpr (bits & 8) IntentoDeTres<kDivision>(par, a, b, c, f, aceptado, alguno);
    }
}

#ifdef QUOREL_VECTORES
// ---- The two innermost levels, all attempts at once
// Their attempts are judged 16 at a time, one per lane and without branches, against the
// sets Falta and Mejora*: with AVX-512 where the processor has it, else with AVX2. When none
// would record anything, which is nearly always, a level is done with only what it leaves
// in PasoRec, and that is worked out from which attempts were accepted. Otherwise only the
// attempts that would have recorded are made, each judged again when it comes, as the
// attempt-by-attempt path judges it: the vectors only rule out.

enum class Vectores : uint8_t { ninguno, avx2, avx512 };

Vectores Soporta() {
    __builtin_cpu_init();
#ifndef QUOREL_SOLO_AVX2
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("bmi2"))
        return Vectores::avx512;
#endif
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2")) return Vectores::avx2;
    return Vectores::ninguno;
}
const Vectores ConVectores = Soporta();

// The operation of each lane, as the lanes of each operation.
struct OpsDeCarriles {
    uint16_t suma, resta, producto, division;
    uint8_t codigo[16];  // and the operation of each lane, less 1
};

// ---- Three numbers left
// Lane 4t + o - 1 is pair t with operation o.
struct CarrilesDeTres {
    uint8_t a[16];        // per lane, the position (from 0) of the pair's first number
    uint8_t b[16];        // of its second one
    uint8_t c[16];        // of the third number
    uint16_t validos[5];  // after operation op, the lanes the level tries
    uint8_t ultimo[5];    // and the lane of its last attempt
};

constexpr OpsDeCarriles kOpsDeTres{
    0x1111, 0x2222, 0x4444, 0x8888, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}};

constexpr auto kCarriles3 = [] {
    std::array<std::array<CarrilesDeTres, 5>, 4> tabla{};
    for (uint8_t i = 1; i <= 3; ++i)
        for (uint8_t j = i + 1; j <= 4; ++j) {
            const ListaDePares<3>& pares = kPares3[i][j];
            CarrilesDeTres& carriles = tabla[i][j];
            for (uint8_t t = 0; t < pares.cuantos; ++t)
                for (uint8_t o = 1; o <= 4; ++o) {
                    const int carril = 4 * t + o - 1;
                    carriles.a[carril] = pares.par[t].p - 1;
                    carriles.b[carril] = pares.par[t].q - 1;
                    carriles.c[carril] = pares.par[t].otros[0] - 1;
                }
            for (uint8_t op = 1; op <= 4; ++op) {
                uint16_t validos = 0;
                for (uint8_t t = 0; t < pares.cuantos; ++t) {
                    const uint8_t bits = pares.par[t].conTabla ? kTrasOp[op] : kTodas;
                    validos |= uint16_t(bits << (4 * t));
                }
                carriles.validos[op] = validos;
                carriles.ultimo[op] = uint8_t(std::bit_width(validos) - 1);
            }
        }
    return tabla;
}();

// ---- Four numbers left, all attempts at once
// The level's attempts are lanes 0 .. 23 of two vectors, in the order they are made. The
// attempts of the level of three after each of them follow, packed in that order into
// further vectors, as JuzgaTres lays them out; a lane whose attempt of the level of four is
// refused takes no part. Their numbers come from 32 lanes: 0 .. 23 the results of the level
// of four, 28 .. 31 its four numbers.
constexpr int kMaxCarrilesDeCuatro = 24;
constexpr int kMaxVectoresDeHijas = 18;
constexpr uint8_t kNumerosEnFuente = 28;
constexpr uint8_t kSinHija = 31;  // a lane no attempt fills

struct VectorDeHijas {
    uint8_t a[16], b[16], c[16];  // per lane, where its numbers are among the 32
    uint8_t hija[16];             // the attempt of the level of four it follows
    OpsDeCarriles ops;
    uint32_t hijas;  // the attempts of the level of four its lanes follow, as bits
};

struct CarrilesDeCuatro {
    uint8_t a[32], b[32];               // per lane of the level, the positions (from 0) of its pair
    uint8_t par[kMaxCarrilesDeCuatro];  // the pair among those the level tries
    uint8_t op[kMaxCarrilesDeCuatro];   // and the operation
    OpsDeCarriles ops[2];
    uint8_t cuantos;  // the level's attempts
    TPaso ultimo;     // and the last of them
    // After each attempt, the last attempt of the level of three and its lane.
    TPaso ultimoDeHija[kMaxCarrilesDeCuatro];
    uint16_t carrilPrimeroDeHija[kMaxCarrilesDeCuatro];
    uint16_t validosDeHija[kMaxCarrilesDeCuatro];  // the lanes that level tries, as bits
    uint16_t carrilUltimoDeHija[kMaxCarrilesDeCuatro];
    uint8_t vectores;
    VectorDeHijas v[kMaxVectoresDeHijas];
};

constexpr void AnotaOp(OpsDeCarriles& ops, int carril, uint8_t o) {
    const uint16_t bit = uint16_t(1u << carril);
    if (o == kSuma) ops.suma |= bit;
    if (o == kResta) ops.resta |= bit;
    if (o == kProducto) ops.producto |= bit;
    if (o == kDivision) ops.division |= bit;
    ops.codigo[carril] = uint8_t(o - 1);
}

constexpr CarrilesDeCuatro CarrilesTras(uint8_t i, uint8_t j, uint8_t op) {
    CarrilesDeCuatro t{};
    for (auto& v : t.v)
        for (auto& h : v.hija) h = kSinHija;
    const ListaDePares<4>& pares = kPares4[i][j];
    int carril = 0, hijo = 0;  // lanes filled, of the level and of the packed vectors
    for (uint8_t s = 0; s < pares.cuantos; ++s) {
        const Par& par = pares.par[s];
        const uint8_t bits = par.conTabla ? kTrasOp[op] : kTodas;
        for (uint8_t o = 1; o <= 4; ++o) {
            if (!(bits & (1 << (o - 1)))) continue;
            t.a[carril] = par.p - 1;
            t.b[carril] = par.q - 1;
            t.par[carril] = s;
            t.op[carril] = o;
            AnotaOp(t.ops[carril / 16], carril % 16, o);
            t.ultimo = TPaso{par.p, par.q, o};
            // The three numbers after the step, by position: the result at p, the others
            // moved to their places.
            uint8_t fuente[3] = {};
            fuente[par.p - 1] = uint8_t(carril);
            fuente[par.huecos[0] - 1] = uint8_t(kNumerosEnFuente + par.otros[0] - 1);
            fuente[par.huecos[1] - 1] = uint8_t(kNumerosEnFuente + par.otros[1] - 1);
            const CarrilesDeTres& tres = kCarriles3[par.p][par.q];
            const uint16_t validos = tres.validos[o];
            t.carrilPrimeroDeHija[carril] = uint16_t(hijo);
            t.validosDeHija[carril] = validos;
            for (int l = 0; l < 16; ++l) {
                if (!(validos & (1 << l))) continue;
                VectorDeHijas& v = t.v[hijo / 16];
                const int h = hijo % 16;
                v.a[h] = fuente[tres.a[l]];
                v.b[h] = fuente[tres.b[l]];
                v.c[h] = fuente[tres.c[l]];
                v.hija[h] = uint8_t(carril);
                v.hijas |= 1u << carril;
                AnotaOp(v.ops, h, uint8_t(l % 4 + 1));
                t.carrilUltimoDeHija[carril] = uint16_t(hijo);
                ++hijo;
            }
            t.ultimoDeHija[carril] = UltimoDeTres(par.p, par.q, o);
            ++carril;
        }
    }
    t.cuantos = uint8_t(carril);
    t.vectores = uint8_t((hijo + 15) / 16);
    return t;
}

// The previous step (i, j), 1 <= i < j <= 5, as 0 .. 9.
constexpr int IndiceDePar(int i, int j) { return (i - 1) * (10 - i) / 2 + (j - i - 1); }

constexpr auto kCarriles4 = [] {
    std::array<std::array<CarrilesDeCuatro, 4>, 10> tabla{};
    for (uint8_t i = 1; i <= 4; ++i)
        for (uint8_t j = i + 1; j <= 5; ++j)
            for (uint8_t op = 1; op <= 4; ++op)
                tabla[IndiceDePar(i, j)][op - 1] = CarrilesTras(i, j, op);
    return tabla;
}();

// A level of four and every level of three after it, judged beforehand. A level found to
// record nothing stays so, since the sets it was judged against only shrink.
struct JuiciosDeCuatro {
    uint32_t aceptadosCuatro;                 // the level's accepted attempts, as bits
    uint32_t vivos;                           // those after which something would be recorded
    bool alguno;                              // any attempt of a level of three after them
    uint16_t aceptados[kMaxVectoresDeHijas];  // per packed lane, whether it is accepted
    Juicio hijas[kMaxCarrilesDeCuatro];       // the level of three after each one in vivos

    bool Bit(int carril) const { return (aceptados[carril / 16] >> (carril % 16)) & 1; }

    // Whether any packed lane from desde to hasta is accepted.
    bool AlgunoEntre(int desde, int hasta) const {
        for (int w = desde / 16; w <= hasta / 16; ++w) {
            uint32_t bits = aceptados[w];
            if (w == desde / 16) bits &= ~0u << (desde % 16);
            if (w == hasta / 16) bits &= (2u << (hasta % 16)) - 1;
            if (bits != 0) return true;
        }
        return false;
    }
};

// The judgement, once per instruction set.
VECTORES_DESDE
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,bmi2"))), \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512dq,bmi2")
#endif
namespace con512 {
#include "Carriles512.inc"
#include "JuicioDeCarriles.inc"
}  // namespace con512
#if defined(__clang__)
#pragma clang attribute pop
#pragma clang attribute push(__attribute__((target("avx2,bmi2"))), apply_to = function)
#else
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx2,bmi2")
#endif
namespace con256 {
#include "Carriles256.inc"
#include "JuicioDeCarriles.inc"
}  // namespace con256
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
VECTORES_HASTA

Juicio JuzgaTres(const int32_t* x, const CarrilesDeTres& carriles, uint32_t validos) {
    return ConVectores == Vectores::avx512 ? con512::JuzgaTres(x, carriles, validos)
                                           : con256::JuzgaTres(x, carriles, validos);
}

bool JuzgaCuatro(const int32_t* x, const CarrilesDeCuatro& t, JuiciosDeCuatro& juicios) {
    return ConVectores == Vectores::avx512 ? con512::JuzgaCuatro(x, t, juicios)
                                           : con256::JuzgaCuatro(x, t, juicios);
}
#endif

// After a step of operation OP: the pairs the table concerns try what it allows after OP,
// the others all four.
template <uint8_t OP>
void Tres(const int32_t* x, uint8_t i, uint8_t j, [[maybe_unused]] Juicio juicio = {}) {
    CONTAR(++Contadores.Llamadas[3]);
    if (Encontrados >= kTope) return;
    const ListaDePares<3>& pares = kPares3[i][j];
    const int8_t k = static_cast<int8_t>(N - 2);
    bool aceptado = false;  // the last attempt made
    bool alguno = false;
#ifdef QUOREL_VECTORES
    if (!juicio.hecho && ConVectores != Vectores::ninguno)
        juicio = JuzgaTres(x, kCarriles3[i][j], kCarriles3[i][j].validos[OP]);
    if (juicio.hecho) {
        // Only the attempts that would have recorded when the level began can record now,
        // in their order; each is judged again as it comes, after those before it.
        const Filtro f{k, MinFalta, MaxFalta - MinFalta};
        for (uint32_t graban = juicio.graban; graban != 0; graban &= graban - 1) {
            const int carril = std::countr_zero(graban);
            const Par& par = pares.par[carril / 4];
            const uint8_t o = uint8_t(carril % 4 + 1);
            const int32_t c = x[par.otros[0] - 1];
            int32_t r = 0;
            Combina(x[par.p - 1], x[par.q - 1], o, r);  // accepted: it is among aceptados
            if (Interesa(r, c, f))
                HazDeTres(TPaso{par.p, par.q, o}, r, c, k,
                          (juicio.aceptados & ((1u << carril) - 1)) != 0);
        }
        aceptado = (juicio.aceptados >> kCarriles3[i][j].ultimo[OP]) & 1;
        alguno = juicio.aceptados != 0;
    } else
#endif
    {
        const Filtro f{k, MinFalta, MaxFalta - MinFalta};
        ParesDeTres<kTrasOp[OP]>(x, pares, 0, pares.conTabla, f, aceptado, alguno);
        ParesDeTres<kTodas>(x, pares, pares.conTabla, pares.cuantos, f, aceptado, alguno);
    }
    TerminaTres(k, alguno, aceptado, UltimoDeTres(i, j, OP));
}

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

void Tres(const int32_t* x, uint8_t i, uint8_t j, uint8_t op) {
    ConOperacion(op, [&](auto o) { Tres<o>(x, i, j); });
}

// The three numbers the step (par, ·) with result r leaves of the four of x, laid out in
// place: r at p, the others moved to their places.
SIEMPRE_EN_LINEA void TresTras(const int32_t* x, const Par& par, int32_t r, int32_t* tres) {
    tres[par.p - 1] = r;
    tres[par.huecos[0] - 1] = x[par.otros[0] - 1];
    tres[par.huecos[1] - 1] = x[par.otros[1] - 1];
}

#ifdef QUOREL_VECTORES
// PasoRec as the accepted attempts `hechos` of a level of four leave it when none records
// anything: after the last of them, the last attempt of its level of three and, after any
// accepted attempt there, its last pair. Once every number is reached, a level of three
// stops as it begins, and they leave only the level's step count.
SIEMPRE_EN_LINEA void SinRegistros(const CarrilesDeCuatro& t, const JuiciosDeCuatro& juicios,
                                   uint32_t hechos) {
    if (hechos == 0) return;
    const int8_t k = static_cast<int8_t>(N - 3);
    if (Encontrados >= kTope) {
        PasoRec.Pasos = k;
        return;
    }
    const int primero = std::countr_zero(hechos), ultimo = int(std::bit_width(hechos)) - 1;
    // Every accepted packed lane belongs to an accepted attempt: on a whole level, alguno.
    const bool alguno =
        hechos == juicios.aceptadosCuatro
            ? juicios.alguno
            : juicios.AlgunoEntre(t.carrilPrimeroDeHija[primero], t.carrilUltimoDeHija[ultimo]);
    TerminaTres(static_cast<int8_t>(k + 1), alguno, juicios.Bit(t.carrilUltimoDeHija[ultimo]),
                t.ultimoDeHija[ultimo]);
}

// Makes the accepted attempt (par, o) of a level of four for real, and the level of three
// after it with its judgement.
[[gnu::noinline]] void HazDeCuatro(const int32_t* x, const Par& par, uint8_t o, Juicio juicio) {
    const int8_t k = static_cast<int8_t>(N - 3);
    int32_t r = 0;
    Combina(x[par.p - 1], x[par.q - 1], o, r);
    PasoRec.Pasos = k;
    PasoRec.Paso[k - 1] = TPaso{par.p, par.q, o};
    Registra(r, k);
    int32_t hija[3];
    TresTras(x, par, r, hija);
    ConOperacion(o, [&](auto op) { Tres<op>(hija, par.p, par.q, juicio); });
}

// A level of four judged beforehand: only the attempts after which something would be
// recorded are made, in their order, each level of three after them with its judgement;
// the others leave in PasoRec what they would have.
SIEMPRE_EN_LINEA void CuatroJuzgado(const int32_t* x, const ListaDePares<4>& pares,
                                    const CarrilesDeCuatro& t, const JuiciosDeCuatro& juicios) {
    const int8_t k = static_cast<int8_t>(N - 3);
    uint32_t pendientes = juicios.aceptadosCuatro;  // accepted, and not accounted for yet
    for (uint32_t vivos = juicios.vivos; vivos != 0; vivos &= vivos - 1) {
        const int s = std::countr_zero(vivos);
        SinRegistros(t, juicios, pendientes & ((1u << s) - 1));
        pendientes &= ~0u << (s + 1);
        HazDeCuatro(x, pares.par[t.par[s]], t.op[s], juicios.hijas[s]);
    }
    SinRegistros(t, juicios, pendientes);
    PasoRec.Paso[k - 1] = t.ultimo;
    if (!((juicios.aceptadosCuatro >> (t.cuantos - 1)) & 1)) PasoRec.Pasos = k;
}
#endif

// ---- Four numbers left
// Each accepted step leaves three numbers, laid out in place.
template <uint8_t o>
SIEMPRE_EN_LINEA void IntentoDeCuatro(Nivel& nivel, const Par& par, const int32_t* x, int32_t a,
                                      int32_t b) {
    int32_t r;
    if (!nivel.Intenta<o>(par.p, par.q, a, b, r)) return;
    int32_t hija[3];
    TresTras(x, par, r, hija);
    Tres<o>(hija, par.p, par.q);  // the step's operation is known here
}

template <uint8_t bits>
SIEMPRE_EN_LINEA void ParesDeCuatro(Nivel& nivel, const int32_t* x, const ListaDePares<4>& pares,
                                    uint8_t desde, uint8_t hasta) {
    for (uint8_t t = desde; t < hasta; ++t) {
        const Par& par = pares.par[t];
        const int32_t a = x[par.p - 1], b = x[par.q - 1];
        if constexpr (bits & 1) IntentoDeCuatro<kSuma>(nivel, par, x, a, b);
        if constexpr (bits & 2) IntentoDeCuatro<kResta>(nivel, par, x, a, b);
        if constexpr (bits & 4) IntentoDeCuatro<kProducto>(nivel, par, x, a, b);
        if constexpr (bits & 8) IntentoDeCuatro<kDivision>(nivel, par, x, a, b);
    }
}

template <uint8_t OP>
void Cuatro(const int32_t* x, uint8_t i, uint8_t j) {
    CONTAR(++Contadores.Llamadas[4]);
    if (Encontrados >= kTope) return;
    const ListaDePares<4>& pares = kPares4[i][j];
#ifdef QUOREL_VECTORES
    if (ConVectores != Vectores::ninguno) {
        const CarrilesDeCuatro& t = kCarriles4[IndiceDePar(i, j)][OP - 1];
        JuiciosDeCuatro juicios;
        if (JuzgaCuatro(x, t, juicios)) {
            CuatroJuzgado(x, pares, t, juicios);
            return;
        }
    }
#endif
    Nivel nivel(static_cast<uint8_t>(N - 3));
    ParesDeCuatro<kTrasOp[OP]>(nivel, x, pares, 0, pares.conTabla);
    ParesDeCuatro<kTodas>(nivel, x, pares, pares.conTabla, pares.cuantos);
    nivel.Termina();
}

void Cuatro(const int32_t* x, uint8_t i, uint8_t j, uint8_t op) {
    ConOperacion(op, [&](auto o) { Cuatro<o>(x, i, j); });
}

// ---- Five to nine numbers left
// A collection already explored in this search is skipped. The memo sees the whole list as
// Operar would have left it, leftovers after the count included.
void RamaDe(const int32_t* lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n);

template <uint8_t n>
void Rama(const int32_t* lista, uint8_t i, uint8_t j, uint8_t op);

// The branch for a count known at compile time.
template <uint8_t n>
SIEMPRE_EN_LINEA void RamaDeN(const int32_t* lista, uint8_t i, uint8_t j, uint8_t op) {
    if constexpr (n == 4)
        Cuatro(lista, i, j, op);
    else
        Rama<n>(lista, i, j, op);
}

template <uint8_t n>
void Rama(const int32_t* lista, uint8_t i, uint8_t j, uint8_t op) {
    static_assert(n >= kMinComb && n <= kMaxPasos);
    CONTAR(++Contadores.Llamadas[n]);
    if (Encontrados >= kTope) return;
    OrdenaComb(lista, n);
    if (BuscaComb()) return;
    GuardaComb();
    Nivel nivel(static_cast<uint8_t>(N - n + 1));
    Pares(i, j, n, [&](uint8_t p, uint8_t q, bool conTabla) {
        nivel.Operaciones(Permitidas(op, conTabla), p, q, lista[p - 1], lista[q - 1],
                          [&](int32_t r, uint8_t o) {
                              int32_t hija[kMaxNumeros];
                              std::memcpy(hija, lista, sizeof hija);
                              Aplica(hija, p, q, r, n);
                              RamaDeN<n - 1>(hija, p, q, o);
                          });
    });
    nivel.Termina();
}

// The branch for any count, as the entry and CalculaQuorelRec need it.
void RamaDe(const int32_t* lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n) {
    switch (n) {
        case 2: UltimoPar(lista[0], lista[1]); break;
        case 3: Tres(lista, i, j, op); break;
        case 4: Cuatro(lista, i, j, op); break;
        case 5: Rama<5>(lista, i, j, op); break;
        case 6: Rama<6>(lista, i, j, op); break;
        case 7: Rama<7>(lista, i, j, op); break;
        case 8: Rama<8>(lista, i, j, op); break;
        case 9: Rama<9>(lista, i, j, op); break;
        default: break;  // one number left: nothing to try
    }
}

// ---- The memo's index
// A hash table per group from a key to the slot that holds it, kept in step with the slots:
// a lookup finds a collection exactly when the 800-slot rotation still holds it, as a scan
// of the slots would, without the scan.
constexpr uint32_t kIndice = 2048;         // positions per group, a power of two
uint16_t Indice[kGruposComb][kIndice];     // slot number, 0 for an empty position
uint32_t HashDe[kGruposComb][kSlotsComb];  // the hash of each slot's key
uint32_t HashComb;                         // the hash of the current key

inline uint32_t Posicion(uint32_t hash) { return hash & (kIndice - 1); }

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

// ---- Steps, as the classic interface offers them

void Operar(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n, bool& ok) {
    assert(1 <= i && i < j && j <= n && n <= kMaxNumeros);
    assert(kSuma <= op && op <= kDivision);
    assert(Lista[i - 1] >= 1 && Lista[j - 1] >= 1);
    int32_t r;
    ok = Combina(Lista[i - 1], Lista[j - 1], op, r);
    if (!ok) return;
    Aplica(Lista, i, j, r, n);
    Registra(r, PasoRec.Pasos);
}

void CalculaQuorelRec(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n) {
    assert(1 <= i && i < j && j <= n + 1 && n <= kMaxPasos);
    assert(kSuma <= op && op <= kDivision);
    RamaDe(Lista, i, j, op, n);
}

void CalculaQuorel(int32_t* Lista) {
    assert(3 <= N && N <= kMaxNumeros);
    CONTAR(Contadores = TContadores{});
    Encontrados = 0;
    for (int g = 0; g < kGruposComb; ++g) {
        NumComb[g] = 0;
        UltComb[g] = 1;
    }
    // Every number unreached: as PonPasos(x, kNoAlcanzado) for each, in bulk.
    for (int x = 1; x <= kTope; ++x) Todos[x].Pasos = kNoAlcanzado;
    std::memset(&PasosDe[1], kNoAlcanzado, kTope);
    std::memcpy(Falta, kDeUnoAlTope.data(), sizeof Falta);
    std::memcpy(MejoraEnTres, kDeUnoAlTope.data(), sizeof MejoraEnTres);
    std::memcpy(MejoraEnCuatro, kDeUnoAlTope.data(), sizeof MejoraEnCuatro);
    MinFalta = 1;
    MaxFalta = kTope;
    for (int p = 1; p <= N; ++p) {
        const int32_t d = Lista[p - 1];
        if (d < 1 || d > kTope) continue;
        if (Todos[d].Pasos == kNoAlcanzado) ++Encontrados;
        Todos[d].Pasos = 0;
        PonPasos(d, 0);
        Alcanzado(d);
        Todos[d].Paso[0].Op = kOpEntrada;
        Todos[d].Paso[0].Pos1 = static_cast<uint8_t>(p);
    }

    // The first step has no previous one: every pair with every operation. The caller's list
    // is only read; each branch works on a copy.
    const uint8_t n = static_cast<uint8_t>(N);
    if (n >= 2) {
        Nivel primero(1);
        for (uint8_t i = 1; i < n; ++i)
            for (uint8_t j = i + 1; j <= n; ++j)
                primero.Operaciones(kTodas, i, j, Lista[i - 1], Lista[j - 1],
                                    [&](int32_t r, uint8_t o) {
                                        int32_t hija[kMaxNumeros];
                                        std::memcpy(hija, Lista, sizeof hija);
                                        Aplica(hija, i, j, r, n);
                                        RamaDe(hija, i, j, o, static_cast<uint8_t>(n - 1));
                                    });
        primero.Termina();
    }
    Faltan = kTope - Encontrados;
}

// ---- Seen-combination memo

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
    uint32_t hash = 0x811C9DC5u;
    for (int k = 1; k <= TamComb; ++k) {
        SumComb += ValComb[k];
        XorComb ^= static_cast<uint32_t>(ValComb[k]);
        hash = (hash ^ static_cast<uint32_t>(ValComb[k])) * 0x01000193u;
    }
    HashComb = hash ^ (hash >> 15);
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
