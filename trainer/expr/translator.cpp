/*
 * Turns the text of a formula or condition into an expression tree by recursive descent. The rules
 * call one another from the loosest binding operator down to single operands, and share one scan
 * position and one error, of which the first is kept. A rule that fails returns whatever it has,
 * and the outermost step drops the tree. Names are resolved against the caller's tables while
 * scanning, and the lookups are recorded so that a kept translation can later be checked against
 * other tables. At the end the tree is handed over, or the text is marked at the error and
 * reported.
 */
#include "trainer/expr/translator.h"

#include "trainer/expr/names.h"
#include "trainer/expr/run_functions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

enum class SyntaxError {
    None,
    MissingLeftRound,
    MissingRightRound,
    Syntax,
    BadFunction,
    BadArith,
    BadRealConst,
    ConstOutOfRange,
    TooLong,
    BadRelation,
    MissingLeftSquare,
    MissingRightSquare,
    MissingIndexSeparator,
    RussianLetter,
    BadLogic,
};

QString MessageOf(SyntaxError error)
{
    switch (error) {
    case SyntaxError::None: return QString();
    case SyntaxError::MissingLeftRound: return QStringLiteral("Пропущена левая круглая скобка.");
    case SyntaxError::MissingRightRound: return QStringLiteral("Пропущена правая круглая скобка.");
    case SyntaxError::Syntax: return QStringLiteral("Синтаксическая ошибка.");
    case SyntaxError::BadFunction: return QStringLiteral("Недопустимый аргумент или имя функции.");
    case SyntaxError::BadArith: return QStringLiteral("Ошибка в записи арафметического выражения.");
    case SyntaxError::BadRealConst: return QStringLiteral("Ошибка в записи действительной константы.");
    case SyntaxError::ConstOutOfRange: return QStringLiteral("Константа выходит за допустимые пределы.");
    case SyntaxError::TooLong: return QStringLiteral("Слишком длинная формула.");
    case SyntaxError::BadRelation: return QStringLiteral("Недопустимый знак отношения.");
    case SyntaxError::MissingLeftSquare: return QStringLiteral("Пропущена левая квадратная скобка.");
    case SyntaxError::MissingRightSquare: return QStringLiteral("Пропущена правая квадратная скобка.");
    case SyntaxError::MissingIndexSeparator: return QStringLiteral("Пропущен разделитель <,> между индексами.");
    case SyntaxError::RussianLetter: return QStringLiteral("Русская буква.");
    case SyntaxError::BadLogic: return QStringLiteral("Ошибка в записи логического выражения.");
    }
    return QString();
}

// The place of a name in this table is the function code stored in the node and later given to
// ApplyFunction, so the order must follow the FuncCode numbering.
constexpr std::array<std::string_view, NamedFunctionCount> FunctionNames = {
    "SIN", "COS", "LN", "EXP", "ABS", "SQRT", "ARCSIN", "ARCCOS", "ARCTG", "SH", "CH", "TH", "ARSH",
    "ARCH", "ARTH", "TG", "H", "TRUNC", "ROUND", "FRAC", "SGN", "DEG", "RAD", "RND", "FACT"};

// The function number of an upper-case name, or -1.
int FunctionCode(std::string_view name)
{
    for (int code = 0; code < NamedFunctionCount; ++code)
        if (FunctionNames[code] == name)
            return code;
    return -1;
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsRelationChar(QChar c) { return c == u'<' || c == u'=' || c == u'>'; }
// Latin letters in upper case; every character outside ASCII becomes 0.
char UpperLatin(QChar c)
{
    // The 0 matches no letter of an operator word or function name, so a Cyrillic letter that
    // looks Latin cannot pass for one.
    if (c.unicode() > 127)
        return 0;
    return char(c >= u'a' && c <= u'z' ? c.unicode() - 32 : c.unicode());
}

// The digits of a number as written, turned into the nearest extended real, so that 1E3 is
// exactly 1000 and 0.1 is the real nearest to one tenth.
class DecimalLiteral {
public:
    // Gathers the number twice: as text for the library parser and as an integer mantissa for the
    // exact path. For 0.05 the mantissa is 5, with one significant digit and two fraction digits.
    void AddDigit(QChar digit, bool inFraction)
    {
        const int value = digit.unicode() - '0';
        if (length_ < int(text_.size()))
            text_[length_++] = char('0' + value);
        if (inFraction)
            ++fractionDigits_;
        // Leading zeros are not significant, so they use up none of the 19 digits the mantissa can
        // take.
        if (significant_ > 0 || value != 0)
            ++significant_;
        // Any 19 digits fit in 64 bits. From the twentieth on the mantissa stays incomplete, and
        // Value must go through Parsed.
        if (significant_ <= MaxExactDigits)
            mantissa_ = mantissa_ * 10 + std::uint64_t(value);
    }

    void AddPoint()
    {
        if (length_ < int(text_.size()))
            text_[length_++] = '.';
    }

    // The value times 10^exponent; |exponent| stays below 40 by the range rules.
    Real Value(int exponent) const
    {
        if (mantissa_ == 0)
            return 0;
        // The point is taken out of the mantissa by lowering the exponent: 1.25E3 has mantissa 125
        // and scale 3 - 2 = 1, giving 125 * 10 = 1250.
        const int scale = exponent - fractionDigits_;
        // Fewer than 20 digits and a power of ten up to 10^27 are both exact: one rounding.
        if (significant_ <= MaxExactDigits && scale >= -MaxExactPower && scale <= MaxExactPower)
            return scale >= 0 ? Real(mantissa_) * PowersOfTen[scale] : Real(mantissa_) / PowersOfTen[-scale];
        return Parsed(exponent);
    }

private:
    static constexpr int MaxExactDigits = 19;
    static constexpr int MaxExactPower = 27;
    // Repeated multiplication loses nothing here: 10^27 is 5^27 * 2^27, and 5^27 needs 63 bits,
    // which the 64-bit significand of an extended real holds.
    static constexpr std::array<Real, MaxExactPower + 1> PowersOfTen = [] {
        std::array<Real, MaxExactPower + 1> powers{};
        Real power = 1;
        for (Real& p : powers) {
            p = power;
            power *= 10;
        }
        return powers;
    }();

    // Takes the exponent as written, not the scale, because the stored text still has its point.
    // The buffer is larger than text_ to leave room for the "e" and the exponent.
    Real Parsed(int exponent) const
    {
        std::array<char, 400> buffer{};
        std::memcpy(buffer.data(), text_.data(), size_t(length_));
        char* end = buffer.data() + length_;
        *end++ = 'e';
        end = std::to_chars(end, buffer.data() + buffer.size(), exponent).ptr;
        Real value = 0;
        if (std::from_chars(buffer.data(), end, value).ec != std::errc())
            return 0;
        return value;
    }

    // Left uninitialised: only the first length_ characters are ever read.
    std::array<char, 300> text_;  // a number never spans more than the scanned positions
    int length_ = 0;
    std::uint64_t mantissa_ = 0;
    int significant_ = 0;
    int fractionDigits_ = 0;
};

// One translation: the working text, the scan position and the first error.
class Translator {
public:
    // `text` stays untouched while it is scanned.
    Translator(const QString& text, const ExprTables& tables)
        : text_(text), chars_(text.constData()), scanEnd_(int(std::min<qsizetype>(text.size(), MaxFormulaPos))),
          tables_(tables)
    {
    }

    ExprTree TranslateArith() { return Translate(&Translator::Sum, SyntaxError::BadArith); }
    ExprTree TranslateLogic() { return Translate(&Translator::Disjunction, SyntaxError::BadLogic); }

    bool Failed() const { return error_ != SyntaxError::None; }

    // Moves the list out, so it can be taken once, after the scan.
    std::vector<NameLookup> TakeLookups() { return std::move(lookups_); }

    // The error's message. Whatever a rule found past the end of the text, an operand is
    // missing there.
    QString Message() const { return MessageOf(errorPos_ > text_.size() ? SyntaxError::BadArith : error_); }

    // The text with "?" put in just before the error position, or after its last character.
    QString Marked() const
    {
        // Error positions count from 1 and insertion from 0, hence the - 1. "2+*3" fails at
        // position 3 and becomes "2+?*3"; "2+" fails at 3, past its end, and becomes "2+?". Call
        // this only after a failure, since errorPos_ is 0 before one.
        QString marked = text_;
        marked.insert(std::min<qsizetype>(errorPos_, text_.size() + 1) - 1, u'?');
        return marked;
    }

private:
    using Rule = ExprTree (Translator::*)();

    ExprTree Translate(Rule rule, SyntaxError leftOver)
    {
        SkipBlanks();
        ExprTree tree = (this->*rule)();
        // A rule stops at the first character it cannot use, so "2)" leaves the bracket unread and
        // fails here. The comparison is with the whole text, not scanEnd_, so a formula cut off by
        // the scan limit is not accepted as complete.
        if (!Failed() && pos_ <= text_.size())
            Fail(leftOver);
        // Rules go on building nodes around a missing operand after an error; such a partial tree
        // must not get out.
        if (Failed())
            tree.reset();
        return tree;
    }

    // Arithmetic rules.

    ExprTree Sum()
    {
        // A sign is allowed only at the start of a sum and applies to the whole first product:
        // -2^2 is -(2^2) = -4, and -2+3 is 1. "2*-3" is refused; it has to be written 2*(-3).
        const bool negate = Ch() == u'-';
        if (negate || Ch() == u'+')
            Skip();
        ExprTree tree = Product();
        if (negate)
            tree = MakeFunc(FuncNegate, std::move(tree));
        // The tree so far becomes the left operand, which groups from the left: 8-3-2 is (8-3)-2 =
        // 3.
        while (!Failed() && (Ch() == u'+' || Ch() == u'-')) {
            const char op = char(Ch().unicode());
            Skip();
            ExprTree right = Product();
            tree = MakeBinary(NodeArith, op, std::move(tree), std::move(right));
        }
        return tree;
    }

    ExprTree Product()
    {
        ExprTree tree = Factor();
        // DIV and MOD bind like * and /, and are stored as ':' and '#' because a node's Op is a
        // single byte. When no operator follows, PassWord has moved the position past blanks at
        // most, so Sum can go on from there.
        while (!Failed()) {
            char op;
            if (Ch() == u'*' || Ch() == u'/') {
                op = char(Ch().unicode());
                Skip();
            } else if (PassWord("DIV")) {
                op = ':';
            } else if (PassWord("MOD")) {
                op = '#';
            } else {
                break;
            }
            ExprTree right = Factor();
            tree = MakeBinary(NodeArith, op, std::move(tree), std::move(right));
        }
        return tree;
    }

    // Powers group from the left as well: 2^3^2 is (2^3)^2 = 64. The exponent is an operand, not a
    // sum, so a negative one needs brackets, as in 2^(-1).
    ExprTree Factor()
    {
        ExprTree tree = Operand();
        while (!Failed() && Ch() == u'^') {
            Skip();
            ExprTree right = Operand();
            tree = MakeBinary(NodeArith, '^', std::move(tree), std::move(right));
        }
        return tree;
    }

    ExprTree Operand()
    {
        // Ch() gives a null character beyond the limit, so without this test an operand cut off
        // there would be reported as a plain syntax error.
        if (pos_ > MaxFormulaPos) {
            Fail(SyntaxError::TooLong);
            return nullptr;
        }
        ExprTree tree = SimpleOperand();
        if (Failed())
            return nullptr;
        // No tree and no error means that none of the simple forms stands here, which leaves a
        // function call as the last possibility.
        if (!tree)
            return FunctionCall();  // a factorial may not follow a function call
        return Factorials(std::move(tree));
    }

    // A named constant, a number, a declared name or a bracketed sum; nothing when none of them
    // stands at the position.
    ExprTree SimpleOperand()
    {
        // Tried before the declared names, so a declaration cannot take the place of a constant.
        if (const std::optional<Real> constant = NamedConstant())
            return MakeConst(*constant);
        if (IsDigit(Ch()) || Ch() == u'.')
            return Number();
        // Tried before function names, so a declared name hides a function of the same name: with
        // a variable H, "H(2)" reads the variable and then fails at the bracket.
        if (ExprTree name = DeclaredName(); name || Failed())
            return name;
        if (Ch() == u'(')
            return Bracketed();
        return nullptr;
    }

    // "_E" or "_PI", their letters in any case and with blanks between them; otherwise nothing,
    // and the position is where it was.
    std::optional<Real> NamedConstant()
    {
        const int start = pos_;
        std::array<char, 4> letters{};
        int count = 0;
        // Each letter moves the position by at least one, so the window of four positions also
        // keeps count inside the array.
        while (pos_ < start + 4 && IsNameStart(Ch())) {
            letters[count++] = UpperLatin(Ch());
            Skip();
        }
        const std::string_view name(letters.data(), size_t(count));
        if (name == "_E")
            return ConstE;
        if (name == "_PI")
            return ConstPi;
        pos_ = start;
        return std::nullopt;
    }

    // Reads a constant in one pass. The value comes from literal; integerPart serves only the
    // range test on the exponent. Faults are reported at the number's first character, so that the
    // mark stands before the whole number.
    ExprTree Number()
    {
        const int start = pos_;
        DecimalLiteral literal;
        Real integerPart = 0;
        for (int digits = 0; IsDigit(Ch()); ++pos_) {
            if (++digits > MaxNumberDigits)
                return FailAt(SyntaxError::ConstOutOfRange, start);
            integerPart = integerPart * 10 + (Ch().unicode() - '0');
            literal.AddDigit(Ch(), false);
        }
        if (Ch() == u'.') {
            ++pos_;
            literal.AddPoint();
            // Skip passes blanks too, so 1.2 5 is read as 1.25, while a blank ends the integer
            // part and the exponent.
            while (IsDigit(Ch())) {
                literal.AddDigit(Ch(), true);
                Skip();
            }
        }
        // Kept as a real because up to 36 digits are read before the range is tested, more than an
        // int could hold. It is converted only once it is known to be small.
        Real exponent = 0;
        bool negativeExponent = false;
        const bool hasExponent = Ch() == u'e' || Ch() == u'E';
        if (hasExponent) {
            ++pos_;
            if (Ch() == u'+' || Ch() == u'-') {
                negativeExponent = Ch() == u'-';
                ++pos_;
            }
            int digits = 0;
            for (; IsDigit(Ch()); ++pos_) {
                if (++digits > MaxNumberDigits)
                    return FailAt(SyntaxError::ConstOutOfRange, start);
                exponent = exponent * 10 + (Ch().unicode() - '0');
            }
            if (digits == 0 && Ch() != u'.')
                return FailAt(SyntaxError::BadRealConst, start);
            // The size of the integer part counts as well: 100E36 gives 36 + 2 = 38 and is
            // refused, while 1E37 gives 37 and passes.
            if (!negativeExponent && (exponent >= 38 || exponent + DecExponent(integerPart) >= 38))
                return FailAt(SyntaxError::ConstOutOfRange, start);
        }
        SkipBlanks();
        // A factor of 0.1^35 or less counts as 0.
        if (negativeExponent && exponent >= 35)
            return MakeConst(0);
        const int scale = hasExponent ? int(negativeExponent ? -exponent : exponent) : 0;  // within -34..37
        return MakeConst(literal.Value(scale));
    }

    // A variable, or an element of a vector or matrix, when the name at the position is declared;
    // otherwise nothing, and the position is where it was.
    ExprTree DeclaredName()
    {
        if (!IsNameStart(Ch()))
            return nullptr;
        // The longest run of name characters, up to the limit, is looked up as a whole; a declared
        // name that is only the beginning of it does not match.
        int end = pos_;
        while (end - pos_ < MaxNameLength && IsNameChar(CharAt(end)))
            ++end;
        const QStringView name = QStringView(text_).mid(pos_ - 1, end - pos_);
        const NameMeaning found = MeaningOf(name, tables_);
        // Recorded even when nothing is found. If a variable SIN is declared later, a kept
        // translation that took SIN as a function no longer resolves alike and is made afresh.
        lookups_.push_back({pos_ - 1, end - pos_, found});
        switch (found.Kind) {
        case NodeVar:
            pos_ = end;
            SkipBlanks();
            return MakeNode(NodeVar, found.Number);
        case NodeVectElem:
            pos_ = end;
            return VectorElement(found.Number);
        case NodeMatrElem:
            pos_ = end;
            return MatrixElement(found.Number);
        default:
            return nullptr;
        }
    }

    // The index is a full sum, so elements may nest, as in A[B[1]+1]. The node's Op holds the
    // vector's number and its left branch the index.
    ExprTree VectorElement(int vect)
    {
        if (!PassOpeningSquare())
            return nullptr;
        ExprTree index = Sum();
        if (!PassClosing(u']', SyntaxError::MissingRightSquare))
            return nullptr;
        return MakeNode(NodeVectElem, vect, std::move(index));
    }

    // The row goes to the left branch and the column to the right.
    ExprTree MatrixElement(int matr)
    {
        if (!PassOpeningSquare())
            return nullptr;
        ExprTree row = Sum();
        if (!PassClosing(u',', SyntaxError::MissingIndexSeparator))
            return nullptr;
        ExprTree column = Sum();
        if (!PassClosing(u']', SyntaxError::MissingRightSquare))
            return nullptr;
        return MakeBinary(NodeMatrElem, matr, std::move(row), std::move(column));
    }

    ExprTree Bracketed()
    {
        Skip();
        ExprTree tree = Sum();
        if (!PassClosing(u')', SyntaxError::MissingRightRound))
            return nullptr;
        // Brackets get no node of their own; the shape of the tree already keeps the grouping.
        return tree;
    }

    ExprTree FunctionCall()
    {
        const int start = pos_;
        std::array<char, MaxFunctionNameLength> letters{};
        int count = 0;
        // Blanks between the letters are passed. The limit of 7 is one more than the longest name
        // in the table, so ARCSINX is gathered whole and refused as unknown rather than taken for
        // ARCSIN with its bracket missing.
        while (count < MaxFunctionNameLength && IsNameStart(Ch())) {
            letters[count++] = UpperLatin(Ch());
            Skip();
        }
        if (count == 0)
            return FailMissing();
        const int code = FunctionCode(std::string_view(letters.data(), size_t(count)));
        if (code < 0)
            return FailAt(SyntaxError::BadFunction, start);
        if (Ch() != u'(')
            return FailAt(SyntaxError::MissingLeftRound, pos_);
        Skip();
        ExprTree argument = Sum();
        if (!PassClosing(u')', SyntaxError::MissingRightRound))
            return nullptr;
        return MakeFunc(code, std::move(argument));
    }

    // Applied to the operand before any power: 2^3! is 2^6 = 64. Repeated signs nest, so 3!! is
    // (3!)! = 720.
    ExprTree Factorials(ExprTree tree)
    {
        while (!Failed() && Ch() == u'!') {
            Skip();
            tree = MakeFunc(FuncFact, std::move(tree));
        }
        return tree;
    }

    // Logical rules.

    ExprTree Disjunction() { return LogicChain("OR", OpOr, &Translator::Conjunction); }
    // Being the operand of the OR chain, an AND chain binds tighter: A=1 OR B=2 AND C=3 groups as
    // A=1 OR (B=2 AND C=3).
    ExprTree Conjunction() { return LogicChain("AND", OpAnd, &Translator::Negation); }

    // Operands of `operand` joined left to right by the operator word.
    ExprTree LogicChain(std::string_view word, int op, Rule operand)
    {
        ExprTree tree = (this->*operand)();
        while (!Failed() && PassWord(word)) {
            ExprTree right = (this->*operand)();
            tree = MakeBinary(NodeLogic, op, std::move(tree), std::move(right));
        }
        return tree;
    }

    // The letters N, O, T are taken as NOT wherever they stand, also at the start of a name.
    ExprTree Negation()
    {
        if (!PassWord("NOT"))
            return Relation();
        // NOT covers one relation or bracketed group, so NOT A=1 AND B=2 is (NOT A=1) AND B=2. A
        // second NOT must stand inside a bracket.
        return MakeNode(NodeLogic, OpNot, Relation());
    }

    // A bracket whose group holds a relation character opens a logical group; any other operand
    // begins the left side of a relation.
    ExprTree Relation()
    {
        // An opening bracket alone does not tell the two cases apart, so the scan looks ahead:
        // (A>B) OR C=1 starts with a logical group, (A+B)*2>C with an arithmetic one.
        if (Ch() == u'(') {
            const int close = MatchingBracket();
            if (close == 0)
                return FailAt(SyntaxError::MissingRightRound, pos_);
            if (HasRelationChar(pos_, close)) {
                Skip();
                ExprTree group = Disjunction();
                if (!PassClosing(u')', SyntaxError::MissingRightRound))
                    return nullptr;
                return group;
            }
        }
        ExprTree left = Sum();
        if (Failed())
            return nullptr;
        const int op = RelationOperator();
        if (Failed())
            return nullptr;
        ExprTree right = Sum();
        return MakeBinary(NodeRelation, op, std::move(left), std::move(right));
    }

    // Returns the operator's index in Operators, which becomes the node's Op, so the order of that
    // table is part of the tree's meaning. A failure returns 0, the same as "=", so the caller has
    // to test Failed().
    int RelationOperator()
    {
        const int start = pos_;
        std::array<char, 2> chars{};
        int count = 0;
        // At most two characters are taken, and blanks between them are passed, so "< =" counts as
        // "<=". The order matters: "=<" is not in the table and is refused.
        while (count < 2 && IsRelationChar(Ch())) {
            chars[count++] = char(Ch().unicode());
            Skip();
        }
        if (count == 0) {
            FailMissing();
            return 0;
        }
        static constexpr std::array<std::string_view, 6> Operators = {"=", "<", ">", "<>", "<=", ">="};
        const std::string_view written(chars.data(), size_t(count));
        for (int op = 0; op < int(Operators.size()); ++op)
            if (Operators[op] == written)
                return op;
        FailAt(SyntaxError::BadRelation, start);
        return 0;
    }

    // The position of the ")" that closes the "(" at the scan position, or 0.
    int MatchingBracket() const
    {
        // Depth rises to 1 at the starting bracket, so the ")" that brings it back to 0 is its
        // partner; inner pairs cancel out.
        int depth = 0;
        for (int p = pos_; p <= scanEnd_; ++p) {
            if (CharAt(p) == u'(')
                ++depth;
            else if (CharAt(p) == u')' && --depth == 0)
                return p;
        }
        return 0;
    }

    bool HasRelationChar(int from, int to) const
    {
        for (int p = from; p <= to; ++p)
            if (IsRelationChar(CharAt(p)))
                return true;
        return false;
    }

    // Scanning.

    // Nothing beyond MaxFormulaPos is ever seen, so every scanning loop ends there.
    QChar CharAt(int p) const { return p >= 1 && p <= scanEnd_ ? chars_[p - 1] : QChar(); }
    QChar Ch() const { return CharAt(pos_); }

    void SkipBlanks()
    {
        while (Ch() == u' ')
            ++pos_;
    }

    // Passes the current character and the blanks after it.
    void Skip()
    {
        ++pos_;
        SkipBlanks();
    }

    // An operator word in any case after any blanks, taken whatever follows it.
    bool PassWord(std::string_view word)
    {
        SkipBlanks();
        // The word is compared in full before the position moves, so after a mismatch the caller
        // can try another word at the same place.
        for (int i = 0; i < int(word.size()); ++i)
            if (UpperLatin(CharAt(pos_ + i)) != word[size_t(i)])
                return false;
        pos_ += int(word.size());
        SkipBlanks();
        return true;
    }

    // A vector or matrix name is followed at once by "[".
    bool PassOpeningSquare()
    {
        if (Ch() != u'[') {
            Fail(SyntaxError::MissingLeftSquare);
            return false;
        }
        Skip();
        return true;
    }

    // After a rule that may have failed: the closing character is due.
    bool PassClosing(QChar closing, SyntaxError missing)
    {
        // An earlier error must not let the scan go on, even when the closing character happens to
        // stand here.
        if (Failed())
            return false;
        if (Ch() != closing) {
            Fail(missing);
            return false;
        }
        Skip();
        return true;
    }

    void Fail(SyntaxError error) { FailAt(error, pos_); }

    ExprTree FailAt(SyntaxError error, int at)
    {
        // Only the first error is kept: callers may fail again while the rules unwind, and that
        // would hide the real place.
        if (!Failed()) {
            error_ = error;
            errorPos_ = at;
        }
        return nullptr;
    }

    // Nothing usable where an operand or a relation operator is due.
    ExprTree FailMissing()
    {
        // A Russian letter gets a message of its own, because it can look just like the Latin one
        // that was meant.
        return FailAt(IsRussianLetter(Ch()) ? SyntaxError::RussianLetter : SyntaxError::Syntax, pos_);
    }

    // Nodes.

    static ExprTree MakeNode(std::uint8_t kind, int op, ExprTree left = nullptr)
    {
        auto node = std::make_unique<ExprNode>();
        node->Kind = kind;
        // Depending on the kind, Op is an operator character, a logic or relation code, a function
        // code or a table number. It is cut to one byte, so all of these must stay below 256.
        node->Op = std::uint8_t(op);
        node->Left = std::move(left);
        return node;
    }

    static ExprTree MakeBinary(std::uint8_t kind, int op, ExprTree left, ExprTree right)
    {
        ExprTree node = MakeNode(kind, op, std::move(left));
        node->Right = std::move(right);
        return node;
    }

    static ExprTree MakeFunc(int code, ExprTree argument) { return MakeNode(NodeFunc, code, std::move(argument)); }

    static ExprTree MakeConst(Real value)
    {
        ExprTree node = MakeNode(NodeConst, 0);
        node->Const = value;
        return node;
    }

    static constexpr int MaxFunctionNameLength = 7;
    static constexpr int MaxNumberDigits = 36;

    // Held by reference, like tables_, so the caller's string and tables must outlive the
    // translator.
    const QString& text_;
    const QChar* chars_;
    int scanEnd_;  // the last position scanned: the text's end or MaxFormulaPos
    const ExprTables& tables_;
    // Counts from 1, as CharAt and Marked expect.
    int pos_ = 1;
    SyntaxError error_ = SyntaxError::None;
    int errorPos_ = 0;
    std::vector<NameLookup> lookups_;
};

// Hands the tree over, or shows the error box and hands the marked text back.
Translation Finish(Translator& translator, const QString& text, ExprTree result, MessageSink& sink)
{
    // The lookups are offsets into the text, so both are handed over together; ResolvesAlike cuts
    // the names out of that text again.
    if (!translator.Failed())
        return {std::move(result), text, QString(), translator.TakeLookups()};
    const QString marked = translator.Marked();
    const QString message = translator.Message();
    sink.error("Ошибка в формуле !\r\r" + message + "\r" + marked);
    // The lookups stay empty: the inserted "?" would shift their offsets.
    return {ExprTree(), marked, message, {}};
}

}  // namespace

// Entries are numbered from 1 and a search gives 0 for an unknown name. A name present in several
// tables means the variable first, then the vector, then the matrix.
NameMeaning MeaningOf(QStringView name, const ExprTables& tables)
{
    if (const int var = FindVar(tables.Vars, tables.VarCount, name))
        return {NodeVar, var};
    if (const int vect = FindVect(tables.Vects, tables.VectCount, name))
        return {NodeVectElem, vect};
    if (const int matr = FindMatr(tables.Matrs, tables.MatrCount, name))
        return {NodeMatrElem, matr};
    return {};
}

bool ResolvesAlike(const Translation& translation, const ExprTables& tables)
{
    const QStringView text = translation.Text;
    // The entry number is compared along with the kind, since the tree refers to entries by
    // number: a variable moved from entry 2 to entry 3 makes the translation unusable. A text
    // without names, such as 2+2, passes under any tables.
    return std::ranges::all_of(translation.Lookups, [&](const NameLookup& lookup) {
        return MeaningOf(text.mid(lookup.Start, lookup.Length), tables) == lookup.Found;
    });
}

Translation TranslateArith(const QString& text, const ExprTables& tables, MessageSink& sink)
{
    // An empty arithmetic text counts as 0. The string is a named local because the translator
    // only refers to it.
    const QString source = text.isEmpty() ? QStringLiteral("0") : text;
    Translator translator(source, tables);
    ExprTree result = translator.TranslateArith();
    return Finish(translator, source, std::move(result), sink);
}

Translation TranslateLogic(const QString& text, const ExprTables& tables, MessageSink& sink)
{
    // An empty condition gives a result without a tree, and no error box is shown.
    if (text.isEmpty())
        return {};
    Translator translator(text, tables);
    ExprTree result = translator.TranslateLogic();
    return Finish(translator, text, std::move(result), sink);
}

bool ArithTranslates(const QString& text, const ExprTables& tables, MessageSink& sink)
{
    // The tree is thrown away, but a fault is still shown through the sink. An empty text is
    // translated as 0.
    return TranslateArith(text, tables, sink).Ok();
}
