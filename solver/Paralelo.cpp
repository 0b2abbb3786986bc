// The upper levels of the search, walked once, and the search on several threads, with the
// results of the search on one to the byte.
//
// ---- The decomposition
// Only two things make a branch of the search depend on the branches before it: the table of
// records, and the memo, which only the calls of five or more numbers use. So the first step
// and the calls of six or more numbers (the upper levels) are one walk, an iterator (TArriba),
// in the search's order, with every memo lookup and store and every record they make; each
// call of five numbers they let through the memo is a leaf, handed out with its numbers and
// its way so far. The search on one runs each leaf as it comes (CorreTodas), and so does a
// branch carried on from a call of six or more (SigueDesdeArriba). Below a leaf there is no
// memo, so on several threads the leaves can run on any thread in any order, each worker on a
// table of its own. The first HojasEnSerie leaves run here as they come, which is the search
// on one exactly; a search that ends or reaches every number before them never starts a
// thread. After them the walk is split in two, since on one thread it would bound the search:
// this thread walks, and gives out each call of five before its memo lookup, numbered; the
// second worker's thread makes those lookups in the same order, on its own copy of the memo's
// group of five (no other call touches that group), and lists the leaves. Leaves, chunks and
// the moments below are numbered by the calls of five given out, which the walk knows without
// the lookups.
//
// ---- What each state knows
// A worker's table is the table of the search as it stood when the leaves were first handed
// out (T0), with the upper levels' records made before the leaf it runs and its own and the
// other workers' records of earlier leaves: never better, at that leaf, than the table the
// search on one thread has there (NingunoMejor checks it in a debug build). Every pruning of the
// search only leaves out what would not improve a record, so it stays sound against a worse table,
// and a worker records within a leaf exactly the ways the search on one would record, less those
// its table already beats.
//
// ---- Why the merge is exact (Mezcla)
// The search on one keeps for each number the first way, in its order, of the fewest steps.
// A record of the upper levels has at most N - 5 steps and one made in a leaf at least N - 4,
// so a number keeps the upper levels' record when it has one; T0's records come before every
// leaf handed out. Otherwise it keeps, among the workers' records, the one of fewest steps, and
// of those the one from the earliest leaf: each worker runs its leaves in increasing order, so
// its first record of a number at a given step count is from its earliest leaf that has one,
// and a record it left out because its table was as good came from one of its own earlier
// leaves or from above.
//
// ---- The stop (Detente)
// The search on one stops when its count reaches kTope: from then on every level returns at
// once, while the loops above still try their attempts and record what improves. Each state
// notes down, with each number it is first to reach, when that happened; the search on one
// reaches x first at the earliest of those, and all numbers at the latest of those earliest
// moments. The leaf where that falls runs again on the table the search on one has before it,
// stopping where that search stops; the leaves after it are dropped, and the attempts that the
// enclosing levels still make afterwards are made by the walk resumed from its way (Reanuda).
// When it falls on a record of the upper levels, the same is done from that record's way. The
// workers learn that every number has been reached through one shared set, and stop taking chunks
// of leaves that come after all its numbers were reached.
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#if defined(__SSE2__) && !defined(__SANITIZE_THREAD__)
#include <emmintrin.h>
#endif

#include "Busca.h"
#include "Interno.h"
#include "Repartida.h"

#if !defined(__wasi__)
#define QUOREL_HILOS 1
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace Calculo {

int32_t Hilos = 1;
int32_t HojasEnSerie = kHojasEnSerie;
#ifdef QUOREL_PARADA
int32_t Parada = kTope;
int32_t SoloArribaDesde = kTope + 1;
int64_t ParadasArriba, ParadasEnHoja;
bool CribaEnLinea = false;
#define CUENTA_PARADA(x) (x)
#else
#define CUENTA_PARADA(x) ((void)0)
#endif

// ---- Notes of records
// A record as the state that made it noted it: x's way, when, and whether x had none there.
struct TNota {
    TCamino camino;
    int64_t cuando;  // the upper levels: the calls of five given out before it; a worker: its leaf
    int16_t x;
    bool nuevo;
};

struct TAlcance;

struct TBitacora {
    TNota* notas;
    int32_t cuantas, capacidad;
    int64_t cuando;     // when the records made now are made
    bool arriba;        // the upper levels' (cuando: the calls of five given out before)
    TAlcance* alcance;  // the numbers any state has reached
};

namespace {

// A record improves on the one before it, so each number gets at most one note per step count:
// the upper levels' records have 1 .. N - 5 steps, a leaf's N - 4 .. N - 1.
constexpr int kNotasArriba = kTope * (kMaxNumeros - kMinComb);
constexpr int kNotasDeHojas = kTope * (kMinComb - 1);

constexpr int64_t kNunca = std::numeric_limits<int64_t>::max();

// ---- Moments of the search on one
// When a record is made, in the order of the search on one, as one number: T0's records come
// before all; the upper levels' note k, made when P calls of five had been given out, comes
// after leaf P - 1 and before leaf P; anything inside leaf L comes after L's upper notes and
// before leaf L + 1's. So an upper moment is (2P, k) and a leaf's (2L + 1, 0), the pair packed
// with the note in the low bits. (A call of five the memo stops has a number but no leaf.)
constexpr int kBitsDeNota = 20;
static_assert(kNotasArriba < (1 << kBitsDeNota));
constexpr int64_t kEnT0 = -1;
constexpr int64_t MomentoDeArriba(int64_t hojas, int32_t nota) {
    return (2 * hojas) << kBitsDeNota | nota;
}
constexpr int64_t MomentoEnHoja(int64_t hoja) { return (2 * hoja + 1) << kBitsDeNota; }
constexpr bool EsDeArriba(int64_t m) { return m >= 0 && (m >> kBitsDeNota) % 2 == 0; }
// The leaf a moment falls in; for an upper one, the leaf it comes before.
constexpr int64_t HojaDe(int64_t m) { return (m >> kBitsDeNota) / 2; }
// The note of an upper moment.
constexpr int32_t NotaDe(int64_t m) { return int32_t(m & ((1 << kBitsDeNota) - 1)); }
// The first leaf that comes after a moment.
constexpr int64_t PrimeraHojaTras(int64_t m) {
    return m == kEnT0 ? 0 : EsDeArriba(m) ? HojaDe(m) : HojaDe(m) + 1;
}
static_assert(kEnT0 < MomentoDeArriba(0, 0) &&
              MomentoDeArriba(3, kNotasArriba - 1) < MomentoEnHoja(3) &&
              MomentoEnHoja(3) < MomentoDeArriba(4, 0));
static_assert(HojaDe(MomentoDeArriba(3, 7)) == 3 && NotaDe(MomentoDeArriba(3, 7)) == 7 &&
              HojaDe(MomentoEnHoja(3)) == 3 && !EsDeArriba(MomentoEnHoja(3)));

// ---- The upper levels as an iterator
// The first step and the calls of six or more numbers, in the search's order of attempts
// (Pares), with their records, their memo lookups and stores, and the stop. Each call of at
// most five numbers that they make, past the memo when it has five, is given out as a leaf.

constexpr int kMaxPares = kMaxNumeros * (kMaxNumeros - 1) / 2;
constexpr int kNivelesArriba = kMaxNumeros - kMinComb;  // levels of N .. 6 numbers

// A leaf: its numbers and the steps that left them, the last one (i, j, op).
struct THoja {
    int32_t lista[kMinComb];
    TPaso camino[kNivelesArriba];
    int32_t notas;   // the upper levels' notes made before it
    int64_t indice;  // the calls of five the walk gave out before it, since they were handed out
};

// The steps of the upper levels in a leaf's way.
inline int PasosArriba() { return N - NumerosDeHoja(); }

// One upper level: its numbers, the step it tries, its pairs in order, and the next attempt.
struct TMarco {
    TLista lista;
    uint8_t n, k;
    uint8_t cuantos;
    uint8_t t, o;  // pair t with operation o is tried next
    uint8_t p[kMaxPares], q[kMaxPares], permitidas[kMaxPares];

    // The attempt after (t, o).
    void Avanza() {
        if (++o > kDivision) o = kSuma, ++t;
    }
};

// The numbers after the first `pasos` steps of a way, from the inputs: the list its next
// level works on.
TLista ListaTras(const int32_t* Lista, const TPaso* camino, int pasos) {
    TLista lista;
    std::copy_n(Lista, kMaxNumeros, lista.begin());
    for (int s = 0; s < pasos; ++s) {
        const TPaso& paso = camino[s];
        int32_t r = 0;
        [[maybe_unused]] const bool aceptado =
            Combina(lista[paso.Pos1 - 1], lista[paso.Pos2 - 1], paso.Op, r);
        assert(aceptado);
        Aplica(lista.data(), paso.Pos1, paso.Pos2, r, uint8_t(N - s));
    }
    return lista;
}

class TArriba {
public:
    // The search from its first step, on the N numbers of Lista.
    explicit TArriba(const int32_t* Lista) { Nuevo(Lista, uint8_t(N), nullptr); }

    // The call of n >= 6 numbers on lista after the step `previo`, its memo lookup first.
    TArriba(const TEstado& e, const int32_t* lista, uint8_t n, const TPaso& previo) {
        assert(n > kMinComb);
        if (PasaLaMemoria(e, lista, n)) Nuevo(lista, n, &previo);
    }

    // The walk as it stands once it has made the record of the first `pasos` steps of
    // `camino`, the last made at the deepest of those levels: every level past its step.
    TArriba(const int32_t* Lista, const TPaso* camino, int pasos) {
        for (int s = 0; s < pasos; ++s) {
            const TLista lista = ListaTras(Lista, camino, s);
            TMarco& m = Nuevo(lista.data(), uint8_t(N - s), s == 0 ? nullptr : &camino[s - 1]);
            const TPaso& paso = camino[s];
            while (m.t < m.cuantos && (m.p[m.t] != paso.Pos1 || m.q[m.t] != paso.Pos2)) ++m.t;
            assert(m.t < m.cuantos && ((m.permitidas[m.t] >> (paso.Op - 1)) & 1));
            m.o = paso.Op;
            m.Avanza();
        }
    }

    // Makes the upper levels' attempts on e up to the next leaf, which PasoRec's way leads to;
    // false when there is none left.
    bool Siguiente(TEstado& e) {
        while (alto_ > 0) {
            TMarco& m = pila_[alto_ - 1];
            if (m.t == m.cuantos) {
                --alto_;
                continue;
            }
            const TPaso paso{m.p[m.t], m.q[m.t], m.o};
            const bool permitida = (m.permitidas[m.t] >> (m.o - 1)) & 1;
            m.Avanza();
            if (!permitida) continue;
            CONTAR(TrazaIntento ? TrazaIntento(m.k, paso.Pos1, paso.Pos2, paso.Op) : (void)0);
            CONTAR(++Contadores.Intentos[m.k]);
            int32_t r;
            if (!Combina(m.lista[paso.Pos1 - 1], m.lista[paso.Pos2 - 1], paso.Op, r)) continue;
            e.PasoRec.Paso[m.k - 1] = paso;
            Registra(e, r, int8_t(m.k));
            hija_ = m.lista;
            Aplica(hija_.data(), paso.Pos1, paso.Pos2, r, m.n);
            const uint8_t n = uint8_t(m.n - 1);
            if (n > kMinComb || (n == kMinComb && cincoAqui_)) {
                if (!PasaLaMemoria(e, hija_.data(), n)) continue;
            } else if (n == kMinComb && e.Encontrados >= Parada) {
                continue;  // the search has stopped: nothing for the memo's thread to look up
            }
            if (n > kMinComb) {
                Nuevo(hija_.data(), n, &paso);
                continue;
            }
            ultimo_ = paso;
            return true;
        }
        return false;
    }

    // From here on the calls of five are given out before the memo looks them up: another
    // thread does, in the same order.
    void CincoAparte() { cincoAqui_ = false; }

    // The leaf Siguiente has just reached, run on e.
    void CorreHoja(TEstado& e) const {
        ExploraHoja(e, hija_.data(), ultimo_.Pos1, ultimo_.Pos2, ultimo_.Op, NumerosDeHoja());
    }

    // The leaf Siguiente has just reached on e, to hand out: a leaf handed out has five
    // numbers, and its way past the upper levels' steps is leftovers, copied as they are so
    // that the copy's length is known when the program is built.
    void Copia(const TEstado& e, THoja& hoja) const {
        assert(NumerosDeHoja() == kMinComb && PasosArriba() <= kNivelesArriba);
        std::copy_n(hija_.begin(), kMinComb, hoja.lista);
        std::copy_n(e.PasoRec.Paso, kNivelesArriba, hoja.camino);
    }

private:
    // A level of n numbers on lista, after the step `previo` or as the first step.
    TMarco& Nuevo(const int32_t* lista, uint8_t n, const TPaso* previo) {
        assert(alto_ < kNivelesArriba && n > NumerosDeHoja());
        TMarco& m = pila_[alto_++];
        std::copy_n(lista, kMaxNumeros, m.lista.begin());
        m.n = n;
        m.k = uint8_t(N - n + 1);
        m.cuantos = m.t = 0;
        m.o = kSuma;
        const auto pon = [&m](uint8_t p, uint8_t q, uint8_t permitidas) {
            m.p[m.cuantos] = p;
            m.q[m.cuantos] = q;
            m.permitidas[m.cuantos++] = permitidas;
        };
        if (previo == nullptr) {  // the first step has no previous one: every pair, every op
            for (uint8_t i = 1; i < n; ++i)
                for (uint8_t j = i + 1; j <= n; ++j) pon(i, j, kTodas);
        } else {
            Pares(previo->Pos1, previo->Pos2, n, [&](uint8_t p, uint8_t q, bool conTabla) {
                pon(p, q, Permitidas(previo->Op, conTabla));
            });
        }
        return m;
    }

    TMarco pila_[kNivelesArriba];
    int alto_ = 0;
    TLista hija_;            // the numbers the last attempt left
    TPaso ultimo_;           // the step that led to the last leaf
    bool cincoAqui_ = true;  // whether it looks up the calls of five in the memo itself
};

// Runs a leaf handed out on e: its way into PasoRec, then its attempts.
void CorreHoja(TEstado& e, const THoja& hoja) {
    const int arriba = PasosArriba();
    std::copy_n(hoja.camino, arriba, e.PasoRec.Paso);
    TLista lista{};
    std::copy_n(hoja.lista, NumerosDeHoja(), lista.begin());
    const TPaso& ultimo = hoja.camino[arriba - 1];
    ExploraHoja(e, lista.data(), ultimo.Pos1, ultimo.Pos2, ultimo.Op, NumerosDeHoja());
}

// Every leaf of the walk from here on, run as it comes on e: the search on one exactly.
void CorreTodas(TArriba& arriba, TEstado& e) {
    while (arriba.Siguiente(e)) arriba.CorreHoja(e);
}

}  // namespace

// ---- The numbers reached by any state, shared
struct TAlcance {
    std::atomic<int64_t> primera[kTope + 1];  // when each number was first reached, if known
    std::atomic<int32_t> cuantos;             // the numbers reached
    std::atomic<int64_t> corte;               // the leaves from here on need not run

    // x was reached at `momento`. Once Parada numbers are, the search on one stops at the
    // latest of their moments or before: the leaves after it cannot matter.
    void Marca(int32_t x, int64_t momento) {
        int64_t antes = primera[x].load();
        while (momento < antes && !primera[x].compare_exchange_weak(antes, momento)) {
        }
        if (antes != kNunca) return;  // reached before, by this state or another
        if (cuantos.fetch_add(1) + 1 == Parada) corte.store(PrimeraHojaTras(MomentoDeLaParada()));
    }

    // The moment at which the count reaches Parada: the Parada-th of the numbers' moments
    // (kNunca when fewer are reached). While other threads still mark it gets a moment no
    // earlier than the stop's, since moments only move earlier. It sorts a copy of the moments
    // (kept here, not on the stack, which the page's module has little of), and has two
    // callers, which never overlap: the thread whose mark brings the count to Parada, once a
    // search, and Termina, once every thread has ended. A debug build checks that they don't.
    int64_t MomentoDeLaParada() {
        [[maybe_unused]] const bool otro = ordenando.exchange(true, std::memory_order_acquire);
        assert(!otro);
        for (int x = 1; x <= kTope; ++x) momentos[x - 1] = primera[x].load();
        std::nth_element(momentos, momentos + Parada - 1, momentos + kTope);
        const int64_t momento = momentos[Parada - 1];
        ordenando.store(false, std::memory_order_release);
        return momento;
    }

private:
    int64_t momentos[kTope];  // MomentoDeLaParada's copy
    std::atomic<bool> ordenando{false};
};

void Anota(TEstado& e, int32_t x, bool nuevo) {
    TBitacora& b = *e.Bitacora;
    assert(b.cuantas < b.capacidad);
    if (b.cuantas < b.capacidad)
        b.notas[b.cuantas++] = TNota{e.Todos[x], b.cuando, int16_t(x), nuevo};
    if (nuevo)
        b.alcance->Marca(
            x, b.arriba ? MomentoDeArriba(b.cuando, b.cuantas - 1) : MomentoEnHoja(b.cuando));
}

namespace {

// ---- The workers
// A worker's own table, way and count, the state over them, and its notes.
struct TTrabajador {
    TCamino Todos[kTope + 1];
    TCamino PasoRec;
    int32_t Encontrados;
    TEstado Estado{Todos, PasoRec, Encontrados};
    TNota Notas[kNotasDeHojas];
    TBitacora Bitacora;
    int32_t Aplicadas;                // the upper levels' notes taken into its table
    std::atomic<int32_t> Publicadas;  // its notes the other workers may read
    int32_t Vistas[kMaxHilos];        // each other worker's notes taken into its table
    int64_t Ultima;                   // the last leaf it ran (-1: none)
};

// Leaves are handed out in chunks, in increasing order, through a ring of chunks: chunk c sits
// in slot c % kTandas, which it takes once chunk c - kTandas is done.
constexpr int kHojasPorTanda = 32;
constexpr int kTandas = 256;
// The chunks this thread lists ahead of those handed out; beyond them it runs chunks itself.
// Listing is far quicker than running, so this only happens when the workers fall behind.
constexpr int kAdelanto = 64;

// ---- Bells
// What a thread that waits sleeps on, once it has looked for a while: a count that each change
// it may wait for bumps, and a condition variable. (The library's own wait on an atomic loses
// wake-ups where the system has no wait on an address, as with Windows' threads in the library
// the Windows edition is built with.)
#ifdef QUOREL_HILOS
class TCampana {
public:
    uint32_t Vista() const { return valor_.load(); }

    // Sleeps while nothing has changed since `vista` was read.
    void Espera(uint32_t vista) {
        std::unique_lock<std::mutex> cerrojo(m_);
        dormidos_.fetch_add(1);
        while (valor_.load() == vista) cv_.wait(cerrojo);
        dormidos_.fetch_sub(1);
    }

    // A change: wakes those asleep. A sleeper either sees the count move before it sleeps, or
    // is counted before this looks (both sequentially consistent), and then the lock makes the
    // notice come after it sleeps.
    void Toca() {
        valor_.fetch_add(1);
        if (dormidos_.load() > 0) {
            std::lock_guard<std::mutex> cerrojo(m_);
            cv_.notify_all();
        }
    }

private:
    std::atomic<uint32_t> valor_{0};
    std::atomic<int32_t> dormidos_{0};
    std::mutex m_;
    std::condition_variable cv_;
};
#else
class TCampana {  // one thread: nothing ever sleeps
public:
    uint32_t Vista() const { return 0; }
    void Toca() {}
};
#endif

struct TTanda {
    std::atomic<int64_t> estado;   // 2c + 1: chunk c listed; 2c + 2: chunk c done
    TCampana timbre;               // rung when it is listed, and when the listing ends
    std::atomic<int64_t> primera;  // its first leaf's indice, set before it is listed
    int32_t cuantas;
    THoja hojas[kHojasPorTanda];
};
constexpr int64_t Listada(int64_t c) { return 2 * c + 1; }
constexpr int64_t Hecha(int64_t c) { return 2 * c + 2; }

// The calls of five the walk gives out go to the memo's thread in lots, through a ring of lots
// as the chunks go (Listada: lot k listed; Hecha: looked up, its slot free again).
constexpr int kPorLote = 64;
constexpr int kLotes = 32;

// The memo's thread looks at a lot's state over and over while the walk fills it: the leaves
// start on a cache line of their own, and the count is written once, as the lot is listed, so
// that filling it does not take the line being looked at away from the memo's thread.
struct TLote {
    std::atomic<int64_t> estado;
    int32_t cuantas;
    alignas(64) THoja hojas[kPorLote];
};

// Leaf h of a lot that another thread looks up. That thread reads the lot once, and the walk
// comes back to its slot kLotes lots later: a plain store would find each line in the other
// thread's cache and wait to take it back, about a line per leaf, which timed alone is nearly
// half the walk. On x86-64 the leaf goes to memory past the caches instead (streaming stores),
// and CierraLote orders those stores before the lot is listed. Under ThreadSanitizer, which
// does not see streaming stores, the leaf is stored as usual, so that it checks the hand-off.
#if defined(__SSE2__) && !defined(__SANITIZE_THREAD__)
#define QUOREL_LOTES_EN_MEMORIA 1
#endif

inline void PonEnLote(TLote& lote, int32_t h, const THoja& hoja) {
#ifdef QUOREL_LOTES_EN_MEMORIA
    static_assert(sizeof(THoja) % sizeof(__m128i) == 0 && alignof(TLote) % sizeof(__m128i) == 0);
    auto* destino = reinterpret_cast<__m128i*>(&lote.hojas[h]);
    const auto* origen = reinterpret_cast<const __m128i*>(&hoja);
    for (size_t k = 0; k < sizeof(THoja) / sizeof(__m128i); ++k)
        _mm_stream_si128(destino + k, _mm_loadu_si128(origen + k));
#else
    lote.hojas[h] = hoja;
#endif
}

inline void CierraLote() {
#ifdef QUOREL_LOTES_EN_MEMORIA
    _mm_sfence();
#endif
}

#ifdef QUOREL_HILOS
// A thread that waits looks again this many times, a pause apart (some tens of microseconds
// in all), before it sleeps: chunks are listed and done far more often than that, and a sleep
// costs both sides a call into the system.
constexpr int kVueltasAntesDeDormir = 1000;

inline void Pausa() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
#endif

struct TReparto {
    TTanda tandas[kTandas];
    // Each on a cache line of its own: the workers take chunks through the first while this
    // thread lists them through the second.
    alignas(64) std::atomic<int64_t> siguiente;  // the next chunk to take
    alignas(64) std::atomic<int64_t> listadas;   // chunks listed
    std::atomic<bool> fin;                       // no more chunks will be listed
    int trabajadores;                            // Trabajadores[0 .. trabajadores - 1] take part
    alignas(64) TCampana cambios;                // rung whenever what a thread may wait for changes
    alignas(64) std::atomic<int64_t> lotesListos;  // lots listed
    std::atomic<bool> finLotes;                    // no more lots will be listed
    TLote lotes[kLotes];
    TMemoDeCinco memoDeCinco;  // the memo's group of five, the memo's thread's
    alignas(64) TAlcance alcance;
    TNota notasArriba[kNotasArriba];
    TBitacora bitacoraArriba;
    TCamino T0[kTope + 1];  // the table when the leaves were first handed out

    // A thread that waits reads cambios before it looks, and sleeps only while cambios has
    // not moved; a notice with none asleep costs no call into the system.
    void Avisa() { cambios.Toca(); }
    template <class F>
    void EsperaA(F listo) {
        for (int vueltas = 0;; ++vueltas) {
            const uint32_t visto = cambios.Vista();
            if (listo()) return;
#ifdef QUOREL_HILOS
            if (vueltas < kVueltasAntesDeDormir) {
                Pausa();
                continue;
            }
            cambios.Espera(visto);
#else
            // Without threads the only worker is this one, and what it would wait for is
            // always its own to do: never here. (The wait would also need a clock that the
            // page's module does not import.)
            (void)visto;
            __builtin_trap();
#endif
        }
    }
    // Whether the leaf with this indice, and those after it, need not run.
    bool Cortada(int64_t indice) const {
        return indice >= alcance.corte.load(std::memory_order_relaxed);
    }
};

TReparto Reparto;  // one search at a time
TTrabajador* Trabajadores[kMaxHilos];

// The worker starts from the table the search has now, Principal's.
void Prepara(TTrabajador& w) {
    std::memcpy(w.Todos, Todos, sizeof Todos);
    TEstado& e = w.Estado;
    std::memcpy(e.PasosDe, Principal.PasosDe, sizeof e.PasosDe);
    std::memcpy(e.Falta, Principal.Falta, sizeof e.Falta);
    std::memcpy(e.MejoraEnTres, Principal.MejoraEnTres, sizeof e.MejoraEnTres);
    std::memcpy(e.MejoraEnCuatro, Principal.MejoraEnCuatro, sizeof e.MejoraEnCuatro);
    e.MinFalta = Principal.MinFalta;
    e.MaxFalta = Principal.MaxFalta;
    w.Encontrados = Principal.Encontrados;
    w.Bitacora = TBitacora{w.Notas, 0, kNotasDeHojas, 0, false, &Reparto.alcance};
    e.Bitacora = &w.Bitacora;
    w.Aplicadas = 0;
    w.Ultima = -1;
    w.Publicadas.store(0);
    std::fill(std::begin(w.Vistas), std::end(w.Vistas), 0);
}

// Another state's record into the worker's table, when it beats its own: it was made before
// the leaves the worker runs next, so that the table stays no better than the search on one
// has there.
void Toma(TEstado& e, const TNota& nota) {
    const int8_t pasos = nota.camino.Pasos;
    if (pasos >= e.PasosDe[nota.x]) return;
    const bool nuevo = e.PasosDe[nota.x] == kNoAlcanzado;
    PonPasos(e, nota.x, pasos);
    if (nuevo) {
        ++e.Encontrados;
        Alcanzado(e, nota.x);
    }
    e.Todos[nota.x] = nota.camino;
}

// The upper levels' records made before the notes `hasta`.
void AplicaNotas(TTrabajador& w, int32_t hasta) {
    for (; w.Aplicadas < hasta; ++w.Aplicadas) Toma(w.Estado, Reparto.notasArriba[w.Aplicadas]);
}

// The other workers' records from the leaves before `hoja`: each worker notes its records
// leaf after leaf, so those come first in its notes.
void TomaDeLosDemas(TTrabajador& w, int64_t hoja, int trabajadores) {
    for (int v = 0; v < trabajadores; ++v) {
        const TTrabajador& otro = *Trabajadores[v];
        if (&otro == &w) continue;
        const int32_t hay = otro.Publicadas.load(std::memory_order_acquire);
        int32_t& vistas = w.Vistas[v];
        while (vistas < hay && otro.Notas[vistas].cuando < hoja)
            Toma(w.Estado, otro.Notas[vistas++]);
    }
}

// The leaves of a chunk, in their order, on the worker's table.
void CorreHojas(TTrabajador& w, const THoja* hojas, int32_t cuantas) {
    TomaDeLosDemas(w, hojas[0].indice, Reparto.trabajadores);
    for (int32_t h = 0; h < cuantas; ++h) {
        AplicaNotas(w, hojas[h].notas);
        w.Bitacora.cuando = w.Ultima = hojas[h].indice;
        CorreHoja(w.Estado, hojas[h]);
        w.Publicadas.store(w.Bitacora.cuantas, std::memory_order_release);
    }
}

void CorreTanda(TTrabajador& w, int64_t c) {
    TTanda& tanda = Reparto.tandas[c % kTandas];
    CorreHojas(w, tanda.hojas, tanda.cuantas);
    tanda.estado.store(Hecha(c), std::memory_order_release);
    Reparto.Avisa();
}

// The threads that list take only chunks already listed, and never wait for one. (A chunk's
// slot read before it is taken may hold a later chunk already, but then it has been taken.)
bool CorreUnaListada(TTrabajador& w) {
    int64_t c = Reparto.siguiente.load();
    do {
        if (c >= Reparto.listadas.load(std::memory_order_acquire) ||
            Reparto.Cortada(Reparto.tandas[c % kTandas].primera.load(std::memory_order_relaxed)))
            return false;
    } while (!Reparto.siguiente.compare_exchange_weak(c, c + 1));
    CorreTanda(w, c);
    return true;
}

#ifdef QUOREL_HILOS
// A worker thread: chunks in the order they are taken, until none is left or they come too
// late to matter.
// A worker that waits sleeps on its chunk's slot, so that only the listing of that chunk, or
// the end of the listing, wakes it.
void Trabaja(TTrabajador& w) {
    TReparto& r = Reparto;
    for (;;) {
        const int64_t c = r.siguiente.fetch_add(1);
        TTanda& tanda = r.tandas[c % kTandas];
        const auto acabado = [&] { return r.fin.load() && c >= r.listadas.load(); };
        for (int vueltas = 0;; ++vueltas) {
            const uint32_t visto = tanda.timbre.Vista();
            if (tanda.estado.load() == Listada(c) || acabado()) break;
            if (vueltas < kVueltasAntesDeDormir) {
                Pausa();
                continue;
            }
            tanda.timbre.Espera(visto);
        }
        if (tanda.estado.load(std::memory_order_acquire) != Listada(c)) return;
        CorreTanda(w, c);  // even if it has come to be too late: it is not long
    }
}

// Wakes the workers asleep on slot t, once what they wait for has changed.
void Despierta(TTanda& t) { t.timbre.Toca(); }
#else
void Despierta(TTanda&) {}
#endif

// The invariant that makes a worker's records those of the search on one: its table is never
// better than the search on one's at its leaf. Checked, once the threads have ended, for each
// worker at the end of its last leaf L: the table of the search on one there (were it not
// stopped) has, for each number, the fewest steps of T0, of the upper levels' records made
// before leaf L and of every leaf's records up to L, by the merge's reasoning below.
[[maybe_unused]] bool NingunoMejor(int trabajadores) {
    for (int w = 0; w < trabajadores; ++w) {
        const TTrabajador& t = *Trabajadores[w];
        int8_t enUno[kTope + 1];
        for (int x = 0; x <= kTope; ++x) enUno[x] = Reparto.T0[x].Pasos;
        const auto toma = [&](const TNota& nota) {
            enUno[nota.x] = std::min(enUno[nota.x], nota.camino.Pasos);
        };
        for (int32_t k = 0; k < Reparto.bitacoraArriba.cuantas; ++k)
            if (Reparto.notasArriba[k].cuando <= t.Ultima) toma(Reparto.notasArriba[k]);
        for (int v = 0; v < trabajadores; ++v)
            for (int32_t k = 0; k < Trabajadores[v]->Bitacora.cuantas; ++k)
                if (Trabajadores[v]->Notas[k].cuando <= t.Ultima) toma(Trabajadores[v]->Notas[k]);
        for (int x = 1; x <= kTope; ++x)
            if (t.Estado.PasosDe[x] < enUno[x]) return false;
    }
    return true;
}

// ---- After the leaves

// The upper levels' records noted before `hasta` (in their order) over T0, into Todos; then the
// workers' records from the leaves before `antesDe`, each number keeping the upper levels'
// record, or else the workers' of fewest steps from the earliest leaf.
void Mezcla(int32_t hasta, int64_t antesDe, int trabajadores) {
    std::memcpy(Todos, Reparto.T0, sizeof Todos);
    for (int32_t k = 0; k < hasta; ++k)
        Todos[Reparto.notasArriba[k].x] = Reparto.notasArriba[k].camino;
    static int64_t hojaDe[kTope + 1];
    std::fill(std::begin(hojaDe), std::end(hojaDe), -1);  // above every leaf
    for (int w = 0; w < trabajadores; ++w) {
        const TBitacora& b = Trabajadores[w]->Bitacora;
        for (int32_t k = 0; k < b.cuantas; ++k) {
            const TNota& nota = b.notas[k];
            if (nota.cuando >= antesDe) continue;
            const int8_t pasos = nota.camino.Pasos, antes = Todos[nota.x].Pasos;
            if (pasos < antes || (pasos == antes && nota.cuando < hojaDe[nota.x])) {
                Todos[nota.x] = nota.camino;
                hojaDe[nota.x] = nota.cuando;
            }
        }
    }
    RehazSombra(Principal);
}

// The attempts the upper levels still make once the search has reached every number, from
// the record of the first `pasos` steps of `camino` on: the walk resumed there. It only
// records what improves, since every call below it returns at once.
void Reanuda(const int32_t* Lista, const TPaso* camino, int pasos) {
    assert(Encontrados >= Parada);
    std::copy_n(camino, pasos, Principal.PasoRec.Paso);
    TArriba arriba(Lista, camino, pasos);
    [[maybe_unused]] const bool otra = arriba.Siguiente(Principal);
    assert(!otra);  // no call of five numbers or more gets past the stop
}

// The stop came inside leaf `hoja`: the table before it, the leaf again on it, stopping where
// the search on one stops, and the upper levels' attempts after it. The leaf's way is in the
// notes of the number it reached first.
void RepiteLaHoja(const int32_t* Lista, int64_t hoja, int trabajadores) {
    const int32_t notasArriba = Reparto.bitacoraArriba.cuantas;
    int32_t hasta = 0;
    while (hasta < notasArriba && Reparto.notasArriba[hasta].cuando <= hoja) ++hasta;
    Mezcla(hasta, hoja, trabajadores);
    const TCamino* camino = nullptr;
    for (int w = 0; w < trabajadores && camino == nullptr; ++w) {
        const TBitacora& b = Trabajadores[w]->Bitacora;
        for (int32_t k = 0; k < b.cuantas && camino == nullptr; ++k)
            if (b.notas[k].cuando == hoja) camino = &b.notas[k].camino;
    }
    assert(camino != nullptr);
    THoja h;
    const int arriba = PasosArriba();
    std::copy_n(camino->Paso, arriba, h.camino);
    const TLista lista = ListaTras(Lista, h.camino, arriba);
    std::copy_n(lista.begin(), NumerosDeHoja(), h.lista);
    CorreHoja(Principal, h);
    Reanuda(Lista, h.camino, arriba);
}

// The results, once every leaf that can matter has run: merged, or when the search on one
// stops, made as it makes them from where it stops.
void Termina(const int32_t* Lista, int trabajadores) {
    const int64_t fin = Reparto.alcance.MomentoDeLaParada();
    if (fin == kNunca) {  // the count never reaches it: the search runs to its end
        Mezcla(Reparto.bitacoraArriba.cuantas, kNunca, trabajadores);
    } else if (EsDeArriba(fin)) {
        CUENTA_PARADA(++ParadasArriba);
        // On an upper level's record: the table as that record leaves it, and the attempts
        // after it.
        const int32_t k = NotaDe(fin);
        Mezcla(k + 1, HojaDe(fin), trabajadores);
        const TCamino& camino = Reparto.notasArriba[k].camino;
        Reanuda(Lista, camino.Paso, camino.Pasos);
    } else {
        CUENTA_PARADA(++ParadasEnHoja);
        RepiteLaHoja(Lista, HojaDe(fin), trabajadores);
    }
}

// ---- Handing the leaves out
// Two threads list: this one walks the upper levels and gives out each call of five, with its
// memo lookup still to make (ListaLotes); the memo's thread makes those lookups, in the same
// order, on its copy of the memo's group of five, and lists the leaves that get through in
// chunks (Criba). Both run chunks of leaves whenever they would wait. A call of five is
// numbered when it is given out (THoja::indice), and so are the leaves, and the moments.

// Waits until `libre` holds, running chunks already listed meanwhile; false when the leaves
// from `indice` on need not run.
template <class F>
bool EsperaCorriendo(F libre, int64_t indice, TTrabajador& propio) {
    TReparto& r = Reparto;
    while (!r.Cortada(indice)) {
        if (libre()) return true;
        if (CorreUnaListada(propio)) continue;
        if (libre()) return true;
        r.EsperaA([&] { return libre() || r.Cortada(indice); });
    }
    return false;
}

// The leaves into chunks, listed as each fills.
class TListado {
public:
    explicit TListado(TTrabajador& propio) : propio_(propio) {}

    // Adds a leaf; false when it and those after it need not run.
    bool Pon(const THoja& hoja) {
        TReparto& r = Reparto;
        if (cuantas_ == 0) {
            const TTanda& t = r.tandas[c_ % kTandas];
            const auto libre = [&] {
                // Not too far ahead of the workers, either.
                return t.estado.load(std::memory_order_acquire) == Hecha(c_ - kTandas) &&
                       c_ - r.siguiente.load() < kAdelanto;
            };
            if (!EsperaCorriendo(libre, hoja.indice, propio_)) return false;
            r.tandas[c_ % kTandas].primera.store(hoja.indice, std::memory_order_relaxed);
        }
        r.tandas[c_ % kTandas].hojas[cuantas_++] = hoja;
        if (cuantas_ == kHojasPorTanda) Publica();
        return true;
    }

    // Lists the chunk being filled, if it has any leaf.
    void Publica() {
        if (cuantas_ == 0) return;
        TReparto& r = Reparto;
        TTanda& t = r.tandas[c_ % kTandas];
        t.cuantas = cuantas_;
        t.estado.store(Listada(c_));
        r.listadas.store(++c_, std::memory_order_release);
        cuantas_ = 0;
        Despierta(t);
        r.Avisa();
    }

private:
    TTrabajador& propio_;
    int64_t c_ = 0;        // the chunk being filled
    int32_t cuantas_ = 0;  // its leaves so far
};

// The memo's lookups of the calls of five, lot after lot: leaf 0 first, then each call its
// lookup lets through, in chunks.
class TCriba {
public:
    TCriba(const THoja& primera, TTrabajador& propio) : listado_(propio) {
        sigue_ = listado_.Pon(primera);
    }

    // Whether the leaves may still need to run.
    bool Sigue() const { return sigue_; }

    // Lot k, listed; false once the leaves need not run.
    bool Lote(int64_t k) {
        TReparto& r = Reparto;
        const TLote& lote = r.lotes[k % kLotes];
        for (int32_t h = 0; h < lote.cuantas && sigue_; ++h) {
            const THoja& hoja = lote.hojas[h];
            sigue_ =
                !r.Cortada(hoja.indice) && (!r.memoDeCinco.Pasa(hoja.lista) || listado_.Pon(hoja));
        }
        r.lotes[k % kLotes].estado.store(Hecha(k), std::memory_order_release);
        r.Avisa();
        return sigue_;
    }

    // No more leaves will be listed.
    void Acaba() {
        listado_.Publica();
        Reparto.fin.store(true);
        for (TTanda& t : Reparto.tandas) Despierta(t);
        Reparto.Avisa();
    }

private:
    TListado listado_;
    bool sigue_;
};

// The walk's next leaf past the memo into `hoja`, numbered `emitidas` (the calls of five given
// out before it) and with the count of the upper levels' notes made before it; false when the
// walk is over or the leaves need not run.
bool SiguienteHoja(TArriba& arriba, int64_t emitidas, THoja& hoja) {
    TReparto& r = Reparto;
    r.bitacoraArriba.cuando = emitidas;
    if (r.alcance.corte.load(std::memory_order_relaxed) != kNunca || !arriba.Siguiente(Principal))
        return false;
    arriba.Copia(Principal, hoja);
    hoja.notas = r.bitacoraArriba.cuantas;
    hoja.indice = emitidas;
    return true;
}

// Lists the calls of five the walk gives out after the first leaf, lot after lot, until the
// walk ends or the leaves need not run.
// `enLinea`, when there is no memo's thread, looks up each lot as soon as it is listed.
void ListaLotes(TArriba& arriba, TTrabajador& propio, TCriba* enLinea) {
    TReparto& r = Reparto;
    int64_t emitidas = 1;  // leaf 0 was given out, and looked up, before the threads started
    for (int64_t k = 0;; ++k) {
        TLote& lote = r.lotes[k % kLotes];
        const auto libre = [&] {
            return lote.estado.load(std::memory_order_acquire) == Hecha(k - kLotes);
        };
        if (!EsperaCorriendo(libre, emitidas, propio)) break;
        bool sigue = true;
        int32_t cuantas = 0;
        for (; cuantas < kPorLote; ++emitidas) {
            THoja hoja;
            if (!SiguienteHoja(arriba, emitidas, hoja)) {
                sigue = false;
                break;
            }
            if (enLinea == nullptr)
                PonEnLote(lote, cuantas++, hoja);
            else
                lote.hojas[cuantas++] = hoja;  // read back on this thread at once
        }
        CierraLote();
        lote.cuantas = cuantas;
        if (cuantas > 0) {
            lote.estado.store(Listada(k), std::memory_order_release);
            r.lotesListos.store(k + 1, std::memory_order_release);
            r.Avisa();
            if (enLinea != nullptr && !enLinea->Lote(k)) break;
        }
        if (!sigue) break;
    }
    r.finLotes.store(true);
    r.Avisa();
    if (enLinea != nullptr) enLinea->Acaba();
}

#ifdef QUOREL_HILOS
// The memo's thread: each lot as it comes, then chunks like any worker.
void Criba(const THoja& primera, TTrabajador& propio) {
    TReparto& r = Reparto;
    TCriba criba(primera, propio);
    for (int64_t k = 0; criba.Sigue(); ++k) {
        const TLote& lote = r.lotes[k % kLotes];
        const auto listado = [&] {
            return lote.estado.load(std::memory_order_acquire) == Listada(k);
        };
        const auto llega = [&] {
            return listado() || (r.finLotes.load() && k >= r.lotesListos.load());
        };
        if (!EsperaCorriendo(llega, 0, propio) || !listado() || !criba.Lote(k)) break;
    }
    criba.Acaba();
    Trabaja(propio);
}
#endif

// Workers for `hilos` threads, as many as there is memory for (none when there is not even
// one's). They are kept from one search to the next.
int Reserva(int hilos) {
    int w = 0;
    while (w < hilos && (Trabajadores[w] != nullptr ||
                         (Trabajadores[w] = new (std::nothrow) TTrabajador) != nullptr))
        ++w;
    return w;
}

}  // namespace

int32_t NumeroDeNucleos() {
#ifdef QUOREL_HILOS
    return std::clamp(int32_t(std::thread::hardware_concurrency()), 1, kMaxHilos);
#else
    return 1;
#endif
}

namespace {

// From here on the upper levels' records are noted down, and `hilos` workers start from T0.
void Empieza(int hilos) {
    TReparto& r = Reparto;
    std::memcpy(r.T0, Todos, sizeof Todos);
    for (int s = 0; s < kTandas; ++s) r.tandas[s].estado.store(Hecha(s - kTandas));
    r.siguiente.store(0);
    r.listadas.store(0);
    r.fin.store(false);
    for (int s = 0; s < kLotes; ++s) r.lotes[s].estado.store(Hecha(s - kLotes));
    r.lotesListos.store(0);
    r.finLotes.store(false);
    for (int x = 0; x <= kTope; ++x)  // T0's numbers come first
        r.alcance.primera[x].store(x > 0 && Principal.PasosDe[x] == kNoAlcanzado ? kNunca : kEnT0);
    r.alcance.cuantos.store(Principal.Encontrados);
    r.alcance.corte.store(kNunca);
    r.bitacoraArriba = TBitacora{r.notasArriba, 0, kNotasArriba, 0, true, &r.alcance};
    r.trabajadores = hilos;
    for (int w = 0; w < hilos; ++w) Prepara(*Trabajadores[w]);
    Principal.Bitacora = &r.bitacoraArriba;
}

// The leaves from `primera` on, on `hilos` workers, and the results of the search on one. The
// second worker's thread is the memo's; without it this thread makes the lookups too.
void EnParalelo(const int32_t* Lista, TArriba& arriba, const THoja& primera, int hilos) {
    Empieza(hilos);
    Reparto.memoDeCinco.Toma();
    arriba.CincoAparte();
    bool criba = false;
#ifdef QUOREL_HILOS
#ifdef QUOREL_PARADA
    const bool enLinea = CribaEnLinea;
#else
    constexpr bool enLinea = false;
#endif
    std::vector<std::jthread> hebras;
    try {
        if (hilos > 1 && !enLinea) {
            hebras.emplace_back(Criba, std::cref(primera), std::ref(*Trabajadores[1]));
            criba = true;
        }
        for (int w = criba ? 2 : 1; w < hilos; ++w)
            hebras.emplace_back(Trabaja, std::ref(*Trabajadores[w]));
    } catch (...) {  // no more threads: those there are do it all
    }
#endif
    if (criba) {
        ListaLotes(arriba, *Trabajadores[0], nullptr);
    } else {
        TCriba enLinea(primera, *Trabajadores[0]);
        ListaLotes(arriba, *Trabajadores[0], &enLinea);
    }
    while (CorreUnaListada(*Trabajadores[0])) {
    }
#ifdef QUOREL_HILOS
    if (criba) Trabaja(*Trabajadores[0]);
    hebras.clear();  // joins them
#endif
    Principal.Bitacora = nullptr;
    Reparto.memoDeCinco.Devuelve();
    assert(NingunoMejor(hilos));
    for (int w = 0; w < hilos; ++w) {
        assert(SombraAlDia(Trabajadores[w]->Estado));
        Trabajadores[w]->Estado.Bitacora = nullptr;
    }
    Termina(Lista, hilos);
}

}  // namespace

void BuscaDesdeArriba(const int32_t* Lista) {
    // No more threads than the processor runs at once: more would only take turns with the
    // two that list, which bound the search. (The tests of the stop run as many as they ask.)
#ifdef QUOREL_PARADA
    const int32_t tope = kMaxHilos;
#else
    const int32_t tope = NumeroDeNucleos();
#endif
    const int32_t pedidos = std::clamp(Hilos, 1, tope);
    TArriba arriba(Lista);
    // The counting build keeps to one thread: its counters and trace are that search's.
    if (kContando || pedidos <= 1 || N <= kMinComb) return CorreTodas(arriba, Principal);
    // The first leaves here, as the search on one runs them.
    for (int32_t hojas = 0;; ++hojas) {
        if (!arriba.Siguiente(Principal)) return;
        if (hojas >= HojasEnSerie) break;
        arriba.CorreHoja(Principal);
    }
    const int hilos = Reserva(pedidos);
    if (hilos == 0) {  // no memory for a worker: the rest here too
        arriba.CorreHoja(Principal);
        return CorreTodas(arriba, Principal);
    }
    THoja hoja;
    arriba.Copia(Principal, hoja);
    hoja.notas = 0;  // the upper levels' notes start with the threads
    hoja.indice = 0;
    EnParalelo(Lista, arriba, hoja, hilos);
}

void SigueDesdeArriba(TEstado& e, const int32_t* lista, TPaso previo, uint8_t n) {
    TArriba arriba(e, lista, n, previo);
    CorreTodas(arriba, e);
}

// ---- The search handed out by messages
// Where instances of the solver share no memory (Repartida.h), the same decomposition over
// messages. The coordinator walks the upper levels with every memo lookup, as the search on one
// does (no second listing thread: the walk gives out only the leaves past the memo, numbered as
// they are given out), and hands them out in chunks, each with the upper levels' notes its
// helper lacks. A helper is a worker as above, on the same T0 and the same notes in their
// order, in an instance of its own, and sends back the notes its leaves made: the coordinator
// keeps them for the merge and the stop in a worker of its own for each helper, as if that
// worker had made them; its first worker runs chunks here too. Each helper gets its chunks in
// increasing order, so what makes the threads' merge exact holds here too.

namespace {

// A chunk as a message: its leaves, then the upper levels' notes desde .. desde + notas - 1.
struct TCabecera {
    int32_t hojas, desde, notas, relleno;
};
constexpr int32_t kHojasPorMensaje = 1024;
constexpr size_t kTamMensaje =
    sizeof(TCabecera) + kHojasPorMensaje * sizeof(THoja) + kNotasArriba * sizeof(TNota);

// The first message: the count of numbers, and T0.
struct TPrimero {
    int32_t n;
    TCamino t0[kTope + 1];
};

struct TRepartida {
    const int32_t* lista;  // the search's numbers
    int hilos;             // Trabajadores[0] runs here, 1 .. hilos - 1 are the helpers'
    int64_t emitidas;      // the leaves given out
    bool acabada;          // none left to give out
    bool conPrimera;       // leaf 0, reached before the leaves were handed out, not yet given
    THoja primera;
    int32_t enviadas[kMaxHilos];  // the upper levels' notes each helper has been sent
    THoja hojas[kHojasPorMensaje];
    alignas(8) uint8_t mensaje[kTamMensaje];
};

TRepartida Repartida;
std::optional<TArriba> Recorrido;  // the coordinator's walk

// The next leaves of the walk, at most `cuantas`, into Repartida.hojas: how many.
int32_t DaHojas(int32_t cuantas) {
    TRepartida& d = Repartida;
    cuantas = std::clamp(cuantas, 1, kHojasPorMensaje);
    int32_t n = 0;
    if (d.conPrimera) {
        d.hojas[n++] = d.primera;
        d.conPrimera = false;
    }
    while (n < cuantas && !d.acabada) {
        if (SiguienteHoja(*Recorrido, d.emitidas, d.hojas[n])) {
            ++n;
            ++d.emitidas;
        } else {
            d.acabada = true;
        }
    }
    return n;
}

template <class T>
void Lee(T& a, const uint8_t* de) {
    std::memcpy(&a, de, sizeof a);
}

}  // namespace

int32_t EmpiezaRepartida(int32_t* Lista, int32_t ayudantes) {
    EmpiezaCalculo(Lista);
    TArriba& arriba = Recorrido.emplace(Lista);
    TRepartida& d = Repartida;
    d.lista = Lista;
    const auto sola = [&] {
        CorreTodas(arriba, Principal);
        AcabaCalculo();
        return 0;
    };
    if (kContando || ayudantes < 1 || N <= kMinComb) return sola();
    for (int32_t hojas = 0;; ++hojas) {  // the first leaves here, as for threads
        if (!arriba.Siguiente(Principal)) return AcabaCalculo(), 0;
        if (hojas >= HojasEnSerie) break;
        arriba.CorreHoja(Principal);
    }
    d.hilos = Reserva(std::min(ayudantes, kMaxHilos - 1) + 1);
    if (d.hilos < 2) {
        arriba.CorreHoja(Principal);
        return sola();
    }
    arriba.Copia(Principal, d.primera);
    d.primera.notas = 0;
    d.primera.indice = 0;
    d.conPrimera = true;
    d.emitidas = 1;
    d.acabada = false;
    std::fill(std::begin(d.enviadas), std::end(d.enviadas), 0);
    Empieza(d.hilos);
    return d.hilos - 1;
}

std::span<const uint8_t> PrimerMensaje() {
    static TPrimero primero;
    primero.n = N;
    std::memcpy(primero.t0, Reparto.T0, sizeof primero.t0);
    return {reinterpret_cast<const uint8_t*>(&primero), sizeof primero};
}

std::span<const uint8_t> TandaPara(int32_t ayudante, int32_t hojas) {
    TRepartida& d = Repartida;
    if (ayudante < 1 || ayudante >= d.hilos) return {};
    const int32_t n = DaHojas(hojas);
    if (n == 0) return {};
    int32_t& enviadas = d.enviadas[ayudante];
    const TCabecera cabecera{n, enviadas, d.hojas[n - 1].notas - enviadas, 0};
    uint8_t* p = d.mensaje;
    std::memcpy(p, &cabecera, sizeof cabecera);
    p += sizeof cabecera;
    std::memcpy(p, d.hojas, sizeof(THoja) * size_t(n));
    p += sizeof(THoja) * size_t(n);
    std::memcpy(p, Reparto.notasArriba + enviadas, sizeof(TNota) * size_t(cabecera.notas));
    p += sizeof(TNota) * size_t(cabecera.notas);
    enviadas += cabecera.notas;
    return {d.mensaje, size_t(p - d.mensaje)};
}

bool CorreTandaAqui(int32_t hojas) {
    const int32_t n = DaHojas(hojas);
    if (n > 0) CorreHojas(*Trabajadores[0], Repartida.hojas, n);
    return n > 0;
}

bool RecibeNotas(int32_t ayudante, std::span<const uint8_t> mensaje) {
    TRepartida& d = Repartida;
    if (ayudante < 1 || ayudante >= d.hilos || mensaje.size() % sizeof(TNota) != 0) return false;
    TTrabajador& w = *Trabajadores[ayudante];
    TBitacora& b = w.Bitacora;
    const size_t cuantas = mensaje.size() / sizeof(TNota);
    if (cuantas > size_t(b.capacidad - b.cuantas)) return false;
    for (size_t k = 0; k < cuantas; ++k) {
        TNota nota;
        Lee(nota, mensaje.data() + k * sizeof(TNota));
        // A helper notes its leaves' records in their order (TomaDeLosDemas reads them so).
        const int64_t antes = b.cuantas > 0 ? b.notas[b.cuantas - 1].cuando : 0;
        if (nota.x < 1 || nota.x > kTope || nota.cuando < antes || nota.cuando >= d.emitidas)
            return false;
        b.notas[b.cuantas++] = nota;
        if (nota.nuevo) Reparto.alcance.Marca(nota.x, MomentoEnHoja(nota.cuando));
    }
    w.Publicadas.store(b.cuantas, std::memory_order_release);
    return true;
}

void TerminaRepartida() {
    TRepartida& d = Repartida;
    if (Principal.Bitacora != nullptr) {  // leaves were handed out
        Principal.Bitacora = nullptr;
        assert(NingunoMejor(d.hilos));
        for (int w = 0; w < d.hilos; ++w) Trabajadores[w]->Estado.Bitacora = nullptr;
        Termina(d.lista, d.hilos);
    }
    Recorrido.reset();
    AcabaCalculo();
}

bool EmpiezaAyudante(std::span<const uint8_t> mensaje) {
    static TPrimero primero;
    if (mensaje.size() != sizeof primero || Reserva(1) < 1) return false;
    Lee(primero, mensaje.data());
    if (primero.n <= kMinComb || primero.n > kMaxNumeros) return false;
    N = primero.n;
    std::memcpy(Todos, primero.t0, sizeof Todos);
    RehazSombra(Principal);
    Empieza(1);
    Principal.Bitacora = nullptr;  // the upper levels' notes only come in messages here
    return true;
}

std::span<const uint8_t> AyudaCon(std::span<const uint8_t> mensaje) {
    TRepartida& d = Repartida;
    TReparto& r = Reparto;
    TCabecera c;
    if (mensaje.size() < sizeof c) return {};
    Lee(c, mensaje.data());
    if (c.hojas < 1 || c.hojas > kHojasPorMensaje || c.desde != r.bitacoraArriba.cuantas ||
        c.notas < 0 || c.notas > kNotasArriba - c.desde ||
        mensaje.size() !=
            sizeof c + sizeof(THoja) * size_t(c.hojas) + sizeof(TNota) * size_t(c.notas))
        return {};
    const uint8_t* p = mensaje.data() + sizeof c;
    std::memcpy(d.hojas, p, sizeof(THoja) * size_t(c.hojas));
    p += sizeof(THoja) * size_t(c.hojas);
    TTrabajador& w = *Trabajadores[0];
    // Its leaves come after those it ran, in order, and after the notes it will have.
    for (int32_t h = 0; h < c.hojas; ++h)
        if (d.hojas[h].notas > c.desde + c.notas ||
            d.hojas[h].indice <= (h == 0 ? w.Ultima : d.hojas[h - 1].indice))
            return {};
    for (int32_t k = 0; k < c.notas; ++k) {
        TNota& nota = r.notasArriba[c.desde + k];
        Lee(nota, p + sizeof(TNota) * size_t(k));
        if (nota.x < 1 || nota.x > kTope) return {};
    }
    r.bitacoraArriba.cuantas += c.notas;
    const int32_t antes = w.Bitacora.cuantas;
    CorreHojas(w, d.hojas, c.hojas);
    return {reinterpret_cast<const uint8_t*>(w.Notas + antes),
            sizeof(TNota) * size_t(w.Bitacora.cuantas - antes)};
}

}  // namespace Calculo
