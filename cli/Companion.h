// quorel-cli: the window's search for scripts and surveys. Reading the arguments and the
// lines of --batch, running one search, and writing what it found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Busca.h"
#include "Calculo.h"

namespace companion {

constexpr int kMaxValor = 200;     // the largest number a set may hold
constexpr int kMinUsados = 3;      // numbers above 0 a search needs
constexpr int kMaxProcesos = 256;  // --jobs at most

enum class Mode { summary, json, batch, survey, help, version };

struct Options {
    Mode mode = Mode::summary;
    std::vector<int32_t> numbers;  // zeros left out, order kept
    std::vector<int> ways;         // --way, in the order given
    bool full = false;             // --full, with --batch
    bool json = false;             // --json, with --survey too
    int jobs = 0;                  // --jobs, with --survey; 0: one per core
    int from = 101, to = 999;      // --targets, with --survey
};

// What a reading gives: the value, or the one Spanish line that names the problem.
template <typename T>
struct Reading {
    T value{};
    std::string error;
    bool ok() const { return error.empty(); }
};

Reading<Options> parseArguments(const std::vector<std::string_view>& args);

// One set of numbers, words already split: each a whole number from 0 to 200, at most ten,
// at least three above 0. The zeros are left out.
Reading<std::vector<int32_t>> readNumbers(const std::vector<std::string_view>& words);

// One line of --batch: numbers between blanks or commas. A line with no numbers at all
// reads as an empty set with no error, and is skipped by the caller.
Reading<std::vector<int32_t>> readBatchLine(std::string_view line);

// One search over `inputs` (3 .. 10 positive numbers), the solver's results left in its
// tables. `lista` is the working array as the search received it, for the way replay.
struct Search {
    std::vector<int32_t> inputs;
    Calculo::Lista lista{};
    double ms = 0;  // the search's own time
};
Search runSearch(const std::vector<int32_t>& inputs);

// What is written about the last search, each ending in a newline. `separator` is the
// decimal separator of the time.
std::string summaryText(const Search& search, std::string_view separator);
std::string wayText(const Search& search, int numero);
std::string jsonText(const Search& search);              // --json
std::string batchLine(const Search& search, bool full);  // --batch
std::string batchErrorLine(std::string_view error);      // --batch, a bad line

std::string helpText();

// Writes all of `text` to the file descriptor fd, whatever the pipe takes at a time; false
// when it cannot (a closed stdout).
bool writeAll(int fd, std::string_view text);
std::string versionText();

// "340, 554, 689-692": the unreached numbers, runs of consecutive numbers as a-b.
std::string unreachedText();

}  // namespace companion
