// What quorel-cli writes: the texts about the last search, each ending in a newline, and
// the writing itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "Draw.h"
#include "Search.h"
#include "Ways.h"

namespace companion {

// `separator` is the decimal separator of the time.
std::string summaryText(const Search& search, std::string_view separator);
std::string wayText(const Search& search, int number);
// --target: the way, and when there is none, the nearest reached numbers with theirs.
std::string targetText(const Search& search, int target);
// --ways: "Formas distintas de calcular el X: N" ("al menos N" past the search's limits), the
// difficulty, then the first `maxWays` ways, each as "Forma k:" and its lines.
std::string waysText(const common::Ways& ways, int target, int maxWays);

// What --json adds to the search: the objects of --ways and of --check, as common/Json.h
// writes them (empty: none).
struct JsonExtras {
    std::vector<std::string> ways;
    std::string check;
};
std::string jsonText(const Search& search, const std::vector<int>& targets = {},
                     const JsonExtras& extras = {});  // --json

// --check's exit status: 0 right, 1 wrong or short of the target, 2 unreadable.
int checkStatus(const common::CheckResult& check);
std::string batchLine(const Search& search, bool full);            // --batch
std::string batchErrorLine(std::string_view error, int64_t line);  // --batch, bad line `line`

// "340, 554, 689-692": the unreached numbers, runs of consecutive numbers as a-b.
std::string unreachedText();

// --draw: "25 50 75 100 3 6 → 952", or with `json` {"numbers":[…],"target":952,"seed":S}.
std::string drawText(const common::Draw& draw, uint32_t seed, bool json);

std::string helpText();
std::string versionText();

// The exit statuses the help promises, and a mark of our own for a run whose reader has gone
// (| head): that run ends quietly, as pipeline tools do, by SIGPIPE.
enum Status : int { kOk = 0, kFailed = 1, kBadInput = 2 };
constexpr int kReaderGone = -1;

// Writes all of `text` to the file descriptor fd, whatever the pipe takes at a time, waiting
// for a slow reader of a non-blocking one.
enum class Written { all, readerGone, failed };
Written writeAll(int fd, std::string_view text);

// The same to stdout, as a status: kOk, kReaderGone, or kFailed once said on stderr with the
// system's reason.
int writeOut(std::string_view text);

}  // namespace companion
