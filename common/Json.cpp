/*
 * Writes JSON objects by appending text to a string. text quotes and escapes strings, key writes a
 * key with the comma it needs, and number writes a value or null. Each builder opens the object
 * with "{" before its first key, which is what key's comma test relies on. Nested list items are
 * written by hand.
 */
#include "Json.h"

#include <cstdlib>
#include <string_view>

namespace common {

namespace {

void text(std::string& json, std::string_view s) {
    json += '"';
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            json += "\\u00";
            json += "0123456789abcdef"[(c >> 4) & 0xF];
            json += "0123456789abcdef"[c & 0xF];
        } else {
            json += c;
        }
    }
    json += '"';
}

void key(std::string& json, const char* name) {
    // A comma is added whenever the string holds more than the opening "{", so only the first key
    // of an object goes without one.
    if (json.size() > 1) json += ',';
    text(json, name);
    json += ':';
}

std::string number(int64_t n, bool present) { return present ? std::to_string(n) : "null"; }

}  // namespace

std::string waysJson(const Ways& ways, int target, size_t from, size_t howMany) {
    std::string json = "{";
    const int64_t count = ways.count(target);
    const int fewest = ways.fewest(target);
    key(json, "target");
    json += std::to_string(target);
    key(json, "count");
    json += std::to_string(count);
    key(json, "exact");
    json += ways.exact() ? "true" : "false";
    key(json, "fewest");
    json += number(fewest, fewest >= 0);
    key(json, "difficulty");
    text(json, difficulty(fewest, count, ways.exact()));
    key(json, "list");
    json += '[';
    bool first = true;
    // Items and their lines are joined by hand, because key()'s comma test looks at the whole
    // string.
    for (const WayLines& lines : ways.list(target, from, howMany)) {
        json += first ? "{\"lines\":[" : ",{\"lines\":[";
        first = false;
        for (size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) json += ',';
            text(json, lines[k]);
        }
        json += "]}";
    }
    return json + "]}";
}

std::string drawJson(const Ways& ways, int from, int to) {
    const DrawSummary summary = summarize(ways, from, to);
    std::string json = "{";
    key(json, "from");
    json += std::to_string(from);
    key(json, "to");
    json += std::to_string(to);
    key(json, "made");
    json += std::to_string(summary.made);
    key(json, "hardest");
    json += number(summary.hardest, summary.hardest != 0);
    key(json, "cannot");
    json += '[';
    for (size_t k = 0; k < summary.cannot.size(); ++k) {
        if (k > 0) json += ',';
        json += std::to_string(summary.cannot[k]);
    }
    return json + "]}";
}

std::string checkJson(const CheckResult& check) {
    const bool sound = check.verdict == Verdict::right || check.verdict == Verdict::missed;
    std::string json = "{";
    key(json, "ok");
    json += check.ok() ? "true" : "false";
    key(json, "reached");
    json += number(check.reached, sound);
    key(json, "target");
    json += number(check.target, check.target != 0);
    key(json, "distance");
    // With no target, sound() has already set target to the result, so this test matters only for
    // faults.
    json += number(std::llabs(check.reached - check.target), sound && check.target != 0);
    key(json, "line");
    json += number(check.line, check.line != 0);
    key(json, "message");
    text(json, check.message);
    return json + "}";
}

}  // namespace common
