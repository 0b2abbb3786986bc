// The vector judgement of the two innermost levels (see Juicio.h): the lane tables worked
// out at compile time from the order of attempts, the choice of instruction set, the
// judgement itself (JuicioDeCarriles.inc, once per set of lanes) and the judged level of four.
#include "Juicio.h"

#include <algorithm>

#include "Vectores.h"

namespace Calculo {

#ifdef QUOREL_VECTORES
namespace {

// ---- The two innermost levels, all attempts at once (shortcut 6 of Calculo.cpp)
// Their attempts are judged 16 at a time, one per lane and without branches, against the
// sets Falta and Mejora*: with AVX-512 where the processor has it (16 lanes a vector), else
// with AVX2 (8). When none would record anything, which is nearly always, a level is done
// with only what it leaves in PasoRec, and that is worked out from which attempts were
// accepted. Otherwise only the attempts that would have recorded are made, each judged again
// when it comes, as the attempt-by-attempt path judges it: the vectors only rule out.

enum class Vectores : uint8_t { ninguno, avx2, avx512 };

Vectores Soporta() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("bmi2"))
        return Vectores::avx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2")) return Vectores::avx2;
    return Vectores::ninguno;
}
Vectores ConVectores = Soporta();  // LimitaCarriles may narrow it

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
    // After each attempt, the packed lanes of the level of three from the first to the last.
    uint16_t carrilPrimeroDeHija[kMaxCarrilesDeCuatro];
    uint16_t validosDeHija[kMaxCarrilesDeCuatro];  // the lanes that level tries, as bits
    uint16_t carrilUltimoDeHija[kMaxCarrilesDeCuatro];
    uint8_t vectores;
    VectorDeHijas v[kMaxVectoresDeHijas];
};

constexpr void PonOperacion(OpsDeCarriles& ops, int carril, uint8_t o) {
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
            PonOperacion(t.ops[carril / 16], carril % 16, o);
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
                PonOperacion(v.ops, h, uint8_t(l % 4 + 1));
                t.carrilUltimoDeHija[carril] = uint16_t(hijo);
                ++hijo;
            }
            ++carril;
        }
    }
    t.cuantos = uint8_t(carril);
    t.vectores = uint8_t((hijo + 15) / 16);
    return t;
}

// The previous step (i, j), 1 <= i < j <= 5, as 0 .. 9.
constexpr int IndiceDePar(int i, int j) { return (i - 1) * (10 - i) / 2 + (j - i - 1); }
constexpr auto kIndiceDePar = [] {
    std::array<std::array<uint8_t, 6>, 5> tabla{};
    for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 5; ++j) tabla[i][j] = uint8_t(IndiceDePar(i, j));
    return tabla;
}();

// A table of what `tras` makes of each previous step (i, j, op), by IndiceDePar and op.
template <class T>
constexpr std::array<std::array<T, 4>, 10> PorPasoPrevio(T (*tras)(uint8_t, uint8_t, uint8_t)) {
    std::array<std::array<T, 4>, 10> tabla{};
    for (uint8_t i = 1; i <= 4; ++i)
        for (uint8_t j = i + 1; j <= 5; ++j)
            for (uint8_t op = 1; op <= 4; ++op) tabla[IndiceDePar(i, j)][op - 1] = tras(i, j, op);
    return tabla;
}

constexpr auto kCarriles4 = PorPasoPrevio(CarrilesTras);

// ---- Four numbers left, the levels of three by operation (AVX2)
// The same attempts laid out otherwise, for eight lanes a vector: each pair that a level of
// three tries after an attempt of the level of four is a lane (in the order ParesTras says),
// and each vector of eight such pairs is judged once for each operation. So the numbers of
// a pair are fetched once for its four operations, and each operation is worked out by its
// own few steps: no choice among four results, and a division only where one is made. Of
// the three numbers of a pair's level, one is the result of the attempt: the pair either
// takes it with one of the four numbers, the other one left beside them, or it takes two of
// the four numbers and leaves the result.
constexpr int kMaxOchosDePares = 9;  // up to 24 attempts, 3 pairs after each

struct OchoPares {
    uint8_t hija[8];          // the attempt of the level of four, kSinHija in a lane of none
    uint8_t otro[8];          // the pair's number (0 .. 3 among the four) beside the result,
    uint8_t tercero[8];       // or the pair's two numbers; and the number left
    uint8_t conResultado[8];  // 0x80 where the pair takes the result: (r, otro), tercero left
    uint8_t operaciones[8];   // the operations the pair tries, operation o as bit o - 1
    uint32_t hijas;           // the attempts its lanes follow, as bits
};

struct ParesDeHijas {
    uint8_t vectores;
    OchoPares v[kMaxOchosDePares];
    // Per attempt of the level of four, its level of three on its own: the pair (for
    // kCarriles3), and the three numbers it leaves, 0 .. 3 among the four, 4 the result.
    uint8_t p[kMaxCarrilesDeCuatro], q[kMaxCarrilesDeCuatro];
    uint8_t tres[kMaxCarrilesDeCuatro][3];
};

constexpr uint8_t kElResultado = 4;

// The pairs of the level of three after attempt `carril`, whose operation is o, as lanes
// from `lane` on; returns the lane after them.
constexpr int PonPares(ParesDeHijas& t, int carril, uint8_t o, int lane) {
    const uint8_t* tres = t.tres[carril];
    const ListaDePares<3>& hijos = kPares3[t.p[carril]][t.q[carril]];
    for (uint8_t h = 0; h < hijos.cuantos; ++h, ++lane) {
        const Par& hijo = hijos.par[h];
        const uint8_t a = tres[hijo.p - 1], b = tres[hijo.q - 1], c = tres[hijo.otros[0] - 1];
        OchoPares& v = t.v[lane / 8];
        const int l = lane % 8;
        v.hija[l] = uint8_t(carril);
        v.hijas |= 1u << carril;
        v.conResultado[l] = c == kElResultado ? 0 : 0x80;
        v.otro[l] = c == kElResultado ? a : a == kElResultado ? b : a;
        v.tercero[l] = c == kElResultado ? b : c;
        v.operaciones[l] = hijo.conTabla ? kTrasOp[o] : kTodas;
    }
    return lane;
}

// The attempts are numbered as CarrilesTras numbers them; their pairs are laid out by the
// attempt's operation, sums first: most quotients and many products are refused, and a
// vector whose attempts are all refused is passed over.
constexpr ParesDeHijas ParesTras(uint8_t i, uint8_t j, uint8_t op) {
    ParesDeHijas t{};
    for (auto& v : t.v)
        for (auto& h : v.hija) h = kSinHija;
    const ListaDePares<4>& pares = kPares4[i][j];
    uint8_t ops[kMaxCarrilesDeCuatro] = {};
    int carriles = 0;
    for (uint8_t s = 0; s < pares.cuantos; ++s) {
        const Par& par = pares.par[s];
        const uint8_t bits = par.conTabla ? kTrasOp[op] : kTodas;
        for (uint8_t o = 1; o <= 4; ++o) {
            if (!(bits & (1 << (o - 1)))) continue;
            uint8_t* tres = t.tres[carriles];
            tres[par.p - 1] = kElResultado;
            tres[par.huecos[0] - 1] = uint8_t(par.otros[0] - 1);
            tres[par.huecos[1] - 1] = uint8_t(par.otros[1] - 1);
            t.p[carriles] = par.p;
            t.q[carriles] = par.q;
            ops[carriles++] = o;
        }
    }
    int lane = 0;
    for (uint8_t o = 1; o <= 4; ++o)
        for (int carril = 0; carril < carriles; ++carril)
            if (ops[carril] == o) lane = PonPares(t, carril, o, lane);
    t.vectores = uint8_t((lane + 7) / 8);
    return t;
}

constexpr auto kParesDeHijas = PorPasoPrevio(ParesTras);

// A level of four and every level of three after it, judged beforehand. A level found to
// record nothing stays so, since the sets it was judged against only shrink.
struct JuiciosDeCuatro {
    uint32_t aceptadosCuatro;                 // the level's accepted attempts, as bits
    uint32_t vivos;                           // those after which something would be recorded
    uint16_t aceptados[kMaxVectoresDeHijas];  // per packed lane, whether it is accepted (not
                                              // kept by HijasPorOperacion.inc)
    uint16_t pasosDeHijas;  // the accepted attempts of the levels of three (only that keeps it)
    Juicio hijas[kMaxCarrilesDeCuatro];  // the level of three after each one in vivos
};

// ---- The judgement, once per instruction set
// Each set's lanes, the judgement written over them, and its judgement of the levels of three
// after a level of four, which uses both: in this order.
// clang-format off
CARRILES_DESDE("avx512f,avx512bw,avx512vl,avx512dq,bmi2")
namespace con512 {
#include "Carriles512.inc"
#include "JuicioDeCarriles.inc"
#include "HijasEnOrden.inc"
}  // namespace con512
CARRILES_HASTA

CARRILES_DESDE("avx2,bmi2")
namespace con256 {
#include "Carriles256.inc"
#include "JuicioDeCarriles.inc"
#include "HijasPorOperacion.inc"
}  // namespace con256
CARRILES_HASTA
// clang-format on

// Whether the processor has either set; and a function of the widest one it has, called as
// CON_CARRILES(JuzgaTres(x, carriles, validos)).
bool HayVectores() { return ConVectores != Vectores::ninguno; }
#define CON_CARRILES(llamada) (ConVectores == Vectores::avx512 ? con512::llamada : con256::llamada)

// ---- What the judgement must agree with, checked in debug builds
// The accepted lanes are those Combina accepts, lane by lane; a lane said to record is one
// Interesa says records, judged when the level began.

// Whether this judgement is one of those checked: one in eight, which costs a debug build's
// search a tenth of its time (every one would more than double it) and still checks millions
// of lanes in a run of the tests.
[[maybe_unused]] bool AlComprobar() {
    thread_local uint32_t cuenta = 0;  // each worker of a parallel search counts its own
    return (++cuenta & 7) == 0;
}

// The lanes of a level of three on x among `validos`, as Combina and Interesa judge them.
Juicio JuicioPasoAPaso(const TEstado& e, const int32_t* x, const CarrilesDeTres& carriles,
                       uint32_t validos) {
    Juicio j{true, 0, 0};
    const Filtro f{static_cast<int8_t>(N - 2), e.MinFalta, e.MaxFalta - e.MinFalta};
    for (int l = 0; l < 16; ++l) {
        if (!((validos >> l) & 1)) continue;
        int32_t r = 0;
        if (!Combina(x[carriles.a[l]], x[carriles.b[l]], uint8_t(l % 4 + 1), r)) continue;
        j.aceptados |= uint16_t(1u << l);
        if (Interesa(e, r, x[carriles.c[l]], f)) j.graban |= uint16_t(1u << l);
    }
    return j;
}

[[maybe_unused]] bool IgualQuePasoAPaso(const TEstado& e, const int32_t* x,
                                        const CarrilesDeTres& carriles, uint32_t validos,
                                        const Juicio& juicio) {
    const Juicio j = JuicioPasoAPaso(e, x, carriles, validos);
    return juicio.aceptados == j.aceptados && juicio.graban == j.graban;
}

// Every attempt of the level of four and of the levels of three after its accepted ones.
[[maybe_unused]] bool IgualQuePasoAPaso(const TEstado& e, const int32_t* x,
                                        const ListaDePares<4>& pares, const CarrilesDeCuatro& t,
                                        const JuiciosDeCuatro& juicios) {
    int pasosDeHijas = 0;
    for (int s = 0; s < t.cuantos; ++s) {
        const Par& par = pares.par[t.par[s]];
        int32_t r = 0;
        const bool acepta = Combina(x[par.p - 1], x[par.q - 1], t.op[s], r);
        if (acepta != bool((juicios.aceptadosCuatro >> s) & 1)) return false;
        if (!acepta) continue;
        if (Mejora(e, r, static_cast<int8_t>(N - 3)) && !((juicios.vivos >> s) & 1)) return false;
        int32_t hija[3];
        TresTras(x, par, r, hija);
        const CarrilesDeTres& tres = kCarriles3[par.p][par.q];
        const Juicio j = JuicioPasoAPaso(e, hija, tres, t.validosDeHija[s]);
        pasosDeHijas += std::popcount(j.aceptados);
        uint16_t aceptados = 0;
        if (CON_CARRILES(AceptadosDeHija(juicios, t, s, aceptados)) && aceptados != j.aceptados)
            return false;
        if (j.graban != 0 && !((juicios.vivos >> s) & 1)) return false;
        if (((juicios.vivos >> s) & 1) &&
            (juicios.hijas[s].aceptados != j.aceptados || juicios.hijas[s].graban != j.graban))
            return false;
    }
    return pasosDeHijas == CON_CARRILES(PasosDeHijas(juicios, t));
}

// Makes the accepted attempt (par, o) of a level of four for real, and the level of three
// after it with its judgement.
[[gnu::noinline]] void HazDeCuatro(TEstado& e, const int32_t* x, const Par& par, uint8_t o,
                                   Juicio juicio) {
    const int8_t k = static_cast<int8_t>(N - 3);
    int32_t r = 0;
    [[maybe_unused]] const bool aceptado = Combina(x[par.p - 1], x[par.q - 1], o, r);
    assert(aceptado);  // it is among the judgement's accepted attempts
    e.PasoRec.Paso[k - 1] = TPaso{par.p, par.q, o};
    Registra(e, r, k);
    int32_t hija[3];
    TresTras(x, par, r, hija);
    NivelDeTres(e, hija, par.p, par.q, o, juicio);
}

// A level of four judged beforehand: only the attempts after which something would be
// recorded are made, in their order, each level of three after them with its judgement.
// Nearly always there is none.
SIEMPRE_EN_LINEA void CuatroJuzgado(TEstado& e, const int32_t* x, const ListaDePares<4>& pares,
                                    const CarrilesDeCuatro& t, const JuiciosDeCuatro& juicios) {
    for (uint32_t vivos = juicios.vivos; vivos != 0; vivos &= vivos - 1) {
        const int s = std::countr_zero(vivos);
        HazDeCuatro(e, x, pares.par[t.par[s]], t.op[s], juicios.hijas[s]);
    }
}

}  // namespace

Carriles LimitaCarriles(Carriles tope) {
    const Vectores pedido = tope == Carriles::avx512 ? Vectores::avx512
                            : tope == Carriles::avx2 ? Vectores::avx2
                                                     : Vectores::ninguno;
    ConVectores = std::min(pedido, Soporta());
    return ConVectores == Vectores::avx512 ? Carriles::avx512
           : ConVectores == Vectores::avx2 ? Carriles::avx2
                                           : Carriles::escalar;
}

Juicio JuzgaTres(const TEstado& e, const int32_t* x, uint8_t i, uint8_t j, uint8_t op) {
    if (!HayVectores()) return Juicio{};
    const CarrilesDeTres& carriles = kCarriles3[i][j];
    const uint32_t validos = carriles.validos[op];
    const Juicio juicio = CON_CARRILES(JuzgaTres(e, x, carriles, validos));
    assert(!juicio.hecho || !AlComprobar() || IgualQuePasoAPaso(e, x, carriles, validos, juicio));
    return juicio;
}

bool CuatroConVectores(TEstado& e, const int32_t* x, uint8_t i, uint8_t j, uint8_t op) {
    if (!HayVectores()) return false;
    const CarrilesDeCuatro& t = kCarriles4[kIndiceDePar[i][j]][op - 1];
    const ParesDeHijas& pares = kParesDeHijas[kIndiceDePar[i][j]][op - 1];
    JuiciosDeCuatro juicios;
    if (!CON_CARRILES(JuzgaCuatro(e, x, t, pares, juicios))) return false;
    assert(!AlComprobar() || IgualQuePasoAPaso(e, x, kPares4[i][j], t, juicios));
    CuatroJuzgado(e, x, kPares4[i][j], t, juicios);
    return true;
}

#else

// Without vectors nothing is ever judged.
Juicio JuzgaTres(const TEstado&, const int32_t*, uint8_t, uint8_t, uint8_t) { return Juicio{}; }
bool CuatroConVectores(TEstado&, const int32_t*, uint8_t, uint8_t, uint8_t) { return false; }
Carriles LimitaCarriles(Carriles) { return Carriles::escalar; }

#endif

const char* NombreDeCarriles(Carriles c) {
    switch (c) {
        case Carriles::avx2: return "avx2";
        case Carriles::avx512: return "avx512";
        case Carriles::escalar: break;
    }
    return "escalar";
}

}  // namespace Calculo
