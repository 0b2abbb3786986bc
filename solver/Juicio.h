// The vector judgement of the two innermost levels: a level of four and the levels of
// three after it judged 16 attempts at once, with AVX-512 or AVX2, whichever the processor
// has. Without either (or in the builds that leave vectors out, the page's WebAssembly among
// them) nothing is ever judged, and the levels run attempt by attempt.
#pragma once

#include <cstdint>

#include "Interno.h"

namespace Calculo {

// The level of three on x after the step (i, j, op), judged against the sets of e: which attempts
// are accepted and which would record. Nothing is known (hecho false) when it cannot be judged.
Juicio JuzgaTres(const TEstado& e, const int32_t* x, uint8_t i, uint8_t j, uint8_t op);

// The level of four on x after the step (i, j, op), judged and then done: only the
// attempts after which something would be recorded are made. False, and nothing done, when
// it cannot be judged; the caller then runs it attempt by attempt.
bool CuatroConVectores(TEstado& e, const int32_t* x, uint8_t i, uint8_t j, uint8_t op);

}  // namespace Calculo
