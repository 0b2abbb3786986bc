// Fuzz target: the companion's reading of its arguments and of the lines of --batch. Any
// bytes must give either numbers the search accepts or one clean line of Spanish.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Calculo.h"
#include "Options.h"
#include "Output.h"
#include "Search.h"

namespace {

bool Utf8Valido(std::string_view s) {
    size_t k = 0;
    while (k < s.size()) {
        const auto c = static_cast<unsigned char>(s[k]);
        const size_t n = c < 0x80           ? 1
                         : (c >> 5) == 0x6  ? 2
                         : (c >> 4) == 0xE  ? 3
                         : (c >> 3) == 0x1E ? 4
                                            : 0;
        if (n == 0 || k + n > s.size()) return false;
        for (size_t j = 1; j < n; ++j)
            if ((static_cast<unsigned char>(s[k + j]) >> 6) != 0x2) return false;
        k += n;
    }
    return true;
}

// A message is one line of text, short whatever the input was.
void CompruebaMensaje(const std::string& m) {
    if (m.empty() || m.size() > 300 || m.find('\n') != std::string::npos || !Utf8Valido(m))
        __builtin_trap();
}

void CompruebaNumeros(const std::vector<int32_t>& v) {
    if (v.size() < 3 || v.size() > 10) __builtin_trap();
    for (int32_t x : v)
        if (x < 1 || x > Calculo::kMaxEntrada) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as one line of --batch.
    const auto linea = companion::readBatchLine(bytes);
    if (!linea.ok())
        CompruebaMensaje(linea.error);
    else if (!linea.value.empty())
        CompruebaNumeros(linea.value);

    // The bytes as arguments, split at NUL as a shell would hand them over.
    std::vector<std::string_view> args;
    size_t inicio = 0;
    for (size_t k = 0; k <= size; ++k)
        if (k == size || bytes[k] == '\0') {
            args.push_back(bytes.substr(inicio, k - inicio));
            inicio = k + 1;
        }
    const auto opciones = companion::parseArguments(args);
    if (!opciones.ok()) {
        CompruebaMensaje(opciones.error);
    } else if (opciones.value.mode == companion::Mode::summary ||
               opciones.value.mode == companion::Mode::json) {
        CompruebaNumeros(opciones.value.numbers);
        for (int x : opciones.value.ways)
            if (x < 1 || x > 2000) __builtin_trap();
    }
    return 0;
}
