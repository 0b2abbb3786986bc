// quorel-cli: the search of the window for scripts. Everything it writes goes out whole or
// not at all: a line is built first and then written in one piece.
#include <unistd.h>

#include <csignal>
#include <new>
#include <optional>
#include <random>
#include <string>

#include "Batch.h"
#include "Calculo.h"
#include "Json.h"
#include "Messages.h"
#include "Options.h"
#include "Output.h"
#include "Search.h"
#include "Survey.h"
#include "Texto.h"

namespace {

int run(const std::vector<std::string_view>& args) {
    const auto parsed = companion::parseArguments(args);
    if (!parsed.ok()) {
        companion::reportError(companion::withHint(parsed.error));
        return companion::kBadInput;
    }
    const companion::Options& options = parsed.value;
    // One search on every core unless told otherwise; the survey's workers keep to one each.
    Calculo::Hilos = options.jobs > 0 ? options.jobs : Calculo::NumeroDeNucleos();
    switch (options.mode) {
        case companion::Mode::help: return companion::writeOut(companion::helpText());
        case companion::Mode::version: return companion::writeOut(companion::versionText());
        case companion::Mode::batch: return companion::runBatch(options.full);
        case companion::Mode::survey: return companion::runSurvey(options);
        case companion::Mode::draw: {
            const uint32_t seed =
                options.seed >= 0 ? uint32_t(options.seed) : uint32_t(std::random_device{}());
            return companion::writeOut(
                companion::drawText(common::drawRound(seed, options.large), seed, options.json));
        }
        case companion::Mode::json:
        case companion::Mode::summary: break;
    }
    const companion::Search search = companion::runSearch(options.numbers);
    // With --check, --target names the way's target and is not listed.
    const std::vector<int> listed = options.check ? std::vector<int>{} : options.targets;
    std::optional<common::Ways> ways;
    if (!options.distinct.empty()) ways.emplace(options.numbers);
    std::optional<common::CheckResult> check;
    if (options.check)
        check = common::check(options.checkText, options.numbers,
                              options.targets.empty() ? 0 : options.targets.front());

    std::string text;
    if (options.mode == companion::Mode::json) {
        companion::JsonExtras extras;
        for (int x : options.distinct)
            extras.ways.push_back(common::waysJson(*ways, x, 0, size_t(options.maxWays)));
        if (check) extras.check = common::checkJson(*check);
        text = companion::jsonText(search, listed, extras);
    } else {
        text = companion::summaryText(search, platform::userDecimalSeparator());
        for (int x : options.ways) text += companion::wayText(search, x);
        for (int x : listed) text += companion::targetText(search, x);
        for (int x : options.distinct) text += companion::waysText(*ways, x, options.maxWays);
        if (check) text += check->message + "\n";
    }
    const int written = companion::writeOut(text);
    return written == companion::kOk && check ? companion::checkStatus(*check) : written;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed stdout is a failed write, told apart from other failures, not a signal here.
    std::signal(SIGPIPE, SIG_IGN);
    int status = companion::kFailed;
    // Nothing is thrown on purpose; whatever is (no memory left) ends the run with one line.
    try {
        status = run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        companion::reportError(companion::messages::outOfMemory());
    } catch (...) {
        companion::reportError(companion::messages::unexpected());
    }
    if (status == companion::kReaderGone) {
        // The reader has gone, all cleaned up: end as a pipeline tool does, quietly.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
        return companion::kFailed;
    }
    return status;
}
