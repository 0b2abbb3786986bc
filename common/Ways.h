// Every distinct way to a number over one set of numbers, counted and listed.
//
// A way is an expression over the given numbers (each used at most once; equal numbers are
// interchangeable) with +, -, * and exact /, every intermediate result a positive whole
// number, and no step whose result equals one of its own operands (*1, /1, 2x - x, x*x / x
// add nothing). A given number equal to the target is a way by itself.
//
// Two ways are the same when their normal forms are: chains of + and - flattened into one
// sum with a multiset of added and one of subtracted terms (a - (b - c) adds a and c and
// subtracts b), chains of * and / into one product likewise, each term or factor itself in
// normal form, a given number standing for its value.
//
// Glossary
//   form      a normal form, interned: equal forms are one id.
//   entry     a child of a sum or a product: the child's id and whether it is subtracted
//             (divided).
//   mask      a set of the numbers' positions; only canonical masks are searched, where of
//             equal numbers the first ones are taken, since equal numbers are interchangeable.
//
// The search builds, set by set of numbers in increasing size, every form the set makes from
// two smaller disjoint ones, keeping each form once. Of the whole set only forms of value
// 1 .. kTope are kept, since nothing combines them further. It stops, and says that its counts
// are lower bounds, past kLimitSeconds (not in the page's module, which has no clock),
// kLimitForms forms or kLimitCombinations pairs combined, and when a product would not fit in
// 62 bits. Six numbers stay far inside every limit; ten numbers reach one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Calculo.h"

namespace common {

constexpr double kLimitSeconds = 2.0;               // a search of the ways stops after about this
constexpr int64_t kLimitForms = 1'000'000;          // or after this many distinct forms
constexpr int64_t kLimitCombinations = 60'000'000;  // or this many pairs of forms combined

// One way, as the way box lists it: one operation a line, "75 * 3 = 225", larger operand
// first; a given number alone is one line with the number.
using WayLines = std::vector<std::string>;

class Ways {
public:
    // Searches every way over `numbers` (1 .. kMaxNumeros positive numbers, in any order).
    explicit Ways(std::span<const int32_t> numbers);

    // Whether every count is exact: the search ran to its end within its limits.
    bool exact() const { return exact_; }
    // The distinct ways to `target` (1 .. kTope): exact, or a lower bound when !exact().
    int64_t count(int target) const;
    // The fewest operations of a way to `target`; -1 when no way was found.
    int fewest(int target) const;
    // The distinct forms the search met, of every value: what kLimitForms counts.
    size_t forms() const { return table_.size(); }

    // Ways `from` .. from + howMany - 1 to `target` in the fixed order: fewest operations
    // first, then the smallest largest intermediate result, then the lines in text order.
    // Each way is written as the tree of its form with the smallest largest intermediate
    // result (the first such tree the search met).
    std::vector<WayLines> list(int target, size_t from, size_t howMany) const;

private:
    struct Form {
        int64_t value;
        int64_t largest;       // the largest intermediate result of its written tree
        uint32_t first;        // its entries in pool_, for a sum or a product
        uint8_t size;          // how many entries
        uint8_t kind;          // kLeaf, kSum, kProduct
        uint8_t leaves;        // given numbers it uses
        uint8_t op;            // its written tree's last step: Calculo::kSuma .. kDivision
        uint32_t left, right;  // that step's operands: left op right, left the larger
    };
    enum : uint8_t { kLeaf, kSum, kProduct };

    void searchMask(uint32_t mask, bool whole);
    void combine(uint32_t a, uint32_t b, bool whole);
    void add(int64_t value, uint8_t kind, uint8_t op, uint32_t left, uint32_t right);
    uint32_t intern(int64_t value, uint8_t kind, uint8_t leaves, const uint32_t* entries,
                    uint8_t size, bool& isNew);
    void grow();
    void writeTree(uint32_t id, WayLines& lines) const;
    bool limitReached();

    std::vector<int32_t> numbers_;              // sorted
    std::vector<uint32_t> canonical_;           // mask -> its canonical mask
    std::vector<std::vector<uint32_t>> forms_;  // canonical mask -> the forms it makes
    std::vector<Form> table_;
    std::vector<uint32_t> pool_;   // entries: id << 1 | subtracted
    std::vector<uint32_t> slots_;  // open-addressing hash of table_ (0 = empty, else id + 1)
    uint32_t mask_ = 0;            // the mask being searched
    std::vector<uint32_t> byTarget_[Calculo::kTope + 1];
    bool exact_ = true;     // false once anything was left out
    bool stopped_ = false;  // a limit was reached: the search ends there
    int64_t combined_ = 0;  // combinations tried, for the clock's checks
    double deadline_ = 0;
};

// ---- How hard a target is
// The word for a target by the fewest operations of its ways: "fácil" up to 2, "normal" at
// 3, "difícil" at 4, "muy difícil" from 5; one step harder when there is exactly one way,
// counted to the end ("muy difícil" stays). "imposible" when there is none.
std::string difficulty(int fewest, int64_t count, bool exact);

// A draw's targets from..to: how many can be made, the hardest of them (the most
// operations, then the fewest ways, then the larger), and the ones that cannot.
struct DrawSummary {
    int made = 0;
    int hardest = 0;  // 0 when none can be made
    std::vector<int> cannot;
};
DrawSummary summarize(const Ways& ways, int from = 101, int to = 999);

}  // namespace common
