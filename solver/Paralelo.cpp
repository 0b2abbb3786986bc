// The search on several threads, with the results of the search on one to the byte.
//
// ---- The decomposition
// Only two things make a branch of the search depend on the branches before it: the table of
// records, and the memo, which only the calls of five or more numbers use. So the entry and
// the calls of six or more numbers (the upper levels) run on this thread, in the search's
// order, with every memo lookup and store and every record they make, as an iterator (TArriba);
// each call of five numbers they let through the memo is a leaf, handed out with its numbers
// and its way so far. Below a leaf there is no memo, so the leaves can run on any thread in any
// order, each worker on a table of its own. The first HojasEnSerie leaves run here as they come,
// which is the plain search exactly; a search that ends or reaches every number before them
// never starts a thread.
//
// ---- What each state knows
// A worker's table is the table of the search as it stood when the leaves were first handed
// out (T0), with the upper levels' records made before the leaf it runs and its own records of
// earlier leaves: never better, at that leaf, than the table the search on one thread has
// there. Every pruning of the search only leaves out what would not improve a record, so it
// stays sound against a worse table, and a worker records within a leaf exactly the ways the
// search on one would record, less those its table already beats.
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
// enclosing levels still make afterwards are made again from its way (Reanuda). When it falls on
// a record of the upper levels, the same is done from that record's way. The workers learn that
// every number has been reached through one shared set, and stop taking chunks of leaves that
// come after all its numbers were reached.
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "Busca.h"
#include "Interno.h"

#if !defined(__wasi__)
#define QUOREL_HILOS 1
#include <thread>
#endif

namespace Calculo {

int32_t Hilos = 1;
int32_t HojasEnSerie = kHojasEnSerie;
#ifdef QUOREL_PARADA
int32_t Parada = kTope;
int32_t SoloArribaDesde = kTope + 1;
int64_t ParadasArriba, ParadasEnHoja;
#define CUENTA_PARADA(x) (x)
#else
#define CUENTA_PARADA(x) ((void)0)
#endif

// ---- Notes of records
// A record as the state that made it noted it: x's way, when, and whether x had none there.
struct TNota {
    TCamino camino;
    int64_t cuando;  // the upper levels: the leaves handed out before it; a worker: its leaf
    int16_t x;
    bool nuevo;
};

struct TAlcance;

struct TBitacora {
    TNota* notas;
    int32_t cuantas, capacidad;
    int64_t cuando;     // when the records made now are made
    bool arriba;        // the upper levels' (cuando: the leaves handed out before)
    TAlcance* alcance;  // the numbers any state has reached
};

namespace {

// A record improves on the one before it, so each number gets at most one note per step count:
// the upper levels' records have 1 .. N - 5 steps, a leaf's N - 4 .. N - 1.
constexpr int kNotasArriba = kTope * (kMaxNumeros - kMinComb);
constexpr int kNotasDeHojas = kTope * (kMinComb - 1);

constexpr int64_t kNunca = std::numeric_limits<int64_t>::max();

// Moments of the search on one, in order: the upper levels' note k, made before leaf P, is
// (2P, k); anything in leaf L is (2L + 1, 0); T0's records come before all (-1).
constexpr int64_t Momento(int64_t t, int32_t k) { return t << 20 | k; }
constexpr int64_t Tiempo(int64_t momento) { return momento >> 20; }
constexpr int32_t Nota(int64_t momento) { return int32_t(momento & ((1 << 20) - 1)); }
static_assert(kNotasArriba < (1 << 20));

// ---- The upper levels as an iterator
// The entry and the calls of six or more numbers exactly as CalculaQuorel, NivelDe and Rama
// (Calculo.cpp) make them: the same attempts in the same order (from Pares), the same records,
// the same memo lookups and stores, the same stop. Each call of five numbers that the memo lets
// through is given out as a leaf instead of being explored.

constexpr int kMaxPares = kMaxNumeros * (kMaxNumeros - 1) / 2;
constexpr int kNivelesArriba = kMaxNumeros - kMinComb;  // levels of N .. 6 numbers

// A leaf: its five numbers and the steps 1 .. N - 5 that left them, the last one (i, j, op).
struct THoja {
    int32_t lista[kMinComb];
    TPaso camino[kNivelesArriba];
    int32_t notas;  // the upper levels' notes made before it
};

// One upper level: its numbers, the step it tries, its pairs in order, and the next attempt.
struct TMarco {
    TLista lista;
    uint8_t n, k;
    uint8_t cuantos;
    uint8_t t, o;  // pair t with operation o is tried next
    uint8_t p[kMaxPares], q[kMaxPares], permitidas[kMaxPares];
};

class TArriba {
public:
    explicit TArriba(const int32_t* Lista) {
        // The first step has no previous one: every pair with every operation.
        TMarco& m = Nuevo(Lista, uint8_t(N));
        for (uint8_t i = 1; i < m.n; ++i)
            for (uint8_t j = i + 1; j <= m.n; ++j) Pon(m, i, j, kTodas);
    }

    // The next leaf, the upper levels' attempts before it made on e (Principal); false when
    // there is none left.
    bool Siguiente(TEstado& e, THoja& hoja) {
        while (alto_ > 0) {
            TMarco& m = pila_[alto_ - 1];
            if (m.t == m.cuantos) {
                --alto_;
                continue;
            }
            const uint8_t p = m.p[m.t], q = m.q[m.t], o = m.o;
            const bool permitida = (m.permitidas[m.t] >> (o - 1)) & 1;
            if (++m.o > kDivision) m.o = kSuma, ++m.t;
            int32_t r;
            if (!permitida || !Combina(m.lista[p - 1], m.lista[q - 1], o, r)) continue;
            e.PasoRec.Paso[m.k - 1] = TPaso{p, q, o};
            Registra(e, r, int8_t(m.k));
            TLista hija = m.lista;
            Aplica(hija.data(), p, q, r, m.n);
            // What Rama<n> does before its attempts.
            const uint8_t n = uint8_t(m.n - 1);
            if (e.Encontrados >= Parada) continue;
            OrdenaComb(hija.data(), n);
            if (BuscaComb()) continue;
            GuardaComb();
            if (n == kMinComb) {
                std::copy_n(hija.begin(), kMinComb, hoja.lista);
                std::copy_n(e.PasoRec.Paso, N - kMinComb, hoja.camino);
                return true;
            }
            TMarco& h = Nuevo(hija.data(), n);
            Pares(p, q, n, [&](uint8_t a, uint8_t b, bool conTabla) {
                Pon(h, a, b, Permitidas(o, conTabla));
            });
        }
        return false;
    }

private:
    TMarco& Nuevo(const int32_t* lista, uint8_t n) {
        assert(alto_ < kNivelesArriba && n > kMinComb);
        TMarco& m = pila_[alto_++];
        std::copy_n(lista, kMaxNumeros, m.lista.begin());
        m.n = n;
        m.k = uint8_t(N - n + 1);
        m.cuantos = m.t = 0;
        m.o = kSuma;
        return m;
    }
    static void Pon(TMarco& m, uint8_t p, uint8_t q, uint8_t permitidas) {
        m.p[m.cuantos] = p;
        m.q[m.cuantos] = q;
        m.permitidas[m.cuantos++] = permitidas;
    }

    TMarco pila_[kNivelesArriba];
    int alto_ = 0;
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

// Runs a leaf on e: its way into PasoRec, then its attempts.
void CorreHoja(TEstado& e, const THoja& hoja) {
    std::copy_n(hoja.camino, N - kMinComb, e.PasoRec.Paso);
    TLista lista{};
    std::copy_n(hoja.lista, kMinComb, lista.begin());
    const TPaso& ultimo = hoja.camino[N - kMinComb - 1];
    ExploraHoja(e, lista.data(), ultimo.Pos1, ultimo.Pos2, ultimo.Op);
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
        if (cuantos.fetch_add(1) + 1 == Parada) corte.store(HojaTrasLaParada());
    }

    // The moment at which the count reaches Parada: the Parada-th of the numbers' moments.
    int64_t Parada_() {
        static int64_t momentos[kTope];
        for (int x = 1; x <= kTope; ++x) momentos[x - 1] = primera[x].load();
        std::nth_element(momentos, momentos + Parada - 1, momentos + kTope);
        return momentos[Parada - 1];
    }
    int64_t HojaTrasLaParada() {
        const int64_t t = Tiempo(Parada_());
        return t < 0 ? 0 : t % 2 == 0 ? t / 2 : t / 2 + 1;
    }
};

void Anota(TEstado& e, int32_t x, bool nuevo) {
    TBitacora& b = *e.Bitacora;
    assert(b.cuantas < b.capacidad);
    if (b.cuantas < b.capacidad)
        b.notas[b.cuantas++] = TNota{e.Todos[x], b.cuando, int16_t(x), nuevo};
    if (nuevo)
        b.alcance->Marca(
            x, b.arriba ? Momento(2 * b.cuando, b.cuantas - 1) : Momento(2 * b.cuando + 1, 0));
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
};

// Leaves are handed out in chunks, in increasing order, through a ring of chunks: chunk c sits
// in slot c % kTandas, which it takes once chunk c - kTandas is done.
constexpr int kHojasPorTanda = 32;
constexpr int kTandas = 256;
// The chunks this thread lists ahead of those handed out; beyond them it runs chunks itself.
// Listing is far quicker than running, so this only happens when the workers fall behind.
constexpr int kAdelanto = 64;

struct TTanda {
    std::atomic<int64_t> estado;  // 2c + 1: chunk c listed; 2c + 2: chunk c done
    int32_t cuantas;
    THoja hojas[kHojasPorTanda];
};
constexpr int64_t Listada(int64_t c) { return 2 * c + 1; }
constexpr int64_t Hecha(int64_t c) { return 2 * c + 2; }

struct TReparto {
    TTanda tandas[kTandas];
    std::atomic<int64_t> siguiente;  // the next chunk to take
    std::atomic<int64_t> listadas;   // chunks listed
    std::atomic<bool> fin;           // no more chunks will be listed
    int trabajadores;                // Trabajadores[0 .. trabajadores - 1] take part
    std::atomic<uint32_t> cambios;   // bumped whenever what a thread may wait for changes
    TAlcance alcance;
    TNota notasArriba[kNotasArriba];
    TBitacora bitacoraArriba;
    TCamino T0[kTope + 1];  // the table when the leaves were first handed out

    void Avisa() {
        cambios.fetch_add(1, std::memory_order_release);
        cambios.notify_all();
    }
    template <class F>
    void EsperaA(F listo) {
        for (;;) {
            const uint32_t visto = cambios.load(std::memory_order_acquire);
            if (listo()) return;
#ifdef QUOREL_HILOS
            cambios.wait(visto, std::memory_order_acquire);
#else
            // Without threads the only worker is this one, and what it would wait for is
            // always its own to do: never here. (The wait would also need a clock that the
            // page's module does not import.)
            (void)visto;
            __builtin_trap();
#endif
        }
    }
    bool Cortada(int64_t c) const {
        return c * kHojasPorTanda >= alcance.corte.load(std::memory_order_relaxed);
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
    w.Publicadas.store(0);
    std::fill(std::begin(w.Vistas), std::end(w.Vistas), 0);
}

// The upper levels' records made before the notes `hasta`, into the worker's table.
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

void CorreTanda(TTrabajador& w, int64_t c) {
    TTanda& tanda = Reparto.tandas[c % kTandas];
    TomaDeLosDemas(w, c * kHojasPorTanda, Reparto.trabajadores);
    for (int h = 0; h < tanda.cuantas; ++h) {
        AplicaNotas(w, tanda.hojas[h].notas);
        w.Bitacora.cuando = c * kHojasPorTanda + h;
        CorreHoja(w.Estado, tanda.hojas[h]);
        w.Publicadas.store(w.Bitacora.cuantas, std::memory_order_release);
    }
    tanda.estado.store(Hecha(c), std::memory_order_release);
    Reparto.Avisa();
}

// The thread that lists the leaves takes only chunks already listed, and never waits for one.
bool CorreUnaListada(TTrabajador& w) {
    int64_t c = Reparto.siguiente.load();
    do {
        if (c >= Reparto.listadas.load(std::memory_order_acquire) || Reparto.Cortada(c))
            return false;
    } while (!Reparto.siguiente.compare_exchange_weak(c, c + 1));
    CorreTanda(w, c);
    return true;
}

#ifdef QUOREL_HILOS
// A worker thread: chunks in the order they are taken, until none is left or they come too
// late to matter.
void Trabaja(TTrabajador& w) {
    for (;;) {
        const int64_t c = Reparto.siguiente.fetch_add(1);
        bool lista = false;
        Reparto.EsperaA([&] {
            lista =
                Reparto.tandas[c % kTandas].estado.load(std::memory_order_acquire) == Listada(c);
            return lista || Reparto.Cortada(c) ||
                   (Reparto.fin.load() && c >= Reparto.listadas.load());
        });
        if (!lista) return;
        CorreTanda(w, c);  // even if it has come to be too late: it is not long
    }
}
#endif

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

// The attempts that the levels enclosing step `desde` of `camino` still make after the search
// has reached every number, from the innermost out: each only records what improves, since
// every level below them returns at once.
void Reanuda(const int32_t* Lista, const TPaso* camino, int desde) {
    TEstado& e = Principal;
    std::copy_n(camino, desde, e.PasoRec.Paso);
    for (int k = desde; k >= 1; --k) {
        const TLista lista = ListaTras(Lista, camino, k - 1);
        const uint8_t n = uint8_t(N - k + 1);
        const TPaso actual = camino[k - 1];
        bool despues = false;  // past the step the way took here
        const auto intento = [&](uint8_t p, uint8_t q, uint8_t permitidas) {
            for (uint8_t o = kSuma; o <= kDivision; ++o) {
                if (!((permitidas >> (o - 1)) & 1)) continue;
                if (!despues) {
                    despues = p == actual.Pos1 && q == actual.Pos2 && o == actual.Op;
                    continue;
                }
                int32_t r;
                if (!Combina(lista[p - 1], lista[q - 1], o, r)) continue;
                e.PasoRec.Paso[k - 1] = TPaso{p, q, o};
                Registra(e, r, int8_t(k));
            }
        };
        if (k == 1) {
            for (uint8_t i = 1; i < n; ++i)
                for (uint8_t j = i + 1; j <= n; ++j) intento(i, j, kTodas);
        } else {
            const TPaso& previo = camino[k - 2];
            Pares(previo.Pos1, previo.Pos2, n, [&](uint8_t p, uint8_t q, bool conTabla) {
                intento(p, q, Permitidas(previo.Op, conTabla));
            });
        }
        assert(despues);
    }
}

// The results, once every leaf that can matter has run: merged, or when the search on one
// stops, made as it makes them from where it stops.
void Termina(const int32_t* Lista, int trabajadores) {
    const int32_t notasArriba = Reparto.bitacoraArriba.cuantas;
    const int64_t fin = Reparto.alcance.Parada_();
    if (fin == kNunca) {  // the count never reaches it: the search runs to its end
        Mezcla(notasArriba, kNunca, trabajadores);
        return;
    }
    const int64_t t = Tiempo(fin);
    if (t % 2 == 0) {
        CUENTA_PARADA(++ParadasArriba);
        // On an upper level's record: the table as that record leaves it, and the attempts
        // after it.
        const int32_t k = Nota(fin);
        Mezcla(k + 1, t / 2, trabajadores);
        const TCamino& camino = Reparto.notasArriba[k].camino;
        Reanuda(Lista, camino.Paso, camino.Pasos);
        return;
    }
    // In a leaf: the table before it, the leaf again on it, and the attempts after it. Its way
    // is in the notes of the number it reached first.
    CUENTA_PARADA(++ParadasEnHoja);
    const int64_t hoja = t / 2;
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
    const int arriba = N - kMinComb;
    std::copy_n(camino->Paso, arriba, h.camino);
    const TLista lista = ListaTras(Lista, h.camino, arriba);
    std::copy_n(lista.begin(), kMinComb, h.lista);
    CorreHoja(Principal, h);
    assert(Encontrados >= Parada);
    Reanuda(Lista, h.camino, arriba);
}

// ---- Handing the leaves out

// Lists the leaves from `primera` (already given out by the iterator) on, chunk by chunk, while
// the workers take them; this thread runs chunks too whenever the workers have enough ahead.
void Reparte(TArriba& arriba, const THoja& primera, TTrabajador& propio) {
    TReparto& r = Reparto;
    int64_t emitidas = 0, tanda = 0;
    bool quedan = true;
    const THoja* siguiente = &primera;
    while (quedan) {
        TTanda& t = r.tandas[tanda % kTandas];
        // Its slot free, and not too far ahead of the workers: meanwhile, chunks here.
        for (;;) {
            const auto libre = [&] {
                return t.estado.load(std::memory_order_acquire) == Hecha(tanda - kTandas);
            };
            if (r.Cortada(tanda)) break;
            if (libre() && tanda - r.siguiente.load() < kAdelanto) break;
            if (CorreUnaListada(propio)) continue;
            if (libre()) break;
            r.EsperaA([&] { return libre() || r.Cortada(tanda); });
        }
        if (r.Cortada(tanda)) break;
        t.cuantas = 0;
        while (t.cuantas < kHojasPorTanda) {
            THoja& hoja = t.hojas[t.cuantas];
            if (siguiente != nullptr) {
                hoja = *siguiente;
                siguiente = nullptr;
            } else {
                r.bitacoraArriba.cuando = emitidas;
                bool ok = r.alcance.corte.load(std::memory_order_relaxed) == kNunca &&
                          arriba.Siguiente(Principal, hoja);
                if (!ok) {
                    quedan = false;
                    break;
                }
            }
            hoja.notas = r.bitacoraArriba.cuantas;
            ++t.cuantas;
            ++emitidas;
        }
        if (t.cuantas == 0) break;
        t.estado.store(Listada(tanda), std::memory_order_release);
        r.listadas.store(++tanda, std::memory_order_release);
        r.Avisa();
    }
    r.fin.store(true);
    r.Avisa();
    while (CorreUnaListada(propio)) {
    }
}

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

void BuscaEnParalelo(const int32_t* Lista) {
    TArriba arriba(Lista);
    THoja hoja;
    // The first leaves here, as the search on one runs them.
    for (int32_t hojas = 0;; ++hojas) {
        if (!arriba.Siguiente(Principal, hoja)) return;
        if (hojas >= HojasEnSerie) break;
        CorreHoja(Principal, hoja);
    }
    const int hilos = Reserva(std::clamp(Hilos, 1, kMaxHilos));
    if (hilos == 0) {  // no memory for a worker: the rest here too
        do CorreHoja(Principal, hoja);
        while (arriba.Siguiente(Principal, hoja));
        return;
    }

    // From here on the upper levels' records are noted down, and the workers start from T0.
    TReparto& r = Reparto;
    std::memcpy(r.T0, Todos, sizeof Todos);
    for (int s = 0; s < kTandas; ++s) r.tandas[s].estado.store(Hecha(s - kTandas));
    r.siguiente.store(0);
    r.listadas.store(0);
    r.fin.store(false);
    for (int x = 0; x <= kTope; ++x)  // T0's numbers come first
        r.alcance.primera[x].store(x > 0 && Principal.PasosDe[x] == kNoAlcanzado ? kNunca : -1);
    r.alcance.cuantos.store(Principal.Encontrados);
    r.alcance.corte.store(kNunca);
    r.bitacoraArriba = TBitacora{r.notasArriba, 0, kNotasArriba, 0, true, &r.alcance};
    r.trabajadores = hilos;
    for (int w = 0; w < hilos; ++w) Prepara(*Trabajadores[w]);
    Principal.Bitacora = &r.bitacoraArriba;

#ifdef QUOREL_HILOS
    std::vector<std::jthread> hebras;
    try {
        for (int w = 1; w < hilos; ++w) hebras.emplace_back(Trabaja, std::ref(*Trabajadores[w]));
    } catch (...) {  // no more threads: those there are do it all
    }
    Reparte(arriba, hoja, *Trabajadores[0]);
    hebras.clear();  // joins them
#else
    Reparte(arriba, hoja, *Trabajadores[0]);
#endif
    Principal.Bitacora = nullptr;
    for (int w = 0; w < hilos; ++w) {
        assert(SombraAlDia(Trabajadores[w]->Estado));
        Trabajadores[w]->Estado.Bitacora = nullptr;
    }
    Termina(Lista, hilos);
}

}  // namespace Calculo
