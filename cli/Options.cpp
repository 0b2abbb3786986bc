/*
 * Turns the command line into an Options value and reads the lines of --batch. parseArguments
 * first scans for help or version. readOptions then sorts each argument into a Given through the
 * option table, where each entry's apply function reads and range-checks its value. decideMode
 * checks the options against each other and picks the mode; only the plain and --json modes read
 * the loose words as a set of numbers. readNumbers and readBatchLine both go through readValues
 * and checkCount, so a set from the command line and one from a batch line obey the same limits.
 * The first problem found is the only one reported.
 */
#include "Options.h"

#include <optional>

#include "Calculo.h"
#include "Draw.h"
#include "Messages.h"

namespace companion {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number from `word` when it is made of ASCII digits alone; -1 when it is too large
// for any limit used here.
Reading<int64_t> readWhole(std::string_view word) {
    // An empty word, such as an empty argument, gets its own message rather than "not a number".
    if (word.empty()) return {0, messages::emptyWord()};
    for (char c : word)
        if (!isDigit(c)) return {0, messages::notWhole(quoted(word))};
    size_t k = 0;
    while (k + 1 < word.size() && word[k] == '0') ++k;
    // More than nine significant digits return -1 with no error, and -1 falls below the lower
    // bound every caller checks. Nine digits never overflow the int64_t. For example "1234567890"
    // gives -1, and "0000000012" gives 12.
    if (word.size() - k > 9) return {-1, ""};
    int64_t v = 0;
    for (; k < word.size(); ++k) v = v * 10 + (word[k] - '0');
    return {v, ""};
}

// ---- The options, as a table

// What the command line holds, before the options are checked against each other.
struct Given {
    Options options;
    // Flags for options that have no field of their own in Options, or whose Options default looks
    // like a given value, as --max-ways 20 would.
    bool batch = false, survey = false, jobs = false, targetRange = false, maxWays = false;
    bool draw = false;
    std::vector<std::string_view> words;  // the numbers
};

// Takes an option's value (none when it was missing) into `given`; returns the problem, if any.
using Apply = std::string (*)(Given& given, std::optional<std::string_view> value);

struct OptionEntry {
    std::string_view name;
    bool takesValue;  // after "=", or as the next argument
    Apply apply;
};

// The value of `option` (--way, --target): a number from 1 to 2000, added to `numbers`.
std::string addNumber(std::string_view option, std::optional<std::string_view> value,
                      std::vector<int>& numbers) {
    // A missing value and a bad one get different messages.
    if (!value) return messages::numberNeeded(option);
    const Reading<int64_t> whole = readWhole(*value);
    // readWhole's -1 for a very long number fails the lower bound here, so "99999999999" is
    // reported as a bad value like any other out of range.
    if (!whole.ok() || whole.value < 1 || whole.value > Calculo::kTope)
        return messages::badNumber(option, quoted(*value));
    numbers.push_back(static_cast<int>(whole.value));
    return "";
}

std::string applyWay(Given& given, std::optional<std::string_view> value) {
    return addNumber("--way", value, given.options.ways);
}

std::string applyTarget(Given& given, std::optional<std::string_view> value) {
    return addNumber("--target", value, given.options.targets);
}

std::string applyWays(Given& given, std::optional<std::string_view> value) {
    return addNumber("--ways", value, given.options.distinct);
}

std::string applyMaxWays(Given& given, std::optional<std::string_view> value) {
    // A missing value becomes a failed reading, so it gets the same message as a bad one; unlike
    // --jobs, 0 is allowed here.
    const Reading<int64_t> whole = value ? readWhole(*value) : Reading<int64_t>{0, "-"};
    if (!whole.ok() || whole.value < 0 || whole.value > kMaxListed) return messages::badMaxWays();
    given.options.maxWays = static_cast<int>(whole.value);
    given.maxWays = true;
    return "";
}

std::string applyCheck(Given& given, std::optional<std::string_view> value) {
    if (!value) return messages::checkNeedsText();
    // A second --check is refused rather than replacing the first.
    if (given.options.check) return messages::checkTwice();
    given.options.check = true;
    // The text is copied, since the arguments are only views.
    given.options.checkText = std::string(*value);
    return "";
}

std::string applyJobs(Given& given, std::optional<std::string_view> value) {
    // Same handling of a missing value as --max-ways; the value must be from 1 to kMaxJobs.
    const Reading<int64_t> whole = value ? readWhole(*value) : Reading<int64_t>{0, "-"};
    if (!whole.ok() || whole.value < 1 || whole.value > kMaxJobs) return messages::badJobs();
    given.options.jobs = static_cast<int>(whole.value);
    given.jobs = true;
    return "";
}

std::string applyTargets(Given& given, std::optional<std::string_view> value) {
    // Splits at the first '-': "101-999" gives 101 and 999, while "-5" leaves an empty first half
    // that readWhole refuses.
    const size_t dash = value ? value->find('-') : std::string_view::npos;
    if (dash == std::string_view::npos) return messages::badTargets();
    const Reading<int64_t> from = readWhole(value->substr(0, dash));
    const Reading<int64_t> to = readWhole(value->substr(dash + 1));
    // Both halves must read, with 1 <= from <= to <= kTope; "999-101" fails on from > to.
    if (!from.ok() || !to.ok() || from.value < 1 || from.value > to.value ||
        to.value > Calculo::kTope)
        return messages::badTargets();
    given.options.from = static_cast<int>(from.value);
    given.options.to = static_cast<int>(to.value);
    given.targetRange = true;
    return "";
}

std::string applyLarge(Given& given, std::optional<std::string_view> value) {
    const Reading<int64_t> whole = value ? readWhole(*value) : Reading<int64_t>{0, "-"};
    if (!whole.ok() || whole.value < 0 || whole.value > common::kLargeTiles)
        return messages::badLarge();
    given.options.large = static_cast<int>(whole.value);
    return "";
}

// A seed takes ten digits, one more than readWhole reads.
std::string applySeed(Given& given, std::optional<std::string_view> value) {
    // A missing or empty value is refused up front, since the loop below would read an empty
    // string as 0.
    if (!value || value->empty()) return messages::badSeed();
    uint64_t seed = 0;
    for (char c : *value) {
        if (!isDigit(c)) return messages::badSeed();
        seed = seed * 10 + uint64_t(c - '0');
        // Checked after each digit, so a long run of digits is refused as soon as it passes
        // kMaxSeed, before the value can grow further.
        if (seed > common::kMaxSeed) return messages::badSeed();
    }
    given.options.seed = int64_t(seed);
    return "";
}

// Captureless lambdas convert to the Apply pointer, so each flag option sets its field inline; the
// comma expression sets the flag and then yields the empty string that means no problem.
constexpr OptionEntry kOptionTable[] = {
    {"--json", false, [](Given& g, auto) { return g.options.json = true, std::string(); }},
    {"--batch", false, [](Given& g, auto) { return g.batch = true, std::string(); }},
    {"--full", false, [](Given& g, auto) { return g.options.full = true, std::string(); }},
    {"--survey", false, [](Given& g, auto) { return g.survey = true, std::string(); }},
    {"--way", true, applyWay},
    {"--target", true, applyTarget},
    {"--jobs", true, applyJobs},
    {"--targets", true, applyTargets},
    {"--ways", true, applyWays},
    {"--max-ways", true, applyMaxWays},
    {"--check", true, applyCheck},
    {"--draw", false, [](Given& g, auto) { return g.draw = true, std::string(); }},
    {"--large", true, applyLarge},
    {"--seed", true, applySeed},
};

// "--name" or, for an option that takes a value, "--name=value".
const OptionEntry* findOption(std::string_view arg) {
    // A prefix match needs '=' right after the name, so "--ways=3" never matches "--way" and
    // "--targets=1-9" never matches "--target"; the order of the table does not matter.
    for (const OptionEntry& entry : kOptionTable) {
        if (arg == entry.name) return &entry;
        if (entry.takesValue && arg.size() > entry.name.size() && arg.starts_with(entry.name) &&
            arg[entry.name.size()] == '=')
            return &entry;
    }
    return nullptr;
}

// Sorts the arguments into options and numbers; after "--", everything is a number.
std::string readOptions(const std::vector<std::string_view>& args, Given& given) {
    bool onlyNumbers = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // "-5" is a number out of range, not an option.
        if (onlyNumbers || arg.size() < 2 || arg[0] != '-' || isDigit(arg[1])) {
            // Anything that does not look like an option is kept as a number word, "-" alone
            // included; decideMode later decides whether words are allowed at all.
            given.words.push_back(arg);
            continue;
        }
        // The "--" itself is dropped; from here on even "--json" is a word.
        if (arg == "--") {
            onlyNumbers = true;
            continue;
        }
        const OptionEntry* entry = findOption(arg);
        // Only the first unknown option is reported, and reading stops there.
        if (entry == nullptr) return messages::unknownOption(quoted(arg));
        std::optional<std::string_view> value;
        if (entry->takesValue) {
            // With "=", the value is whatever follows it, possibly empty. Otherwise the next
            // argument is taken whatever it looks like: "--way --json" takes "--json" as the value
            // and fails as a bad number. At the end of the line the value stays missing.
            if (arg.size() > entry->name.size())
                value = arg.substr(entry->name.size() + 1);
            else if (k + 1 < args.size())
                value = args[++k];
        }
        if (std::string error = entry->apply(given, value); !error.empty()) return error;
    }
    return "";
}

// The options checked against each other, and the mode they ask for.
Reading<Options> decideMode(Given given) {
    // The checks run in a fixed order and the first that fails gives the only message, so this
    // order decides which problem is shown when there are several.
    Options& options = given.options;
    // -1 is the unset default of both, so any value >= 0 means the option was given.
    if ((options.large >= 0 || options.seed >= 0) && !given.draw)
        return {{}, messages::onlyWithDraw()};
    if (given.draw) {
        // Besides --large and --seed, --draw allows only --json.
        if (given.batch || given.survey || given.jobs || given.targetRange || options.full ||
            !options.ways.empty() || !options.targets.empty() || !options.distinct.empty() ||
            options.check || given.maxWays)
            return {{}, messages::drawAlone()};
        if (!given.words.empty())
            return {{}, messages::drawTakesNoNumbers(quoted(given.words.front()))};
        options.mode = Mode::draw;
        return {options, ""};
    }
    if (given.targetRange && !given.survey) return {{}, messages::onlyWithSurvey()};
    if (options.full && !given.batch) return {{}, messages::fullOnlyWithBatch()};
    if (!options.ways.empty() && (options.json || given.batch || given.survey))
        return {{}, messages::wayWithJson()};
    if (!options.targets.empty() && (given.batch || given.survey))
        return {{}, messages::targetWithBatch()};
    if ((!options.distinct.empty() || options.check) && (given.batch || given.survey))
        return {{}, messages::waysWithBatch()};
    if (given.maxWays && options.distinct.empty()) return {{}, messages::maxWaysOnlyWithWays()};
    // --check takes its goal from --target, so at most one target may be given with it.
    if (options.check && options.targets.size() > 1) return {{}, messages::checkOneTarget()};
    if (given.survey) {
        if (given.batch) return {{}, messages::surveyAndBatch()};
        if (!given.words.empty())
            return {{}, messages::surveyTakesNoNumbers(quoted(given.words.front()))};
        options.mode = Mode::survey;
        return {options, ""};
    }
    if (given.batch) {
        if (!given.words.empty())
            return {{}, messages::batchTakesNoNumbers(quoted(given.words.front()))};
        options.mode = Mode::batch;
        return {options, ""};
    }
    // Only here are the words read as numbers, so a survey or batch line with words reports the
    // extra word, not a problem with the number.
    const Reading<std::vector<int32_t>> numbers = readNumbers(given.words);
    if (!numbers.ok()) return {{}, numbers.error};
    options.numbers = numbers.value;
    options.mode = options.json ? Mode::json : Mode::summary;
    return {options, ""};
}

Options onlyMode(Mode mode) {
    // Everything else the line held is dropped; help and version use no options.
    Options options;
    options.mode = mode;
    return options;
}

}  // namespace

namespace {

// Each word a whole number from 0 to 200; the zeros left out.
Reading<std::vector<int32_t>> readValues(const std::vector<std::string_view>& words) {
    std::vector<int32_t> numbers;
    for (std::string_view word : words) {
        const Reading<int64_t> whole = readWhole(word);
        if (!whole.ok()) return {{}, whole.error};
        // A negative value only comes from readWhole's -1 for too many digits, so such a word is
        // quoted as typed. Any other is shown as read: "0250" is reported as 250.
        if (whole.value < 0 || whole.value > Calculo::kMaxEntrada)
            return {
                {},
                messages::outOfRange(whole.value < 0 ? quoted(word) : std::to_string(whole.value))};
        // Zeros are accepted but not kept, so "5 0 7" gives {5, 7}.
        if (whole.value > 0) numbers.push_back(static_cast<int32_t>(whole.value));
    }
    return {numbers, ""};
}

// `numbers` read from `words` words: at most ten words, at least three numbers above 0.
Reading<std::vector<int32_t>> checkCount(Reading<std::vector<int32_t>> numbers, size_t words) {
    // A reading error comes first, then too many words, then too few numbers.
    if (!numbers.ok()) return numbers;
    // words counts the zeros too, while the minimum counts only numbers above 0: "0 0 5 7" passes
    // the count of words but fails with tooFew(2).
    if (words > size_t(Calculo::kMaxNumeros)) return {{}, messages::tooMany(words)};
    if (numbers.value.size() < size_t(kMinInUse))
        return {{}, messages::tooFew(numbers.value.size())};
    return numbers;
}

}  // namespace

Reading<std::vector<int32_t>> readNumbers(const std::vector<std::string_view>& words) {
    return checkCount(readValues(words), words.size());
}

Reading<std::vector<int32_t>> readBatchLine(std::string_view line) {
    // The words are counted as they come; past one more than a set may hold, they are not
    // kept, since the line is wrong whatever they are.
    std::vector<std::string_view> words;
    // count is the true number of words on the line, for the tooMany message, while words keeps at
    // most one past the limit, so a very long line is not stored whole.
    size_t count = 0;
    size_t k = 0;
    const auto separator = [](char c) {
        // Tab, CR, VT and FF are blanks too, so a trailing CR is skipped like a space.
        return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (k < line.size()) {
        while (k < line.size() && separator(line[k])) ++k;
        const size_t start = k;
        while (k < line.size() && !separator(line[k])) ++k;
        // Only reached when separators run to the end of the line.
        if (k == start) continue;
        if (++count <= size_t(Calculo::kMaxNumeros) + 1)
            words.push_back(line.substr(start, k - start));
    }
    if (count == 0) return {{}, ""};
    // A bad word among the kept ones is reported before the count; the words past them are never
    // read, so such a line is reported by its count.
    return checkCount(readValues(words), count);
}

Reading<Options> parseArguments(const std::vector<std::string_view>& args) {
    // Help and version win over anything else on the line, even over a mistake in it.
    for (std::string_view arg : args) {
        // Past "--", "--help" is only a word, so the search stops there.
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return {onlyMode(Mode::help), ""};
        if (arg == "--version") return {onlyMode(Mode::version), ""};
    }
    Given given;
    if (std::string error = readOptions(args, given); !error.empty()) return {{}, error};
    return decideMode(std::move(given));
}

}  // namespace companion
