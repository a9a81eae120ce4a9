/*
 * Turns a scheme document into the text of a C++17 program. The base class walks the blocks and
 * expressions and calls the hooks here: WriteProgram prints a heading and declarations and hands
 * the blocks back to the walk, statement hooks append lines to lines_, and expression hooks build
 * text from operands that arrive with their precedence. On the way Use marks the helpers the
 * program calls, and TypeOf marks that tables occur. Assemble reads those marks to choose the
 * headers, so it has to run after the programs and the helper texts are written.
 */
#include "trainer/program_text/language_writers.h"

#include "trainer/program_text/code_writer.h"
#include "trainer/expr/expr_tree.h"

#include <cmath>

namespace {

// Two forms of a name are in play: Name gives the one used as an identifier, renamed where it
// clashes, while item.Name and name.Name go into the strings and comments the reader of the
// program sees.
class CppWriter : public CodeWriter {
public:
    using CodeWriter::CodeWriter;

protected:
    QStringList Keywords() const override
    {
        // Besides the words of the language, the tail of the list holds names the written program
        // uses itself: the type real, the table loops' i_ and j_, and std. A new fixed name in the
        // output belongs here too, or a scheme's variable could hide it.
        return {"alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class",
                "const", "constexpr", "continue", "default", "delete", "do", "double", "else", "enum", "explicit",
                "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "main",
                "mutable", "namespace", "new", "not", "operator", "or", "private", "protected", "public",
                "register", "return", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this",
                "throw", "true", "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void",
                "volatile", "while", "xor", "real", "std", "i_", "j_", "result_", "NULL"};
    }
    QString LineComment(const QString& text) const override { return "// " + text; }


    // Lays out a function of one statement as four lines; the body has to bring its own return and
    // semicolon.
    static QStringList OneLine(const QString& head, const QString& body)
    {
        return {head, "{", "    " + body, "}"};
    }

    // The texts rely on the alias real and on headers that Assemble picks, so a text that starts
    // using another header needs a matching change there.
    QStringList HelperText(Helper helper) override
    {
        switch (helper) {
        case Helper::Format:
            // The exponent is read from the text already rounded to 8 digits, so 9.99999999 counts
            // as 10 with exponent 1. In the fixed form 7 - exponent decimals keep 8 digits: 1234.5
            // has exponent 3, prints as 1234.5000 and is trimmed to 1234.5. A number without a
            // point returns before the trimming, which would otherwise turn 12000000 into 12.
            // Outside the range the mantissa is trimmed and the exponent added, so 123456789 gives
            // 1.2345679E8.
            return {"// Значение, как его показывает тренажёр: 8 значащих цифр.",
                    "std::string fmt(real x)",
                    "{",
                    "    if (x == 0)",
                    "        return \"0\";",
                    "    char text[64];",
                    "    std::snprintf(text, sizeof text, \"%.7Le\", x);",
                    "    const int exponent = std::atoi(std::strchr(text, 'e') + 1);",
                    "    std::string shown;",
                    "    if (exponent >= -4 && exponent < 8) {",
                    "        std::snprintf(text, sizeof text, \"%.*Lf\", exponent < 7 ? 7 - exponent : 0, x);",
                    "        shown = text;",
                    "        if (shown.find('.') == std::string::npos)",
                    "            return shown;",
                    "    } else {",
                    "        shown.assign(text, std::strchr(text, 'e'));",
                    "    }",
                    "    while (shown.back() == '0')",
                    "        shown.pop_back();",
                    "    if (shown.back() == '.')",
                    "        shown.pop_back();",
                    "    if (exponent >= -4 && exponent < 8)",
                    "        return shown;",
                    "    return shown + \"E\" + std::to_string(exponent);",
                    "}"};
        case Helper::ReadWhole:
            // llrint follows the rounding mode, by default ties to even, so an input of 2.5 is
            // stored as 2 and 3.5 as 4.
            return {"// Целое значение: введённое число, округлённое до целого.", "long long readWhole()", "{",
                    "    real x = 0;", "    std::cin >> x;", "    return std::llrint(x);", "}"};
        case Helper::IntDiv:
            // Both sides lose their fractions before the division, not after it: 7.9 and 2.9 give
            // 7 / 2 = 3. The quotient goes towards zero, so -7 and 2 give -3.
            return OneLine("long long idiv(real a, real b)", "return static_cast<long long>(a) / static_cast<long long>(b);");
        case Helper::IntMod:
            // The remainder takes the sign of the left side, as % does: -7 and 2 give -1. This
            // agrees with idiv, since -3 * 2 - 1 = -7.
            return OneLine("long long imod(real a, real b)", "return static_cast<long long>(a) % static_cast<long long>(b);");
        case Helper::Power:
            // The order of the tests matters: a zero base gives 0 even for a zero exponent, and it
            // has to leave before the logarithm is taken. Whole exponents up to 64 go by repeated
            // squaring: for x = 5, binary 101, the factors b and b^4 are multiplied. Other
            // exponents use the modulus of the base, and a negative base gives a negative result
            // unless x is an even whole number, so -8 to the power 1/3 is about -2.
            return {"// Степень b^x, как её вычисляет тренажёр.",
                    "real power(real b, real x)",
                    "{",
                    "    if (b == 0)",
                    "        return 0;",
                    "    if (b == 1 || x == 0)",
                    "        return 1;",
                    "    if (x * std::log(std::fabs(b)) < -80)",
                    "        return 0;",
                    "    if (x == std::trunc(x) && std::fabs(x) <= 64) {",
                    "        real result = 1, factor = b;",
                    "        for (long long k = std::llabs(static_cast<long long>(x)); k != 0; k >>= 1) {",
                    "            if (k & 1)",
                    "                result *= factor;",
                    "            factor *= factor;",
                    "        }",
                    "        return x < 0 ? 1 / result : result;",
                    "    }",
                    "    const real magnitude = std::pow(std::fabs(b), x);",
                    "    return b < 0 && std::fmod(x, 2) != 0 ? -magnitude : magnitude;",
                    "}"};
        case Helper::ArcSin:
            // Near 1 the root in the divisor goes to zero, so from 0.999999 on a constant is
            // returned instead. Arguments beyond 1 take the same path: 1.5 gives half of pi and
            // not a failed root.
            return {"real arcsin(real x)", "{", "    if (std::fabs(x) >= 0.999999L)",
                    "        return x > 0 ? 1.5707963267945L : -1.5707963267945L;",
                    "    return std::atan(x / std::sqrt(1 - x * x));", "}"};
        case Helper::ArcCos:
            // Built on the same arctangent as arcsin, with the same cut near 1: the ends become 0
            // for positive x and pi for negative x.
            return {"real arccos(real x)", "{", "    if (std::fabs(x) >= 0.999999L)",
                    "        return x > 0 ? 0 : 3.141592653589L;",
                    "    return 1.5707963267945L - std::atan(x / std::sqrt(1 - x * x));", "}"};
        case Helper::Sh: return OneLine("real sh(real x)", "return (std::exp(x) - std::exp(-x)) / 2;");
        case Helper::Ch: return OneLine("real ch(real x)", "return (std::exp(x) + std::exp(-x)) / 2;");
        case Helper::Th:
            // The cut at 88 keeps large arguments away from the quotient: for x = 20000 the
            // exponent overflows to infinity, and infinity over infinity is not a number.
            return {"real th(real x)", "{", "    if (x < -88)", "        return -1;", "    if (x > 88)", "        return 1;",
                    "    return (std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x));", "}"};
        case Helper::ArSh: return OneLine("real arsh(real x)", "return std::log(x + std::sqrt(x * x + 1));");
        case Helper::ArCh: return OneLine("real arch(real x)", "return std::log(x + std::sqrt(x * x - 1));");
        case Helper::ArTh: return OneLine("real arth(real x)", "return std::log((x + 1) / (x - 1)) / 2;");
        case Helper::Tg: return OneLine("real tg(real x)", "return std::sin(x) / std::cos(x);");
        // The step includes zero: h(0) is 1.
        case Helper::H: return OneLine("long long h(real x)", "return x >= 0 ? 1 : 0;");
        // Cutting towards zero keeps the sign of the argument, so -2.75 gives -0.75.
        case Helper::Frac: return OneLine("real frac(real x)", "return x - std::trunc(x);");
        // The difference of two comparisons gives 1, 0 or -1 with no branch.
        case Helper::Sgn: return OneLine("long long sgn(real x)", "return (x > 0) - (x < 0);");
        case Helper::Deg: return OneLine("real deg(real x)", "return x * 180 / 3.141592653589L;");
        case Helper::Rad: return OneLine("real rad(real x)", "return x * 3.141592653589L / 180;");
        case Helper::Rnd:
            // The state is static, so the calls share one sequence, and it starts from 0 in every
            // run, which makes runs repeatable. The unsigned 32-bit product wraps modulo
            // 4294967296, and dividing by that number keeps the fraction below 1. The first call
            // steps the state to 1 and returns x / 4294967296.
            return {"// x, умноженное на следующее случайное число из [0, 1), как у тренажёра.", "real rnd(real x)", "{",
                    "    static std::uint32_t state = 0;", "    state = state * 134775813u + 1u;",
                    "    return x * (state / 4294967296.0L);", "}"};
        case Helper::Whole:
            // The text below calls fmt, so Format has to be marked here even if no output
            // statement asked for it. This is why helper texts are requested before Assemble looks
            // at Used(Helper::Format).
            Use(Helper::Format);
            // The limit 9.2e18 lies just under the largest long long, about 9.223e18, so llrint is
            // called only with values it can return.
            return {"// Целое значение для вывода: ближайшее целое, за пределами 64 бит - 8 значащих цифр.",
                    "std::string whole(real x)", "{", "    if (std::fabs(x) < 9.2e18L)",
                    "        return std::to_string(std::llrint(x));", "    return fmt(x);", "}"};
        case Helper::Fact:
            // The argument loses its fraction and anything below 2 skips the loop: 5.7 gives 120,
            // while 1, 0 and negative numbers give 1. The product is real, so it can pass the
            // range of long long.
            return {"real fact(real x)", "{", "    real product = 1;",
                    "    for (long long k = 2; k <= static_cast<long long>(x); ++k)", "        product *= k;",
                    "    return product;", "}"};
        }
        return {};
    }

    // The order is fixed by what C++ must see first: headers, then the alias real that the
    // helpers' signatures use, then helpers, procedures and main.
    QStringList Assemble(const QStringList& helpers, const QList<QStringList>& procedures,
                         const QStringList& main) override
    {
        QStringList text{"// Программа на C++17, переведённая из схемы алгоритма."};
        for (const QString& note : RenameNotes())
            text << LineComment(note);
        text << QString();
        // arrays_ is set by TypeOf while declarations are written, so at this point it already
        // speaks for the procedures as well as the main program.
        if (arrays_)
            text << "#include <array>";
        text << "#include <cmath>";
        if (Used(Helper::Rnd))
            text << "#include <cstdint>";
        if (Used(Helper::Format))
            text << "#include <cstdio>" << "#include <cstdlib>" << "#include <cstring>";
        text << "#include <iostream>";
        if (Used(Helper::Format))
            text << "#include <string>";
        text << QString() << "using real = long double;  // вещ: 80-битные числа, как у тренажёра" << QString();
        text << helpers;
        for (const QStringList& procedure : procedures)
            text << procedure << QString();
        text << main;
        return text;
    }

    QString Number(Real value, bool whole) const override
    {
        // A whole constant from 2147483648 up in modulus gets LL, so 3000000000 becomes
        // 3000000000LL while 5 stays 5. Other constants get L, since a bare 0.1 would be rounded
        // to double before it reached a real.
        if (whole)
            return QString::number(qint64(value)) + (std::fabs(value) >= 2147483648.0L ? "LL" : "");
        return ShortestText(value, false) + "L";
    }

    QString AsReal(const CodeExpr& expr, const ExprText& text) const
    {
        // For an integer argument std::sin and its kin compute in double. The cast picks the long
        // double version and keeps the precision of real.
        return Whole(expr) ? "real(" + text.Text + ")" : text.Text;
    }

    ExprText Arith(const CodeExpr& expr, const ExprText& left, const ExprText& right) override
    {
        // True only when both operands are whole; with one real operand C++ converts the other by
        // itself and no cast is needed.
        const bool whole = Whole(*expr.Left) && Whole(*expr.Right);
        switch (expr.Op) {
        case '+':
        case '-':
            // The right operand must bind tighter than the sum itself, so a - (b - c) keeps its
            // brackets while (a - b) - c is written without them.
            return {Bound(left, PrecSum) + " " + QChar(expr.Op) + " " + Bound(right, PrecProduct), PrecSum};
        case '*': return {Bound(left, PrecProduct) + " * " + Bound(right, PrecUnary), PrecProduct};
        case '/':
            // Dividing two integers would drop the fraction: 7 / 2 is 3, while real(7) / 2 is 3.5.
            // The cast brings its own brackets, so the left text needs no Bound.
            return {(whole ? "real(" + left.Text + ")" : Bound(left, PrecProduct)) + " / " + Bound(right, PrecUnary),
                    PrecProduct};
        case ':':
        case '#':
            // With whole operands the built-in operators already work on integers. Otherwise the
            // helpers cut both sides first, because % does not accept real numbers and / would
            // keep the fraction.
            if (whole)
                return {Bound(left, PrecProduct) + (expr.Op == ':' ? " / " : " % ") + Bound(right, PrecUnary), PrecProduct};
            return {Use(expr.Op == ':' ? Helper::IntDiv : Helper::IntMod) + "(" + left.Text + ", " + right.Text + ")",
                    PrecPrimary};
        default: return {Use(Helper::Power) + "(" + left.Text + ", " + right.Text + ")", PrecPrimary};
        }
    }

    ExprText Function(const CodeExpr& expr, const ExprText& argument) override
    {
        // Decides between integer and real forms for abs, trunc and round; the other functions go
        // through call, which casts a whole argument to real.
        const bool whole = Whole(*expr.Left);
        const auto call = [&](const QString& name) {
            return ExprText{name + "(" + AsReal(*expr.Left, argument) + ")", PrecPrimary};
        };
        switch (expr.Op) {
        case FuncSin: return call("std::sin");
        case FuncCos: return call("std::cos");
        case FuncLn: return call("std::log");
        case FuncExp: return call("std::exp");
        // llabs keeps a whole argument an integer, so the result can still be used where an
        // integer is needed, such as an operand of %.
        case FuncAbs: return whole ? ExprText{"std::llabs(" + argument.Text + ")", PrecPrimary} : call("std::fabs");
        case FuncSqrt: return call("std::sqrt");
        case FuncArcSin: return call(Use(Helper::ArcSin));
        case FuncArcCos: return call(Use(Helper::ArcCos));
        case FuncArcTg: return call("std::atan");
        case FuncSh: return call(Use(Helper::Sh));
        case FuncCh: return call(Use(Helper::Ch));
        case FuncTh: return call(Use(Helper::Th));
        case FuncArSh: return call(Use(Helper::ArSh));
        case FuncArCh: return call(Use(Helper::ArCh));
        case FuncArTh: return call(Use(Helper::ArTh));
        case FuncTg: return call(Use(Helper::Tg));
        case FuncH: return call(Use(Helper::H));
        case FuncTrunc:
            // The cast drops the fraction towards zero: -2.7 gives -2. A whole argument is
            // returned with its own precedence, so later bracketing still sees its real shape.
            return whole ? argument : ExprText{"static_cast<long long>(" + argument.Text + ")", PrecPrimary};
        case FuncRound: return whole ? argument : call("std::llrint");
        case FuncFrac: return call(Use(Helper::Frac));
        case FuncSgn: return call(Use(Helper::Sgn));
        case FuncDeg: return call(Use(Helper::Deg));
        case FuncRad: return call(Use(Helper::Rad));
        case FuncRnd: return call(Use(Helper::Rnd));
        case FuncFact: return call(Use(Helper::Fact));
        // The sign change. Its operand gets brackets unless it is primary, so a double minus is
        // written -(-x) and not --x, which would be a decrement.
        default: return {"-" + Bound(argument, PrecPrimary), PrecUnary};
        }
    }

    const char* const* RelationSigns() const override
    {
        // Static, so the returned pointer outlives the call. The places in the table are those of
        // the translator's operators, so the entries cannot be reordered on their own.
        static const char* const signs[] = {" == ", " < ", " > ", " != ", " <= ", " >= "};
        return signs;
    }

    ExprText Logic(int op, const ExprText& left, const ExprText& right) override
    {
        // The ! binds tighter than a relation, so the operand is bracketed unless primary: !(a <
        // b). Without the brackets !a < b would compare the negated a with b.
        if (op == OpNot)
            return {"!" + Bound(left, PrecPrimary), PrecUnary};
        if (op == OpAnd)
            return {Bound(left, PrecAnd) + " && " + Bound(right, PrecNot), PrecAnd};
        // Or binds loosest, so its left side needs no brackets. A nested or on the right gets
        // them, which keeps the grouping of the scheme's tree: a || (b || c).
        return {Bound(left, PrecOr) + " || " + Bound(right, PrecAnd), PrecOr};
    }

    // Goes with the array of arrays that TypeOf declares for a matrix; the two have to change
    // together.
    bool NestedIndices() const override { return true; }
    QString RoundText(const QString& text) const override { return "std::llrint(" + text + ")"; }

    // ---- declarations ----

    QString TypeOf(const CodeName& name)
    {
        // name.Whole decides how the value is stored and name.VarType how it was declared. The two
        // can differ: a name declared whole may be held in a real, and Shown deals with that on
        // output.
        const QString element = name.Whole ? "long long" : "real";
        if (name.ArrKind == 1)
            return name.Whole ? "long long" : "real";
        arrays_ = true;
        // The scheme counts from 1, so each dimension gets one extra place and index 0 stays
        // unused: a table of 5 real numbers becomes std::array<real, 6>.
        if (name.ArrKind == KindVector)
            return "std::array<" + element + ", " + QString::number(name.Dim1 + 1) + ">";
        // Rows are the outer array, so a 2 by 3 table of real numbers is
        // std::array<std::array<real, 4>, 3> and the first index chooses the row.
        return "std::array<std::array<" + element + ", " + QString::number(name.Dim2 + 1) + ">, " +
               QString::number(name.Dim1 + 1) + ">";
    }

    static QString Bounds(const CodeName& name)
    {
        // Shows the declaration as the scheme words it, with bounds from 1, beside a C++ type
        // whose sizes are one larger.
        QString text = QString(name.VarType == 1 ? "цел" : "вещ");
        if (name.ArrKind != 1)
            text += " таб " + name.Name + "[1.." + QString::number(name.Dim1) +
                    (name.ArrKind == KindMatrix ? ", 1.." + QString::number(name.Dim2) : QString()) + "]";
        return text;
    }

    // An empty name stands for the main program. FinalValues counts on the last two lines for it
    // being the return and the closing brace.
    void WriteProgram(const CodeProgram& program) override
    {
        if (!program.Name.isEmpty()) {
            QStringList params;
            // Outputs are references, so the procedure writes straight into the caller's variable
            // or into the temporary made by Call. Inputs are copies the procedure may change
            // freely.
            for (const CodeParam& param : program.Params)
                params << TypeOf(NameOf(param.Name)) + (param.Out ? "& " : " ") + Name(param.Name);
            Line("void " + ProcName(program) + "(" + params.join(", ") + ")");
        } else {
            Line("int main()");
        }
        Line("{");
        Indent();
        for (const CodeName& name : program.Names) {
            // Parameters are also listed among the names and are already declared by the heading;
            // declaring them again in the body would not compile.
            bool param = false;
            for (const CodeParam& p : program.Params)
                param = param || p.Name == name.Name;
            // The empty braces start scalars and table elements at zero, so a variable read before
            // it is assigned has a defined value.
            if (!param)
                Line(TypeOf(name) + " " + Name(name.Name) + "{};  " + LineComment(Bounds(name)));
        }
        Block(program.Blocks);
        if (program.Name.isEmpty())
            Line("return 0;");
        Outdent();
        Line("}");
    }

    void Input(const CodeStmt& stmt) override
    {
        for (const CodeItem& item : stmt.Items) {
            const CodeName& name = NameOf(item.Name);
            const auto read = [&](const QString& target) {
                // The declared type picks the reader: a whole name goes through the rounding
                // helper, so an input of 2.7 gives 3. Each case is one statement, which lets the
                // loops below do without braces.
                Line(name.VarType == 1 ? target + " = " + Use(Helper::ReadWhole) + "();" : "std::cin >> " + target + ";");
            };
            if (item.Element() || name.ArrKind == 1) {
                read(ItemText(item));
                continue;
            }
            // A table named without indices is read element by element, a matrix row by row. The
            // bounds are written as numbers because the sizes are fixed.
            Line("for (int i_ = 1; i_ <= " + QString::number(name.Dim1) + "; ++i_)");
            Indent();
            if (name.ArrKind == KindVector) {
                read(Name(item.Name) + "[i_]");
            } else {
                Line("for (int j_ = 1; j_ <= " + QString::number(name.Dim2) + "; ++j_)");
                Indent();
                read(Name(item.Name) + "[i_][j_]");
                Outdent();
            }
            Outdent();
        }
    }

    QString Shown(const QString& value, const CodeName& name)
    {
        // A name declared whole but stored as real goes through the helper, which prints it
        // without a fraction. An integer is printed directly, and other values take the 8-digit
        // form.
        if (name.VarType == 1)
            return name.Whole ? value : Use(Helper::Whole) + "(" + value + ")";
        return Use(Helper::Format) + "(" + value + ")";
    }

    static QString Quoted(const QString& text) { return "\"" + text + "\""; }

    // Prints a table on one line. A 2 by 2 matrix comes out as A = 1 2 / 3 4: the slash is written
    // before the first element of each row after the first.
    void OutputTable(const CodeItem& item, const CodeName& name)
    {
        const QString n = Name(item.Name);
        Line("std::cout << " + Quoted(item.Name + " =") + ";");
        Line("for (int i_ = 1; i_ <= " + QString::number(name.Dim1) + "; ++i_)");
        if (name.ArrKind == KindVector) {
            Line("    std::cout << ' ' << " + Shown(n + "[i_]", name) + ";");
        } else {
            Line("    for (int j_ = 1; j_ <= " + QString::number(name.Dim2) + "; ++j_)");
            Line("        std::cout << (i_ > 1 && j_ == 1 ? \" / \" : \" \") << " + Shown(n + "[i_][j_]", name) + ";");
        }
        // Stands outside the loops, which without braces hold just the one output statement, so
        // the line ends once.
        Line("std::cout << '\\n';");
    }

    void Output(const CodeStmt& stmt) override
    {
        for (const CodeItem& item : stmt.Items) {
            const CodeName& name = NameOf(item.Name);
            if (!item.Element() && name.ArrKind != 1) {
                OutputTable(item, name);
                continue;
            }
            QStringList parts;
            // Fixed pieces of the name become string literals, and indices stay expressions, so
            // the running program shows the number of the element it really printed.
            for (const Piece& piece : ShownName(item))
                parts << (piece.Literal ? Quoted(piece.Text) : piece.Text);
            parts << Shown(ItemText(item), name);
            Line("std::cout << " + parts.join(" << ") + " << '\\n';");
        }
    }

    void Assign(const CodeItem& target, const CodeExpr& expr) override
    {
        Line(ItemText(target) + " = " + Text(expr) + ";");
    }

    // A reference cannot bind to a variable of another type, so such an output goes through a
    // temporary: long long result_1{}; p(x, result_1); y = result_1;. The order is declare, call,
    // store back.
    void Call(const CodeStmt& stmt) override
    {
        const std::vector<TypedArg> args = TypedArgs(stmt);
        QStringList passed;
        QStringList before;
        QStringList after;
        for (const TypedArg& arg : args) {
            if (!arg.Temporary) {
                passed << arg.Value;
                continue;
            }
            // Numbers start from 1 in each call. The braces written below give every such call its
            // own scope, so repeated names do not collide.
            const QString temp = "result_" + QString::number(before.size() + 1);
            before << TypeOf(*arg.Formal) + " " + temp + (arg.Value.isEmpty() ? "{}" : " = " + arg.Value) + ";";
            passed << temp;
            after << arg.Target + " = " + temp + ";";
        }
        const QString call = ProcName(ProcedureOf(stmt)) + "(" + passed.join(", ") + ");";
        if (before.isEmpty()) {
            Line(call);
            return;
        }
        Line("{");
        Indent();
        for (const QString& line : before + QStringList{call} + after)
            Line(line);
        Outdent();
        Line("}");
    }

    // Indents a body only; the caller writes the braces, since they share lines with if, else,
    // while and do.
    void Compound(const CodeBlock& block)
    {
        Indent();
        Block(block);
        Outdent();
    }

    void Fork(const CodeStmt& stmt) override
    {
        const ExprText condition = Expr(*stmt.Expr);
        // With only a No branch the condition is turned round instead of writing an empty block
        // before else. With both branches empty the ordinary form is written with an empty body.
        if (stmt.Yes.empty() && !stmt.No.empty()) {
            Line("if (!" + Bound(condition, PrecPrimary) + ") {");
            Compound(stmt.No);
            Line("}");
            return;
        }
        Line("if (" + condition.Text + ") {");
        Compound(stmt.Yes);
        if (!stmt.No.empty()) {
            Line("} else {");
            Compound(stmt.No);
        }
        Line("}");
    }

    void While(const CodeStmt& stmt) override
    {
        Line(LineComment(LoopComment(stmt)));
        Line("while (" + Text(*stmt.Expr) + ") {");
        Compound(stmt.Body);
        Line("}");
    }

    void Until(const CodeStmt& stmt) override
    {
        Line(LineComment(LoopComment(stmt)));
        Line("do {");
        Compound(stmt.Body);
        // The scheme's loop stops when the condition becomes true, while do repeats as long as its
        // condition holds, hence the negation. The body runs at least once in both.
        Line("} while (!" + Bound(Expr(*stmt.Expr), PrecPrimary) + ");");
    }

    void For(const CodeStmt& stmt) override
    {
        const QString param = Name(stmt.Param);
        // Only when both the parameter and the limit are whole is the comparison exact. The step
        // is not looked at here.
        const bool whole = NameOf(stmt.Param).Whole && Whole(*stmt.To);
        // The comment quotes the statement's own text: fields split by semicolons, counted from 0,
        // hold the start in 3, the limit in 4 and the step in 5 and whatever follows.
        Line(LineComment(LoopComment(stmt) + ": " + stmt.Param + " от " + stmt.Text.section(';', 3, 3).trimmed() + " до " +
                         stmt.Text.section(';', 4, 4).trimmed() + " шаг " + stmt.Text.section(';', 5).trimmed()));
        Line(param + " = " + Text(*stmt.From) + ";");
        const ExprText end = Expr(*stmt.To);
        // The limit stands in the condition, so the program works it out again on each pass and
        // sees changes made by the body. For real numbers the small margin saves the last pass
        // when added steps land just above the limit, as ten steps of 0.1 towards 1 may.
        Line("while (" + param + " <= " + (whole ? Bound(end, PrecSum) : Bound(end, PrecSum) + " + 1e-8L") + ") {");
        Compound(stmt.Body);
        // Written after the body, so on leaving the loop the parameter holds the first value past
        // the limit. A step such as a - b gets brackets: x = x + (a - b).
        Line("    " + param + " = " + param + " + " + Bound(Expr(*stmt.Step), PrecProduct) + ";");
        Line("}");
    }

    // Must follow directly on WriteProgram for the main program, because it lifts off the two
    // lines that end main and puts them back after the output.
    void FinalValues(const CodeProgram& program) override
    {
        // Before "return 0;" and the closing brace of main.
        const QString close = lines_.takeLast();
        const QString ret = lines_.takeLast();
        Indent();
        Line("std::cout << \"#final\\n\";");
        // Marks the helper as well as naming it, and whole values go through fmt too, so all final
        // values share one format.
        const QString fmt = Use(Helper::Format);
        for (const CodeName& name : program.Names) {
            const QString n = Name(name.Name);
            if (name.ArrKind == 1) {
                Line("std::cout << \"" + name.Name + " = \" << " + fmt + "(" + n + ") << '\\n';");
            } else if (name.ArrKind == KindVector) {
                Line("for (int i_ = 1; i_ <= " + QString::number(name.Dim1) + "; ++i_)");
                Line("    std::cout << \"" + name.Name + "[\" << i_ << \"] = \" << " + fmt + "(" + n + "[i_]) << '\\n';");
            } else {
                Line("for (int i_ = 1; i_ <= " + QString::number(name.Dim1) + "; ++i_)");
                Line("    for (int j_ = 1; j_ <= " + QString::number(name.Dim2) + "; ++j_)");
                Line("        std::cout << \"" + name.Name + "[\" << i_ << \",\" << j_ << \"] = \" << " + fmt + "(" + n +
                     "[i_][j_]) << '\\n';");
            }
        }
        Outdent();
        // The saved lines already carry their indentation, so they are appended as they are and
        // not through Line.
        lines_ << ret << close;
    }

private:
    // Set once a table type is spelled and not cleared again, so it covers the whole document.
    bool arrays_ = false;
};

}  // namespace

QString CppProgramText(const CodeDocument& doc, bool finalValues)
{
    // A new writer for each call, so marks of helpers and tables from one document do not reach
    // the next. It refers to doc without copying it, and is gone when the text is returned.
    return CppWriter(doc).Write(finalValues);
}
