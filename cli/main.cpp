// quorel-cli: the search of the window for scripts. Everything it writes goes out whole or
// not at all: a line is built first and then written in one piece.
#include <unistd.h>

#include <csignal>
#include <new>
#include <string>

#include "Batch.h"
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

int run(const std::vector<std::string_view>& args) {
    const auto parsed = companion::parseArguments(args);
    if (!parsed.ok()) {
        companion::reportError(parsed.error);
        return kBadInput;
    }
    const companion::Options& options = parsed.value;
    switch (options.mode) {
        case companion::Mode::help: return put(companion::helpText());
        case companion::Mode::version: return put(companion::versionText());
        case companion::Mode::batch: return companion::runBatch(options.full);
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

}  // namespace

int main(int argc, char** argv) {
    // A closed stdout is reported as a failed write, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Nothing is thrown on purpose; whatever is (no memory left) ends the run with one line.
    try {
        return run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        companion::reportError(companion::messages::outOfMemory());
    } catch (...) {
        companion::reportError(companion::messages::unexpected());
    }
    return 1;
}
