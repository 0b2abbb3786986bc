// Unit Calculo: the exhaustive search for every number from 1 to kTope that a handful of
// positive numbers reach with +, -, * and exact division, each number used at most once.
//
// The state is module-level, zero when the program starts and overwritten by every search;
// the results of the last search stay readable until the next one. Nothing here allocates,
// throws or does I/O.
//
// Callers only read Todos, the counts and the memo. Besides them the search keeps a shadow
// of its own, which CalculaQuorel rebuilds and every recording keeps in step: the step
// counts packed, bit sets of the unreached numbers and of those a step of the two innermost
// levels would improve, the bounds of the unreached numbers, and a hash index over the
// memo's slots. It decides what Operar and the levels record, so a caller that writes Todos
// or the memo and then calls Operar or CalculaQuorelRec gets another search than the plain
// one (after Todos[11].Pasos = 0, Operar still records 11). CalculaQuorel itself starts from
// nothing, so what was written before it does not matter.
#pragma once

#include <cstdint>

namespace Calculo {

// ---- Limits
constexpr int kMaxNumeros = 10;              // numbers a search takes at most
constexpr int kMaxPasos = kMaxNumeros - 1;   // steps a way can have
constexpr int kTope = 2000;                  // results 1 .. kTope are recorded
constexpr int kMaxEntrada = 200;             // inputs the front ends take: 0 .. kMaxEntrada
constexpr int8_t kNoAlcanzado = 50;          // Pasos of a number no way reaches
constexpr uint8_t kOpEntrada = 10;           // Op of an input number's record
constexpr int64_t kLimiteProducto = 800000;  // Operar refuses products from here on

// ---- Operation codes
enum : uint8_t { kSuma = 1, kResta = 2, kProducto = 3, kDivision = 4 };

// ---- Way record
// Step s combines the positions Pos1 < Pos2 of the array as steps 1 .. s-1 left it, puts
// the result at Pos1 and removes Pos2. Only Paso[0 .. Pasos-1] carry meaning; the rest are
// leftovers of other branches. An input number has Pasos 0, Paso[0].Pos1 = its position
// and Paso[0].Op = kOpEntrada.
struct TPaso {
    uint8_t Pos1;  // first position; the result goes here
    uint8_t Pos2;  // second position; removed by the step
    uint8_t Op;    // operation code
};

struct TCamino {
    int8_t Pasos;  // 0 input, 1 .. kMaxPasos steps, kNoAlcanzado unreached
    TPaso Paso[kMaxPasos];
};
static_assert(sizeof(TCamino) == 28, "a way record is 28 bytes with no gaps");

// ---- Results and state of the search
extern int32_t N;                 // count of numbers in use; set by the caller, 3 .. 10
extern int32_t Encontrados;       // numbers 1 .. kTope with a way, inputs included
extern int32_t Faltan;            // kTope - Encontrados, set when a search ends
extern TCamino Todos[kTope + 1];  // entry x is the way of x; entry 0 is never used
extern TCamino PasoRec;           // the triples of the branch being explored

// ---- Search
// Row: the previous step's operation; column: the next one (both 1 .. 4, stored from 0).
// Consulted only when the previous result meets a number that stood before the position
// the previous step removed: a chain of like operations (+ and - count as one kind) is then
// built in one order only.
inline constexpr uint8_t Compatible[4][4] = {
    {0, 0, 1, 1},
    {0, 0, 1, 1},
    {1, 1, 0, 1},
    {1, 1, 1, 0},
};

// Lista holds the N input numbers at positions 1 .. N (elements 0 .. N-1), all positive.
// Resets the results, explores every allowed sequence of steps and returns Lista as given.
void CalculaQuorel(int32_t* Lista);

// ---- Threads
// How many threads CalculaQuorel may run one search on (1, the default: this one alone) and
// how many calls of five numbers it explores on this thread before it spreads (a search that
// ends or reaches every number before them never starts a thread). Whatever they are, the
// search leaves the same results; set them between searches, never during one. A search runs
// no more threads than NumeroDeNucleos, whatever Hilos asks.
constexpr int32_t kMaxHilos = 256;
constexpr int32_t kHojasEnSerie = 2000;
extern int32_t Hilos;         // 1 .. kMaxHilos
extern int32_t HojasEnSerie;  // 0 spreads from the first

// The threads the processor runs at once (1 where that is not known), at most kMaxHilos.
int32_t NumeroDeNucleos();

// ---- Vectors
// The widest lanes the fast search judges with: the widest this processor has. LimitaCarriles
// keeps to `tope` or narrower, so that the bench can time each path in one run; it returns the
// path now taken. Every path leaves the same results; set it between searches, never during
// one.
enum class Carriles : uint8_t { escalar, avx2, avx512 };
Carriles LimitaCarriles(Carriles tope);
const char* NombreDeCarriles(Carriles c);

// Carries a branch on from the step (i, j, op) that left n numbers in Lista.
void CalculaQuorelRec(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n);

// Combines positions i < j of the n numbers of Lista; ok tells whether the step is
// accepted. An accepted step rewrites Lista for the next level and records its result
// when it beats the stored way. PasoRec must already describe the step.
void Operar(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n, bool& ok);

// ---- Seen-combination memo
// Collections of five or more remaining numbers already explored in this search.
constexpr int kMinComb = 5;                              // smallest collection remembered
constexpr int kGruposComb = kMaxNumeros - kMinComb + 1;  // one group per count 5 .. 10
constexpr int kSlotsComb = 800;                          // slots of a group, numbered 1 .. 800

struct TCombEntry {
    int32_t Suma;                  // sum of the numbers
    uint32_t Xor;                  // exclusive-or of the numbers
    int32_t Valores[kMaxNumeros];  // the numbers, largest first; the group's count of them
};

extern TCombEntry Comb[kGruposComb][kSlotsComb];  // slot s of group g is Comb[g][s - 1]
extern int32_t NumComb[kGruposComb];              // slots in use
extern int32_t UltComb[kGruposComb];              // slot the next overwrite takes once full

// The current key, shared by the three routines (positions 1 .. TamComb; element 0 unused).
extern int32_t ValComb[kMaxNumeros + 1];
extern int32_t TamComb;
extern int32_t SumComb;
extern uint32_t XorComb;

void OrdenaComb(const int32_t* Lista, uint8_t n);  // key of the first n numbers of Lista
bool BuscaComb();                                  // is the key held in its group?
void GuardaComb();                                 // record the key just looked up
// The three at once on the first n numbers of lista: whether the collection was new (and is
// stored now).
bool PasaComb(const int32_t* lista, uint8_t n);

#ifdef QUOREL_CONTAR
// ---- Counters, compiled only into the test build of the solver
struct TContadores {
    int64_t Intentos[kMaxNumeros + 1];  // Operar calls by step number
    int64_t Llamadas[kMaxNumeros + 1];  // CalculaQuorelRec calls by count n
    int64_t Consultas[kGruposComb];     // memo lookups by group
    int64_t Aciertos[kGruposComb];      // memo lookups that found the key
};
extern TContadores Contadores;  // reset by CalculaQuorel

// Called before every Operar with the step number and the attempt (a, b, op).
extern void (*TrazaIntento)(uint8_t k, uint8_t a, uint8_t b, uint8_t op);
#endif

}  // namespace Calculo
