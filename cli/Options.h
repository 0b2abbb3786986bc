// Reading quorel-cli's command line and the lines of --batch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace companion {

enum class Mode { summary, json, batch, survey, draw, help, version };

struct Options {
    Mode mode = Mode::summary;
    std::vector<int32_t> numbers;  // zeros left out, order kept
    std::vector<int> ways;         // --way, in the order given
    std::vector<int> targets;      // --target, in the order given
    std::vector<int> distinct;     // --ways, in the order given
    int maxWays = 20;              // --max-ways: of each --ways, the ways listed
    bool check = false;            // --check given
    std::string checkText;         // its text
    bool full = false;             // --full, with --batch
    bool json = false;             // --json, with --survey too
    int jobs = 0;  // --jobs: a search's threads, or the survey's workers; 0: one per core
    int from = 101, to = 999;  // --targets, with --survey
    int large = -1;            // --large, with --draw; -1: drawn too
    int64_t seed = -1;         // --seed, with --draw; -1: a random one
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

}  // namespace companion
