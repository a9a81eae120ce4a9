/*
 * Turns a CodeDocument into the text of a program in the school algorithmic language.
 * SchoolProgramText makes one SchoolWriter and calls its Write; the overrides supply what is
 * peculiar to this language. Expression overrides return text together with its precedence, and
 * the surrounding operator uses that to decide on parentheses. Code that needs a helper algorithm
 * registers it through Use, and Assemble puts the helpers after the main algorithm and the
 * procedures. WriteProgram writes one algorithm at a time, with two fields carrying facts between
 * its heading, declarations and body.
 */
#include "trainer/program_text/language_writers.h"

#include "trainer/program_text/code_writer.h"
#include "trainer/expr/expr_tree.h"

namespace {

// The school algorithmic language: алг, нач, кон, its loops нц … кц, its branches если … все.
class SchoolWriter : public CodeWriter {
public:
    using CodeWriter::CodeWriter;

protected:
    QStringList Keywords() const override
    {
        // The list includes names this writer puts into the text itself: i_ and j_ are the indices
        // of ForEachElement, and trunc and round are helper algorithms. A new fixed name in the
        // output belongs here too.
        return {"sin", "cos", "tg", "ln", "exp", "abs", "iabs", "sqrt", "arcsin", "arccos", "arctg", "div", "mod", "int", "sign",
                "round", "trunc", "rnd", "знач", "i_", "j_"};
    }
    int IndentWidth() const override { return 2; }
    QString LineComment(const QString& text) const override { return "| " + text; }

    // The name given for ReadWhole does not reach the calls: Function and RoundText spell them
    // round, which is also the heading HelperText writes.
    QString HelperName(Helper helper) const override
    {
        switch (helper) {
        case Helper::ReadWhole: return "read_whole";
        case Helper::ArcSin: return "arcsin_";
        case Helper::ArcCos: return "arccos_";
        default: return CodeWriter::HelperName(helper);
        }
    }

    // Body lines get two spaces here, so a helper with an inner loop, such as fact, adds only the
    // further indentation in its own strings.
    static QStringList Algorithm(const QString& head, const QStringList& body)
    {
        QStringList text{"алг " + head, "нач"};
        for (const QString& line : body)
            text << "  " + line;
        text << "кон";
        return text;
    }

    // Round and trunc are written as helpers too; they are not in the enumeration of helpers the
    // other languages share, so they stand apart.
    QStringList HelperText(Helper helper) override
    {
        switch (helper) {
        // One helper yields two algorithms, idiv and trunc, so code that needs only trunc must
        // also register IntDiv. Sgn is registered because idiv calls it. For idiv(-7.9, 2) the
        // whole parts are -7 and 2, div gives 3 from their absolute values, and the signs make it
        // -3.
        case Helper::IntDiv:
            Use(Helper::Sgn);
            return Algorithm("цел idiv(вещ a, вещ b)",
                             {"| DIV: частное целых частей, округлённое к нулю",
                              "знач := sgn(a) * sgn(b) * div(iabs(trunc(a)), iabs(trunc(b)))"}) +
                   Algorithm("цел trunc(вещ x)", {"если x < 0 то знач := -int(-x) иначе знач := int(x) все"});
        // The remainder follows the sign of the dividend, because idiv rounds toward zero:
        // imod(-7, 2) is -7 - 2 * (-3) = -1.
        case Helper::IntMod:
            Use(Helper::IntDiv);
            return Algorithm("цел imod(вещ a, вещ b)", {"знач := trunc(a) - trunc(b) * idiv(a, b)"});
        case Helper::Sh: return Algorithm("вещ sh(вещ x)", {"знач := (exp(x) - exp(-x)) / 2"});
        case Helper::Ch: return Algorithm("вещ ch(вещ x)", {"знач := (exp(x) + exp(-x)) / 2"});
        case Helper::Th: return Algorithm("вещ th(вещ x)", {"знач := (exp(x) - exp(-x)) / (exp(x) + exp(-x))"});
        case Helper::ArSh: return Algorithm("вещ arsh(вещ x)", {"знач := ln(x + sqrt(x * x + 1))"});
        case Helper::ArCh: return Algorithm("вещ arch(вещ x)", {"знач := ln(x + sqrt(x * x - 1))"});
        case Helper::ArTh: return Algorithm("вещ arth(вещ x)", {"знач := ln((x + 1) / (x - 1)) / 2"});
        case Helper::H: return Algorithm("цел h(вещ x)", {"если x >= 0 то знач := 1 иначе знач := 0 все"});
        // IntDiv is registered for its trunc. The fraction keeps the sign of the argument:
        // frac(-2.7) is -2.7 + 2 = -0.7.
        case Helper::Frac: Use(Helper::IntDiv); return Algorithm("вещ frac(вещ x)", {"знач := x - trunc(x)"});
        case Helper::Sgn:
            return Algorithm("цел sgn(вещ x)",
                             {"если x > 0 то знач := 1 иначе если x < 0 то знач := -1 иначе знач := 0 все все"});
        case Helper::Deg: return Algorithm("вещ deg(вещ x)", {"знач := x * 180 / 3.141592653589"});
        case Helper::Rad: return Algorithm("вещ rad(вещ x)", {"знач := x * 3.141592653589 / 180"});
        // The argument is cut to a whole number by trunc, hence IntDiv: fact(5.9) multiplies 2 to
        // 5 and gives 120. Below 2 the loop makes no pass and the result stays 1.
        case Helper::Fact:
            Use(Helper::IntDiv);
            return Algorithm("вещ fact(вещ x)", {"цел k", "знач := 1", "нц для k от 2 до trunc(x)", "  знач := знач * k",
                                                  "кц"});
        // Adding 0.5 sends a half upward, and the correction takes it back when the result is odd:
        // 2.5 gives 3, then 2, while 3.5 gives 4 and stays.
        case Helper::ReadWhole:
            return Algorithm("цел round(вещ x)", {"| ближайшее целое; половины - к чётному",
                                                  "цел n", "n := int(x + 0.5)",
                                                  "если n - x = 0.5 и mod(n, 2) <> 0 то n := n - 1 все",
                                                  "знач := n"});
        default: return {};
        }
    }

    QStringList Assemble(const QStringList& helpers, const QList<QStringList>& procedures,
                         const QStringList& main) override
    {
        QStringList text{"| Программа на школьном алгоритмическом языке, переведённая из схемы алгоритма."};
        for (const QString& note : RenameNotes())
            text << LineComment(note);
        text << main << QString();
        for (const QStringList& procedure : procedures)
            text << procedure << QString();
        text << helpers;
        // With no helpers, the blank line written after the last algorithm would otherwise end the
        // text.
        while (!text.isEmpty() && text.back().isEmpty())
            text.removeLast();
        return text;
    }

    // A whole value goes through a 64-bit integer, which prints plain digits without a point or
    // exponent; the cast drops a fraction, so whole must be true only for whole values.
    QString Number(Real value, bool whole) const override
    {
        return whole ? QString::number(qint64(value)) : ShortestText(value, false);
    }

    // The right operand of + - * / is bound one level tighter than the left, so a - (b - c) keeps
    // its parentheses and a - b - c gets none. Operands of ** must be primary, so a power or a
    // negated value inside a power is parenthesised. The arguments of idiv and imod stand between
    // commas and need no binding.
    ExprText Arith(const CodeExpr& expr, const ExprText& left, const ExprText& right) override
    {
        switch (expr.Op) {
        case '+':
        case '-':
            return {Bound(left, PrecSum) + " " + QChar(expr.Op) + " " + Bound(right, PrecProduct), PrecSum};
        case '*':
        case '/':
            return {Bound(left, PrecProduct) + " " + QChar(expr.Op) + " " + Bound(right, PrecUnary), PrecProduct};
        case ':': return {Use(Helper::IntDiv) + "(" + left.Text + ", " + right.Text + ")", PrecPrimary};
        case '#': return {Use(Helper::IntMod) + "(" + left.Text + ", " + right.Text + ")", PrecPrimary};
        default: return {Bound(left, PrecPrimary) + " ** " + Bound(right, PrecPrimary), PrecUnary};
        }
    }

    // Functions the language has are called directly; the others register their helper first, or
    // the text would call an algorithm it does not contain. An Op not listed becomes a unary
    // minus, whose operand must be primary: a double negation comes out as -(-x).
    ExprText Function(const CodeExpr& expr, const ExprText& argument) override
    {
        const auto call = [&](const QString& name) { return ExprText{name + "(" + argument.Text + ")", PrecPrimary}; };
        switch (expr.Op) {
        case FuncSin: return call("sin");
        case FuncCos: return call("cos");
        case FuncLn: return call("ln");
        case FuncExp: return call("exp");
        case FuncAbs: return call("abs");
        case FuncSqrt: return call("sqrt");
        case FuncArcSin: return call("arcsin");
        case FuncArcCos: return call("arccos");
        case FuncArcTg: return call("arctg");
        case FuncSh: return call(Use(Helper::Sh));
        case FuncCh: return call(Use(Helper::Ch));
        case FuncTh: return call(Use(Helper::Th));
        case FuncArSh: return call(Use(Helper::ArSh));
        case FuncArCh: return call(Use(Helper::ArCh));
        case FuncArTh: return call(Use(Helper::ArTh));
        case FuncTg: return call("tg");
        case FuncH: return call(Use(Helper::H));
        case FuncTrunc: Use(Helper::IntDiv); return call("trunc");
        case FuncRound: Use(Helper::ReadWhole); return call("round");
        case FuncFrac: return call(Use(Helper::Frac));
        case FuncSgn: return call(Use(Helper::Sgn));
        case FuncDeg: return call(Use(Helper::Deg));
        case FuncRad: return call(Use(Helper::Rad));
        case FuncRnd: return call("rnd");
        case FuncFact: return call(Use(Helper::Fact));
        default: return {"-" + Bound(argument, PrecPrimary), PrecUnary};
        }
    }

    // A comparison is parenthesised whatever level is asked for, giving (M > 0) и (N > 0); other
    // operands follow the usual precedence.
    static QString LogicOperand(const ExprText& part, int least)
    {
        return part.Precedence == PrecRelation ? "(" + part.Text + ")" : Bound(part, least);
    }

    ExprText Logic(int op, const ExprText& left, const ExprText& right) override
    {
        if (op == OpNot)
            return {"не " + LogicOperand(left, PrecPrimary), PrecUnary};
        if (op == OpAnd)
            return {LogicOperand(left, PrecAnd) + " и " + LogicOperand(right, PrecNot), PrecAnd};
        return {LogicOperand(left, PrecOr) + " или " + LogicOperand(right, PrecAnd), PrecOr};
    }

    QString RoundText(const QString& text) const override { return "round(" + text + ")"; }
    // RoundText only spells the call. Code that writes a rounding into the program goes through
    // this method so that the round algorithm is written as well.
    QString RoundUsed(const QString& text)
    {
        Use(Helper::ReadWhole);
        return RoundText(text);
    }

    // ---- declarations ----

    static QString TypeWord(const CodeName& name)
    {
        if (name.ArrKind == 1)
            return name.Whole ? "цел" : "вещ";
        return name.Whole ? "цел таб" : "вещ таб";
    }

    // ArrKind 1 is a plain variable and gets no bounds. A 10 by 5 matrix A that is not whole
    // becomes вещ таб A[1:10, 1:5].
    QString Declared(const CodeName& name) const
    {
        QString text = TypeWord(name) + " " + Name(name.Name);
        if (name.ArrKind != 1)
            text += "[1:" + QString::number(name.Dim1) +
                    (name.ArrKind == KindMatrix ? ", 1:" + QString::number(name.Dim2) : QString()) + "]";
        if (name.VarType == 1 && !name.Whole)
            text += "  " + LineComment("в схеме цел: может получать дробные значения");
        return text;
    }

    // An empty name marks the main program, which takes no parameters. For a procedure the heading
    // must be worked out first, since it fills copies_, which the declarations and the copying
    // lines below depend on.
    void WriteProgram(const CodeProgram& program) override
    {
        if (program.Name.isEmpty()) {
            Line("алг схема");
        } else {
            // An арг parameter cannot be changed: one the procedure changes comes in under another
            // name and is copied into a variable of its own.
            QStringList params;
            for (const CodeParam& param : program.Params) {
                // For a changed input N the heading gets N_арг, the declarations get N, and the
                // body starts with N := N_арг. Parameters that are also outputs can be stored into
                // directly and are not copied.
                const bool copied = param.In && !param.Out && Stores(program.Blocks, param.Name);
                CodeName formal = NameOf(param.Name);
                if (copied) {
                    copies_ << Name(param.Name);
                    formal.Name = Name(param.Name) + "_арг";
                }
                params << QString(param.In && param.Out ? "аргрез " : param.In ? "арг " : "рез ") + Declared(formal);
            }
            Line("алг " + ProcName(program) + (params.isEmpty() ? QString() : "(" + params.join(", ") + ")"));
        }
        Line("нач");
        Indent();
        loopIndices_ = false;
        // Whether i_ and j_ are needed is known only after the body is written, so the place for
        // their declaration is remembered here.
        const qsizetype declarations = lines_.size();
        // Parameters are declared in the heading and skipped here, except the copied ones, whose
        // own variable still needs a declaration.
        for (const CodeName& name : program.Names) {
            bool param = false;
            for (const CodeParam& p : program.Params)
                param = param || p.Name == name.Name;
            if (!param || copies_.contains(Name(name.Name)))
                Line(Declared(name));
        }
        for (const QString& copy : copies_)
            Line(copy + " := " + copy + "_арг");
        // Cleared so that the next algorithm does not declare or copy the names of this one.
        copies_.clear();
        Block(program.Blocks);
        // The line goes straight into lines_ and carries its own two spaces; they must agree with
        // IndentWidth.
        if (loopIndices_)
            lines_.insert(declarations, "  цел i_, j_");
        Outdent();
        Line("кон");
    }

    // A whole table is read and written element by element, in rows.
    void ForEachElement(const CodeItem& item, const QString& action)
    {
        const CodeName& name = NameOf(item.Name);
        loopIndices_ = true;
        Line("нц для i_ от 1 до " + QString::number(name.Dim1));
        if (name.ArrKind == KindVector) {
            // The action is a pattern whose %1 takes the element: ввод %1 becomes ввод A[i_].
            Line("  " + action.arg(Name(item.Name) + "[i_]"));
        } else {
            Line("  нц для j_ от 1 до " + QString::number(name.Dim2));
            Line("    " + action.arg(Name(item.Name) + "[i_, j_]"));
            Line("  кц");
        }
        Line("кц");
    }

    bool WholeTable(const CodeItem& item) const { return !item.Element() && NameOf(item.Name).ArrKind != 1; }

    void Input(const CodeStmt& stmt) override
    {
        QStringList items;
        // Plain items gather into one ввод. They are flushed before a table's loop to keep the
        // input order: for A, table T, B the text reads A, then the elements of T, then B. An
        // empty list writes nothing.
        const auto flush = [&] {
            if (!items.isEmpty())
                Line("ввод " + items.join(", "));
            items.clear();
        };
        for (const CodeItem& item : stmt.Items) {
            if (!WholeTable(item)) {
                items << ItemText(item);
                continue;
            }
            flush();
            ForEachElement(item, "ввод %1");
        }
        flush();
    }

    void Output(const CodeStmt& stmt) override
    {
        for (const CodeItem& item : stmt.Items) {
            const CodeName& name = NameOf(item.Name);
            if (WholeTable(item)) {
                Line("вывод \"" + item.Name + " =\"");
                ForEachElement(item, "вывод \" \", %1");
                Line("вывод нс");
                continue;
            }
            QStringList parts;
            for (const Piece& piece : ShownName(item))
                parts << (piece.Literal ? "\"" + piece.Text + "\"" : piece.Text);
            // Such a variable is цел in the scheme but declared вещ by Declared, so its value is
            // rounded on output: 2.5 is shown as 2.
            const bool rounded = name.VarType == 1 && !name.Whole;
            parts << (rounded ? RoundUsed(ItemText(item)) : ItemText(item)) << "нс";
            Line("вывод " + parts.join(", "));
        }
    }

    void Assign(const CodeItem& target, const CodeExpr& expr) override
    {
        Line(ItemText(target) + " := " + Text(expr));
    }

    void Call(const CodeStmt& stmt) override
    {
        QStringList passed;
        QStringList before;
        QStringList after;
        for (const TypedArg& arg : TypedArgs(stmt)) {
            if (!arg.Temporary) {
                passed << arg.Value;
                continue;
            }
            // The output actual is passed as it is; a separate input goes there first.
            if (!arg.Value.isEmpty())
                before << arg.Target + " := " + arg.Value;
            passed << arg.Target;
        }
        // Input values are stored into their targets before the call line, so the procedure finds
        // them there when it starts.
        for (const QString& line : before)
            Line(line);
        Line(ProcName(ProcedureOf(stmt)) + (passed.isEmpty() ? QString() : "(" + passed.join(", ") + ")"));
    }

    void Nested(const CodeBlock& block)
    {
        Indent();
        Block(block);
        Outdent();
    }
    // Two levels, because то and иначе already stand two spaces inside если; the statements go
    // under them at four.
    void Branch(const CodeBlock& block)
    {
        Indent();
        Nested(block);
        Outdent();
    }

    void Fork(const CodeStmt& stmt) override
    {
        const ExprText condition = Expr(*stmt.Expr);
        // With only the No branch filled, the condition is negated so that то is not left empty: M
        // > 0 becomes если не (M > 0). When both branches are empty the general form below is
        // used.
        if (stmt.Yes.empty() && !stmt.No.empty()) {
            Line("если не " + LogicOperand(condition, PrecPrimary));
            Line("  то");
            Branch(stmt.No);
            Line("все");
            return;
        }
        Line("если " + condition.Text);
        Line("  то");
        Branch(stmt.Yes);
        if (!stmt.No.empty()) {
            Line("  иначе");
            Branch(stmt.No);
        }
        Line("все");
    }

    void While(const CodeStmt& stmt) override
    {
        Line(LineComment(LoopComment(stmt)));
        Line("нц пока " + Text(*stmt.Expr));
        Nested(stmt.Body);
        Line("кц");
    }

    void Until(const CodeStmt& stmt) override
    {
        Line(LineComment(LoopComment(stmt)));
        Line("нц");
        Nested(stmt.Body);
        // The condition ends the loop when it becomes true, so it is written without negation, and
        // the body runs at least once.
        Line("кц при " + Text(*stmt.Expr));
    }

    // Whether an expression reads a name that the block stores into.
    static bool ReadsStored(const CodeExpr& expr, const CodeBlock& block)
    {
        // For a limit N + 1 the sum itself has no name to check, and the search goes down to N;
        // one stored name anywhere in the tree is enough.
        if (!expr.Name.isEmpty() && Stores(block, expr.Name))
            return true;
        return (expr.Left && ReadsStored(*expr.Left, block)) || (expr.Right && ReadsStored(*expr.Right, block));
    }

    void For(const CodeStmt& stmt) override
    {
        const QString param = Name(stmt.Param);
        Line(LineComment(LoopComment(stmt)));
        // нц для suits only a loop whose course is settled on entry: whole parameter and bounds, a
        // constant positive step, and a body that changes neither the parameter nor anything the
        // limit reads. A loop to N whose body stores into N takes the нц пока form, which works
        // the limit out again on each pass.
        const bool counted = NameOf(stmt.Param).Whole && Whole(*stmt.From) && Whole(*stmt.To) &&
                             stmt.Step->Kind == NodeConst && stmt.Step->Const > 0 && !Stores(stmt.Body, stmt.Param) &&
                             !ReadsStored(*stmt.To, stmt.Body);
        if (counted) {
            const QString step = stmt.Step->Const == 1 ? QString() : " шаг " + Text(*stmt.Step);
            Line("нц для " + param + " от " + Text(*stmt.From) + " до " + Text(*stmt.To) + step);
            Nested(stmt.Body);
            Line("кц");
            return;
        }
        const bool whole = NameOf(stmt.Param).Whole && Whole(*stmt.To);
        Line(param + " := " + Text(*stmt.From));
        const ExprText end = Expr(*stmt.To);
        // Repeated addition of a fractional step can overshoot the limit slightly: from 0.1 to 0.3
        // by 0.1 the third value may be 0.30000000000000004, and without the margin the last pass
        // would be lost. Whole values compare exactly and need none.
        Line("нц пока " + param + " <= " + (whole ? end.Text : Bound(end, PrecSum) + " + 1e-8"));
        Nested(stmt.Body);
        // The step is added after the body, as its last line. Binding it as a product
        // parenthesises a sum: a step of H - 1 gives X + (H - 1).
        Line("  " + param + " := " + param + " + " + Bound(Expr(*stmt.Step), PrecProduct));
        Line("кц");
    }

    void FinalValues(const CodeProgram&) override {}

private:
    // Set by ForEachElement and read by WriteProgram once the body is written; it is reset for
    // each algorithm, since each declares its own i_ and j_.
    bool loopIndices_ = false;
    QStringList copies_;  // the арг parameters of the procedure written that it changes
};

}  // namespace

QString SchoolProgramText(const CodeDocument& doc)
{
    return SchoolWriter(doc).Write(false);
}
