// The distinct ways held to a plain enumerator of expression trees, written here on its own:
// it combines any two expressions of a list, every operation, until one is left, and writes
// each expression's normal form as text.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "Busca.h"
#include "Check.h"
#include "Json.h"
#include "Ways.h"

namespace {

// ---- The plain enumerator

struct Expr {
    int64_t value;
    // Each value recorded is at least 1, because steps drops every smaller result before an
    // expression is built.
    char kind;                          // 'n' a number, 's' a sum, 'p' a product
    // A sum or product keeps its operands flattened: an operand of the same kind gives its own
    // terms instead of itself, so (3 + 2) + 1 and 3 + (2 + 1) both hold up = 1, 2, 3.
    std::vector<std::string> up, down;  // added and subtracted terms (multiplied and divided)
    // Two expressions are counted as one way exactly when this string is equal, whatever the order
    // or grouping of their operands.
    std::string form;
};

std::string formOf(char kind, int64_t value, std::vector<std::string> up,
                   std::vector<std::string> down) {
    // A number's form is its digits alone, so equal given numbers share one form; that is why {5,
    // 5, 7} has one way to 5.
    if (kind == 'n') return std::to_string(value);
    // Sorting makes operand order irrelevant: 3 + 2 and 2 + 3 both write "s(+2,+3,)".
    std::sort(up.begin(), up.end());
    std::sort(down.begin(), down.end());
    std::string f(1, kind);
    f += "(";
    for (const auto& t : up) f += "+" + t + ",";
    for (const auto& t : down) f += "-" + t + ",";
    return f + ")";
}

Expr joined(const Expr& a, const Expr& b, char kind, bool inverse, int64_t value) {
    Expr e{value, kind, {}, {}, ""};
    for (const Expr* x : {&a, &b}) {
        // With inverse set, only b's terms change side: for 2 / (8 / 4), b is "p(+8,-4,)", whose 8
        // goes down and 4 goes up, giving "p(+2,+4,-8,)", while (8 / 4) / 2 gives "p(+8,-2,-4,)",
        // so the two count as distinct.
        const bool flip = x == &b && inverse;
        // A number's kind 'n' never matches 's' or 'p', so a number always enters as one term, and
        // so does an operand of the other kind.
        if (x->kind == kind) {
            for (const auto& t : x->up) (flip ? e.down : e.up).push_back(t);
            for (const auto& t : x->down) (flip ? e.up : e.down).push_back(t);
        } else {
            (flip ? e.down : e.up).push_back(x->form);
        }
    }
    // The value comes from the caller and is not recomputed from the terms.
    e.form = formOf(kind, value, e.up, e.down);
    return e;
}

// Every step a way may take from a and b, in both orders.
std::vector<Expr> steps(const Expr& a, const Expr& b) {
    std::vector<Expr> out;
    for (int order = 0; order < 2; ++order) {
        const Expr& x = order == 0 ? a : b;
        const Expr& y = order == 0 ? b : a;
        // Results below 1, or equal to either operand, are refused: multiplying or dividing by 1
        // never counts, nor does a step such as 25 / 5 = 5, which gives back an operand.
        const auto allowed = [&](int64_t r) { return r >= 1 && r != x.value && r != y.value; };
        // Sum and product are tried in the first order only, since swapping their operands gives
        // the same form; difference and quotient are tried both ways.
        if (order == 0 && allowed(x.value + y.value))
            out.push_back(joined(x, y, 's', false, x.value + y.value));
        if (order == 0 && allowed(x.value * y.value))
            out.push_back(joined(x, y, 'p', false, x.value * y.value));
        if (allowed(x.value - y.value)) out.push_back(joined(x, y, 's', true, x.value - y.value));
        // Only exact quotients are kept.
        if (x.value % y.value == 0 && allowed(x.value / y.value))
            out.push_back(joined(x, y, 'p', true, x.value / y.value));
    }
    return out;
}

using FormsByValue = std::map<int64_t, std::set<std::string>>;

void enumerate(std::vector<Expr>& list, FormsByValue& forms, std::set<std::string>& seen) {
    // The state's key is its sorted list of forms, so states holding the same expressions in
    // another order share one key.
    std::vector<std::string> key;
    for (const Expr& e : list) key.push_back(e.form);
    std::sort(key.begin(), key.end());
    std::string k;
    for (const auto& f : key) k += f + "|";
    // A state already reached through another order of steps is skipped along with everything
    // below it, which keeps the search from repeating work.
    if (!seen.insert(k).second) return;
    // Every expression of every state is recorded, the given numbers included, so a target equal
    // to a given number has its digits among its forms.
    for (const Expr& e : list) forms[e.value].insert(e.form);
    // Each step replaces two expressions with one, so the recursion is at most one level shorter
    // than the count of numbers.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            for (const Expr& r : steps(list[i], list[j])) {
                std::vector<Expr> next;
                for (size_t k2 = 0; k2 < list.size(); ++k2)
                    if (k2 != i && k2 != j) next.push_back(list[k2]);
                next.push_back(r);
                enumerate(next, forms, seen);
            }
}

// Maps each reachable value to the set of its distinct normal forms; a value that is never reached
// has no entry.
FormsByValue plainForms(const std::vector<int32_t>& numbers) {
    std::vector<Expr> list;
    for (int32_t v : numbers) list.push_back(Expr{v, 'n', {}, {}, std::to_string(v)});
    FormsByValue forms;
    std::set<std::string> seen;
    enumerate(list, forms, seen);
    return forms;
}

// ---- A listed way read back

// The normal forms a way's lines can stand for: every reading of its operands as given
// numbers or earlier results that uses each result but the last once.
void readings(const std::vector<std::string>& lines, size_t k, std::vector<Expr> results,
              std::multiset<int64_t> given, std::set<std::string>& out) {
    // A reading counts only if every earlier result has been used, leaving just the last; given
    // numbers may stay unused.
    if (k == lines.size()) {
        if (results.size() == 1) out.insert(results[0].form);
        return;
    }
    // Each line has the shape "a op b = r", as in "3 + 2 = 5".
    std::istringstream in(lines[k]);
    int64_t a, b, r;
    char sign, equals;
    in >> a >> sign >> b >> equals >> r;
    // Each operand: one of the unused results of its value, or a given number.
    const auto choices = [&](int64_t v, const std::vector<Expr>& rs,
                             const std::multiset<int64_t>& g) {
        std::vector<int> c;  // index into rs, or -1 for a given number
        for (size_t i = 0; i < rs.size(); ++i)
            if (rs[i].value == v) c.push_back(int(i));
        // A given number is offered once however many copies remain, because the copies share one
        // form.
        if (g.count(v)) c.push_back(-1);
        return c;
    };
    // Each branch works on its own copies of the results and the numbers left, so a choice tried
    // here does not reach the next one.
    for (int ca : choices(a, results, given)) {
        auto rs = results;
        auto g = given;
        Expr ea = ca >= 0 ? rs[size_t(ca)] : Expr{a, 'n', {}, {}, std::to_string(a)};
        // The chosen operand is removed before b is picked, so one result or one copy of a number
        // cannot serve as both operands.
        if (ca >= 0)
            rs.erase(rs.begin() + ca);
        else
            g.erase(g.find(a));
        for (int cb : choices(b, rs, g)) {
            auto rs2 = rs;
            auto g2 = g;
            Expr eb = cb >= 0 ? rs2[size_t(cb)] : Expr{b, 'n', {}, {}, std::to_string(b)};
            if (cb >= 0)
                rs2.erase(rs2.begin() + cb);
            else
                g2.erase(g2.find(b));
            const char kind = sign == '+' || sign == '-' ? 's' : 'p';
            // The result is the value written on the line, and a minus or slash puts b on the
            // inverse side.
            rs2.push_back(joined(ea, eb, kind, sign == '-' || sign == '/', r));
            readings(lines, k + 1, rs2, g2, out);
        }
    }
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

// The counts and lists of `numbers` against the plain enumerator, for every target 1 .. kTope.
void holdToPlain(const std::vector<int32_t>& numbers) {
    SCOPED_TRACE(::testing::PrintToString(numbers));
    const common::Ways ways(numbers);
    ASSERT_TRUE(ways.exact());
    const FormsByValue plain = plainForms(numbers);
    Calculo::Busca(numbers);
    for (int x = 1; x <= Calculo::kTope; ++x) {
        const auto it = plain.find(x);
        // The expected count is the number of distinct normal forms the plain enumerator found for
        // x.
        const size_t expected = it == plain.end() ? 0 : it->second.size();
        ASSERT_EQ(ways.count(x), int64_t(expected)) << "target " << x;
        if (expected == 0) {
            EXPECT_EQ(ways.fewest(x), -1);
            continue;
        }
        // The stored way is a way: none has more operations than it.
        if (Calculo::Todos[x].Pasos != Calculo::kNoAlcanzado) {
            EXPECT_LE(ways.fewest(x), Calculo::Todos[x].Pasos) << "target " << x;
        }
        // Asking from the first way for as many ways as exist gives back the whole list.
        const auto list = ways.list(x, 0, expected);
        ASSERT_EQ(list.size(), expected);
        std::set<std::string> claimed;
        size_t previous = 0;
        for (const auto& lines : list) {
            SCOPED_TRACE(joinedLines(lines));
            // Fewest operations first; the first as few as any way has.
            const size_t ops =
                lines.size() == 1 && lines[0].find('=') == std::string::npos ? 0 : lines.size();
            EXPECT_GE(ops, previous);
            previous = ops;
            EXPECT_EQ(common::check(joinedLines(lines), numbers, x).verdict,
                      common::Verdict::right);
            std::set<std::string> forms;
            if (ops == 0)
                forms.insert(lines[0]);
            else
                readings(lines, 0, {}, {numbers.begin(), numbers.end()}, forms);
            ASSERT_FALSE(forms.empty());
            for (const auto& f : forms) {
                EXPECT_TRUE(it->second.count(f)) << f;
            }
            // Only a way with exactly one reading pins down one form; if two such ways shared a
            // form, the list would hold one expression twice.
            if (forms.size() == 1) {
                EXPECT_TRUE(claimed.insert(*forms.begin()).second);
            }
        }
        // The fewest count must match the operations of the first listed way, which is 0 for a
        // bare given number.
        EXPECT_EQ(size_t(ways.fewest(x)),
                  list.empty() ? 0
                               : (list[0].size() == 1 && list[0][0].find('=') == std::string::npos
                                      ? 0
                                      : list[0].size()));
    }
}

}  // namespace

TEST(Ways, TheExamplesOfTheRule) {
    struct Case {
        std::vector<int32_t> numbers;
        int target;
        int64_t count;
        int fewest;
    };
    // Each case gives numbers, target, distinct ways and fewest operations, with -1 when none
    // exists. For 1 2 3 to 6 there are 3 * 2 and 3 + 2 + 1, since every grouping of the sum
    // flattens to one form and 1 * 2 gives back an operand.
    const Case cases[] = {
        {{1, 2, 3}, 6, 2, 1}, {{1, 2, 3, 4}, 10, 6, 2},    {{25, 50, 75, 100, 3, 6}, 952, 2, 5},
        {{4, 2, 8}, 1, 2, 2},  // 8 / 4 / 2 and 2 / (8 / 4): the grid leaves 1 unmarked
        {{5, 5, 7}, 5, 1, 0},  // the given number alone; 5 * 5 / 5 repeats an operand
        {{1, 1, 1}, 1, 1, 0}, {{100, 150, 199}, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.numbers) + " -> " + std::to_string(c.target));
        const common::Ways ways(c.numbers);
        EXPECT_TRUE(ways.exact());
        EXPECT_EQ(ways.count(c.target), c.count);
        EXPECT_EQ(ways.fewest(c.target), c.fewest);
    }
    // list takes a target, a number of ways to skip and a greatest count, in the order
    // TheListsOrder checks.
    const common::Ways ways(std::vector<int32_t>{1, 2, 3});
    EXPECT_EQ(ways.list(6, 0, 20),
              (std::vector<common::WayLines>{{"3 * 2 = 6"}, {"3 + 2 = 5", "5 + 1 = 6"}}));
    EXPECT_EQ(ways.list(6, 1, 5), (std::vector<common::WayLines>{{"3 + 2 = 5", "5 + 1 = 6"}}));
    // Skipping past the last of the two ways leaves an empty list.
    EXPECT_TRUE(ways.list(6, 2, 5).empty());
    // A target equal to a given number lists that number alone, with no "=".
    EXPECT_EQ(ways.list(3, 0, 1), (std::vector<common::WayLines>{{"3"}}));
}

// The list's order: fewest operations, then the smallest largest intermediate result (952's
// first way never goes above 927, its second reaches 23850).
TEST(Ways, TheListsOrder) {
    const common::Ways ways(std::vector<int32_t>{25, 50, 75, 100, 3, 6});
    EXPECT_EQ(
        ways.list(952, 0, 20),
        (std::vector<common::WayLines>{
            {"100 + 3 = 103", "75 * 6 = 450", "450 / 50 = 9", "103 * 9 = 927", "927 + 25 = 952"},
            {"100 + 6 = 106", "106 * 75 = 7950", "7950 * 3 = 23850", "23850 - 50 = 23800",
             "23800 / 25 = 952"}}));
}

TEST(Ways, AsThePlainEnumeratorOnFixedSets) {
    for (const auto& numbers : std::vector<std::vector<int32_t>>{{1, 2, 3},
                                                                 {1, 2, 3, 4},
                                                                 {2, 2, 2, 2},
                                                                 {1, 1, 2, 3, 5},
                                                                 {4, 2, 8},
                                                                 {7, 7, 7, 7, 7},
                                                                 {200, 199, 1, 100},
                                                                 {25, 50, 75, 100, 3}})
        holdToPlain(numbers);
}

TEST(Ways, AsThePlainEnumeratorOnRandomSets) {
    std::mt19937 random(2029);
    for (int k = 0; k < 40; ++k) {
        const int size = 3 + int(random() % 3);  // 3 .. 5
        std::vector<int32_t> numbers;
        for (int i = 0; i < size; ++i)
            // Small numbers repeat often; the large ones of a draw now and then.
            numbers.push_back(random() % 4 == 0 ? int32_t(25 * (1 + random() % 4))
                                                : int32_t(1 + random() % 10));
        holdToPlain(numbers);
    }
}

TEST(Ways, AsThePlainEnumeratorOnSixNumbers) {
    std::vector<std::vector<int32_t>> sets = {{1, 3, 3, 7, 10, 50}, {2, 2, 5, 6, 8, 75}};
    // And draws as the show makes them: small cards, of which two may be equal, and large.
    std::mt19937 random(952);
    for (int k = 0; k < 2; ++k) {
        std::vector<int32_t> draw;
        // One or two large numbers, and small ones from 1 to 10 for the rest of the six.
        const int large = 1 + int(random() % 2);
        for (int i = 0; i < large; ++i) draw.push_back(int32_t(25 * (1 + random() % 4)));
        while (draw.size() < 6) draw.push_back(int32_t(1 + random() % 10));
        sets.push_back(draw);
    }
    for (const auto& numbers : sets) holdToPlain(numbers);
}

// Ten numbers stop at the limits, and say so.
TEST(Ways, PastTheLimitsTheCountsAreLowerBounds) {
    const common::Ways ways(std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // A Ways that is not exact gives counts that are only lower bounds.
    EXPECT_FALSE(ways.exact());
    EXPECT_GT(ways.count(100), 0);
}

TEST(Ways, Difficulty) {
    struct Case {
        int fewest;
        int64_t count;
        bool exact;
        const char* word;
    };
    // Pairs with the same fewest show a single way reading harder: 2 with 5 ways is fácil, but
    // with 1 it is normal; 3 goes from normal to difícil; 4 goes from difícil to muy difícil.
    const Case cases[] = {
        {0, 3, true, "fácil"},       {2, 5, true, "fácil"},       {2, 1, true, "normal"},
        {3, 4, true, "normal"},      {3, 1, true, "difícil"},     {4, 2, true, "difícil"},
        {4, 1, true, "muy difícil"}, {5, 9, true, "muy difícil"}, {6, 1, true, "muy difícil"},
        {2, 1, false, "fácil"},  // at least one: not known to be the only one
        {-1, 0, true, "imposible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fewest) + " " + std::to_string(c.count));
        EXPECT_EQ(common::difficulty(c.fewest, c.count, c.exact), c.word);
    }
}

TEST(Ways, ADrawsTargets) {
    const common::Ways ways(std::vector<int32_t>{25, 50, 75, 100, 3, 6});
    const common::DrawSummary s = common::summarize(ways);
    // The targets 101 to 999 number 899, and each is either made or listed in cannot.
    EXPECT_EQ(s.made + int(s.cannot.size()), 899);
    for (int t : s.cannot) {
        EXPECT_EQ(ways.count(t), 0) << t;
    }
    ASSERT_NE(s.hardest, 0);
    // The hardest target needs at least as many operations as every other target made in that
    // range.
    for (int t = 101; t <= 999; ++t)
        if (ways.count(t) > 0) {
            EXPECT_LE(ways.fewest(t), ways.fewest(s.hardest)) << t;
        }
    // 1 1 1 makes nothing from 101 up.
    const common::DrawSummary none = common::summarize(common::Ways(std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(none.made, 0);
    // A hardest of 0 stands for no target made.
    EXPECT_EQ(none.hardest, 0);
    EXPECT_EQ(none.cannot.size(), 899u);
}

TEST(Ways, TheirJson) {
    const common::Ways ways(std::vector<int32_t>{1, 2, 3});
    // The arguments after the target are the ways to skip and the greatest count, as for list; a
    // fewest of -1 is written as null.
    EXPECT_EQ(common::waysJson(ways, 6, 1, 5),
              R"({"target":6,"count":2,"exact":true,"fewest":1,"difficulty":"fácil",)"
              R"("list":[{"lines":["3 + 2 = 5","5 + 1 = 6"]}]})");
    EXPECT_EQ(common::waysJson(ways, 10, 0, 5),
              R"({"target":10,"count":0,"exact":true,"fewest":null,"difficulty":"imposible",)"
              R"("list":[]})");
    // From 1 2 3, 5 and 6 take one operation, 7, 8 and 9 take two, and 10 cannot be made; the
    // expected hardest is 9.
    EXPECT_EQ(common::drawJson(ways, 5, 10),
              R"({"from":5,"to":10,"made":5,"hardest":9,"cannot":[10]})");
    EXPECT_EQ(common::drawJson(ways, 10, 12),
              R"({"from":10,"to":12,"made":0,"hardest":null,"cannot":[10,11,12]})");
}
