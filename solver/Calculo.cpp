// Unit Calculo: the search. This file holds its state, its entry and its levels of five
// numbers and fewer, step by step; the upper levels (the first step and the calls of six or
// more numbers) are walked in Paralelo.cpp, on one thread or several, the memo is in
// Combinaciones.cpp and the vector judgement of the two innermost levels in Juicio.cpp, behind
// Juicio.h. What they share is in Interno.h. Referencia.cpp is the plain form of the same
// search, as first written: the tests and the bench hold this one to it.
//
// ---- The way down, from the entry to the last pair (n: the numbers left)
//   CalculaQuorel              resets the memo and the table, then BuscaDesdeArriba
//     TArriba (Paralelo.cpp)   the first step and n = 9 .. 6, each with its memo lookup
//                              (PasaLaMemoria); each call of five or fewer is a leaf
//     ExploraHoja(n)           a leaf: Cinco, or NivelDe when the search has five or fewer
//       Cinco                  n = 5, past the memo: IntentoDeCinco, whose accepted steps go
//                              on to Cuatro<o>
//       Cuatro<OP>             n = 4: CuatroConVectores (Juicio.cpp) or CuatroPasoAPaso ->
//                              IntentoDeCuatro, whose accepted steps go on to Tres<o>
//       Tres<OP>               n = 3: TresJuzgado or ParesDeTres -> IntentoDeTres, and the
//                              steps that would record go on to HazDeTres
//         HazDeTres            the step made for real, then ResultadosDelPar (Interno.h): the
//                              four results of the last pair
//       UltimoPar              n = 2: three numbers in the search, or a branch carried on from
//                              outside (CalculaQuorelRec)
//   NivelDe(n)                 the level for a count known at run time, CalculaQuorelRec's:
//                              from six numbers up, the walk of Paralelo.cpp from that call
// A level of four judged with vectors comes back through HazDeCuatro (Juicio.cpp) ->
// NivelDeTres -> Tres<o>.
//
// ---- The shortcuts
// How the search is made fast without changing what it finds (every record says what the
// plain search's says: its step count, an input's position and code, a way's triples; the
// bytes after them are leftovers of other branches, which nothing reads). Each function that
// takes one says so by its number.
//   1. A branch works on a copy of its list built from its parent's, so nothing is restored.
//   2. PasoRec gets a step's triple only when the step is accepted, which is all a record of
//      the branch below can copy of it; the step count goes into the copy itself.
//   3. The "fewer steps" test reads a packed copy of the step counts, PasosDe, kept in step
//      with Todos together with bit sets of the unreached and the improvable numbers.
//   4. The count of a level of five, and the previous operation of the two innermost, are
//      compile-time constants, and so are the pairs the two innermost try:
//      worked out from the order of attempts (Pares, Interno.h) when the program is built.
//   5. The memo finds a collection through a hash index kept in step with its 800 slots
//      (Combinaciones.cpp).
//   6. With AVX-512 or AVX2, a level of four and the levels of three after it are judged 16
//      attempts at a time (16 or 8 lanes a vector) against the bit sets; when nothing would
//      be recorded, which is nearly always, nothing is done, and otherwise only the attempts
//      that would record are made (Juicio.cpp).
//   7. A level of three is judged by reading alone, with the vectors of 6 or attempt by
//      attempt, and only a step that would record something is made for real.
//   8. The last pair records only unreached numbers, since its step is the last there is, and
//      looks at nothing once every number is reached; a quotient above kTope is never worked
//      out.
//   9. The unreached numbers lie between MinFalta and MaxFalta, which only move inward: a
//      result outside them is never looked up, and a quotient outside them never divided.
// Every attempt that can leave a trace is made in the same order, with the same memo
// lookups and the same records.
//
// Glossary: the solver's own words, besides those of its interface.
//   aceptado     accepted: a step that Combina lets through
//   Alcanzado    reached: a number that has just got its first way
//   Aplica       applies a step to a list, as Operar leaves it
//   Arriba       above: the upper levels, the first step and the calls of six or more numbers
//   Carril       lane: one attempt's place in a vector; Carriles, the lane tables
//   Cinco        the level of five numbers left, the last with a memo lookup
//   Combina      combines two numbers: the one rule of acceptance and the result
//   conTabla     with the table: a pair of groups 1 and 2, where Compatible applies
//   Cuatro, Tres the level of four (three) numbers left, its previous operation a
//                compile-time constant; NivelDeTres, the level of three for one known at run
//                time; CuatroConVectores, a level of four judged and done with vectors
//   Falta        missing: the set of unreached numbers
//   Filtro       filter: a level of three's step and the bounds of the unreached numbers
//   Fuente       source: the 32 numbers a judged level of four hands its levels of three
//   graban       record: the attempts that would record something
//   Hija         child: the list a step leaves, or an attempt of the level below
//   Hoja         leaf: a call of five numbers or fewer that the upper levels make
//   hueco        gap: a number's place after a step has removed another
//   Intenta      tries an attempt; Intento, an attempt
//   Interesa     matters: whether a step of a level of three would record anything
//   Juicio       judgement: what is known of a level before it runs
//   Juzga        judges a level many attempts at once
//   Mejora       improves: a result with fewer steps than the stored way
//   Nivel        level: the attempts of one step number; NivelDe, the level for any count
//   otros        others: the positions a step leaves alone
//   Par, Pares   a pair of positions to try, and the order in which pairs are tried
//   Permitidas   allowed: the operations a pair tries after the previous one
//   PonPasos     sets a number's step count in the shadow of Todos
//   Registra     records a step's result; Anotar, a last pair's
//   Sombra       shadow: PasosDe, Falta and MejoraEn*, kept alongside Todos
//   Tramo        stretch: consecutive packed lanes laid back over a level's own
//   vivos        alive: the attempts of a judged level of four after which something records
#include "Calculo.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Interno.h"
#include "Juicio.h"

namespace Calculo {

int32_t N;
int32_t Encontrados;
int32_t Faltan;
TCamino Todos[kTope + 1];
TCamino PasoRec;

#ifdef QUOREL_CONTAR
TContadores Contadores;
void (*TrazaIntento)(uint8_t, uint8_t, uint8_t, uint8_t);
#endif

TEstado Principal(Todos, PasoRec, Encontrados);

namespace {

// The set of the numbers 1 .. kTope.
constexpr auto kDeUnoAlTope = [] {
    std::array<uint32_t, kPalabrasDeBits> bits{};
    for (int x = 1; x <= kTope; ++x) bits[x / 32] |= 1u << (x % 32);
    return bits;
}();

// Shortcut 8. Two numbers left: the last pair, on its own. Its step is (1, 2, op).
void UltimoPar(TEstado& e, int64_t a, int64_t b) {
    CONTAR(++Contadores.Llamadas[2]);
    e.PasoRec.Paso[N - 2].Pos1 = 1;
    e.PasoRec.Paso[N - 2].Pos2 = 2;
    ResultadosDelPar(e, a, b, static_cast<int8_t>(N - 1));
}

// ---- One level of the search
// Shortcut 2. An accepted attempt describes itself in PasoRec (its triple) before its result
// is recorded and its branch explored, so that every record copies a way whose steps up to
// its own are those of the branch. The triples after them are leftovers nobody reads.
struct Nivel {
    TEstado& e;
    int8_t k;     // the step this level tries
    TPaso& paso;  // its triple in PasoRec

    Nivel(TEstado& estado, uint8_t pasos)
        : e(estado), k(int8_t(pasos)), paso(estado.PasoRec.Paso[pasos - 1]) {}

    // Judges attempt (p, q, o) on the values a and b; an accepted one is described, and its
    // result r recorded.
    template <uint8_t o>
    bool Intenta(uint8_t p, uint8_t q, int32_t a, int32_t b, int32_t& r) {
        CONTAR(TrazaIntento ? TrazaIntento(uint8_t(k), p, q, o) : (void)0);
        CONTAR(++Contadores.Intentos[k]);
        if (!Combina(a, b, o, r)) return false;
        paso = TPaso{p, q, o};
        Registra(e, r, k);
        return true;
    }

    // Shortcut 1. Attempt (p, q, o) on the n numbers of lista; an accepted one leaves its
    // list in hija, a copy of lista with the step applied.
    template <uint8_t o>
    SIEMPRE_EN_LINEA bool IntentaEnHija(const int32_t* lista, uint8_t p, uint8_t q, uint8_t n,
                                        int32_t* hija) {
        int32_t r;
        if (!Intenta<o>(p, q, lista[p - 1], lista[q - 1], r)) return false;
        std::memcpy(hija, lista, sizeof(int32_t) * kMaxNumeros);
        Aplica(hija, p, q, r, n);
        return true;
    }
};

// ---- Three numbers left
// Shortcut 7. Each accepted step leaves a pair, whose last pair runs right away. Most steps
// this low record nothing, and such a step leaves no trace at all. So a step is first judged
// by reading alone, and made for real only when it would record something.

// Makes the accepted step `paso` of a level of three for real: described, its result r
// recorded and its last pair with c made.
[[gnu::noinline]] void HazDeTres(TEstado& e, TPaso paso, int32_t r, int32_t c, int8_t k) {
    e.PasoRec.Paso[k - 1] = paso;
    Registra(e, r, k);
    e.PasoRec.Paso[k].Pos1 = 1;  // the last pair's step is (1, 2, ·)
    e.PasoRec.Paso[k].Pos2 = 2;
    ResultadosDelPar(e, r, c, static_cast<int8_t>(k + 1));
}

// Attempt (p, q, o) on a and b, c the third number.
template <uint8_t o>
SIEMPRE_EN_LINEA void IntentoDeTres(TEstado& e, const Par& par, int32_t a, int32_t b, int32_t c,
                                    const Filtro& f) {
    CONTAR(TrazaIntento ? TrazaIntento(uint8_t(f.k), par.p, par.q, o) : (void)0);
    CONTAR(++Contadores.Intentos[f.k]);
    int32_t r;
    if (!Combina(a, b, o, r)) return;
    CONTAR(++Contadores.Llamadas[2]);
    if (Interesa(e, r, c, f)) HazDeTres(e, TPaso{par.p, par.q, o}, r, c, f.k);
}

// Shortcut 4. The pairs from `desde` to `hasta` of a level of three, with the operations in
// `bits`.
template <uint8_t bits>
SIEMPRE_EN_LINEA void ParesDeTres(TEstado& e, const int32_t* x, const ListaDePares<3>& pares,
                                  uint8_t desde, uint8_t hasta, const Filtro& f) {
    for (uint8_t t = desde; t < hasta; ++t) {
        const Par& par = pares.par[t];
        const int32_t a = x[par.p - 1], b = x[par.q - 1], c = x[par.otros[0] - 1];
        if constexpr (bits & 1) IntentoDeTres<kSuma>(e, par, a, b, c, f);
        if constexpr (bits & 2) IntentoDeTres<kResta>(e, par, a, b, c, f);
        if constexpr (bits & 4) IntentoDeTres<kProducto>(e, par, a, b, c, f);
        if constexpr (bits & 8) IntentoDeTres<kDivision>(e, par, a, b, c, f);
    }
}

// Shortcut 6. A judged level of three: only the attempts that would have recorded when the
// level began can record now, in their order; each is judged again as it comes, after those
// before it.
SIEMPRE_EN_LINEA void TresJuzgado(TEstado& e, const int32_t* x, const ListaDePares<3>& pares,
                                  const Filtro& f, const Juicio& juicio) {
    for (uint32_t graban = juicio.graban; graban != 0; graban &= graban - 1) {
        const int carril = std::countr_zero(graban);
        const Par& par = pares.par[carril / 4];
        const uint8_t o = uint8_t(carril % 4 + 1);
        const int32_t c = x[par.otros[0] - 1];
        int32_t r = 0;
        [[maybe_unused]] const bool aceptado = Combina(x[par.p - 1], x[par.q - 1], o, r);
        assert(aceptado);  // it is among juicio.aceptados
        if (Interesa(e, r, c, f)) HazDeTres(e, TPaso{par.p, par.q, o}, r, c, f.k);
    }
}

// Shortcuts 4, 6, 7, 9. After a step of operation OP: the pairs the table concerns try what
// it allows after OP, the others all four. The level is judged first when it can be, unless
// it comes judged.
template <uint8_t OP>
void Tres(TEstado& e, const int32_t* x, uint8_t i, uint8_t j, Juicio juicio) {
    CONTAR(++Contadores.Llamadas[3]);
    if (e.Encontrados >= Parada) return;
    const ListaDePares<3>& pares = kPares3[i][j];
    const Filtro f{static_cast<int8_t>(N - 2), e.MinFalta, e.MaxFalta - e.MinFalta};
    if (!juicio.hecho) juicio = JuzgaTres(e, x, i, j, OP);
    if (juicio.hecho) {
        TresJuzgado(e, x, pares, f, juicio);
    } else {
        ParesDeTres<kTrasOp[OP]>(e, x, pares, 0, pares.conTabla, f);
        ParesDeTres<kTodas>(e, x, pares, pares.conTabla, pares.cuantos, f);
    }
}

// ---- Four numbers left
// Shortcut 1. Each accepted step leaves three numbers, laid out in place.
template <uint8_t o>
SIEMPRE_EN_LINEA void IntentoDeCuatro(Nivel& nivel, const Par& par, const int32_t* x, int32_t a,
                                      int32_t b) {
    int32_t r;
    if (!nivel.Intenta<o>(par.p, par.q, a, b, r)) return;
    int32_t hija[3];
    TresTras(x, par, r, hija);
    Tres<o>(nivel.e, hija, par.p, par.q, Juicio{});  // the step's operation is known here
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

// Shortcut 4. The level attempt by attempt, its pairs from the table of compile time.
template <uint8_t OP>
[[gnu::noinline]] void CuatroPasoAPaso(TEstado& e, const int32_t* x, uint8_t i, uint8_t j) {
    const ListaDePares<4>& pares = kPares4[i][j];
    Nivel nivel(e, static_cast<uint8_t>(N - 3));
    ParesDeCuatro<kTrasOp[OP]>(nivel, x, pares, 0, pares.conTabla);
    ParesDeCuatro<kTodas>(nivel, x, pares, pares.conTabla, pares.cuantos);
}

// Shortcut 6. Judged many attempts at once where it can be, attempt by attempt otherwise.
template <uint8_t OP>
void Cuatro(TEstado& e, const int32_t* x, uint8_t i, uint8_t j) {
    CONTAR(++Contadores.Llamadas[4]);
    if (e.Encontrados >= Parada) return;
    if (!CuatroConVectores(e, x, i, j, OP)) CuatroPasoAPaso<OP>(e, x, i, j);
}

// ---- Five numbers left
// Shortcuts 1, 4. Attempt (p, q, o) of a level of five numbers; an accepted one is explored on
// a copy of the list, one level deeper.
template <uint8_t o>
SIEMPRE_EN_LINEA void IntentoDeCinco(Nivel& nivel, const int32_t* lista, uint8_t p, uint8_t q) {
    int32_t hija[kMaxNumeros];
    if (nivel.IntentaEnHija<o>(lista, p, q, kMinComb, hija)) Cuatro<o>(nivel.e, hija, p, q);
}

// Shortcut 4. The attempts of a level of five numbers, once the memo has let it through: each
// pair (p, q) tries the operations 1 to 4 in turn, those Permitidas after op.
void Cinco(TEstado& e, const int32_t* lista, uint8_t i, uint8_t j, uint8_t op) {
    Nivel nivel(e, static_cast<uint8_t>(N - kMinComb + 1));
    Pares(i, j, kMinComb, [&](uint8_t p, uint8_t q, bool conTabla) {
        const uint8_t permitidas = Permitidas(op, conTabla);
        if (permitidas & 1) IntentoDeCinco<kSuma>(nivel, lista, p, q);
        if (permitidas & 2) IntentoDeCinco<kResta>(nivel, lista, p, q);
        if (permitidas & 4) IntentoDeCinco<kProducto>(nivel, lista, p, q);
        if (permitidas & 8) IntentoDeCinco<kDivision>(nivel, lista, p, q);
    });
}

// The level for any count, as CalculaQuorelRec needs it; from six numbers up, the upper
// levels' walk (Paralelo.cpp).
void NivelDe(TEstado& e, const int32_t* lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n) {
    switch (n) {
        case 0:
        case 1: break;  // one number left: nothing to try
        case 2: UltimoPar(e, lista[0], lista[1]); break;
        case 3: NivelDeTres(e, lista, i, j, op, Juicio{}); break;
        case 4: ConOperacion(op, [&](auto o) { Cuatro<o>(e, lista, i, j); }); break;
        case kMinComb:
            if (PasaLaMemoria(e, lista, n)) Cinco(e, lista, i, j, op);
            break;
        default: SigueDesdeArriba(e, lista, TPaso{i, j, op}, n); break;
    }
}

}  // namespace

void ExploraHoja(TEstado& e, const int32_t* lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n) {
    assert(1 <= i && i < j && j <= n + 1 && n <= kMinComb && kSuma <= op && op <= kDivision);
    if (n == kMinComb)
        Cinco(e, lista, i, j, op);
    else
        NivelDe(e, lista, i, j, op, n);
}

void NivelDeTres(TEstado& e, const int32_t* x, uint8_t i, uint8_t j, uint8_t op, Juicio juicio) {
    ConOperacion(op, [&](auto o) { Tres<o>(e, x, i, j, juicio); });
}

bool SombraAlDia(const TEstado& e) {
    int32_t menor = kTope + 1, mayor = 0, alcanzados = 0;
    for (int x = 1; x <= kTope; ++x) {
        const int8_t pasos = e.Todos[x].Pasos;
        const auto en = [x](const uint32_t* bits) { return (bits[x / 32] >> (x % 32)) & 1; };
        if (e.PasosDe[x] != pasos || en(e.Falta) != (pasos == kNoAlcanzado) ||
            en(e.MejoraEnTres) != (pasos > N - 2) || en(e.MejoraEnCuatro) != (pasos > N - 3))
            return false;
        if (pasos == kNoAlcanzado)
            menor = std::min(menor, x), mayor = std::max(mayor, x);
        else
            ++alcanzados;
    }
    for (const uint32_t* bits : {e.Falta, e.MejoraEnTres, e.MejoraEnCuatro})
        if ((bits[0] & 1) != 0 || (bits[kTope / 32] >> (kTope % 32 + 1)) != 0) return false;
    if (alcanzados != e.Encontrados) return false;
    // With nothing unreached the bounds have crossed; otherwise they are exact.
    return mayor == 0 ? e.MinFalta > e.MaxFalta : e.MinFalta == menor && e.MaxFalta == mayor;
}

void EmpiezaEstado(TEstado& e, const int32_t* Lista) {
    e.Encontrados = 0;
    // Shortcut 3. Every number unreached: as PonPasos(x, kNoAlcanzado) for each, in bulk.
    for (int x = 1; x <= kTope; ++x) e.Todos[x].Pasos = kNoAlcanzado;
    std::memset(&e.PasosDe[1], kNoAlcanzado, kTope);
    std::memcpy(e.Falta, kDeUnoAlTope.data(), sizeof e.Falta);
    std::memcpy(e.MejoraEnTres, kDeUnoAlTope.data(), sizeof e.MejoraEnTres);
    std::memcpy(e.MejoraEnCuatro, kDeUnoAlTope.data(), sizeof e.MejoraEnCuatro);
    e.MinFalta = 1;
    e.MaxFalta = kTope;
    for (int p = 1; p <= N; ++p) {
        const int32_t d = Lista[p - 1];
        if (d < 1 || d > kTope) continue;
        TCamino& entrada = e.Todos[d];
        if (entrada.Pasos == kNoAlcanzado) ++e.Encontrados;
        entrada.Pasos = 0;
        PonPasos(e, d, 0);
        Alcanzado(e, d);
        entrada.Paso[0].Op = kOpEntrada;
        entrada.Paso[0].Pos1 = static_cast<uint8_t>(p);
    }
}

void RehazSombra(TEstado& e) {
    e.Encontrados = 0;
    e.MinFalta = kTope + 1;
    e.MaxFalta = 0;
    for (int x = 1; x <= kTope; ++x) {
        const int8_t pasos = e.Todos[x].Pasos;
        PonPasos(e, x, pasos);
        if (pasos != kNoAlcanzado) {
            ++e.Encontrados;
        } else {
            e.MinFalta = std::min(e.MinFalta, x);
            e.MaxFalta = std::max(e.MaxFalta, x);
        }
    }
}

// ---- Steps, as the classic interface offers them

void Operar(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n, bool& ok) {
    assert(1 <= i && i < j && j <= n && n <= kMaxNumeros);
    assert(kSuma <= op && op <= kDivision);
    assert(Lista[i - 1] >= 1 && Lista[j - 1] >= 1);
    int32_t r;
    ok = Combina(Lista[i - 1], Lista[j - 1], op, r);
    if (!ok) return;
    Aplica(Lista, i, j, r, n);
    Registra(Principal, r, PasoRec.Pasos);
}

void CalculaQuorelRec(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n) {
    assert(1 <= i && i < j && j <= n + 1 && n <= kMaxPasos);
    assert(kSuma <= op && op <= kDivision && n < N);
    NivelDe(Principal, Lista, i, j, op, n);
}

void EmpiezaCalculo(const int32_t* Lista) {
    assert(3 <= N && N <= kMaxNumeros);
    CONTAR(Contadores = TContadores{});
    for (int g = 0; g < kGruposComb; ++g) {
        NumComb[g] = 0;
        UltComb[g] = 1;
    }
    EmpiezaEstado(Principal, Lista);
}

void AcabaCalculo() {
    Faltan = kTope - Encontrados;
    assert(SombraAlDia(Principal) && IndiceAlDia());
}

void CalculaQuorel(int32_t* Lista) {
    EmpiezaCalculo(Lista);
    BuscaDesdeArriba(Lista);
    AcabaCalculo();
}

}  // namespace Calculo
