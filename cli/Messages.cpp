/*
 * Builds every problem message as one Spanish line, and provides the helpers around them: quoted
 * makes a user's word fit to show, withHint adds the pointer to --help, and reportError writes a
 * finished line to stderr after the program's name. quoted walks the word one UTF-8 sequence at a
 * time with utf8Length, so any bytes the user typed can be shown without breaking the line. The
 * ranges the messages state come from Calculo, common and the header's constants, the same ones
 * the option reader checks against. readFailed and writeFailed turn an errno into a short reason.
 */
#include "Messages.h"

#include <unistd.h>

#include <cerrno>

#include "Calculo.h"
#include "Draw.h"

namespace companion {

namespace {

// Counted in bytes of output before the closing mark; a multibyte sequence is appended whole, so a
// quote can run up to three bytes past this.
constexpr size_t kMaxQuoted = 40;  // bytes of a bad word quoted back in a message

// Built once at startup from Calculo::kTope, and shared by the three messages that state the upper
// end of a value's range.
const std::string kUpTo = std::to_string(Calculo::kTope);

// Length of the UTF-8 sequence that starts `s`, or 0 when it is not a valid one.
size_t utf8Length(std::string_view s) {
    // Callers pass a non-empty view, as s[0] is read unchecked.
    const auto c = static_cast<unsigned char>(s[0]);
    // The lead byte's high bits set the length, as UTF-8 defines: 0xxxxxxx is 1, 110xxxxx is 2,
    // 1110xxxx is 3, 11110xxx is 4, and any other lead is 0. For example 0xC3 >> 5 is 0x6, so 2.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the word counts as invalid.
    if (n == 0 || n > s.size()) return 0;
    // Every byte after the lead must have the form 10xxxxxx.
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[k]) >> 6) != 0x2) return 0;
    return n;
}

}  // namespace

std::string quoted(std::string_view word) {
    std::string out;
    size_t k = 0;
    // Stops at the end of the word or once 40 bytes are out; for a 50-byte ASCII word, 40 bytes
    // are kept and the rest is marked by the ellipsis below.
    while (k < word.size() && out.size() < kMaxQuoted) {
        const size_t n = utf8Length(word.substr(k));
        const auto c = static_cast<unsigned char>(word[k]);
        // An invalid byte, a C0 control byte or DEL becomes one '?'. An invalid byte advances by
        // one only, so the next byte gets its own chance to start a valid sequence.
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) {
            out += '?';
            k += n == 0 ? 1 : n;
        } else {
            out.append(word, k, n);
            k += n;
        }
    }
    // k short of the end means the loop stopped on the byte limit, not at the end of the word.
    if (k < word.size()) out += "…";
    return "«" + out + "»";
}

std::string withHint(std::string_view message) {
    return std::string(message) + " (quorel-cli --help explica el uso)";
}

void reportError(std::string_view message) {
    std::string line = "quorel-cli: ";
    line.append(message);
    line += '\n';
    // One write, so the line is not broken up by anything else on stderr.
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
}

namespace messages {

std::string emptyWord() { return "falta un número: hay un argumento vacío"; }
// shownWord comes already quoted, so it carries the guillemets and any '?' replacements.
std::string notWhole(std::string_view shownWord) {
    return std::string(shownWord) + " no es un número escrito solo con cifras";
}
// shownNumber is either the number rewritten without leading zeros or, for one too long to read,
// the quoted word.
std::string outOfRange(std::string_view shownNumber) {
    return "el número " + std::string(shownNumber) + " está fuera del intervalo de 0 a " +
           std::to_string(Calculo::kMaxEntrada);
}
std::string tooMany(size_t count) {
    return "hay " + std::to_string(count) + " números y se admiten como mucho " +
           std::to_string(Calculo::kMaxNumeros);
}
// count is how many numbers are above 0, not how many words were given.
std::string tooFew(size_t count) {
    return "hacen falta al menos " + std::to_string(kMinInUse) + " números mayores que 0 y hay " +
           std::to_string(count);
}
std::string numberNeeded(std::string_view option) {
    return std::string(option) + " necesita un número de 1 a " + kUpTo;
}
std::string badNumber(std::string_view option, std::string_view shownValue) {
    return std::string(shownValue) + " no vale para " + std::string(option) +
           ": ha de ser un número de 1 a " + kUpTo;
}
std::string badJobs() {
    return "--jobs necesita un número de hilos (o con --survey, de procesos) de 1 a " +
           std::to_string(kMaxJobs);
}
std::string badTargets() {
    return "--targets necesita dos números A-B con 1 <= A <= B <= " + kUpTo + ", como 101-999";
}
std::string unknownOption(std::string_view shownOption) {
    return "opción desconocida: " + std::string(shownOption);
}
std::string onlyWithSurvey() { return "--targets solo vale con --survey"; }
std::string fullOnlyWithBatch() { return "--full solo vale con --batch"; }
std::string wayWithJson() {
    return "--way no se combina con --json, --batch ni --survey: el JSON ya lleva cada forma";
}
std::string targetWithBatch() {
    return "--target no se combina con --batch ni --survey: busca en la serie de números dada";
}
std::string surveyAndBatch() { return "--survey y --batch no se combinan"; }
std::string waysWithBatch() {
    return "--ways y --check no se combinan con --batch ni --survey: miran la serie de números "
           "dada";
}
std::string badMaxWays() {
    return "--max-ways necesita un número de 0 a " + std::to_string(kMaxListed);
}
std::string maxWaysOnlyWithWays() { return "--max-ways solo vale con --ways"; }
std::string checkNeedsText() { return "--check necesita el texto de una forma de calcular"; }
std::string checkTwice() { return "--check se da una vez como mucho"; }
std::string checkOneTarget() {
    return "con --check, --target se da una vez como mucho: es el objetivo de la forma";
}
std::string surveyTakesNoNumbers(std::string_view shownWord) {
    return "--survey busca todos los sorteos clásicos y no lleva números; sobra " +
           std::string(shownWord);
}
std::string batchTakesNoNumbers(std::string_view shownWord) {
    return "con --batch los números se leen de la entrada estándar, una serie por línea; "
           "sobran " +
           std::string(shownWord) + " y los que le siguen";
}
std::string badLarge() {
    return "--large necesita cuántos números grandes (25, 50, 75, 100) lleva la ronda, de 0 a " +
           std::to_string(common::kLargeTiles);
}
std::string badSeed() {
    return "--seed necesita una semilla de 0 a " + std::to_string(common::kMaxSeed);
}
std::string onlyWithDraw() { return "--large y --seed solo valen con --draw"; }
std::string drawAlone() { return "--draw solo se combina con --large, --seed y --json"; }
std::string drawTakesNoNumbers(std::string_view shownWord) {
    return "--draw sortea los números y no los lleva; sobra " + std::string(shownWord);
}

std::string lineTooLong(size_t limit) {
    return "la línea pasa de " + std::to_string(limit) +
           " bytes, más de lo que ocupa cualquier serie de números";
}

// Known errno values get a short reason; any other is shown by its number, so no failure goes
// without one.
std::string readFailed(int errorNumber) {
    std::string why;
    switch (errorNumber) {
        case EBADF: why = "está cerrada"; break;
        case EISDIR: why = "es una carpeta"; break;
        case EIO: why = "error de entrada y salida"; break;
        case ENOMEM: why = "no hay memoria suficiente"; break;
        default: why = "error " + std::to_string(errorNumber) + " del sistema"; break;
    }
    return "no se pudo leer la entrada estándar (" + why + ")";
}

std::string outOfMemory() { return "no hay memoria suficiente para seguir"; }
std::string unexpected() { return "un fallo inesperado detuvo el programa"; }

// Same scheme as readFailed, over the errors a write to a file, a pipe or a closed descriptor can
// give.
std::string writeFailed(int errorNumber) {
    std::string why;
    switch (errorNumber) {
        case ENOSPC: why = "no queda espacio"; break;
        case EPIPE: why = "se cerró la salida estándar"; break;
        case EBADF: why = "la salida estándar está cerrada"; break;
        case EIO: why = "error de entrada y salida"; break;
        case EFBIG: why = "el archivo no puede crecer más"; break;
        case EDQUOT: why = "se acabó la cuota de disco"; break;
        case EISDIR: why = "es una carpeta"; break;
        case EINVAL: why = "la salida estándar no admite escritura"; break;
        default: why = "error " + std::to_string(errorNumber) + " del sistema"; break;
    }
    return "no se pudo escribir la salida (" + why + ")";
}
std::string cannotShare() { return "no se pudieron repartir las búsquedas"; }
std::string workerLost() { return "una de las búsquedas terminó antes de tiempo"; }

}  // namespace messages

}  // namespace companion
