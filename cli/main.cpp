// quorel-cli: the search of the window for scripts. Everything it writes goes out whole or
// not at all: a line is built first and then written in one piece.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>

#include "Messages.h"
#include "Options.h"
#include "Output.h"
#include "Search.h"
#include "Survey.h"
#include "Texto.h"

namespace {

constexpr int kBadInput = 2;

int put(std::string_view text) {
    if (companion::writeAll(STDOUT_FILENO, text)) return 0;
    companion::reportError(companion::messages::writeFailed());
    return kBadInput;
}

int batch(bool full) {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto numbers = companion::readBatchLine(line);
        std::string out;
        if (!numbers.ok())
            out = companion::batchErrorLine(numbers.error);
        else if (!numbers.value.empty())
            out = companion::batchLine(companion::runSearch(numbers.value), full);
        if (!out.empty() && put(out) != 0) return kBadInput;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed stdout is reported as a failed write, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = companion::parseArguments(args);
    if (!parsed.ok()) {
        companion::reportError(parsed.error);
        return kBadInput;
    }
    const companion::Options& options = parsed.value;

    switch (options.mode) {
        case companion::Mode::help: return put(companion::helpText());
        case companion::Mode::version: return put(companion::versionText());
        case companion::Mode::batch: return batch(options.full);
        case companion::Mode::survey: return companion::runSurvey(options);
        case companion::Mode::json:
            return put(companion::jsonText(companion::runSearch(options.numbers)));
        case companion::Mode::summary: break;
    }
    const companion::Search search = companion::runSearch(options.numbers);
    std::string text = companion::summaryText(search, platform::userDecimalSeparator());
    for (int x : options.ways) text += companion::wayText(search, x);
    return put(text);
}
