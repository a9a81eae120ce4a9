/*
 * Writes a translated scheme as a Python 3 program. PythonWriter supplies the language-specific
 * hooks of CodeWriter: expression hooks return text together with its precedence, statement hooks
 * append lines, and Assemble joins helpers, procedures and main program. Translating an expression
 * also records what the text depends on: Use names a helper function, and math_ notes that the
 * math module is needed. Assemble reads that flag, so it has to run after the statements have been
 * written.
 */
#include "trainer/program_text/language_writers.h"

#include "trainer/expr/expr_tree.h"
#include "trainer/program_text/code_writer.h"

#include <cmath>

namespace {

class PythonWriter : public CodeWriter {
public:
    using CodeWriter::CodeWriter;

protected:
    QStringList Keywords() const override
    {
        // Besides the reserved words, the list holds names the written program itself relies on,
        // such as round, str and globals, and its loop variables i_ and j_. A scheme variable
        // assigned under the name round would shadow the built-in, and a later round(x) would try
        // to call a number.
        return {"False", "None", "True", "and", "as", "assert", "async", "await", "break", "class", "continue",
                "def", "del", "elif", "else", "except", "finally", "for", "from", "global", "if", "import", "in",
                "is", "lambda", "nonlocal", "not", "or", "pass", "raise", "return", "try", "while", "with",
                "yield", "print", "input", "float", "int", "str", "round", "abs", "range", "math", "globals",
                "i_", "j_", "result_"};
    }
    QString LineComment(const QString& text) const override { return "# " + text; }

    QString HelperName(Helper helper) const override
    {
        return helper == Helper::ReadWhole ? "read_whole" : CodeWriter::HelperName(helper);
    }

    QStringList HelperText(Helper helper) override
    {
        switch (helper) {
        // The exponent is taken from the value already rounded to 8 digits, so 99999999.9 becomes
        // 1.0000000e+08 and is shown as 1E8. For 1234.5 the exponent 3 leaves 4 decimals, and
        // 1234.5000 is stripped to 1234.5. Zeros are stripped only after a decimal point, so
        // 12345670 keeps its last digit.
        case Helper::Format:
            return {"def fmt(x):",
                    "    \"\"\"Значение, как его показывает тренажёр: 8 значащих цифр.\"\"\"",
                    "    if x == 0:",
                    "        return \"0\"",
                    "    mantissa, exponent = (\"%.7e\" % x).split(\"e\")",
                    "    exponent = int(exponent)",
                    "    if -4 <= exponent < 8:",
                    "        text = \"%.*f\" % (max(0, 7 - exponent), x)",
                    "        return text.rstrip(\"0\").rstrip(\".\") if \".\" in text else text",
                    "    return mantissa.rstrip(\"0\").rstrip(\".\") + \"E\" + str(exponent)"};
        // Going through float lets a line such as 3.7 be read, giving 4. Python's round takes ties
        // to the even neighbour, so 2.5 is stored as 2.
        case Helper::ReadWhole:
            return {"def read_whole():", "    \"\"\"Целое значение: введённое число, округлённое до целого.\"\"\"",
                    "    return round(float(input()))"};
        // Python's // rounds down, so -7 // 2 would be -4. Dividing the magnitudes and setting the
        // sign afterwards gives -3. A divisor whose whole part is 0 raises ZeroDivisionError.
        case Helper::IntDiv:
            return {"def idiv(a, b):", "    \"\"\"DIV: частное целых частей, округлённое к нулю.\"\"\"",
                    "    x, y = math.trunc(a), math.trunc(b)", "    q = abs(x) // abs(y)",
                    "    return q if (x < 0) == (y < 0) else -q"};
        case Helper::IntMod:
            // The text of imod calls idiv, so idiv has to be requested too, even if the scheme has
            // no DIV of its own. With it, imod(-7, 2) is -7 - 2 * (-3) = -1.
            Use(Helper::IntDiv);
            return {"def imod(a, b):", "    \"\"\"MOD: знак остатка - знак делимого.\"\"\"",
                    "    return math.trunc(a) - math.trunc(b) * idiv(a, b)"};
        // The order of the tests matters: a zero base returns before its logarithm is taken, so
        // 0^0 is 0. Whole exponents up to 64 in magnitude are computed by repeated squaring: for
        // 5, binary 101, the result is b times b^4. Other exponents use the magnitude of the base,
        // because Python would give a complex number for a negative base with a fractional
        // exponent; -8 to the power 1/3 comes out as -2.
        case Helper::Power:
            return {"def power(b, x):",
                    "    \"\"\"Степень b^x, как её вычисляет тренажёр.\"\"\"",
                    "    if b == 0:",
                    "        return 0",
                    "    if b == 1 or x == 0:",
                    "        return 1",
                    "    if x * math.log(abs(b)) < -80:",
                    "        return 0",
                    "    if x == math.trunc(x) and abs(x) <= 64:",
                    "        result, factor, k = 1.0, float(b), abs(int(x))",
                    "        while k:",
                    "            if k & 1:",
                    "                result *= factor",
                    "            factor *= factor",
                    "            k >>= 1",
                    "        return 1 / result if x < 0 else result",
                    "    magnitude = abs(b) ** x",
                    "    return -magnitude if b < 0 and x % 2 != 0 else magnitude"};
        // Near 1 and -1 the square root in the divisor goes to zero, so from 0.999999 on a
        // constant is returned instead. Arguments beyond 1 in magnitude get the same constant and
        // raise no error.
        case Helper::ArcSin:
            return {"def arcsin(x):", "    if abs(x) >= 0.999999:",
                    "        return 1.5707963267945 if x > 0 else -1.5707963267945",
                    "    return math.atan(x / math.sqrt(1 - x * x))"};
        case Helper::ArcCos:
            return {"def arccos(x):", "    if abs(x) >= 0.999999:", "        return 0 if x > 0 else 3.141592653589",
                    "    return 1.5707963267945 - math.atan(x / math.sqrt(1 - x * x))"};
        case Helper::Sh: return {"def sh(x):", "    return (math.exp(x) - math.exp(-x)) / 2"};
        case Helper::Ch: return {"def ch(x):", "    return (math.exp(x) + math.exp(-x)) / 2"};
        // Beyond 88 in magnitude the quotient equals 1 or -1 in double precision. Returning early
        // also keeps math.exp from raising OverflowError for an argument such as 1000.
        case Helper::Th:
            return {"def th(x):", "    if x < -88:", "        return -1", "    if x > 88:", "        return 1",
                    "    return (math.exp(x) - math.exp(-x)) / (math.exp(x) + math.exp(-x))"};
        case Helper::ArSh: return {"def arsh(x):", "    return math.log(x + math.sqrt(x * x + 1))"};
        case Helper::ArCh: return {"def arch(x):", "    return math.log(x + math.sqrt(x * x - 1))"};
        case Helper::ArTh: return {"def arth(x):", "    return math.log((x + 1) / (x - 1)) / 2"};
        case Helper::Tg: return {"def tg(x):", "    return math.sin(x) / math.cos(x)"};
        case Helper::H: return {"def h(x):", "    return 1 if x >= 0 else 0"};
        case Helper::Frac: return {"def frac(x):", "    return x - math.trunc(x)"};
        case Helper::Sgn: return {"def sgn(x):", "    return (x > 0) - (x < 0)"};
        case Helper::Deg: return {"def deg(x):", "    return x * 180 / 3.141592653589"};
        case Helper::Rad: return {"def rad(x):", "    return x * 3.141592653589 / 180"};
        // The state is a module variable, hence the global statement: without it the assignment
        // would make the name local. It advances before use, so the first call turns 0 into 1 and
        // returns x / 4294967296. Starting from 0, each run of the program yields the same
        // sequence.
        case Helper::Rnd:
            return {"rnd_state = 0", "", "",
                    "def rnd(x):",
                    "    \"\"\"x, умноженное на следующее случайное число из [0, 1), как у тренажёра.\"\"\"",
                    "    global rnd_state", "    rnd_state = (rnd_state * 134775813 + 1) % 4294967296",
                    "    return x * (rnd_state / 4294967296)"};
        // Python integers have no size limit, so round(x) could print a very long number; from 2
        // ** 63 on the value goes through fmt, and 1e20 is shown as 1E20. That call is why Format
        // is requested here.
        case Helper::Whole:
            Use(Helper::Format);
            return {"def whole(x):", "    \"\"\"Целое значение для вывода: ближайшее целое, за пределами 64 бит - 8 значащих цифр.\"\"\"",
                    "    r = round(x)", "    return str(r) if abs(r) < 2 ** 63 else fmt(r)"};
        // The fraction is dropped first, so 3.9 gives 6.0, and anything below 2, negative values
        // included, gives 1.0. From 171 on the factorial no longer fits a float and the conversion
        // raises OverflowError.
        case Helper::Fact:
            return {"def fact(x):", "    n = math.trunc(x)", "    return float(math.factorial(n)) if n > 1 else 1.0"};
        }
        return {};
    }

    QStringList Assemble(const QStringList& helpers, const QList<QStringList>& procedures,
                         const QStringList& main) override
    {
        QStringList text{"# Программа на Python 3, переведённая из схемы алгоритма."};
        for (const QString& note : RenameNotes())
            text << LineComment(note);
        if (math_)
            text << "import math";
        text << QString();
        // A blank line among the helpers is doubled, to leave the two blank lines customary
        // between Python functions. Blank lines that a helper already has in pairs, as in Rnd,
        // become four here and are cut back to two below.
        for (const QString& line : helpers)
            text << line << QStringList(line.isEmpty() ? 1 : 0, QString());
        for (const QStringList& procedure : procedures)
            text << QString() << procedure << QString();
        text << QString() << main;
        // Trailing blank lines are removed until at most one is left.
        while (text.size() > 1 && text[text.size() - 2].isEmpty() && text.back().isEmpty())
            text.removeLast();
        // At most two blank lines in a row.
        QStringList tidy;
        for (const QString& line : text)
            if (!(line.isEmpty() && tidy.size() >= 2 && tidy.back().isEmpty() && tidy[tidy.size() - 2].isEmpty()))
                tidy << line;
        return tidy;
    }

    QString Number(Real value, bool whole) const override
    {
        // The cast drops any fraction and needs a value within 64 bits, so a caller passing whole
        // must have a whole value already; Call rounds its constant first.
        return whole ? QString::number(qint64(value)) : ShortestText(value, true);
    }

    QString Math(const QString& name)
    {
        math_ = true;
        return "math." + name;
    }

    ExprText Arith(const CodeExpr& expr, const ExprText& left, const ExprText& right) override
    {
        // The left operand is bound at the operator's own level and the right one a level tighter,
        // so a - (b - c) keeps its parentheses while (a - b) - c loses them. Operands of a helper
        // call need none, as commas separate them. An operator not listed here becomes a call of
        // power.
        switch (expr.Op) {
        case '+':
        case '-':
            return {Bound(left, PrecSum) + " " + QChar(expr.Op) + " " + Bound(right, PrecProduct), PrecSum};
        case '*':
        case '/':
            return {Bound(left, PrecProduct) + " " + QChar(expr.Op) + " " + Bound(right, PrecUnary), PrecProduct};
        case ':': math_ = true; return {Use(Helper::IntDiv) + "(" + left.Text + ", " + right.Text + ")", PrecPrimary};
        case '#': math_ = true; return {Use(Helper::IntMod) + "(" + left.Text + ", " + right.Text + ")", PrecPrimary};
        default: math_ = true; return {Use(Helper::Power) + "(" + left.Text + ", " + right.Text + ")", PrecPrimary};
        }
    }

    ExprText Function(const CodeExpr& expr, const ExprText& argument) override
    {
        const auto call = [&](const QString& name) { return ExprText{name + "(" + argument.Text + ")", PrecPrimary}; };
        // For helpers whose text uses the math module. Those called below through call(Use(...))
        // directly, such as h and sgn, do without it. If one of them starts to use math, it must
        // move to this lambda, or a program with no other use of math fails with NameError.
        const auto helper = [&](Helper h) {
            math_ = true;
            return call(Use(h));
        };
        switch (expr.Op) {
        case FuncSin: return call(Math("sin"));
        case FuncCos: return call(Math("cos"));
        case FuncLn: return call(Math("log"));
        case FuncExp: return call(Math("exp"));
        case FuncAbs: return call("abs");
        case FuncSqrt: return call(Math("sqrt"));
        case FuncArcSin: return helper(Helper::ArcSin);
        case FuncArcCos: return helper(Helper::ArcCos);
        case FuncArcTg: return call(Math("atan"));
        case FuncSh: return helper(Helper::Sh);
        case FuncCh: return helper(Helper::Ch);
        case FuncTh: return helper(Helper::Th);
        case FuncArSh: return helper(Helper::ArSh);
        case FuncArCh: return helper(Helper::ArCh);
        case FuncArTh: return helper(Helper::ArTh);
        case FuncTg: return helper(Helper::Tg);
        case FuncH: return call(Use(Helper::H));
        case FuncTrunc: return call(Math("trunc"));
        case FuncRound: return call("round");
        case FuncFrac: return helper(Helper::Frac);
        case FuncSgn: return call(Use(Helper::Sgn));
        case FuncDeg: return call(Use(Helper::Deg));
        case FuncRad: return call(Use(Helper::Rad));
        case FuncRnd: return call(Use(Helper::Rnd));
        case FuncFact: return helper(Helper::Fact);
        // An operation not listed above is written as a unary minus. Its argument is bound as a
        // primary, so a sum stays in parentheses: -(a + b).
        default: return {"-" + Bound(argument, PrecPrimary), PrecUnary};
        }
    }

    const char* const* RelationSigns() const override
    {
        // Static, so that the returned pointer stays valid after the call.
        static const char* const signs[] = {" == ", " < ", " > ", " != ", " <= ", " >= "};
        return signs;
    }

    ExprText Logic(int op, const ExprText& left, const ExprText& right) override
    {
        // In Python not binds looser than a comparison, so not a < b means not (a < b) and needs
        // no parentheses; an and or an or inside it does.
        if (op == OpNot)
            return {"not " + Bound(left, PrecRelation), PrecNot};
        if (op == OpAnd)
            return {Bound(left, PrecAnd) + " and " + Bound(right, PrecNot), PrecAnd};
        return {Bound(left, PrecOr) + " or " + Bound(right, PrecAnd), PrecOr};
    }

    bool NestedIndices() const override { return true; }
    QString RoundText(const QString& text) const override { return "round(" + text + ")"; }

    // ---- statements ----

    void Body(const CodeBlock& block)
    {
        Indent();
        // Python does not accept an empty suite. Lines are counted, since a block with statements
        // in it may still write nothing, for example an input with no items.
        const int before = int(lines_.size());
        Block(block);
        if (int(lines_.size()) == before)
            Line("pass");
        Outdent();
    }

    QString NewTable(const CodeName& name) const
    {
        // Lists are one longer than the dimension, so the scheme's indices from 1 work unchanged
        // and slot 0 stays unused: a vector of 5 is [None] * 6. A matrix builds each row
        // separately, because multiplying the outer list would repeat one and the same row. None
        // marks an element not yet given a value, which FinalValues tests for.
        if (name.ArrKind == KindVector)
            return "[None] * " + QString::number(name.Dim1 + 1);
        return "[[None] * " + QString::number(name.Dim2 + 1) + " for i_ in range(" + QString::number(name.Dim1 + 1) +
               ")]";
    }
    static QString Bounds(const CodeName& name)
    {
        return QString(name.VarType == 1 ? "цел" : "вещ") + " таб " + name.Name + "[1.." + QString::number(name.Dim1) +
               (name.ArrKind == KindMatrix ? ", 1.." + QString::number(name.Dim2) : QString()) + "]";
    }

    bool IsParam(const CodeProgram& program, const QString& name) const
    {
        // Only inputs count, as they alone appear in the def line. A table that is purely an
        // output is not passed in, so the procedure has to create it.
        return program.Inputs.contains(name);
    }

    void WriteProgram(const CodeProgram& program) override
    {
        if (!program.Name.isEmpty()) {
            QStringList inputs;
            for (const QString& input : program.Inputs)
                inputs << Name(input);
            Line("def " + ProcName(program) + "(" + inputs.join(", ") + "):");
            Indent();
            Line("\"\"\"Процедура " + program.Name + ".\"\"\"");
        }
        // A Python scalar comes into being with its first assignment, but a list must exist before
        // an element can be stored in it. Input tables arrive from the caller and must not be
        // replaced.
        for (const CodeName& name : program.Names)
            if (name.ArrKind != 1 && !IsParam(program, name.Name))
                Line(Name(name.Name) + " = " + NewTable(name) + "  " + LineComment(Bounds(name)));
        Block(program.Blocks);
        if (!program.Name.isEmpty()) {
            QStringList outputs;
            for (const QString& output : program.Outputs)
                outputs << Name(output);
            // Outputs are returned in header order, the order in which Call lists its targets. The
            // count of 2 stands for the def line and the docstring, so it relies on lines_ holding
            // this procedure alone.
            if (!outputs.isEmpty())
                Line("return " + outputs.join(", "));
            else if (lines_.size() == 2)
                Line("pass");
            Outdent();
        }
    }

    // What a value of `type` read from standard input is stored as.
    QString ReadText(std::uint8_t type) { return type == 1 ? Use(Helper::ReadWhole) + "()" : "float(input())"; }

    void Input(const CodeStmt& stmt) override
    {
        // Each input() takes a whole line, so a table is read one value per line, a matrix row by
        // row. The range end is the dimension plus 1 because Python leaves the end out: 5 elements
        // need range(1, 6).
        for (const CodeItem& item : stmt.Items) {
            const CodeName& name = NameOf(item.Name);
            if (item.Element() || name.ArrKind == 1) {
                Line(ItemText(item) + " = " + ReadText(name.VarType));
            } else if (name.ArrKind == KindVector) {
                Line("for i_ in range(1, " + QString::number(name.Dim1 + 1) + "):");
                Line("    " + Name(item.Name) + "[i_] = " + ReadText(name.VarType));
            } else {
                Line("for i_ in range(1, " + QString::number(name.Dim1 + 1) + "):");
                Line("    for j_ in range(1, " + QString::number(name.Dim2 + 1) + "):");
                Line("        " + Name(item.Name) + "[i_][j_] = " + ReadText(name.VarType));
            }
        }
    }

    // The value as the output window shows it: цел values as whole numbers.
    QString Shown(const QString& value, const CodeName& name)
    {
        // A цел name may still hold a fraction unless the model marked it Whole; whole() then
        // rounds it for display, so 3.5 is shown as 4 while the variable keeps 3.5.
        if (name.VarType == 1)
            return name.Whole ? "str(" + value + ")" : Use(Helper::Whole) + "(" + value + ")";
        return Use(Helper::Format) + "(" + value + ")";
    }

    QString TableText(const CodeName& name)
    {
        const QString n = Name(name.Name);
        const QString rows = "range(1, " + QString::number(name.Dim1 + 1) + ")";
        // The table becomes a single expression that fits inside one print: elements are joined by
        // spaces and rows by a slash, so a 2 by 2 matrix reads 1 2 / 3 4.
        if (name.ArrKind == KindVector)
            return "\" \".join(" + Shown(n + "[i_]", name) + " for i_ in " + rows + ")";
        return "\" / \".join(\" \".join(" + Shown(n + "[i_][j_]", name) + " for j_ in range(1, " +
               QString::number(name.Dim2 + 1) + ")) for i_ in " + rows + ")";
    }

    void Output(const CodeStmt& stmt) override
    {
        for (const CodeItem& item : stmt.Items) {
            const CodeName& name = NameOf(item.Name);
            if (!item.Element() && name.ArrKind != 1) {
                Line("print(\"" + item.Name + " = \" + " + TableText(name) + ")");
                continue;
            }
            // Literal pieces become string constants; the others are expressions evaluated when
            // the program runs. They are wrapped in str because Python does not join a string and
            // a number with +.
            QStringList parts;
            for (const Piece& piece : ShownName(item))
                parts << (piece.Literal ? "\"" + piece.Text + "\"" : "str(" + piece.Text + ")");
            parts << Shown(ItemText(item), name);
            Line("print(" + parts.join(" + ") + ")");
        }
    }

    void Assign(const CodeItem& target, const CodeExpr& expr) override
    {
        Line(ItemText(target) + " = " + Text(expr));
    }

    QString CopyOf(const CodeItem& actual, const CodeProgram& procedure, const QString& formal)
    {
        const QString text = ItemText(actual);
        const CodeName& name = NameOf(actual.Name);
        // Python passes a list by reference, so a procedure storing into its parameter would
        // change the caller's table. The copy is made only for a whole table whose formal is
        // stored to. For a matrix each row is copied, since [:] on the outer list would leave the
        // rows shared.
        if (actual.Element() || name.ArrKind == 1 || !Stores(procedure.Blocks, formal))
            return text;
        return name.ArrKind == KindVector ? text + "[:]" : "[row[:] for row in " + text + "]";
    }

    void Call(const CodeStmt& stmt) override
    {
        const CodeProgram& procedure = ProcedureOf(stmt);
        QStringList args;
        // The loop stops at the shorter of the two lists, so Inputs is not indexed past its end.
        for (std::size_t a = 0; a < stmt.Items.size() && a < std::size_t(procedure.Inputs.size()); ++a) {
            const CodeItem& actual = stmt.Items[a];
            const CodeName* formal = procedure.Find(procedure.Inputs[qsizetype(a)]);
            // A constant for a цел parameter is rounded while writing. In the default rounding
            // mode nearbyint takes ties to even, as Python's round does in read_whole, so 2.5 is
            // passed as 2.
            if (actual.Kind == ItemConst && formal && formal->VarType == 1)
                args << Number(std::nearbyint(actual.Const), true);
            else
                args << CopyOf(actual, procedure, procedure.Inputs[qsizetype(a)]);
        }
        const QString call = ProcName(procedure) + "(" + args.join(", ") + ")";
        if (stmt.Outs.empty()) {
            Line(call);
            return;
        }
        QStringList targets;
        for (const CodeItem& actual : stmt.Outs)
            targets << ItemText(actual);
        // The right side is evaluated before any target is stored, so an actual used as both input
        // and output is read with its old value. For a whole table the name is bound to the list
        // that was returned.
        Line(targets.join(", ") + " = " + call);
    }

    void Fork(const CodeStmt& stmt) override
    {
        const ExprText condition = Expr(*stmt.Expr);
        // With only a No branch the condition is negated, which avoids an if holding just pass.
        // When both branches are empty, the code below writes the condition with pass.
        if (stmt.Yes.empty() && !stmt.No.empty()) {
            Line("if not " + Bound(condition, PrecRelation) + ":");
            Body(stmt.No);
            return;
        }
        Line("if " + condition.Text + ":");
        Body(stmt.Yes);
        if (!stmt.No.empty()) {
            Line("else:");
            Body(stmt.No);
        }
    }

    void While(const CodeStmt& stmt) override
    {
        Line(LineComment(LoopComment(stmt)));
        Line("while " + Text(*stmt.Expr) + ":");
        Body(stmt.Body);
    }

    void Until(const CodeStmt& stmt) override
    {
        Line(LineComment(LoopComment(stmt)));
        // Python has no loop that tests at the end, so the test is the last statement of an
        // endless loop: the body runs at least once and a true condition ends it. That if also
        // keeps the loop from being empty, so Block is enough here in place of Body.
        Line("while True:");
        Indent();
        Block(stmt.Body);
        Line("if " + Text(*stmt.Expr) + ":");
        Line("    break");
        Outdent();
    }

    void For(const CodeStmt& stmt) override
    {
        const QString param = Name(stmt.Param);
        const bool whole = NameOf(stmt.Param).Whole && Whole(*stmt.To);
        // The block's text is split at semicolons, counted from 0: field 3 is the start, 4 the
        // end, and everything from 5 on the step.
        Line(LineComment(LoopComment(stmt) + ": " + stmt.Param + " от " + stmt.Text.section(';', 3, 3).trimmed() + " до " +
                         stmt.Text.section(';', 4, 4).trimmed() + " шаг " + stmt.Text.section(';', 5).trimmed()));
        // Written as a while loop since range takes integers only. The end and the step are
        // evaluated anew on each pass, and the parameter is left past the end: from 1 to 3 by 1
        // leaves 4.
        Line(param + " = " + Text(*stmt.From));
        const ExprText end = Expr(*stmt.To);
        // The margin saves the last pass from rounding errors: from 0.1 by 0.1 the third value is
        // 0.30000000000000004, which would miss an end of 0.3. Whole parameters with a whole end
        // are compared exactly.
        Line("while " + param + " <= " + (whole ? Bound(end, PrecSum) : Bound(end, PrecSum) + " + 1e-08") + ":");
        Indent();
        Block(stmt.Body);
        Line(param + " = " + param + " + " + Bound(Expr(*stmt.Step), PrecProduct));
        Outdent();
    }

    void FinalValues(const CodeProgram& program) override
    {
        Line("print(\"#final\")");
        for (const CodeName& name : program.Names) {
            const QString n = Name(name.Name);
            const QString fmt = Use(Helper::Format);
            if (name.ArrKind == 1) {
                // A scalar the run never assigned does not exist, and reading it would raise
                // NameError. Main program variables are module globals, so globals() tells. The
                // check uses the Python name, the printed line the scheme's own.
                Line("if \"" + n + "\" in globals():");
                Line("    print(\"" + name.Name + " = \" + " + fmt + "(" + n + "))");
            } else if (name.ArrKind == KindVector) {
                // Table elements still holding None were never assigned and are left out, so the
                // index is printed to tell which element each line belongs to.
                Line("for i_ in range(1, " + QString::number(name.Dim1 + 1) + "):");
                Line("    if " + n + "[i_] is not None:");
                Line("        print(\"" + name.Name + "[\" + str(i_) + \"] = \" + " + fmt + "(" + n + "[i_]))");
            } else {
                Line("for i_ in range(1, " + QString::number(name.Dim1 + 1) + "):");
                Line("    for j_ in range(1, " + QString::number(name.Dim2 + 1) + "):");
                Line("        if " + n + "[i_][j_] is not None:");
                Line("            print(\"" + name.Name + "[\" + str(i_) + \",\" + str(j_) + \"] = \" + " + fmt + "(" + n +
                     "[i_][j_]))");
            }
        }
    }

private:
    // Set by text that refers to the math module and not cleared again, so a writer serves one
    // program; PythonProgramText makes a new one for each call.
    bool math_ = false;
};

}  // namespace

QString PythonProgramText(const CodeDocument& doc, bool finalValues)
{
    return PythonWriter(doc).Write(finalValues);
}
