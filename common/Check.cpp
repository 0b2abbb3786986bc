#include "Check.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Calculo.h"
#include "Nearest.h"

namespace common {

namespace {

// written() shows a value at or above this as "número tan largo", and apply refuses a product that
// reaches it.
constexpr int64_t kHuge = 1'000'000'000'000'000;  // a written number from here on is no operand
// Parser::factor returns null once nesting passes this, which bounds the recursion of expression,
// term and factor.
constexpr int kMaxDepth = 64;                     // parentheses inside parentheses at most
constexpr size_t kShownBytes = 40;                // of a line quoted in a message
// check refuses an expression with more number tokens than this before parsing it, as a wrong line
// rather than an unreadable one.
constexpr size_t kMaxLeaves = 100;                // numbers of an expression followed

// ---- Words

std::string plural(int64_t n, const char* one, const char* many) {
    // plural(1, "número", "números") gives "1 número"; plural(3, …) gives "3 números".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The length of the UTF-8 character at the start of `s`; 0 when it does not start one.
size_t characterAt(std::string_view s) {
    // s must not be empty. The lead byte picks the length: below 0x80 one byte, 110xxxxx two,
    // 1110xxxx three, 11110xxx four, anything else none.
    const unsigned char c = static_cast<unsigned char>(s[0]);
    const size_t n = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 0;
    // Leads 0xC0 and 0xC1 are refused, and so is a character cut off by the end of s.
    if (n == 0 || n > s.size() || (n == 2 && c < 0xC2)) return 0;
    // Every byte after the lead must have the form 10xxxxxx.
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return 0;
    return n;
}

// A line as a message quotes it: blanks at its ends dropped, control bytes and broken UTF-8
// as "?", cut at a character after kShownBytes bytes.
std::string shown(std::string_view piece) {
    // Blanks are trimmed before quoting, so "  3 ? 4\r" is quoted as "3 ? 4".
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t' || piece.back() == '\r'))
        piece.remove_suffix(1);
    std::string text;
    while (!piece.empty()) {
        // The length test runs before each character is appended, so the text can exceed
        // kShownBytes by part of one character, and "…" is added only when more remains.
        if (text.size() >= kShownBytes) return text + "…";
        const size_t n = characterAt(piece);
        const unsigned char c = static_cast<unsigned char>(piece[0]);
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F)))
            text += '?';
        else
            text.append(piece.substr(0, n));
        // A byte that starts no character is skipped on its own, so each such byte shows as one
        // "?".
        piece.remove_prefix(std::max<size_t>(n, 1));
    }
    return text;
}

// A number as a message writes it; one too long to be an operand by its first digits.
std::string written(int64_t value) {
    return value >= kHuge ? "número tan largo" : std::to_string(value);
}

// For example, "Línea 3: ".
std::string atLine(int line) { return "Línea " + std::to_string(line) + ": "; }

// ---- Tokens

enum class Kind { number, sign, open, close, equals };

// sign is set only for Kind::sign, and value and text only for Kind::number.
struct Token {
    explicit Token(Kind k, char s = 0) : kind(k), sign(s) {}
    Kind kind;
    char sign;          // '+', '-', '*', '/'
    int64_t value = 0;  // kHuge for a number too long to be an operand
    std::string text;   // the digits as written
};

// The signs as UTF-8, each with the sign it stands for.
constexpr std::pair<std::string_view, char> kSigns[] = {
    {"+", '+'}, {"-", '-'}, {"\xE2\x88\x92", '-'} /* − */, {"*", '*'},
    {"x", '*'}, {"X", '*'}, {"\xC3\x97", '*'} /* × */,     {"\xC2\xB7", '*'} /* · */,
    {"/", '/'}, {":", '/'}, {"\xC3\xB7", '/'} /* ÷ */,
};

// The tokens of one line; false when something in it is none.
bool tokenize(std::string_view piece, std::vector<Token>& tokens) {
    // Returns false at the first unknown character, leaving tokens partly filled; check then
    // discards them.
    size_t k = 0;
    while (k < piece.size()) {
        const char c = piece[k];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++k;
        } else if (c >= '0' && c <= '9') {
            Token t(Kind::number);
            while (k < piece.size() && piece[k] >= '0' && piece[k] <= '9') {
                t.text += piece[k];
                t.value = std::min(kHuge, t.value * 10 + (piece[k] - '0'));
                ++k;
            }
            tokens.push_back(std::move(t));
        } else if (c == '(' || c == ')' || c == '=') {
            tokens.emplace_back(c == '(' ? Kind::open : c == ')' ? Kind::close : Kind::equals);
            ++k;
        } else {
            // Signs are matched by prefix at k, first match in kSigns order. The letters "x" and
            // "X" count as signs, so "3x4" reads as 3 * 4.
            const auto sign = std::find_if(std::begin(kSigns), std::end(kSigns), [&](auto& s) {
                return piece.substr(k).starts_with(s.first);
            });
            if (sign == std::end(kSigns)) return false;
            tokens.emplace_back(Kind::sign, sign->second);
            // A multibyte sign advances k by its whole byte length.
            k += sign->first.size();
        }
    }
    return true;
}

// ---- One step

std::string stepText(int64_t a, char sign, int64_t b) {
    // For example, stepText(75, '*', 3) gives "75 * 3".
    return std::to_string(a) + " " + sign + " " + std::to_string(b);
}

// The result of a op b, or the fault of the step (in `fault`) when there is none.
int64_t apply(int64_t a, char sign, int64_t b, std::string& fault) {
    // Callers must test fault, not the returned value, because a step below 1 returns r and sets
    // fault as well.
    int64_t r = 0;
    switch (sign) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*':
            if (__builtin_mul_overflow(a, b, &r) || r >= kHuge) {
                fault = stepText(a, sign, b) + " da un número demasiado grande.";
                return 0;
            }
            break;
        // Every operand comes from the pool, whose results are at least 1 and whose given numbers
        // come without zeros, so b is not 0 here.
        case '/':
            if (a % b != 0) {
                fault = "la división " + stepText(a, sign, b) + " no es exacta.";
                return 0;
            }
            r = a / b;
            break;
    }
    // Subtraction reaches this test: 3 - 5 gives "3 - 5 no da un número entero positivo."
    if (r < 1) fault = stepText(a, sign, b) + " no da un número entero positivo.";
    return r;
}

// ---- The given numbers and the results at hand

struct Pool {
    // Reader copies the Pool for each choice it tries, so a failed reading needs no undoing.
    std::vector<int64_t> given;    // unused given numbers
    std::vector<int64_t> results;  // unused results of earlier lines
};

// Removes only the first copy, so a number given twice can be used twice.
bool take(std::vector<int64_t>& from, int64_t value) {
    const auto it = std::find(from.begin(), from.end(), value);
    if (it == from.end()) return false;
    from.erase(it);
    return true;
}

// ---- Lines

struct Line {
    // The tokenizer yields no negative numbers, so -1 cannot clash with a written result.
    int64_t a, b, stated = -1;  // stated: the result after "=", -1 when none
    char sign;
    std::string statedText;  // as written
};

// Accepts only "a op b" or "a op b = c". Parentheses, or a line with two signs, make the line
// unreadable.
bool readLine(const std::vector<Token>& t, Line& line) {
    if (t.size() != 3 && t.size() != 5) return false;
    if (t[0].kind != Kind::number || t[1].kind != Kind::sign || t[2].kind != Kind::number)
        return false;
    line = Line{t[0].value, t[2].value, -1, t[1].sign, ""};
    if (t.size() == 5) {
        if (t[3].kind != Kind::equals || t[4].kind != Kind::number) return false;
        line.stated = t[4].value;
        line.statedText = t[4].text;
    }
    return true;
}

// Tries every reading of the operands from line k on: an operand is an earlier result or a
// given number when its value is both. Keeps in `fault` the fault of the reading that went
// furthest (the first met among equals).
struct Reader {
    const std::vector<Line>& lines;
    const std::vector<int64_t>& allGiven;
    // fail replaces the message only for a strictly later line, so the fault shown comes from the
    // reading that got furthest.
    int faultLine = 0;
    std::string fault;
    // The count of operands taken from the given numbers on the reading that succeeded.
    int usedGiven = 0;  // of the sound reading
    int64_t result = 0;

    void fail(int line, std::string message) {
        if (line > faultLine) faultLine = line, fault = std::move(message);
    }

    // The operand `value` of line k taken from `pool` every way it can be, each way passed on.
    template <class Next>
    bool operand(size_t k, int64_t value, Pool& pool, const std::vector<int64_t>& made,
                 Next&& next) {
        bool any = false;
        // Earlier results are tried before given numbers, each on its own copy of the pool. For
        // example, with given {4, 1, 3} and lines "1 + 3 = 4" and "4 + 4 = 8", the first 4 is
        // taken from results and the second from the given numbers.
        for (const bool fromResults : {true, false}) {
            Pool rest = pool;
            if (!take(fromResults ? rest.results : rest.given, value)) continue;
            any = true;
            if (next(rest, fromResults ? 0 : 1)) return true;
        }
        // A fault is recorded here only when neither pool holds the value. When next fails, it has
        // already recorded its own fault.
        if (!any) {
            // "ya se usó" is reported when the value was given or already made, and so was used
            // up; otherwise the number is unknown.
            const bool known = std::count(allGiven.begin(), allGiven.end(), value) > 0 ||
                               std::count(made.begin(), made.end(), value) > 0;
            fail(int(k) + 1, atLine(int(k) + 1) + "el " + written(value) +
                                 (known ? " ya se usó."
                                        : " no es un número dado ni un resultado "
                                          "anterior."));
        }
        return false;
    }

    bool read(size_t k, Pool& pool, std::vector<int64_t>& made, int given) {
        if (k == lines.size()) {
            usedGiven = given;
            // made is never empty here, because check always passes at least one line.
            result = made.empty() ? 0 : made.back();
            return true;
        }
        const Line& line = lines[k];
        const int number = int(k) + 1;
        return operand(k, line.a, pool, made, [&](Pool& afterA, int ga) {
            return operand(k, line.b, afterA, made, [&](Pool& afterB, int gb) {
                std::string problem;
                const int64_t r = apply(line.a, line.sign, line.b, problem);
                // A stated result is compared only when the step itself is sound.
                if (problem.empty() && line.stated != -1 && line.stated != r)
                    problem = stepText(line.a, line.sign, line.b) + " no es " + line.statedText +
                              ", es " + std::to_string(r) + ".";
                if (!problem.empty()) {
                    fail(number, atLine(number) + problem);
                    return false;
                }
                // r goes into the pool for later lines and into made for messages and the final
                // result. The push and pop must pair, because made is shared by every reading.
                afterB.results.push_back(r);
                made.push_back(r);
                // ga and gb are 1 for an operand taken from the given numbers, so given ends as
                // the count used.
                const bool sound = read(k + 1, afterB, made, given + ga + gb);
                made.pop_back();
                return sound;
            });
        });
    }
};

// ---- One expression

struct Node {
    int64_t value = 0;  // a leaf's number
    char sign = 0;      // 0 for a leaf
    std::unique_ptr<Node> left, right;
};

// The grammar is: expression = term {(+|-) term}, term = factor {(*|/) factor}, factor = number |
// "(" expression ")". It is left-associative, so "100-6-4" is (100-6)-4. Any failure gives null.
struct Parser {
    const std::vector<Token>& t;
    size_t at = 0;
    int depth = 0;

    std::unique_ptr<Node> expression() {
        auto left = term();
        // The left test stops the loop once a missing right operand has turned left into null.
        while (left && at < t.size() && t[at].kind == Kind::sign &&
               (t[at].sign == '+' || t[at].sign == '-')) {
            const char sign = t[at++].sign;
            left = joined(std::move(left), sign, term());
        }
        return left;
    }
    std::unique_ptr<Node> term() {
        auto left = factor();
        while (left && at < t.size() && t[at].kind == Kind::sign &&
               (t[at].sign == '*' || t[at].sign == '/')) {
            const char sign = t[at++].sign;
            left = joined(std::move(left), sign, factor());
        }
        return left;
    }
    std::unique_ptr<Node> factor() {
        if (at >= t.size()) return nullptr;
        if (t[at].kind == Kind::number) {
            auto leaf = std::make_unique<Node>();
            leaf->value = t[at++].value;
            return leaf;
        }
        // depth rises only when an opening parenthesis is met, because of short-circuit
        // evaluation. A failed parse returns null without lowering it, and the parse is abandoned.
        if (t[at].kind != Kind::open || ++depth > kMaxDepth) return nullptr;
        ++at;
        auto inside = expression();
        if (!inside || at >= t.size() || t[at].kind != Kind::close) return nullptr;
        ++at;
        --depth;
        return inside;
    }
    static std::unique_ptr<Node> joined(std::unique_ptr<Node> left, char sign,
                                        std::unique_ptr<Node> right) {
        // A missing right side, as in "3 +", makes the whole join null.
        if (!right) return nullptr;
        auto node = std::make_unique<Node>();
        node->sign = sign;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }
};

// The value of `node`, its leaves taken from `pool` left to right; -1 and the fault in `fault`
// at the first step or number that is not sound.
int64_t evaluate(const Node& node, Pool& pool, const std::vector<int64_t>& allGiven,
                 int& operations, std::string& fault) {
    // Leaves are taken left to right, and an expression never draws on earlier results.
    if (node.sign == 0) {
        if (take(pool.given, node.value)) return node.value;
        const bool known = std::count(allGiven.begin(), allGiven.end(), node.value) > 0;
        fault = "el " + written(node.value) +
                (known ? " ya se usó." : " no es uno de los números dados.");
        return -1;
    }
    const int64_t a = evaluate(*node.left, pool, allGiven, operations, fault);
    if (a < 0) return -1;
    const int64_t b = evaluate(*node.right, pool, allGiven, operations, fault);
    if (b < 0) return -1;
    // operations counts each step applied, so a lone "75" evaluates with 0 operations and 1 number
    // used.
    ++operations;
    const int64_t r = apply(a, node.sign, b, fault);
    // -1 can mark failure because a sound value is at least 1.
    return fault.empty() ? r : -1;
}

// ---- The verdict on a sound way

std::string canBeMade(int target) {
    using Calculo::Todos;
    const std::string t = std::to_string(target);
    if (target < 1 || target > Calculo::kTope) return "";
    // A Pasos of 0 marks a given number, kNoAlcanzado marks an unreached one, and any other value
    // is the count of operations.
    if (Todos[target].Pasos == 0) return " El " + t + " es uno de los números dados.";
    if (Todos[target].Pasos != Calculo::kNoAlcanzado)
        return " El " + t + " se puede calcular con estos números en " +
               plural(Todos[target].Pasos, "operación.", "operaciones.");
    std::string text = " El " + t + " no se puede calcular con estos números";
    const int below = nearestReached(target, -1), above = nearestReached(target, 1);
    const auto side = [target](int n) {
        return "el " + std::to_string(n) + " (a " + std::to_string(std::abs(n - target)) + ")";
    };
    // For example, if 500 is unreached, 498 is reached below and 503 above, the text adds "; el
    // más cercano por debajo es el 498 (a 2) y por encima el 503 (a 3)". nearestReached gives 0
    // for a side with nothing reached.
    if (below && above)
        text += "; el más cercano por debajo es " + side(below) + " y por encima " + side(above);
    else if (below || above)
        text += std::string("; el más cercano por ") + (below ? "debajo" : "encima") + " es " +
                side(below ? below : above);
    return text + ".";
}

CheckResult sound(int64_t result, int used, int operations, int target) {
    CheckResult c;
    c.reached = result;
    // With no target, the way's result becomes the target, so the verdict is right and the
    // distance is 0.
    c.target = target != 0 ? target : result;
    const std::string r = std::to_string(result);
    if (target == 0 || result == target) {
        c.verdict = Verdict::right;
        c.message = "Correcto: sale el " + r + " con " + plural(used, "número", "números") +
                    " en " + plural(operations, "operación.", "operaciones.");
        return c;
    }
    c.verdict = Verdict::missed;
    // For example, result 812 against 815 gives "Sale el 812, a 3 del 815." followed by
    // canBeMade(815).
    c.message = "Sale el " + r + ", a " + std::to_string(std::abs(result - target)) + " del " +
                std::to_string(target) + "." + canBeMade(target);
    return c;
}

// reached stays -1, so checkJson writes it as null.
CheckResult failed(Verdict verdict, int line, std::string message, int target) {
    CheckResult c;
    c.verdict = verdict;
    c.line = line;
    c.target = target;
    c.message = std::move(message);
    return c;
}

}  // namespace

CheckResult check(std::string_view text, std::span<const int32_t> numbers, int target) {
    // The lines, blank ones left out.
    std::vector<std::string_view> pieces;
    // Using <= keeps the piece after the last separator. find_first_of returns npos there, which
    // min turns into text.size().
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of("\n;", start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        // Blank pieces are dropped before numbering, so line numbers count only non-blank lines.
        if (piece.find_first_not_of(" \t\r") != std::string_view::npos) pieces.push_back(piece);
        start = end + 1;
    }
    if (pieces.empty())
        return failed(Verdict::unreadable, 0, "No hay ninguna operación que comprobar.", target);

    // Every line is tokenized before any is read, so an unknown character anywhere is reported
    // before any fault of the rules.
    std::vector<std::vector<Token>> tokens(pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k)
        if (!tokenize(pieces[k], tokens[k]))
            return failed(Verdict::unreadable, int(k) + 1,
                          atLine(int(k) + 1) + "no se entiende «" + shown(pieces[k]) + "».",
                          target);
    const std::vector<int64_t> given(numbers.begin(), numbers.end());
    // A single line without "=", such as "75 * 3", takes the expression path. "75 * 3 = 225" goes
    // through Reader.
    const bool expression =
        pieces.size() == 1 && std::none_of(tokens[0].begin(), tokens[0].end(),
                                           [](const Token& t) { return t.kind == Kind::equals; });

    if (expression) {
        const size_t leaves =
            size_t(std::count_if(tokens[0].begin(), tokens[0].end(),
                                 [](const Token& t) { return t.kind == Kind::number; }));
        // For example, the message reads "usa 120 números y solo hay 6."
        if (leaves > kMaxLeaves)
            return failed(Verdict::wrong, 1,
                          atLine(1) + "usa " + std::to_string(leaves) + " números y solo hay " +
                              std::to_string(given.size()) + ".",
                          target);
        Parser parser{tokens[0]};
        const auto tree = parser.expression();
        // at must reach the end, which refuses leftovers such as "(3+4))" or "3 4".
        if (!tree || parser.at != tokens[0].size())
            return failed(Verdict::unreadable, 1,
                          atLine(1) + "no se entiende «" + shown(pieces[0]) + "».", target);
        Pool pool{given, {}};
        int operations = 0;
        std::string fault;
        const int64_t result = evaluate(*tree, pool, given, operations, fault);
        if (result < 0) return failed(Verdict::wrong, 1, atLine(1) + fault, target);
        // The numbers used are the given ones no longer in the pool.
        return sound(result, int(given.size() - pool.given.size()), operations, target);
    }

    std::vector<Line> lines(pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k)
        if (!readLine(tokens[k], lines[k]))
            return failed(Verdict::unreadable, int(k) + 1,
                          atLine(int(k) + 1) + "no se entiende «" + shown(pieces[k]) + "».",
                          target);
    // faultLine starts at 0, so the first fault on any line is kept.
    Reader reader{lines, given, 0, "", 0, 0};
    Pool pool{given, {}};
    std::vector<int64_t> made;
    if (!reader.read(0, pool, made, 0))
        return failed(Verdict::wrong, reader.faultLine, reader.fault, target);
    // Each line is exactly one step, so the count of lines is the count of operations.
    return sound(reader.result, reader.usedGiven, int(lines.size()), target);
}

}  // namespace common
