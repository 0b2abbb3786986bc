// What quorel-cli writes: the texts about the last search, each ending in a newline, and
// the writing itself.
#pragma once

#include <string>
#include <string_view>

#include "Search.h"

namespace companion {

// `separator` is the decimal separator of the time.
std::string summaryText(const Search& search, std::string_view separator);
std::string wayText(const Search& search, int number);
std::string jsonText(const Search& search);              // --json
std::string batchLine(const Search& search, bool full);  // --batch
std::string batchErrorLine(std::string_view error);      // --batch, a bad line

// "340, 554, 689-692": the unreached numbers, runs of consecutive numbers as a-b.
std::string unreachedText();

std::string helpText();
std::string versionText();

// Writes all of `text` to the file descriptor fd, whatever the pipe takes at a time, waiting
// for a slow reader of a non-blocking one; false when it cannot (a closed stdout).
bool writeAll(int fd, std::string_view text);

}  // namespace companion
