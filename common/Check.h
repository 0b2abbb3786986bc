// A player's own way, written as text, checked against the given numbers and the rules.
//
// The text is either lines like the way box's ("75 * 3 = 225", the result after "=" optional)
// separated by new lines or ";", or one expression with parentheses ("(75*3*(100+6)-50)/25").
// Times is "*", "x", "×" or "·", division "/", ":" or "÷", minus "-" or "−". Lines are numbered
// from 1, blank ones not counted; an expression is line 1. An operand of a line is an unused
// given number or an unused result of an earlier line; where a value could be either, the way
// is sound when any reading of it is. A step that adds nothing (× 1) is allowed here: it is
// pointless, not wrong.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace common {

enum class Verdict {
    right,       // sound, and it reaches the target
    missed,      // sound, and it reaches another number
    wrong,       // a fault of the rules in line `line`
    unreadable,  // the text, or its line `line`, cannot be read
};

struct CheckResult {
    Verdict verdict = Verdict::unreadable;
    int64_t reached = -1;  // what a sound way reaches; -1 otherwise
    int64_t target = 0;    // the target it was checked against; 0 when there was none
    int line = 0;          // the line of the fault; 0 for none
    std::string message;   // what the player is told, in Spanish
    bool ok() const { return verdict == Verdict::right; }
};

// Checks `text` against `numbers` (the given numbers, zeros left out). `target` 0 takes the
// way's own result as its target; a way that misses the target is told whether the target can
// be made and how, from the last search, which must have been over `numbers`.
CheckResult check(std::string_view text, std::span<const int32_t> numbers, int target);

}  // namespace common
