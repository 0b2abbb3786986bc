// The search of CalculaQuorel handed out over several instances of the solver that share no
// memory, and talk by messages of bytes (the page's workers): one coordinator and helpers. The
// results are those of the search on one, to every byte a reader reads.
//
// The coordinator: EmpiezaRepartida, then, until it gives no more leaves, TandaPara each helper
// (its messages go to that helper, in their order) or CorreTandaAqui, RecibeNotas for each
// answer as it comes, and, once every chunk handed out has been answered, TerminaRepartida.
// A helper: EmpiezaAyudante with the coordinator's first message, then AyudaCon each chunk,
// whose answer goes back. A message is valid until the next call that makes one.
#pragma once

#include <cstdint>
#include <span>

namespace Calculo {

// ---- The coordinator
// Starts the search on the N numbers of Lista (kept until TerminaRepartida) for up to
// `ayudantes` helpers. Returns how many helpers take part (1 .. ayudantes): the first message
// for each of them is PrimerMensaje. 0: the search is over already, on this instance alone (as
// short searches are, and any search when there is no memory for the helpers' notes).
int32_t EmpiezaRepartida(int32_t* Lista, int32_t ayudantes);

// What each helper starts from: the count of numbers and the table the leaves start from.
std::span<const uint8_t> PrimerMensaje();

// The next chunk of at most `hojas` leaves for helper `ayudante` (1 .. the helpers), with the
// upper levels' records it has not had yet; empty when no leaf is left to hand out.
std::span<const uint8_t> TandaPara(int32_t ayudante, int32_t hojas);

// The next chunk of at most `hojas` leaves, run here; false when none was left.
bool CorreTandaAqui(int32_t hojas);

// Helper `ayudante`'s answer to a chunk of its, in the order it was handed out; false when it
// is not one (the search cannot then be finished).
bool RecibeNotas(int32_t ayudante, std::span<const uint8_t> mensaje);

// The results of the search on one into Todos, Encontrados and Faltan, once every chunk
// handed out has been answered (or none is left).
void TerminaRepartida();

// ---- A helper
// Starts from the coordinator's first message; false when it is not one.
bool EmpiezaAyudante(std::span<const uint8_t> mensaje);

// Runs a chunk; its answer (the notes its leaves made, perhaps none), or no data at all when
// the chunk was not one.
std::span<const uint8_t> AyudaCon(std::span<const uint8_t> mensaje);

}  // namespace Calculo
