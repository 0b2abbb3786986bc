#include "Companion.h"

#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "FormaDeCalcular.h"
#include "Texto.h"
#include "Thrtimer.h"

namespace companion {

using Calculo::kMaxNumeros;
using Calculo::kNoAlcanzado;
using Calculo::kTope;
using Calculo::Todos;
using Json = nlohmann::ordered_json;

namespace {

constexpr size_t kMaxMostrado = 40;  // bytes of a bad word quoted back in a message

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the UTF-8 sequence that starts `s`, or 0 when it is not a valid one.
size_t utf8Length(std::string_view s) {
    // s must not be empty; shown calls this only with k below the word's size.
    const auto c = static_cast<unsigned char>(s[0]);
    // The lead byte fixes the length: below 0x80 is one byte, 110xxxxx two, 1110xxxx three,
    // 11110xxx four. For example, 0xC3 >> 5 is 6, so 2. A sequence cut short by the end of s
    // counts as invalid.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > s.size()) return 0;
    // Each following byte must have the form 10xxxxxx.
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[k]) >> 6) != 0x2) return 0;
    return n;
}

// A word as it can be quoted in a one-line message: control bytes and broken UTF-8 become
// "?", and a long word is cut.
std::string shown(std::string_view word) {
    std::string out;
    size_t k = 0;
    // The cap is on bytes already written, so a final multibyte character can take the output up
    // to three bytes past kMaxMostrado. A 50-letter ASCII word keeps 40 letters and gains an
    // ellipsis.
    while (k < word.size() && out.size() < kMaxMostrado) {
        const size_t n = utf8Length(word.substr(k));
        const auto c = static_cast<unsigned char>(word[k]);
        // A broken sequence skips a single byte, so the next byte is tried as a fresh lead. Each
        // ASCII control byte and DEL becomes one '?'.
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) {
            out += '?';
            k += n == 0 ? 1 : n;
        } else {
            out.append(word, k, n);
            k += n;
        }
    }
    // k short of the end means the word was cut.
    if (k < word.size()) out += "…";
    return "«" + out + "»";
}

// A whole number from `word` when it is made of ASCII digits alone; -1 when it is too large
// for any limit used here.
Reading<int64_t> readWhole(std::string_view word) {
    // An empty argument, such as "" from a shell, gets its own message.
    if (word.empty()) return {0, "falta un número: hay un argumento vacío"};
    for (char c : word)
        if (!isDigit(c)) return {0, shown(word) + " no es un número escrito solo con cifras"};
    size_t k = 0;
    while (k + 1 < word.size() && word[k] == '0') ++k;
    // More than nine significant digits returns -1 with no message. Each caller rejects it through
    // its lower bound, and numberShown then quotes the word itself.
    if (word.size() - k > 9) return {-1, ""};
    int64_t v = 0;
    // At most nine digits, so v stays below 10^9.
    for (; k < word.size(); ++k) v = v * 10 + (word[k] - '0');
    return {v, ""};
}

std::string numberShown(std::string_view word, int64_t v) {
    // -1 from readWhole means the real value is unknown, so the word is quoted instead of a
    // number.
    return v < 0 ? shown(word) : std::to_string(v);
}

Options onlyMode(Mode mode) {
    Options options;
    options.mode = mode;
    return options;
}

void addLines(Json& entry, const std::vector<std::string>& lines) {
    Json array = Json::array();
    for (const std::string& line : lines) array.push_back(line);
    entry["lines"] = std::move(array);
}

Json numbersJson(const Search& search) {
    Json numbers = Json::array();
    for (int x = 1; x <= kTope; ++x) {
        const Calculo::TCamino& camino = Todos[x];
        // Unreached numbers get no entry at all.
        if (camino.Pasos == kNoAlcanzado) continue;
        Json entry;
        entry["n"] = x;
        // Pasos 0 marks a number reached without any operation; it gets an "input" field in place
        // of "steps".
        if (camino.Pasos == 0) {
            entry["input"] = camino.Paso[0].Pos1;
        } else {
            Json steps = Json::array();
            for (int s = 0; s < camino.Pasos; ++s) {
                const Calculo::TPaso& paso = camino.Paso[s];
                // Each step is written as the triple [Pos1, Pos2, Op], exactly as stored.
                steps.push_back(Json::array({paso.Pos1, paso.Pos2, paso.Op}));
            }
            entry["steps"] = std::move(steps);
        }
        addLines(entry, Calculo::FormaDeCalcular(x, camino, search.lista.data()));
        numbers.push_back(std::move(entry));
    }
    return numbers;
}

Json headJson(const Search& search) {
    Json head;
    head["inputs"] = search.inputs;
    head["found"] = Calculo::Encontrados;
    head["missing"] = Calculo::Faltan;
    head["ms"] = search.ms;
    return head;
}

// Bad words may hold any bytes; the messages quote them already cleaned, and the dump
// replaces whatever is still not UTF-8 rather than throw.
std::string dumpLine(const Json& json) {
    // Indent -1 gives one line with no newline inside, and ensure_ascii false leaves UTF-8 as it
    // is. The appended newline ends the record.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

Reading<std::vector<int32_t>> readNumbers(const std::vector<std::string_view>& words) {
    std::vector<int32_t> numbers;
    for (std::string_view word : words) {
        const Reading<int64_t> whole = readWhole(word);
        if (!whole.ok()) return {{}, whole.error};
        if (whole.value < 0 || whole.value > kMaxValor)
            return {{},
                    "el número " + numberShown(word, whole.value) +
                        " está fuera del intervalo de 0 a " + std::to_string(kMaxValor)};
        // Zeros pass the range check but are not kept. So they count towards the word limit below
        // but not towards kMinUsados.
        if (whole.value > 0) numbers.push_back(static_cast<int32_t>(whole.value));
    }
    // This is checked after the loop, so a bad word is reported before there being too many words.
    if (words.size() > size_t(kMaxNumeros))
        return {{},
                "hay " + std::to_string(words.size()) + " números y se admiten como mucho " +
                    std::to_string(kMaxNumeros)};
    if (numbers.size() < size_t(kMinUsados))
        return {{},
                "hacen falta al menos " + std::to_string(kMinUsados) +
                    " números mayores que 0 y hay " + std::to_string(numbers.size())};
    return {numbers, ""};
}

Reading<std::vector<int32_t>> readBatchLine(std::string_view line) {
    std::vector<std::string_view> words;
    size_t k = 0;
    // Newline is not a separator because the reader has already removed it. Runs of blanks and
    // commas, mixed or not, yield no empty words.
    const auto separator = [](char c) {
        return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (k < line.size()) {
        while (k < line.size() && separator(line[k])) ++k;
        const size_t start = k;
        while (k < line.size() && !separator(line[k])) ++k;
        if (k > start) words.push_back(line.substr(start, k - start));
    }
    // A blank or separator-only line gives no numbers and no error, and runBatch writes nothing
    // for it.
    if (words.empty()) return {{}, ""};
    return readNumbers(words);
}

Reading<Options> parseArguments(const std::vector<std::string_view>& args) {
    // Help and version win over anything else on the line, even over a mistake in it.
    for (std::string_view arg : args) {
        // Arguments after "--" are numbers, so a "--help" there is not taken as help.
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return {onlyMode(Mode::help), ""};
        if (arg == "--version") return {onlyMode(Mode::version), ""};
    }
    Options options;
    bool batch = false, survey = false, onlyNumbers = false;
    bool jobs = false, targets = false;
    std::vector<std::string_view> words;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // "-5" is a number out of range, not an option.
        if (onlyNumbers || arg.size() < 2 || arg[0] != '-' || isDigit(arg[1])) {
            // A lone "-" and every word after "--" also end up here, to be judged later by
            // readNumbers.
            words.push_back(arg);
            continue;
        }
        // An option's value: after "=", or the next argument.
        std::string_view value;
        bool missing = false;
        const auto takeValue = [&](std::string_view name) {
            // For "--way=7" the value is what follows '='. For "--way 7" the next argument is
            // taken by advancing k, so it is not read again as a word.
            if (arg.size() > name.size()) {
                value = arg.substr(name.size() + 1);
            } else if (k + 1 < args.size()) {
                value = args[++k];
            } else {
                missing = true;
            }
        };
        const auto is = [&](std::string_view name) {
            // Matches the bare name or the name followed by '=', so "--wayx" is an unknown option,
            // not --way.
            return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                                   arg[name.size()] == '=');
        };
        if (arg == "--") {
            onlyNumbers = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--batch") {
            batch = true;
        } else if (arg == "--full") {
            options.full = true;
        } else if (arg == "--survey") {
            survey = true;
        } else if (is("--way")) {
            takeValue("--way");
            if (missing) return {{}, "--way necesita un número de 1 a " + std::to_string(kTope)};
            const Reading<int64_t> whole = readWhole(value);
            if (!whole.ok() || whole.value < 1 || whole.value > kTope)
                return {{},
                        shown(value) + " no vale para --way: ha de ser un número de 1 a " +
                            std::to_string(kTope)};
            options.ways.push_back(static_cast<int>(whole.value));
        } else if (is("--jobs")) {
            takeValue("--jobs");
            // A missing value gets an error reading, so it gets the same message as a bad one.
            const Reading<int64_t> whole = missing ? Reading<int64_t>{0, "-"} : readWhole(value);
            if (!whole.ok() || whole.value < 1 || whole.value > kMaxProcesos)
                return {
                    {},
                    "--jobs necesita un número de procesos de 1 a " + std::to_string(kMaxProcesos)};
            options.jobs = static_cast<int>(whole.value);
            jobs = true;
        } else if (is("--targets")) {
            takeValue("--targets");
            // The value is split at its first '-', so "101-999" gives 101 and 999. A value without
            // '-' fails both halves.
            const size_t guion = missing ? std::string_view::npos : value.find('-');
            const Reading<int64_t> desde = guion == std::string_view::npos
                                               ? Reading<int64_t>{0, "-"}
                                               : readWhole(value.substr(0, guion));
            const Reading<int64_t> hasta = guion == std::string_view::npos
                                               ? Reading<int64_t>{0, "-"}
                                               : readWhole(value.substr(guion + 1));
            if (!desde.ok() || !hasta.ok() || desde.value < 1 || desde.value > hasta.value ||
                hasta.value > kTope)
                return {{},
                        "--targets necesita dos números A-B con 1 <= A <= B <= " +
                            std::to_string(kTope) + ", como 101-999"};
            options.from = static_cast<int>(desde.value);
            options.to = static_cast<int>(hasta.value);
            targets = true;
        } else {
            return {{}, "opción desconocida: " + shown(arg)};
        }
    }
    // Combinations are checked only after every argument is read, so the order of options on the
    // line does not matter.
    if ((jobs || targets) && !survey) return {{}, "--jobs y --targets solo valen con --survey"};
    if (options.full && !batch) return {{}, "--full solo vale con --batch"};
    if (!options.ways.empty() && (options.json || batch || survey))
        return {{},
                "--way no se combina con --json, --batch ni --survey: el JSON ya lleva cada "
                "forma"};
    // Survey and batch take no number words; only the summary and --json modes go on to
    // readNumbers.
    if (survey) {
        if (batch) return {{}, "--survey y --batch no se combinan"};
        if (!words.empty())
            return {{},
                    "--survey busca todos los sorteos clásicos y no lleva números; sobra " +
                        shown(words.front())};
        options.mode = Mode::survey;
        return {options, ""};
    }
    if (batch) {
        if (!words.empty())
            return {{},
                    "con --batch los números se leen de la entrada estándar, una serie por "
                    "línea; sobran " +
                        shown(words.front()) + " y los que le siguen"};
        options.mode = Mode::batch;
        return {options, ""};
    }
    const Reading<std::vector<int32_t>> numbers = readNumbers(words);
    if (!numbers.ok()) return {{}, numbers.error};
    options.numbers = numbers.value;
    options.mode = options.json ? Mode::json : Mode::summary;
    return {options, ""};
}

Search runSearch(const std::vector<int32_t>& inputs) {
    Search search;
    search.inputs = inputs;
    THRTimer stopwatch;
    // Only Busca is timed, not the copying of the inputs.
    stopwatch.Start();
    search.lista = Calculo::Busca(inputs);
    search.ms = stopwatch.ElapsedMilliseconds();
    return search;
}

std::string unreachedText() {
    std::string text;
    for (int x = 1; x <= kTope; ++x) {
        if (Todos[x].Pasos != kNoAlcanzado) continue;
        int last = x;
        while (last < kTope && Todos[last + 1].Pasos == kNoAlcanzado) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(x);
        if (last > x) text += "-" + std::to_string(last);
        // x jumps to the run's end, and the loop's ++x moves past it.
        x = last;
    }
    // "ninguno" is written when every number from 1 to kTope was reached.
    return text.empty() ? "ninguno" : text;
}

std::string summaryText(const Search& search, std::string_view separator) {
    return "Encontrados: " + IntToStr(Calculo::Encontrados) + "\n" +
           "Faltan: " + IntToStr(Calculo::Faltan) + "\n" +
           "Tiempo de ejecución: " + FloatToStr(search.ms, separator) + " milisec.\n" +
           "Sin solución: " + unreachedText() + "\n";
}

std::string wayText(const Search& search, int numero) {
    std::string text = "Forma de calcular el " + std::to_string(numero) + ":\n";
    for (const std::string& line :
         Calculo::FormaDeCalcular(numero, Todos[numero], search.lista.data()))
        text += line + "\n";
    return text;
}

std::string jsonText(const Search& search) {
    Json json = headJson(search);
    json["numbers"] = numbersJson(search);
    return dumpLine(json);
}

std::string batchLine(const Search& search, bool full) {
    Json json = headJson(search);
    Json unreached = Json::array();
    // Here unreached numbers are listed one by one, not as ranges like in unreachedText.
    for (int x = 1; x <= kTope; ++x)
        if (Todos[x].Pasos == kNoAlcanzado) unreached.push_back(x);
    json["unreached"] = std::move(unreached);
    // Per-number ways are added only with --full, since they add an entry for every reached
    // number.
    if (full) json["numbers"] = numbersJson(search);
    return dumpLine(json);
}

std::string batchErrorLine(std::string_view error) {
    Json json;
    json["error"] = error;
    return dumpLine(json);
}

std::string helpText() {
    return "Uso: quorel-cli [--way X]... [--json] N1 N2 ... N10\n"
           "     quorel-cli --batch [--full] < series.txt\n"
           "     quorel-cli --survey [--jobs N] [--targets A-B] [--json]\n"
           "\n"
           "Busca todos los números del 1 al 2000 que se pueden obtener con hasta diez\n"
           "números de 0 a 200 (el 0 no se usa) sumando, restando, multiplicando y\n"
           "dividiendo sin resto, cada número una vez como mucho. Escribe cuántos se\n"
           "encuentran, cuántos faltan, el tiempo de la búsqueda y los que no tienen solución.\n"
           "\n"
           "Opciones:\n"
           "  --way X    escribe también la forma de calcular X (de 1 a 2000); se puede repetir\n"
           "  --json     escribe un objeto JSON con cada número encontrado y su forma\n"
           "  --batch    lee una serie de números por línea de la entrada estándar (separados\n"
           "             por blancos o comas) y escribe un objeto JSON por línea\n"
           "  --full     con --batch, añade a cada objeto cada número encontrado y su forma\n"
           "  --survey   busca los 13243 sorteos clásicos (seis cartas de dos de cada 1 a 10\n"
           "             y una de 25, 50, 75 y 100) y cuenta cuántos objetivos alcanza cada uno;\n"
           "             con --json, un objeto por sorteo y al final uno de resumen\n"
           "  --jobs N   con --survey, cuántos procesos (por omisión, uno por núcleo)\n"
           "  --targets A-B  con --survey, los objetivos (por omisión, 101-999)\n"
           "  --help     muestra esta ayuda\n"
           "  --version  muestra la versión\n"
           "\n"
           "Estado de salida: 0 si todo fue bien, 2 si la entrada no vale.\n";
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        // An interrupted write is retried, and a partial write goes on with the rest of the text.
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes or any other failure returns false, possibly after part of the
        // text is already out.
        if (n <= 0) return false;
        text.remove_prefix(size_t(n));
    }
    return true;
}

// QUOREL_VERSION must be a string literal, joined to the others at compile time.
std::string versionText() { return "quorel-cli " QUOREL_VERSION "\n"; }

}  // namespace companion
