/*
 * Turns a scheme document into the text of a Pascal program through the same walk and hooks as the
 * other languages. Pascal wants variables declared before the body, yet temporaries and table loop
 * indices become known only while the body is written, so WriteProgram writes the blocks first and
 * puts the heading and var section in front afterwards. TypeOf collects named table types for the
 * whole document. Assemble prints them with the marked helpers, so it runs after the programs and
 * helper texts are done, and FinalValues edits the finished main program.
 */
#include "trainer/program_text/language_writers.h"

#include "trainer/program_text/code_writer.h"
#include "trainer/expr/expr_tree.h"

#include <cmath>

namespace {

// The state has two lifetimes: types_ grows over the whole document, while temps_ and loopIndices_
// belong to the program being written and are reset by WriteProgram.
class PascalWriter : public CodeWriter {
public:
    using CodeWriter::CodeWriter;

protected:
    QStringList Keywords() const override
    {
        // The end of the list holds what the written program relies on: standard types and
        // functions, the table indices, the random state and the program's own name. The words are
        // in lower case, and CaseBlind asks for a comparison that ignores case.
        return {"and", "array", "asm", "begin", "break", "case", "const", "constructor", "continue", "destructor",
                "div", "do", "downto", "else", "end", "exit", "false", "file", "for", "function", "goto", "if",
                "implementation", "in", "inline", "interface", "label", "mod", "nil", "not", "object", "of", "on",
                "operator", "or", "packed", "procedure", "program", "record", "repeat", "self", "set", "shl", "shr",
                "string", "then", "to", "true", "type", "unit", "until", "uses", "var", "while", "with", "xor",
                "integer", "int64", "extended", "longword", "round", "trunc", "frac", "abs", "sin", "cos", "ln",
                "exp", "sqrt", "arctan", "readln", "writeln", "write", "sysutils", "result", "i_", "j_",
                "rndstate", "schemeprogram"};
    }
    // Pascal does not tell X from x, so two names of a scheme that differ only in case would be
    // one variable.
    bool CaseBlind() const override { return true; }
    int IndentWidth() const override { return 2; }
    QString LineComment(const QString& text) const override { return "{ " + text + " }"; }

    // These names are spelled out again in the headings of HelperText, so a change here needs the
    // same change there. Frac is the built-in function and gets no text of its own.
    QString HelperName(Helper helper) const override
    {
        switch (helper) {
        case Helper::Format: return "Fmt";
        case Helper::ReadWhole: return "ReadWhole";
        case Helper::IntDiv: return "IntDiv";
        case Helper::IntMod: return "IntMod";
        case Helper::Power: return "Power";
        case Helper::ArcSin: return "ArcSin";
        case Helper::ArcCos: return "ArcCos";
        case Helper::Sh: return "Sh";
        case Helper::Ch: return "Ch";
        case Helper::Th: return "Th";
        case Helper::ArSh: return "ArSh";
        case Helper::ArCh: return "ArCh";
        case Helper::ArTh: return "ArTh";
        case Helper::Tg: return "Tg";
        case Helper::H: return "H";
        case Helper::Frac: return "Frac";
        case Helper::Sgn: return "Sgn";
        case Helper::Deg: return "Deg";
        case Helper::Rad: return "Rad";
        case Helper::Rnd: return "Rnd";
        case Helper::Fact: return "Fact";
        case Helper::Whole: return "WholeText";
        }
        return {};
    }

    // An overload apart from the expression hook of the same name: it lays out a helper of one
    // statement. The body has to assign to the function's name, which is how the result is
    // returned.
    static QStringList Function(const QString& head, const QString& body)
    {
        return {"function " + head + ";", "begin", "  " + body, "end;"};
    }

    QStringList HelperText(Helper helper) override
    {
        switch (helper) {
        case Helper::Format:
            // Rounds by hand on 18 digits. The ninth digit decides, and an exact half goes to the
            // even digit: 12345678.5 gives 12345678 and 12345677.5 gives 12345678 too. A carry
            // through all eight nines leaves Up set, so 99999999.6 becomes digits 10000000 with E
            // raised from 7 to 8 and shows as 1E8. Zeros are trimmed first and then put back where
            // the whole part needs them: 1200 is kept as 12 and padded to four digits, while
            // 0.00123 gets two zeros after the point.
            return {
                    "{ Значение, как его показывает тренажёр: 8 значащих цифр, половина - к чётной цифре }",
                    "function Fmt(X: Extended): string;",
                    "var",
                    "  S, D, Rest: string;",
                    "  E, K: Integer;",
                    "  Up: Boolean;",
                    "begin",
                    "  if X = 0 then",
                    "    Exit('0');",
                    "  S := FloatToStrF(Abs(X), ffExponent, 18, 1);",
                    "  K := Pos('E', S);",
                    "  E := StrToInt(Copy(S, K + 1, 10));",
                    "  D := S[1] + Copy(S, 3, K - 3);",
                    "  Rest := Copy(D, 10, Length(D));",
                    "  Up := (D[9] > '5') or ((D[9] = '5') and ((Rest <> StringOfChar('0', Length(Rest))) or Odd(Ord(D[8]))));",
                    "  D := Copy(D, 1, 8);",
                    "  K := 8;",
                    "  while Up and (K > 0) do",
                    "  begin",
                    "    Up := D[K] = '9';",
                    "    if Up then D[K] := '0' else D[K] := Succ(D[K]);",
                    "    Dec(K);",
                    "  end;",
                    "  if Up then",
                    "  begin",
                    "    D := '1' + Copy(D, 1, 7);",
                    "    Inc(E);",
                    "  end;",
                    "  while D[Length(D)] = '0' do",
                    "    Delete(D, Length(D), 1);",
                    "  if (E < -4) or (E >= 8) then",
                    "  begin",
                    "    S := D[1];",
                    "    if Length(D) > 1 then",
                    "      S := S + '.' + Copy(D, 2, 7);",
                    "    S := S + 'E' + IntToStr(E);",
                    "  end",
                    "  else if E < 0 then",
                    "    S := '0.' + StringOfChar('0', -E - 1) + D",
                    "  else",
                    "  begin",
                    "    while Length(D) < E + 1 do",
                    "      D := D + '0';",
                    "    S := Copy(D, 1, E + 1);",
                    "    if Length(D) > E + 1 then",
                    "      S := S + '.' + Copy(D, E + 2, 8);",
                    "  end;",
                    "  if X < 0 then",
                    "    S := '-' + S;",
                    "  Fmt := S;",
                    "end;"};
        case Helper::ReadWhole:
            // ReadLn drops the rest of the input line after the number, so each value is expected
            // on its own line. Round takes ties to the even number: 2.5 gives 2.
            return {"{ Целое значение: введённое число, округлённое до целого }", "function ReadWhole: Int64;", "var",
                    "  X: Extended;", "begin", "  ReadLn(X);", "  ReadWhole := Round(X);", "end;"};
        case Helper::IntDiv:
            return Function("IntDiv(A, B: Extended): Int64", "IntDiv := Trunc(A) div Trunc(B);");
        case Helper::IntMod:
            return Function("IntMod(A, B: Extended): Int64", "IntMod := Trunc(A) mod Trunc(B);");
        case Helper::Power:
            // Exit with a value returns at once, so the zero base is gone before Ln is reached.
            // Whole exponents up to 64 in modulus are done by squaring, with the reciprocal taken
            // at the end for negative ones. The rest use the logarithm of the modulus and then
            // restore the sign: for B = -2 and X = 65, X / 2 has the fraction 0.5 and the result
            // is negative, while 66 leaves no fraction and stays positive.
            return {"{ Степень B^X, как её вычисляет тренажёр }",
                    "function Power(B, X: Extended): Extended;",
                    "var",
                    "  R, F: Extended;",
                    "  K: Int64;",
                    "begin",
                    "  if B = 0 then",
                    "    Exit(0);",
                    "  if (B = 1) or (X = 0) then",
                    "    Exit(1);",
                    "  if X * Ln(Abs(B)) < -80 then",
                    "    Exit(0);",
                    "  if (X = Int(X)) and (Abs(X) <= 64) then",
                    "  begin",
                    "    R := 1;",
                    "    F := B;",
                    "    K := Abs(Trunc(X));",
                    "    while K <> 0 do",
                    "    begin",
                    "      if Odd(K) then",
                    "        R := R * F;",
                    "      F := F * F;",
                    "      K := K shr 1;",
                    "    end;",
                    "    if X < 0 then",
                    "      R := 1 / R;",
                    "    Exit(R);",
                    "  end;",
                    "  R := Exp(X * Ln(Abs(B)));",
                    "  if (B < 0) and (Frac(X / 2) <> 0) then",
                    "    R := -R;",
                    "  Power := R;",
                    "end;"};
        case Helper::ArcSin:
            // The inner if has an else of its own, so the last else belongs to the outer test. A
            // semicolon after the constants would end the statement and break the pairing.
            return {"function ArcSin(X: Extended): Extended;", "begin", "  if Abs(X) >= 0.999999 then",
                    "    if X > 0 then ArcSin := 1.5707963267945 else ArcSin := -1.5707963267945", "  else",
                    "    ArcSin := ArcTan(X / Sqrt(1 - X * X));", "end;"};
        case Helper::ArcCos:
            // Has the same nesting as ArcSin. Values at or beyond the cut give 0 or pi, so Sqrt is
            // not handed a negative number for arguments past 1.
            return {"function ArcCos(X: Extended): Extended;", "begin", "  if Abs(X) >= 0.999999 then",
                    "    if X > 0 then ArcCos := 0 else ArcCos := 3.141592653589", "  else",
                    "    ArcCos := 1.5707963267945 - ArcTan(X / Sqrt(1 - X * X));", "end;"};
        case Helper::Sh: return Function("Sh(X: Extended): Extended", "Sh := (Exp(X) - Exp(-X)) / 2;");
        case Helper::Ch: return Function("Ch(X: Extended): Extended", "Ch := (Exp(X) + Exp(-X)) / 2;");
        case Helper::Th:
            // Outside -88 to 88 the limits are returned directly, which keeps Exp from overflowing
            // on large arguments.
            return {"function Th(X: Extended): Extended;", "begin", "  if X < -88 then", "    Th := -1",
                    "  else if X > 88 then", "    Th := 1", "  else", "    Th := (Exp(X) - Exp(-X)) / (Exp(X) + Exp(-X));",
                    "end;"};
        case Helper::ArSh: return Function("ArSh(X: Extended): Extended", "ArSh := Ln(X + Sqrt(X * X + 1));");
        case Helper::ArCh: return Function("ArCh(X: Extended): Extended", "ArCh := Ln(X + Sqrt(X * X - 1));");
        case Helper::ArTh: return Function("ArTh(X: Extended): Extended", "ArTh := Ln((X + 1) / (X - 1)) / 2;");
        case Helper::Tg: return Function("Tg(X: Extended): Extended", "Tg := Sin(X) / Cos(X);");
        case Helper::H:
            // Zero belongs to the upper step, so H(0) is 1.
            return {"function H(X: Extended): Int64;", "begin", "  if X >= 0 then H := 1 else H := 0;", "end;"};
        // Pascal has Frac built in, and the text of Power uses it too, so there is nothing to
        // write.
        case Helper::Frac: return {};
        case Helper::Sgn:
            return {"function Sgn(X: Extended): Int64;", "begin", "  if X > 0 then", "    Sgn := 1",
                    "  else if X < 0 then", "    Sgn := -1", "  else", "    Sgn := 0;", "end;"};
        case Helper::Deg: return Function("Deg(X: Extended): Extended", "Deg := X * 180 / 3.141592653589;");
        case Helper::Rad: return Function("Rad(X: Extended): Extended", "Rad := X * 3.141592653589 / 180;");
        case Helper::Rnd:
            // Pascal keeps the state in a global variable with a starting value, so it lasts
            // between calls. Its name is among the reserved words, which keeps a scheme's variable
            // from taking it. The sequence begins at 0 in every run, and the first call returns X
            // / 4294967296.
            return {"var", "  RndState: LongWord = 0;", "",
                    "{ X, умноженное на следующее случайное число из [0, 1), как у тренажёра }",
                    "function Rnd(X: Extended): Extended;", "begin", "  RndState := RndState * 134775813 + 1;",
                    "  Rnd := X * (RndState / 4294967296.0);", "end;"};
        case Helper::Whole:
            // WholeText falls back on Fmt for large values, so Format is marked here. Through that
            // mark Assemble also adds SysUtils, which IntToStr needs.
            Use(Helper::Format);
            return {"{ Целое значение для вывода: ближайшее целое, за пределами Int64 - 8 значащих цифр }",
                    "function WholeText(X: Extended): string;", "begin", "  if Abs(X) < 9.2E18 then",
                    "    WholeText := IntToStr(Round(X))", "  else", "    WholeText := Fmt(X);", "end;"};
        case Helper::Fact:
            // The loop does not run when Trunc(X) is below 2, so 0 and 1 give 1. The product is
            // Extended and can grow past the range of Int64.
            return {"function Fact(X: Extended): Extended;", "var", "  K: Int64;", "  P: Extended;", "begin",
                    "  P := 1;", "  for K := 2 to Trunc(X) do", "    P := P * K;", "  Fact := P;", "end;"};
        }
        return {};
    }

    QStringList Assemble(const QStringList& helpers, const QList<QStringList>& procedures,
                         const QStringList& main) override
    {
        QStringList text{"{ Программа на Pascal, переведённая из схемы алгоритма. }"};
        for (const QString& note : RenameNotes())
            text << LineComment(note);
        // The directive comes before any constant is read, so it holds for the helpers as well as
        // the translated expressions.
        text << "program SchemeProgram;" << QString()
             << "{ Дробные константы - с двойной точностью, а не с той, что их вмещает: 2.5 / 3 не одинарной точности }"
             << "{$MINFPCONSTPREC 64}" << QString();
        // FloatToStrF, StrToInt and IntToStr come from this unit. They occur only in the texts of
        // Format and Whole, and Whole marks Format, so one test covers both.
        if (Used(Helper::Format))
            text << "uses" << "  SysUtils;" << QString();
        // The types have to stand above the helpers and procedures, since parameter lists refer to
        // them by name. The map gives them in order of name, which is fine because no definition
        // mentions another.
        if (!types_.isEmpty()) {
            text << "type";
            for (const auto& [name, definition] : types_.asKeyValueRange())
                text << "  " + name + " = " + definition + ";";
            text << QString();
        }
        text << helpers;
        for (const QStringList& procedure : procedures)
            text << procedure << QString();
        text << main;
        return text;
    }

    QString Number(Real value, bool whole) const override
    {
        // A whole constant needs no suffix here, unlike in C++, and is passed through qint64 to
        // print without a point or exponent.
        return whole ? QString::number(qint64(value)) : ShortestText(value, false);
    }

    // The two sides of DIV and MOD, whole numbers.
    QString WholeSide(const CodeExpr& expr, const ExprText& text, int least)
    {
        // Trunc is added only where the side is real, since div and mod take integers: 7.9 divided
        // by a whole 2 becomes Trunc(7.9) div 2, which is 3. The call's brackets make Bound
        // needless there.
        return Whole(expr) ? Bound(text, least) : "Trunc(" + text.Text + ")";
    }

    ExprText Arith(const CodeExpr& expr, const ExprText& left, const ExprText& right) override
    {
        switch (expr.Op) {
        case '+':
        case '-':
            // The right side is held to a tighter level than the sum, so a - (b + c) keeps the
            // brackets that its meaning depends on.
            return {Bound(left, PrecSum) + " " + QChar(expr.Op) + " " + Bound(right, PrecProduct), PrecSum};
        case '*':
        case '/':
            // In Pascal / gives a real result for integers too, 7 / 2 being 3.5, so no conversion
            // is written. A product or quotient on the right is bracketed, as in a / (b * c).
            return {Bound(left, PrecProduct) + " " + QChar(expr.Op) + " " + Bound(right, PrecUnary), PrecProduct};
        case ':':
        case '#':
            // div and mod share the level of * and /, so the result is marked as a product and its
            // right side follows the same rule.
            return {WholeSide(*expr.Left, left, PrecProduct) + (expr.Op == ':' ? " div " : " mod ") +
                        WholeSide(*expr.Right, right, PrecUnary),
                    PrecProduct};
        default: return {Use(Helper::Power) + "(" + left.Text + ", " + right.Text + ")", PrecPrimary};
        }
    }

    ExprText Function(const CodeExpr& expr, const ExprText& argument) override
    {
        // The argument is passed without a cast: Pascal converts an integer to a real parameter by
        // itself.
        const auto call = [&](const QString& name) { return ExprText{name + "(" + argument.Text + ")", PrecPrimary}; };
        switch (expr.Op) {
        case FuncSin: return call("Sin");
        case FuncCos: return call("Cos");
        case FuncLn: return call("Ln");
        case FuncExp: return call("Exp");
        // Abs returns an integer for an integer and a real for a real, so one spelling serves
        // both.
        case FuncAbs: return call("Abs");
        case FuncSqrt: return call("Sqrt");
        case FuncArcSin: return call(Use(Helper::ArcSin));
        case FuncArcCos: return call(Use(Helper::ArcCos));
        case FuncArcTg: return call("ArcTan");
        case FuncSh: return call(Use(Helper::Sh));
        case FuncCh: return call(Use(Helper::Ch));
        case FuncTh: return call(Use(Helper::Th));
        case FuncArSh: return call(Use(Helper::ArSh));
        case FuncArCh: return call(Use(Helper::ArCh));
        case FuncArTh: return call(Use(Helper::ArTh));
        case FuncTg: return call(Use(Helper::Tg));
        case FuncH: return call(Use(Helper::H));
        // A whole argument has nothing to cut or round, so it is returned unchanged together with
        // its precedence.
        case FuncTrunc: return Whole(*expr.Left) ? argument : call("Trunc");
        case FuncRound: return Whole(*expr.Left) ? argument : call("Round");
        case FuncFrac: return call("Frac");
        case FuncSgn: return call(Use(Helper::Sgn));
        case FuncDeg: return call(Use(Helper::Deg));
        case FuncRad: return call(Use(Helper::Rad));
        case FuncRnd: return call(Use(Helper::Rnd));
        case FuncFact: return call(Use(Helper::Fact));
        // At the level of a sum the negated value is bracketed as a right operand, a * (-b) and a
        // - (-b), but may open a sum bare: -a + b.
        default: return {"-" + Bound(argument, PrecPrimary), PrecSum};  // Pascal's sign binds as an adding operator
        }
    }

    // A relation inside not, and, or stands in brackets: they bind tighter than relations in Pascal.
    static QString LogicOperand(const ExprText& part, int least)
    {
        // By the precedence numbers a relation counts as tighter than and, so Bound alone would
        // leave it bare. Then a < b and c < d would be read by Pascal with b and c joined first.
        // Other operands keep the ordinary rule.
        return part.Precedence == PrecRelation ? "(" + part.Text + ")" : Bound(part, least);
    }

    // Any operator other than not and and is written as or. The right operand is held one level
    // tighter than the left, so a nested operation of the same kind on the right keeps its
    // brackets.
    ExprText Logic(int op, const ExprText& left, const ExprText& right) override
    {
        if (op == OpNot)
            return {"not " + LogicOperand(left, PrecPrimary), PrecUnary};
        if (op == OpAnd)
            return {LogicOperand(left, PrecAnd) + " and " + LogicOperand(right, PrecNot), PrecAnd};
        return {LogicOperand(left, PrecOr) + " or " + LogicOperand(right, PrecAnd), PrecOr};
    }

    // Pascal's Round takes an exact half to the even number, which is what the base class asks
    // for: 2.5 gives 2 and 3.5 gives 4.
    QString RoundText(const QString& text) const override { return "Round(" + text + ")"; }

    // ---- declarations ----

    QString TypeOf(const CodeName& name)
    {
        // Scalars use built-in types and leave types_ alone; only tables need a named type.
        if (name.ArrKind == 1)
            return name.Whole ? "Int64" : "Extended";
        // The name is made from element kind and shape, so equal tables share one type: five real
        // numbers give TRealVector5, a whole 2 by 3 table TWholeMatrix2x3. Sharing matters because
        // a var parameter must have the very same type as what is passed.
        const QString element = name.Whole ? "Int64" : "Extended";
        const QString prefix = name.Whole ? "TWhole" : "TReal";
        const QString type = name.ArrKind == KindVector
                                 ? prefix + "Vector" + QString::number(name.Dim1)
                                 : prefix + "Matrix" + QString::number(name.Dim1) + "x" + QString::number(name.Dim2);
        // Asking again for the same shape stores the same definition under the same key, so
        // repeated calls do no harm. Bounds start at 1 as in the scheme, with no spare place.
        types_[type] = "array[1.." + QString::number(name.Dim1) +
                       (name.ArrKind == KindMatrix ? ", 1.." + QString::number(name.Dim2) : QString()) + "] of " +
                       element;
        return type;
    }

    static QString Declared(const CodeName& name)
    {
        // Gives the declared kind for the comment beside a variable. The Pascal type follows
        // name.Whole instead, so the two may say different things.
        return name.VarType == 1 ? QStringLiteral("цел") : QStringLiteral("вещ");
    }

    // Reserves a variable for the program being written and returns its name. Pascal has no
    // declarations inside the body, so the variable goes to the var section, and each request gets
    // a new number: Result_1, Result_2 and so on.
    QString Temporary(const QString& type)
    {
        const QString name = "Result_" + QString::number(temps_.size() + 1);
        temps_ << name + ": " + type + ";";
        return name;
    }

    // Works in two passes: the body is written into an emptied lines_ and set aside, then the
    // heading and declarations are added to the earlier lines and the body after them.
    void WriteProgram(const CodeProgram& program) override
    {
        // Both have to be cleared before Block runs; otherwise variables of the previous procedure
        // would be declared here again.
        temps_.clear();
        loopIndices_ = false;
        const QStringList head = lines_;
        lines_.clear();
        // The body is indented now because it is later appended as ready lines, past Line and its
        // indentation.
        Indent();
        Block(program.Blocks);
        Outdent();
        const QStringList body = lines_;
        lines_ = head;
        if (!program.Name.isEmpty()) {
            QStringList params;
            // var passes an output by reference. TypeOf is called here also for its effect of
            // recording the table type.
            for (const CodeParam& param : program.Params)
                params << QString(param.Out ? "var " : "") + Name(param.Name) + ": " + TypeOf(NameOf(param.Name));
            // Pascal leaves out the brackets when there are no parameters; an empty pair is
            // avoided here and in Call alike.
            Line("procedure " + ProcName(program) + (params.isEmpty() ? QString() : "(" + params.join("; ") + ")") + ";");
        }
        QStringList vars;
        for (const CodeName& name : program.Names) {
            // A parameter is already declared by the heading, so it is left out of the var
            // section.
            bool param = false;
            for (const CodeParam& p : program.Params)
                param = param || p.Name == name.Name;
            if (!param)
                vars << Name(name.Name) + ": " + TypeOf(name) + ";  " + LineComment(Declared(name));
        }
        // Only now, with the body written, are the temporaries and the need for table indices
        // known.
        vars << temps_;
        if (loopIndices_)
            vars << "I_, J_: Integer;";
        // A var section with nothing in it is an error in Pascal, so the word is written only when
        // something follows.
        if (!vars.isEmpty()) {
            Line("var");
            for (const QString& var : vars)
                Line("  " + var);
        }
        Line("begin");
        lines_ << body;
        // The main program ends with a point and a procedure with a semicolon. FinalValues takes
        // this last line off to write above it.
        Line(program.Name.isEmpty() ? "end." : "end;");
    }

    void Input(const CodeStmt& stmt) override
    {
        for (const CodeItem& item : stmt.Items) {
            const CodeName& name = NameOf(item.Name);
            const auto read = [&](const QString& target) {
                // ReadWhole is called without brackets, having no parameters. Either case is a
                // single statement, so the loops below need no begin and end.
                Line(name.VarType == 1 ? target + " := " + Use(Helper::ReadWhole) + ";" : "ReadLn(" + target + ");");
            };
            if (item.Element() || name.ArrKind == 1) {
                read(ItemText(item));
                continue;
            }
            // Tells WriteProgram to declare I_ and J_, which it does after this body is finished.
            loopIndices_ = true;
            Line("for I_ := 1 to " + QString::number(name.Dim1) + " do");
            if (name.ArrKind == KindVector) {
                Indent();
                read(Name(item.Name) + "[I_]");
                Outdent();
            } else {
                Line("  for J_ := 1 to " + QString::number(name.Dim2) + " do");
                // read goes through Line, so the two levels are set by Indent to match the loop
                // headings, which carry their spaces in the text.
                Indent();
                Indent();
                read(Name(item.Name) + "[I_, J_]");
                Outdent();
                Outdent();
            }
        }
    }

    QString Shown(const QString& value, const CodeName& name)
    {
        // The declared kind chooses the form and the stored kind the route: an integer is written
        // as it is, while a whole name held as Extended goes through WholeText so that no fraction
        // or exponent of Pascal's own format appears.
        if (name.VarType == 1)
            return name.Whole ? value : Use(Helper::Whole) + "(" + value + ")";
        return Use(Helper::Format) + "(" + value + ")";
    }

    static QString Quoted(const QString& text) { return "'" + text + "'"; }

    // Writes a table on one line, its rows parted by a slash: a 2 by 2 matrix shows as A = 1 2 / 3
    // 4.
    void OutputTable(const CodeItem& item, const CodeName& name)
    {
        loopIndices_ = true;
        const QString n = Name(item.Name);
        Line("Write(" + Quoted(item.Name + " =") + ");");
        Line("for I_ := 1 to " + QString::number(name.Dim1) + " do");
        if (name.ArrKind == KindVector) {
            Line("  Write(' ', " + Shown(n + "[I_]", name) + ");");
        } else {
            // Each row has two statements, the slash and the inner loop, so the outer loop needs
            // begin and end here but not for a vector.
            Line("begin");
            Line("  if I_ > 1 then");
            Line("    Write(' /');");
            Line("  for J_ := 1 to " + QString::number(name.Dim2) + " do");
            Line("    Write(' ', " + Shown(n + "[I_, J_]", name) + ");");
            Line("end;");
        }
        Line("WriteLn;");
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
            for (const Piece& piece : ShownName(item))
                parts << (piece.Literal ? Quoted(piece.Text) : piece.Text);
            // The value comes last, after the pieces of the name, and WriteLn ends the line after
            // it.
            parts << Shown(ItemText(item), name);
            Line("WriteLn(" + parts.join(", ") + ");");
        }
    }

    void Assign(const CodeItem& target, const CodeExpr& expr) override
    {
        Line(ItemText(target) + " := " + Text(expr) + ";");
    }

    // An output whose type differs from the parameter cannot be passed by var, so it goes through
    // a temporary that is stored back after the call: P(X, Result_1); Y := Result_1;.
    void Call(const CodeStmt& stmt) override
    {
        const std::vector<TypedArg> args = TypedArgs(stmt);
        QStringList passed;
        QStringList after;
        for (const TypedArg& arg : args) {
            if (!arg.Temporary) {
                passed << arg.Value;
                continue;
            }
            const QString temp = Temporary(TypeOf(*arg.Formal));
            // A first value is assigned only where TypedArgs gives one, that is, when the
            // parameter also carries an input. It has to come before the call line.
            if (!arg.Value.isEmpty())
                Line(temp + " := " + arg.Value + ";");
            passed << temp;
            after << arg.Target + " := " + temp + ";";
        }
        Line(ProcName(ProcedureOf(stmt)) + (passed.isEmpty() ? QString() : "(" + passed.join(", ") + ")") + ";");
        // The lines stand side by side with no block of their own. That works inside branches and
        // loops because their bodies are wrapped in begin and end, or in repeat and until.
        for (const QString& line : after)
            Line(line);
    }

    // The caller supplies what follows end, because a semicolon there closes the whole statement
    // and must not stand before else.
    void Compound(const CodeBlock& block, const QString& end)
    {
        Line("begin");
        Indent();
        Block(block);
        Outdent();
        Line("end" + end);
    }

    void Fork(const CodeStmt& stmt) override
    {
        const ExprText condition = Expr(*stmt.Expr);
        if (stmt.Yes.empty() && !stmt.No.empty()) {
            // Only the No branch has content, so the condition is negated. The operand of not is
            // bracketed unless primary, giving not (a < b).
            Line("if not " + LogicOperand(condition, PrecPrimary) + " then");
            Compound(stmt.No, ";");
            return;
        }
        Line("if " + condition.Text + " then");
        // Without a No branch the statement ends here and gets its semicolon; otherwise else
        // follows and the semicolon moves to the second block.
        Compound(stmt.Yes, stmt.No.empty() ? ";" : "");
        if (!stmt.No.empty()) {
            Line("else");
            Compound(stmt.No, ";");
        }
    }

    void While(const CodeStmt& stmt) override
    {
        Line(LineComment(LoopComment(stmt)));
        Line("while " + Text(*stmt.Expr) + " do");
        // begin and end are written even for a body of one line or none, so do governs the whole
        // block.
        Compound(stmt.Body, ";");
    }

    void Until(const CodeStmt& stmt) override
    {
        Line(LineComment(LoopComment(stmt)));
        Line("repeat");
        Indent();
        Block(stmt.Body);
        Outdent();
        // until stops on a true condition, just as the scheme does, so it is written without
        // negation. repeat and until enclose the body themselves, so begin and end are not needed.
        Line("until " + Text(*stmt.Expr) + ";");
    }

    // Written as a while loop, since Pascal's for moves an ordinal variable by one and has no free
    // step or real parameter.
    void For(const CodeStmt& stmt) override
    {
        const QString param = Name(stmt.Param);
        // Chooses the comparison below: exact when parameter and limit are both whole, with a
        // margin otherwise.
        const bool whole = NameOf(stmt.Param).Whole && Whole(*stmt.To);
        Line(LineComment(LoopComment(stmt) + ": " + stmt.Param + " от " + stmt.Text.section(';', 3, 3).trimmed() + " до " +
                         stmt.Text.section(';', 4, 4).trimmed() + " шаг " + stmt.Text.section(';', 5).trimmed()));
        Line(param + " := " + Text(*stmt.From) + ";");
        const ExprText end = Expr(*stmt.To);
        // The margin of 1e-8 lets the last pass run when repeated adding overshoots slightly: ten
        // steps of 0.1 may land just above 1. The limit is part of the condition, so it is worked
        // out anew before each pass.
        Line("while " + param + " <= " + (whole ? Bound(end, PrecSum) : Bound(end, PrecSum) + " + 1e-8") + " do");
        Line("begin");
        Indent();
        Block(stmt.Body);
        // Stands inside the block after the body. Bound keeps a step that is itself a sum
        // together, as in X := X + (A - B).
        Line(param + " := " + param + " + " + Bound(Expr(*stmt.Step), PrecProduct) + ";");
        Outdent();
        Line("end;");
    }

    // Works on the finished text of the main program, so it must come straight after WriteProgram;
    // by then the var section is already written and may need to be extended.
    void FinalValues(const CodeProgram& program) override
    {
        // Before the main program's "end.".
        const QString end = lines_.takeLast();
        Indent();
        Line("WriteLn('#final');");
        // Format is marked before Assemble runs, so Fmt and SysUtils appear even if the scheme
        // itself prints nothing.
        const QString fmt = Use(Helper::Format);
        for (const CodeName& name : program.Names) {
            const QString n = Name(name.Name);
            if (name.ArrKind == 1) {
                Line("WriteLn('" + name.Name + " = ', " + fmt + "(" + n + "));");
            } else if (name.ArrKind == KindVector) {
                Line("for I_ := 1 to " + QString::number(name.Dim1) + " do");
                Line("  WriteLn('" + name.Name + "[', I_, '] = ', " + fmt + "(" + n + "[I_]));");
            } else {
                Line("for I_ := 1 to " + QString::number(name.Dim1) + " do");
                Line("  for J_ := 1 to " + QString::number(name.Dim2) + " do");
                // The quoted commas are part of the shown name: the element in row 1, column 2 is
                // written as A[1,2] = value.
                Line("    WriteLn('" + name.Name + "[', I_, ',', J_, '] = ', " + fmt + "(" + n + "[I_, J_]));");
            }
        }
        Outdent();
        lines_ << end;
        // If a table input or output has already made WriteProgram declare the indices, a second
        // declaration would be an error.
        if (!lines_.filter("I_, J_: Integer;").isEmpty())
            return;
        // The match is on the whole line, so the begin at the left margin is found and the
        // indented ones inside the body are passed over.
        const qsizetype begin = lines_.lastIndexOf("begin");
        const qsizetype var = lines_.lastIndexOf("var", begin);
        // A program without variables has no var section, so one is opened just above begin.
        if (var < 0)
            lines_.insert(begin, "var");
        // begin is searched for again because the insertion above may have moved it down by one
        // line. The new line lands at the end of the var section.
        lines_.insert(lines_.lastIndexOf("begin"), "  I_, J_: Integer;");
    }

private:
    // From type name to definition, filled by TypeOf and printed by Assemble. It is kept between
    // programs, since procedures and the main program share the types.
    QMap<QString, QString> types_;
    // Ready declarations, one for each temporary. The size of the list also numbers the next one,
    // so entries must not be removed while a body is being written.
    QStringList temps_;
    // Set by the table forms of Input and OutputTable. FinalValues does not use it, as the
    // declarations are already written by then.
    bool loopIndices_ = false;
};

}  // namespace

QString PascalProgramText(const CodeDocument& doc, bool finalValues)
{
    // The writer lives for this call only, so types and helper marks start empty for each
    // document.
    return PascalWriter(doc).Write(finalValues);
}
