// The vector judgement's quotients, worked out in single precision: every divisor the
// judgement can meet, with the largest dividends it takes, must be accepted or refused
// exactly as Combina accepts or refuses it, however the lanes come by the quotient, on each
// path of vectors the processor has.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "Busca.h"
#include "Interno.h"
#include "Juicio.h"

using namespace Calculo;

namespace {

// The previous step (1, 2) leaves three numbers whose pairs (1, 2), (1, 3) and (2, 3) try
// all four operations, so that lane 3 is x[0] / x[1].
constexpr uint8_t kI = 1, kJ = 2, kOp = kSuma;

// The accepted attempts, lane by lane, as Combina has them.
uint16_t AceptadosSegunCombina(const int32_t* x) {
    uint16_t bits = 0;
    int t = 0;
    Pares(kI, kJ, 3, [&](uint8_t p, uint8_t q, bool conTabla) {
        for (uint8_t o = 1; o <= 4; ++o) {
            int32_t r = 0;
            if ((Permitidas(kOp, conTabla) >> (o - 1) & 1) && Combina(x[p - 1], x[q - 1], o, r))
                bits |= uint16_t(1u << (4 * t + o - 1));
        }
        ++t;
    });
    return bits;
}

class JuicioPorCamino : public ::testing::TestWithParam<Carriles> {};

}  // namespace

TEST_P(JuicioPorCamino, CocientesEnLoAltoDeLoQueSeJuzga) {
    if (LimitaCarriles(GetParam()) != GetParam())
        GTEST_SKIP() << "este procesador no tiene ese camino";
    // A search first, so that the sets the judgement reads agree with the records (a debug
    // build checks the judgement against them).
    Busca(std::vector<int32_t>{7, 11, 13});
    int32_t x[3] = {14, 7, 3};
    if (!JuzgaTres(Principal, x, kI, kJ, kOp).hecho)
        GTEST_SKIP() << "sin vectores en este procesador";

    // Every divisor, with the largest multiple below 2^22, the one before it and the
    // numbers on either side of it, which no division is exact for.
    constexpr int32_t kTecho = 1 << 22;
    int64_t exactas = 0;
    for (int32_t menor = 2; menor < kTecho / 2; ++menor) {
        const int32_t mayor = (kTecho - 1) / menor * menor;
        for (const int32_t dividendo : {mayor, mayor - menor, mayor - 1, mayor + 1}) {
            if (dividendo >= kTecho) continue;
            x[0] = dividendo;
            x[1] = menor;
            const Juicio juicio = JuzgaTres(Principal, x, kI, kJ, kOp);
            const uint16_t esperados = AceptadosSegunCombina(x);
            exactas += esperados >> 3 & 1;
            ASSERT_EQ(juicio.aceptados, esperados) << dividendo << " / " << menor;
        }
    }
    // The exact ones were there to be found: two for nearly every divisor.
    EXPECT_GE(exactas, 2 * int64_t(kTecho / 2 - 2) - 4);
    std::printf("%lld divisiones exactas\n", static_cast<long long>(exactas));
}

INSTANTIATE_TEST_SUITE_P(Caminos, JuicioPorCamino,
                         ::testing::Values(Carriles::avx512, Carriles::avx2),
                         [](const auto& info) { return NombreDeCarriles(info.param); });
