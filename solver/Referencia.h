// The search as first written, step by step and without shortcuts: the plain form of the
// search of unit Calculo, which the tests hold it to and the bench times it beside. It has
// state of its own under the same names, so both can run in one program; its types and
// limits are Calculo's.
#pragma once

#include <cstdint>

#include "Busca.h"
#include "Calculo.h"

namespace Referencia {

using Calculo::kDivision;
using Calculo::kGruposComb;
using Calculo::kLimiteProducto;
using Calculo::kMaxNumeros;
using Calculo::kMaxPasos;
using Calculo::kMinComb;
using Calculo::kNoAlcanzado;
using Calculo::kOpEntrada;
using Calculo::kProducto;
using Calculo::kResta;
using Calculo::kSlotsComb;
using Calculo::kSuma;
using Calculo::kTope;
using Calculo::TCamino;
using Calculo::TCombEntry;
using Calculo::TPaso;

// ---- Results and state of the search, as in Calculo
extern int32_t N;
extern int32_t Encontrados;
extern int32_t Faltan;
extern TCamino Todos[kTope + 1];
extern TCamino PasoRec;

void CalculaQuorel(int32_t* Lista);
void CalculaQuorelRec(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n);
void Operar(int32_t* Lista, uint8_t i, uint8_t j, uint8_t op, uint8_t n, bool& ok);

// ---- Seen-combination memo, as in Calculo
extern TCombEntry Comb[kGruposComb][kSlotsComb];
extern int32_t NumComb[kGruposComb];
extern int32_t UltComb[kGruposComb];
extern int32_t ValComb[kMaxNumeros + 1];
extern int32_t TamComb;
extern int32_t SumComb;
extern uint32_t XorComb;

void OrdenaComb(const int32_t* Lista, uint8_t n);
bool BuscaComb();
void GuardaComb();

// One search on `numeros`, as Calculo::Busca makes it.
inline Calculo::TLista Busca(std::span<const int32_t> numeros, int32_t resto = 0) {
    return Calculo::BuscaCon<N, CalculaQuorel>(numeros, resto);
}

#ifdef QUOREL_CONTAR
extern Calculo::TContadores Contadores;  // reset by CalculaQuorel
extern void (*TrazaIntento)(uint8_t k, uint8_t a, uint8_t b, uint8_t op);
#endif

}  // namespace Referencia
