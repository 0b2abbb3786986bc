#include "Output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "FormaDeCalcular.h"
#include "Messages.h"
#include "Nearest.h"
#include "Texto.h"

namespace companion {

using Calculo::kNoAlcanzado;
using Calculo::kTope;
using Calculo::Todos;
using Json = nlohmann::ordered_json;

namespace {

// The lines of the way of `number`, each ending in a newline.
std::string linesText(const Search& search, int number) {
    std::string text;
    // The path's positions index the working array the search started from, which is why lista is
    // passed along with the path.
    for (const std::string& line :
         Calculo::FormaDeCalcular(number, Todos[number], search.lista.data()))
        text += line + "\n";
    return text;
}

void addLines(Json& entry, const std::vector<std::string>& lines) {
    Json array = Json::array();
    for (const std::string& line : lines) array.push_back(line);
    entry["lines"] = std::move(array);
}

// Adds the way of the reached number x to `entry`: its input position or its steps, and
// its lines.
void addWay(Json& entry, int x, const Search& search) {
    const Calculo::TCamino& way = Todos[x];
    // A path with no steps is an input itself, named by its position. Otherwise each step is
    // written as [first position, second position, operation], as the solver stored it.
    if (way.Pasos == 0) {
        entry["input"] = way.Paso[0].Pos1;
    } else {
        Json steps = Json::array();
        for (int s = 0; s < way.Pasos; ++s) {
            const Calculo::TPaso& step = way.Paso[s];
            steps.push_back(Json::array({step.Pos1, step.Pos2, step.Op}));
        }
        entry["steps"] = std::move(steps);
    }
    addLines(entry, Calculo::FormaDeCalcular(x, way, search.lista.data()));
}

Json numbersJson(const Search& search) {
    Json numbers = Json::array();
    // Unreached numbers are skipped here; they appear only under "unreached".
    for (int x = 1; x <= kTope; ++x) {
        if (Todos[x].Pasos == kNoAlcanzado) continue;
        Json entry;
        entry["n"] = x;
        addWay(entry, x, search);
        numbers.push_back(std::move(entry));
    }
    return numbers;
}

Json unreachedJson() {
    Json unreached = Json::array();
    for (int x = 1; x <= kTope; ++x)
        if (Todos[x].Pasos == kNoAlcanzado) unreached.push_back(x);
    return unreached;
}

// --target: each target, whether it is reached, and the reached numbers nearest to it with
// their ways when it is not.
Json targetsJson(const Search& search, const std::vector<int>& targets) {
    Json array = Json::array();
    for (int target : targets) {
        Json entry;
        entry["target"] = target;
        entry["reached"] = Todos[target].Pasos != kNoAlcanzado;
        Json nearest = Json::array();
        // Each number nearestReached gives is listed with its distance and its way; for target 340
        // and n 338 the distance is 2.
        for (int n : common::nearestReached(target)) {
            Json near;
            near["n"] = n;
            near["distance"] = std::abs(n - target);
            addWay(near, n, search);
            nearest.push_back(std::move(near));
        }
        entry["nearest"] = std::move(nearest);
        array.push_back(std::move(entry));
    }
    return array;
}

Json headJson(const Search& search) {
    Json head;
    head["inputs"] = search.inputs;
    // The solver's global counts for the last search.
    head["found"] = Calculo::Encontrados;
    head["missing"] = Calculo::Faltan;
    head["ms"] = search.ms;
    return head;
}

// Bad words may hold any bytes; the messages quote them already cleaned, and the dump
// replaces whatever is still not UTF-8 rather than throw.
std::string dumpLine(const Json& json) {
    // Compact and on one line, with non-ASCII left as it is; invalid UTF-8 becomes U+FFFD instead
    // of throwing. The newline ends each object, so --batch writes one object per line.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string unreachedText() {
    std::string text;
    for (int x = 1; x <= kTope; ++x) {
        if (Todos[x].Pasos != kNoAlcanzado) continue;
        int last = x;
        while (last < kTope && Todos[last + 1].Pasos == kNoAlcanzado) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(x);
        if (last > x) {
            text += '-';
            text += std::to_string(last);
        }
        // Resumes after the run; the loop's ++x lands on the first reached number past it.
        x = last;
    }
    // With nothing unreached, a word is written rather than an empty field.
    return text.empty() ? "ninguno" : text;
}

std::string summaryText(const Search& search, std::string_view separator) {
    // separator is the caller's choice of decimal mark for the time.
    return "Encontrados: " + IntToStr(Calculo::Encontrados) + "\n" +
           "Faltan: " + IntToStr(Calculo::Faltan) + "\n" +
           "Tiempo de ejecución: " + FloatToStr(search.ms, separator) + " milisec.\n" +
           "Sin solución: " + unreachedText() + "\n";
}

std::string wayText(const Search& search, int number) {
    return "Forma de calcular el " + std::to_string(number) + ":\n" + linesText(search, number);
}

std::string targetText(const Search& search, int target) {
    // The target's own way comes first, then each nearest reached number, labelled below or above
    // by comparing it with the target.
    std::string text = wayText(search, target);
    for (int n : common::nearestReached(target)) {
        text += n < target ? "Más cercano por debajo: " : "Más cercano por encima: ";
        text += std::to_string(n) + " (a " + std::to_string(std::abs(n - target)) + ")\n";
        text += linesText(search, n);
    }
    return text;
}

std::string waysText(const common::Ways& ways, int target, int maxWays) {
    const int64_t count = ways.count(target);
    const int fewest = ways.fewest(target);
    std::string text = "Formas distintas de calcular el " + std::to_string(target) + ": " +
                       (ways.exact() ? "" : "al menos ") + std::to_string(count) + "\n";
    text += "Dificultad: " + common::difficulty(fewest, count, ways.exact());
    // A negative fewest adds no operation count; exactly one operation takes the singular.
    if (fewest >= 0)
        text += ", con " + std::to_string(fewest) + (fewest == 1 ? " operación" : " operaciones") +
                " como mínimo";
    text += "\n";
    int k = 0;
    // At most maxWays ways, from the first, each numbered from 1.
    for (const common::WayLines& lines : ways.list(target, 0, size_t(maxWays))) {
        text += "Forma " + std::to_string(++k) + ":\n";
        for (const std::string& line : lines) text += line + "\n";
    }
    return text;
}

int checkStatus(const common::CheckResult& check) {
    // right gives kOk, missed and wrong give kFailed, and unreadable, or any value outside these
    // cases, ends as kBadInput.
    switch (check.verdict) {
        case common::Verdict::right: return kOk;
        case common::Verdict::missed:
        case common::Verdict::wrong: return kFailed;
        case common::Verdict::unreadable: break;
    }
    return kBadInput;
}

std::string jsonText(const Search& search, const std::vector<int>& targets,
                     const JsonExtras& extras) {
    // ordered_json keeps keys in insertion order, so the head comes first and the long numbers
    // list comes last.
    Json json = headJson(search);
    json["unreached"] = unreachedJson();
    if (!targets.empty()) json["targets"] = targetsJson(search, targets);
    if (!extras.ways.empty()) {
        Json ways = Json::array();
        // Each extra arrives as JSON text and is parsed back so it nests as an object rather than
        // a string; malformed text makes parse throw.
        for (const std::string& object : extras.ways) ways.push_back(Json::parse(object));
        json["ways"] = std::move(ways);
    }
    if (!extras.check.empty()) json["check"] = Json::parse(extras.check);
    json["numbers"] = numbersJson(search);
    return dumpLine(json);
}

std::string batchLine(const Search& search, bool full) {
    Json json = headJson(search);
    json["unreached"] = unreachedJson();
    // Without --full, each line carries only the head and the unreached numbers.
    if (full) json["numbers"] = numbersJson(search);
    return dumpLine(json);
}

std::string batchErrorLine(std::string_view error, int64_t line) {
    Json json;
    json["error"] = error;
    // line is the number of the input line that failed, so each error can be matched to its input.
    json["line"] = line;
    return dumpLine(json);
}

std::string drawText(const common::Draw& draw, uint32_t seed, bool json) {
    // The JSON form also carries the seed, so the same round can be drawn again.
    if (json) {
        Json out;
        out["numbers"] = draw.numbers;
        out["target"] = draw.target;
        out["seed"] = seed;
        return dumpLine(out);
    }
    std::string text;
    for (int32_t n : draw.numbers) text += std::to_string(n) + " ";
    // The numbers separated by spaces, then the arrow and the target, as in "25 50 75 100 3 6 →
    // 952".
    return text + "→ " + std::to_string(draw.target) + "\n";
}

std::string helpText() {
    return "Uso: quorel-cli [--way X]... [--target X]... [--json] [--jobs N] N1 ... N10\n"
           "     quorel-cli [--ways X]... [--max-ways M] [--check TEXTO] N1 ... N10\n"
           "     quorel-cli --batch [--full] [--jobs N] < series.txt\n"
           "     quorel-cli --survey [--jobs N] [--targets A-B] [--json]\n"
           "     quorel-cli --draw [--large K] [--seed S] [--json]\n"
           "\n"
           "Busca todos los números del 1 al 2000 que se obtienen con hasta diez números\n"
           "de 0 a 200 (el 0 no se usa) sumando, restando, multiplicando y dividiendo sin\n"
           "resto, cada número una vez como mucho. Escribe cuántos se encuentran, cuántos\n"
           "faltan, el tiempo de la búsqueda y los que no tienen solución.\n"
           "\n"
           "Opciones:\n"
           "  --way X        escribe también la forma de calcular X (de 1 a 2000); se\n"
           "                 puede repetir\n"
           "  --target X     escribe la forma de calcular X o, si no la tiene, la de los\n"
           "                 números alcanzados más cercanos por debajo y por encima; se\n"
           "                 puede repetir\n"
           "  --ways X       escribe cuántas formas distintas hay de calcular X, lo\n"
           "                 difícil que es y las primeras de ellas; se puede repetir\n"
           "  --max-ways M   con --ways, cuántas formas escribe como mucho (por omisión,\n"
           "                 20)\n"
           "  --check TEXTO  comprueba una forma de calcular escrita como en el cuadro de\n"
           "                 la forma (\"75 * 3 = 225\", una operación por línea o tras\n"
           "                 \";\") o como una expresión (\"(75*3*(100+6)-50)/25\"); su\n"
           "                 objetivo es el de --target o, sin él, su propio resultado\n"
           "  --json         escribe un objeto JSON con los números que faltan y cada\n"
           "                 número encontrado y su forma (y con --target, cada objetivo;\n"
           "                 con --ways, sus formas; con --check, la comprobación)\n"
           "  --batch        lee una serie de números por línea de la entrada estándar\n"
           "                 (separados por blancos o comas) y escribe un objeto JSON por\n"
           "                 línea; una línea que no vale da {\"error\": ..., \"line\": N}\n"
           "  --full         con --batch, añade a cada objeto cada número y su forma\n"
           "  --survey       busca los 13243 sorteos clásicos (seis cartas de dos de cada\n"
           "                 1 a 10 y una de 25, 50, 75 y 100) y cuenta cuántos objetivos\n"
           "                 alcanza cada uno; con --json, un objeto por sorteo y al final\n"
           "                 uno de resumen\n"
           "  --jobs N       cuántos hilos usa cada búsqueda (por omisión, uno por\n"
           "                 núcleo); con --survey, cuántos procesos, cada uno con\n"
           "                 búsquedas de un hilo\n"
           "  --targets A-B  con --survey, los objetivos (por omisión, 101-999)\n"
           "  --draw         sortea una ronda de práctica como en el concurso: seis cartas\n"
           "                 sin reemplazo de las 24 (dos de cada 1 a 10 y una de 25, 50,\n"
           "                 75 y 100) y un objetivo de 101 a 999: 25 50 75 100 3 6 → 952;\n"
           "                 con --json, {\"numbers\": [...], \"target\": X, \"seed\": S}\n"
           "  --large K      con --draw, cuántas cartas grandes (0 a 4; por omisión, al\n"
           "                 azar)\n"
           "  --seed S       con --draw, la semilla del sorteo (0 a 4294967295; por\n"
           "                 omisión, al azar): la misma semilla da la misma ronda aquí\n"
           "                 y en la página (quorel.html#ronda/S)\n"
           "  -h, --help     muestra esta ayuda\n"
           "  --version      muestra la versión\n"
           "\n"
           "Estado de salida: 0 si todo fue bien; 1 si algo falló al trabajar (no se pudo\n"
           "leer o escribir, se perdió una búsqueda); 2 si la entrada no vale (con --batch,\n"
           "si alguna línea no valía). Con --check: 0 si la forma es correcta, 1 si tiene\n"
           "un fallo o no llega al objetivo, 2 si no se puede leer.\n";
}

Written writeAll(int fd, std::string_view text) {
    // Empty text writes nothing and returns all.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        // A partial write drops what was taken and tries again with the rest.
        if (n > 0) {
            text.remove_prefix(size_t(n));
            continue;
        }
        // A write cut short by a signal is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A non-blocking descriptor whose reader is slow: wait until it takes more.
            pollfd ready{fd, POLLOUT, 0};
            // With a timeout of -1, poll waits without limit; once it returns or is interrupted,
            // the write is tried again.
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        // A write of 0 bytes leaves no errno of its own; EIO gives the caller a reason to report.
        if (n == 0) errno = EIO;  // a write that takes nothing and names no reason
        // EPIPE means the reader closed the pipe, which the caller treats apart from other
        // failures.
        return n < 0 && errno == EPIPE ? Written::readerGone : Written::failed;
    }
    return Written::all;
}

int writeOut(std::string_view text) {
    switch (writeAll(STDOUT_FILENO, text)) {
        case Written::all: return kOk;
        // A closed reader gets its own status and no message.
        case Written::readerGone: return kReaderGone;
        case Written::failed: break;
    }
    // errno is read into the message before reportError's own write runs.
    reportError(messages::writeFailed(errno));
    return kFailed;
}

// QUOREL_VERSION must expand to a string literal, which is joined with the others at compile time.
std::string versionText() { return "quorel-cli " QUOREL_VERSION "\n"; }

}  // namespace companion
