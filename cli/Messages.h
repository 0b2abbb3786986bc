// Every message quorel-cli writes about a problem, each in one place. All are one Spanish
// line; reportError writes one to stderr after the program's name.
#pragma once

#include <string>
#include <string_view>

#include "Calculate.h"

namespace companion {

using common::kMinInUse;  // numbers above 0 a search needs

constexpr int kMaxJobs = 256;        // --jobs at most
constexpr int kMaxListed = 1000000;  // --max-ways at most

namespace messages {

// ---- Bad input
std::string emptyWord();
std::string notWhole(std::string_view shownWord);  // shownWord as quoted()
std::string outOfRange(std::string_view shownNumber);
std::string tooMany(size_t count);
std::string tooFew(size_t count);
std::string numberNeeded(std::string_view option);  // --way or --target, with no value
std::string badNumber(std::string_view option, std::string_view shownValue);
std::string badJobs();
std::string badTargets();
std::string unknownOption(std::string_view shownOption);
std::string onlyWithSurvey();
std::string fullOnlyWithBatch();
std::string wayWithJson();
std::string targetWithBatch();
std::string surveyAndBatch();
std::string waysWithBatch();
std::string badMaxWays();
std::string maxWaysOnlyWithWays();
std::string checkNeedsText();
std::string checkTwice();
std::string checkOneTarget();
std::string surveyTakesNoNumbers(std::string_view shownWord);
std::string batchTakesNoNumbers(std::string_view shownWord);
std::string badLarge();
std::string badSeed();
std::string onlyWithDraw();
std::string drawAlone();
std::string drawTakesNoNumbers(std::string_view shownWord);

std::string lineTooLong(size_t limit);  // a line of --batch

// ---- While running
std::string readFailed(int errorNumber);   // errno of the failed read
std::string writeFailed(int errorNumber);  // errno of the failed write
std::string outOfMemory();
std::string unexpected();
std::string cannotShare();
std::string workerLost();

}  // namespace messages

// A word as it can be quoted in a one-line message, between « and »: control bytes and
// broken UTF-8 become "?", and a long word is cut.
std::string quoted(std::string_view word);

// A problem with the command line, with the hint that --help says how it goes.
std::string withHint(std::string_view message);

// Writes "quorel-cli: message" and a newline to stderr.
void reportError(std::string_view message);

}  // namespace companion
