/*
 * Finds the fewest steps to each number by trying everything. Explora sorts a collection, skips it
 * if already seen, then applies every operation to every pair, notes each accepted result, and
 * recurses on the collection with the pair replaced by its result. A collection of n numbers is
 * always reached at step total - n + 1, so its sorted bytes in vistos are a full key, and mejor
 * keeps the least step per number. MenosPasos seeds the inputs with 0 and explores the whole input
 * list.
 */
#include "FuerzaBruta.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace prueba {

using namespace Calculo;

namespace {

struct Explorador {
    std::array<int, kTope + 1> mejor;
    std::unordered_set<std::string> vistos;
    int total;

    // Results outside 1 .. kTope, large products among them, are dropped; min keeps the fewest
    // steps seen.
    void Anota(int64_t r, int paso) {
        if (r >= 1 && r <= kTope) mejor[r] = std::min(mejor[r], paso);
    }

    // The step leaves two or more numbers: the refusals of a step that the search goes on from.
    static bool Paso(int64_t a, int64_t b, int op, int64_t& r) {
        const int64_t mayor = std::max(a, b), menor = std::min(a, b);
        switch (op) {
            case 1: r = a + b; return true;
            // Differences that are zero or equal an operand are refused: 6 - 3 gives 3, the same
            // as b.
            case 2: r = mayor - menor; return r != 0 && r != a && r != b;
            // A factor of 1 is refused, and so is a product of 800000 or more.
            case 3: r = a * b; return a != 1 && b != 1 && r < 800000;
            default:
                if (mayor % menor != 0 || a == 1 || b == 1) return false;
                r = mayor / menor;
                return r != a && r != b;
        }
    }

    void Explora(std::vector<int64_t> numeros) {
        std::sort(numeros.begin(), numeros.end());
        if (!vistos
                 .insert(std::string(reinterpret_cast<const char*>(numeros.data()),
                                     numeros.size() * sizeof(int64_t)))
                 .second)
            return;
        const size_t n = numeros.size();
        // With 6 inputs, the full collection is step 1 and a collection of two is step 5.
        const int paso = total - int(n) + 1;
        for (size_t x = 0; x < n; ++x)
            for (size_t y = x + 1; y < n; ++y) {
                const int64_t a = numeros[x], b = numeros[y];
                if (n == 2) {
                    // The last pair records every result and divides equal numbers too.
                    Anota(a + b, paso);
                    Anota(std::max(a, b) - std::min(a, b), paso);
                    Anota(a * b, paso);
                    if (std::max(a, b) % std::min(a, b) == 0)
                        Anota(std::max(a, b) / std::min(a, b), paso);
                    continue;
                }
                for (int op = 1; op <= 4; ++op) {
                    int64_t r;
                    if (!Paso(a, b, op, r)) continue;
                    Anota(r, paso);
                    std::vector<int64_t> resto;
                    for (size_t k = 0; k < n; ++k)
                        if (k != x && k != y) resto.push_back(numeros[k]);
                    resto.push_back(r);
                    Explora(std::move(resto));
                }
            }
    }
};

}  // namespace

std::array<int, kTope + 1> MenosPasos(const std::vector<int>& entradas) {
    Explorador e;
    e.mejor.fill(kNoAlcanzado);
    e.total = int(entradas.size());
    for (int d : entradas)
        if (d >= 1 && d <= kTope) e.mejor[d] = 0;
    e.Explora(std::vector<int64_t>(entradas.begin(), entradas.end()));
    return e.mejor;
}

}  // namespace prueba
