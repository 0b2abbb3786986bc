/*
 * Finds every distinct way to reach each target from a handful of numbers, and answers counts,
 * fewest steps and listings from that search. The constructor sorts the numbers and works out a
 * canonical mask for every subset. It then visits the canonical masks by increasing size. Each
 * single number becomes a leaf, and each larger mask pairs the forms of its two canonical parts
 * through searchMask, combine and add, interning every result once. mask_ tells add which list a
 * new form joins, and limitReached sets stopped_ and exact_ when a limit is hit. Finally byTarget_
 * indexes the forms of value 1..kTope, which count, fewest and list then read without changing
 * anything.
 */
#include "Ways.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>

namespace common {

using Calculo::kDivision;
using Calculo::kProducto;
using Calculo::kResta;
using Calculo::kSuma;
using Calculo::kTope;

namespace {

constexpr const char* kSigns[] = {"", " + ", " - ", " * ", " / "};
constexpr int64_t kCheckEvery = 4096;  // combinations between two looks at the clock

// The page's module has no clock (it imports nothing); its worker can be stopped, and the
// combinations' limit bounds its work all the same.
double now() {
#ifdef __wasm__
    // A constant clock keeps now() > deadline_ false, so only the forms' and combinations' limits
    // can stop the search here.
    return 0;
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

// Only a leaf, having no entries, hashes its value; a sum's or product's value follows from its
// entries.
uint64_t hashOf(uint8_t kind, int64_t value, const uint32_t* entries, uint8_t size) {
    uint64_t h = 0x9E3779B97F4A7C15ull * (kind + 1);
    if (size == 0) h ^= uint64_t(value) * 0xC2B2AE3D27D4EB4Full;
    for (uint8_t k = 0; k < size; ++k) h = (h ^ entries[k]) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;  // the finaliser of MurmurHash3: every bit of h reaches the low ones
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

}  // namespace

// Numbers beyond kMaxNumeros are dropped, which also bounds the entries add collects into a fixed
// array.
Ways::Ways(std::span<const int32_t> numbers)
    : numbers_(numbers.begin(),
               numbers.begin() + std::min<size_t>(numbers.size(), Calculo::kMaxNumeros)) {
    // Sorting puts equal numbers next to each other, which the canonical masks' runs rely on.
    std::sort(numbers_.begin(), numbers_.end());
    const int n = int(numbers_.size());
    const uint32_t masks = 1u << n;
    deadline_ = now() + kLimitSeconds;
    // Room for what six numbers make, so that a draw's search grows nothing as it goes.
    constexpr size_t kRoom = size_t(1) << 16;
    // A power-of-two size lets intern reduce hashes with & (size - 1).
    slots_.assign(2 * kRoom, 0);
    table_.reserve(kRoom);
    pool_.reserve(4 * kRoom);

    // Of equal numbers, a canonical mask takes the first ones: a run of k equal numbers of
    // which a mask takes c is taken as its first c.
    canonical_.assign(masks, 0);
    for (uint32_t m = 0; m < masks; ++m)
        for (int s = 0; s < n;) {
            int e = s;
            while (e < n && numbers_[size_t(e)] == numbers_[size_t(s)]) ++e;
            // These are the mask's bits inside the run [s, e). With 2,2,2,5 and mask 0b0110, the
            // run 0..3 holds c = 2, so its canonical mask is 0b0011.
            const int c = std::popcount(m & (((1u << e) - 1) & ~((1u << s) - 1)));
            canonical_[m] |= ((1u << c) - 1) << s;
            s = e;
        }
    forms_.resize(masks);

    // Sizes go up so that both parts of a split already have their forms listed when searchMask
    // reads them.
    for (int size = 1; size <= n && !stopped_; ++size)
        for (uint32_t m = 1; m < masks && !stopped_; ++m) {
            // A mask that is not canonical makes the same forms as its canonical one.
            if (std::popcount(m) != size || canonical_[m] != m) continue;
            mask_ = m;
            if (size == 1) {
                bool isNew;
                const int32_t v = numbers_[size_t(std::countr_zero(m))];
                const uint32_t id = intern(v, kLeaf, 1, nullptr, 0, isNew);
                forms_[m].push_back(id);
            } else {
                // A form of the whole set is final, so only its values 1..kTope are kept.
                searchMask(m, m == masks - 1);
            }
        }

    // A form from any subset counts, since a way need not use every number.
    for (uint32_t id = 0; id < table_.size(); ++id)
        if (table_[id].value >= 1 && table_[id].value <= kTope)
            byTarget_[table_[id].value].push_back(id);
}

// Every split of `mask` into two nonempty parts, each pair of canonical parts once.
void Ways::searchMask(uint32_t mask, bool whole) {
    // Each split is stored as its smaller canonical part << 32 | its larger one. With 3,3,7, the
    // parts {3}|{3,7} and {3,7}|{3} both give (0b001, 0b101), and after sorting and dedup only one
    // is kept.
    std::vector<uint64_t> pairs;
    const uint32_t lowest = mask & (0u - mask);
    for (uint32_t a = (mask - 1) & mask; a != 0; a = (a - 1) & mask) {
        // Requiring the lowest bit in a yields each unordered split once, before canonicalising.
        if (!(a & lowest)) continue;
        uint32_t x = canonical_[a], y = canonical_[mask ^ a];
        if (x > y) std::swap(x, y);
        pairs.push_back(uint64_t(x) << 32 | y);
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const uint64_t pair : pairs) {
        const std::vector<uint32_t>& xs = forms_[uint32_t(pair >> 32)];
        const std::vector<uint32_t>& ys = forms_[uint32_t(pair)];
        // When both parts canonicalise to the same mask, j starts at i, so each unordered pair of
        // forms is combined once.
        const bool same = &xs == &ys;
        for (size_t i = 0; i < xs.size(); ++i)
            for (size_t j = same ? i : 0; j < ys.size(); ++j) {
                combine(xs[i], ys[j], whole);
                // The limits are checked every kCheckEvery combinations; stopped_ also ends the
                // constructor's loops.
                if (++combined_ % kCheckEvery == 0 && limitReached()) return;
            }
    }
}

bool Ways::limitReached() {
    if (int64_t(table_.size()) >= kLimitForms || combined_ >= kLimitCombinations ||
        now() > deadline_)
        stopped_ = true, exact_ = false;
    return stopped_;
}

// The four operations on two forms, larger first; a step whose result equals an operand, a
// negative or zero difference and an inexact quotient are not steps of a way.
void Ways::combine(uint32_t a, uint32_t b, bool whole) {
    // Larger first, so that x - y is positive and x / y is at least 1.
    if (table_[a].value < table_[b].value) std::swap(a, b);
    const int64_t x = table_[a].value, y = table_[b].value;
    const auto keep = [whole](int64_t r) { return !whole || (r >= 1 && r <= kTope); };
    if (keep(x + y)) add(x + y, kSum, kSuma, a, b);
    // x > y rules out zero, and x - y != y rules out 2y - y.
    if (x > y && x - y != y && keep(x - y)) add(x - y, kSum, kResta, a, b);
    // Multiplying or dividing by 1 would give back an operand.
    if (x != 1 && y != 1) {
        int64_t r;
        // An overflowing product is dropped, which makes the counts lower bounds.
        if (__builtin_mul_overflow(x, y, &r) || r > (int64_t(1) << 62))
            exact_ = false;
        else if (keep(r))
            add(r, kProduct, kProducto, a, b);
        // With x = 12 and y = 3 the quotient 4 is kept; with x = 9 and y = 3 the quotient 3 equals
        // y and is skipped.
        if (x % y == 0 && x / y != y && keep(x / y)) add(x / y, kProduct, kDivision, a, b);
        // Two forms of one value divide both ways to 1, as two forms.
        if (x == y && a != b && keep(1)) add(1, kProduct, kDivision, b, a);
    }
}

// An operand of the same kind gives its entries, flipped when it is the right side of - or /;
// otherwise it is one entry. For a - (b - c), the right side's {b, c^1} flips to {b^1, c}, giving
// {a, b^1, c}.
void Ways::add(int64_t value, uint8_t kind, uint8_t op, uint32_t left, uint32_t right) {
    uint32_t entries[Calculo::kMaxNumeros];
    uint8_t size = 0;
    // Only the right operand of a subtraction or division is flipped.
    const bool inverse = op == kResta || op == kDivision;
    for (const auto& [id, flip] : {std::pair{left, false}, std::pair{right, inverse}}) {
        const Form& f = table_[id];
        if (f.kind == kind)
            for (uint8_t k = 0; k < f.size; ++k) entries[size++] = pool_[f.first + k] ^ flip;
        else
            entries[size++] = id << 1 | flip;
    }
    // Sorting makes the entries a multiset, so a + b and b + a intern as one form.
    for (uint8_t k = 1; k < size; ++k)  // a handful: insertion
        for (uint8_t m = k; m > 0 && entries[m - 1] > entries[m]; --m)
            std::swap(entries[m - 1], entries[m]);
    // leaves - 1 is the number of steps fewest reports.
    const uint8_t leaves = table_[left].leaves + table_[right].leaves;
    const int64_t largest = std::max({value, table_[left].largest, table_[right].largest});
    bool isNew;
    const uint32_t id = intern(value, kind, leaves, entries, size, isNew);
    Form& f = table_[id];
    if (isNew) forms_[mask_].push_back(id);
    // A form met again keeps the earlier tree unless this one has a smaller largest intermediate
    // result; on ties the first tree stays.
    if (isNew || largest < f.largest) {
        f.largest = largest;
        f.op = op;
        f.left = left;
        f.right = right;
    }
}

// This is linear probing; a slot holds id + 1, so 0 marks an empty slot.
uint32_t Ways::intern(int64_t value, uint8_t kind, uint8_t leaves, const uint32_t* entries,
                      uint8_t size, bool& isNew) {
    const size_t mask = slots_.size() - 1;
    size_t s = hashOf(kind, value, entries, size) & mask;
    for (; slots_[s] != 0; s = (s + 1) & mask) {
        const Form& f = table_[slots_[s] - 1];
        if (f.kind == kind && f.size == size && f.value == value &&
            std::equal(entries, entries + size, pool_.begin() + f.first)) {
            isNew = false;
            return slots_[s] - 1;
        }
    }
    isNew = true;
    const uint32_t id = uint32_t(table_.size());
    // largest starts at the value, and add fills op, left and right right after interning.
    table_.push_back(Form{value, value, uint32_t(pool_.size()), size, kind, leaves, 0, 0, 0});
    pool_.insert(pool_.end(), entries, entries + size);
    slots_[s] = id + 1;
    // The load stays at most one half: with 131072 slots, the table grows once it holds more than
    // 65536 forms.
    if (table_.size() * 2 > slots_.size()) grow();
    return id;
}

void Ways::grow() {
    // Every slot's place depends on the mask, so all forms are reinserted from table_.
    slots_.assign(slots_.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    for (uint32_t id = 0; id < table_.size(); ++id) {
        const Form& f = table_[id];
        size_t s = hashOf(f.kind, f.value, pool_.data() + f.first, f.size) & mask;
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = id + 1;
    }
}

int64_t Ways::count(int target) const {
    return target >= 1 && target <= kTope ? int64_t(byTarget_[target].size()) : 0;
}

int Ways::fewest(int target) const {
    int fewest = -1;
    if (target >= 1 && target <= kTope)
        for (const uint32_t id : byTarget_[target])
            if (fewest < 0 || table_[id].leaves - 1 < fewest) fewest = table_[id].leaves - 1;
    return fewest;
}

// The tree is written in postorder, so every operand's line comes before the line that uses it; a
// leaf writes nothing.
void Ways::writeTree(uint32_t id, WayLines& lines) const {
    const Form& f = table_[id];
    if (f.kind == kLeaf) return;
    writeTree(f.left, lines);
    writeTree(f.right, lines);
    lines.push_back(std::to_string(table_[f.left].value) + kSigns[f.op] +
                    std::to_string(table_[f.right].value) + " = " + std::to_string(f.value));
}

std::vector<WayLines> Ways::list(int target, size_t from, size_t howMany) const {
    if (target < 1 || target > kTope) return {};
    // This is a copy, so sorting leaves byTarget_ as it is.
    std::vector<uint32_t> ids = byTarget_[target];
    if (from >= ids.size() || howMany == 0) return {};
    const auto key = [this](uint32_t id) {
        return std::pair{table_[id].leaves, table_[id].largest};
    };
    std::sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
    // Only the ties that reach into the part asked for need their lines to be ordered.
    const size_t end = std::min(ids.size(), from + howMany);
    // The range is widened to whole tie groups at both ends; if keys 3..7 are equal and from is 5,
    // first becomes 3.
    size_t first = from, last = end;
    while (first > 0 && key(ids[first - 1]) == key(ids[from])) --first;
    while (last < ids.size() && key(ids[last]) == key(ids[end - 1])) ++last;
    std::vector<std::pair<WayLines, uint32_t>> written;
    for (size_t k = first; k < last; ++k) {
        WayLines lines;
        if (table_[ids[k]].kind == kLeaf)
            lines.push_back(std::to_string(table_[ids[k]].value));
        else
            writeTree(ids[k], lines);
        written.emplace_back(std::move(lines), ids[k]);
    }
    std::stable_sort(written.begin(), written.end(), [&](const auto& a, const auto& b) {
        if (key(a.second) != key(b.second)) return key(a.second) < key(b.second);
        return a.first < b.first;
    });
    std::vector<WayLines> out;
    // written starts at first, so position k sits at k - first.
    for (size_t k = from; k < end; ++k) out.push_back(std::move(written[k - first].first));
    return out;
}

std::string difficulty(int fewest, int64_t count, bool exact) {
    if (fewest < 0 || count == 0) return "imposible";
    constexpr const char* kWords[] = {"fácil", "normal", "difícil", "muy difícil"};
    // fewest 3 gives rank 1; with exactly one way, counted to the end, it becomes rank 2,
    // "difícil".
    int rank = fewest <= 2 ? 0 : std::min(fewest - 2, 3);
    if (exact && count == 1) rank = std::min(rank + 1, 3);
    return kWords[rank];
}

DrawSummary summarize(const Ways& ways, int from, int to) {
    DrawSummary summary;
    int hardestOps = -1;
    int64_t hardestCount = 0;
    // The range is clamped to the targets byTarget_ holds.
    for (int t = std::max(from, 1); t <= std::min(to, kTope); ++t) {
        const int64_t c = ways.count(t);
        if (c == 0) {
            summary.cannot.push_back(t);
            continue;
        }
        ++summary.made;
        const int ops = ways.fewest(t);
        // On equal steps fewer ways win; on equal counts, <= lets the later, larger target replace
        // the earlier one.
        if (ops > hardestOps || (ops == hardestOps && c <= hardestCount)) {
            hardestOps = ops;
            hardestCount = c;
            summary.hardest = t;
        }
    }
    return summary;
}

}  // namespace common
