// Which vectors this build judges with, and the pair of macros around the code compiled for
// one instruction set: the judgement's own choice of platform, kept out of Juicio.cpp.
//
// On x86-64 the two innermost levels are judged with AVX-512 or AVX2, whichever the processor
// has (LimitaCarriles may narrow that at run time). The counting build, and builds for any
// other processor (the page's WebAssembly among them), keep to the attempt-by-attempt path
// everywhere.
#pragma once

#if !defined(QUOREL_CONTAR) && defined(__x86_64__)
#define QUOREL_VECTORES 1
#include <immintrin.h>

#define QUOREL_PRAGMA(...) _Pragma(#__VA_ARGS__)

// CARRILES_DESDE("avx2,bmi2") ... CARRILES_HASTA: the functions between them are compiled for
// that instruction set, whatever the rest of the file is compiled for, and called only where
// the processor has it. GCC 12 takes the lanes its intrinsics leave undefined on purpose for
// uninitialised values, so that warning is off between them too.
#if defined(__clang__)
#define CARRILES_DESDE(conjunto) \
    QUOREL_PRAGMA(clang attribute push(__attribute__((target(conjunto))), apply_to = function))
#define CARRILES_HASTA QUOREL_PRAGMA(clang attribute pop)
#else
#define CARRILES_DESDE(conjunto)                                  \
    QUOREL_PRAGMA(GCC diagnostic push)                            \
    QUOREL_PRAGMA(GCC diagnostic ignored "-Wmaybe-uninitialized") \
    QUOREL_PRAGMA(GCC push_options) QUOREL_PRAGMA(GCC target(conjunto))
#define CARRILES_HASTA QUOREL_PRAGMA(GCC pop_options) QUOREL_PRAGMA(GCC diagnostic pop)
#endif

#endif
