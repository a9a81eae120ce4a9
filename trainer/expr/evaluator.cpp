/*
 * Evaluates expression trees by recursive descent over a set of variable, vector and matrix
 * tables. The text entry points fetch a translation and hand its tree to the tree entry points,
 * which clear the error flag, walk the tree and turn the flag into a result code. That flag in the
 * context is the shared state: the first fault sets it, and later nodes then return at once, so
 * one evaluation shows one box. Rendering walks the same tree again to print operand values.
 */
#include "trainer/expr/evaluator.h"

#include "trainer/base/sized_name.h"
#include "trainer/base/number_format.h"
#include "trainer/expr/arith_operators.h"
#include "trainer/expr/run_functions.h"
#include "trainer/expr/translator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// An index as the messages write it: the rounded value, however large.
QString IndexText(Real index) { return FormatGeneral(index, 18); }

class Evaluator {
public:
    Evaluator(EvalContext& context, const ExprTables& tables) : context_(context), tables_(tables) {}

    Real Arith(const ExprNode& node)
    {
        // Once a fault is recorded, even a constant yields 0 here, so callers may evaluate both
        // operands first and test the flag once afterwards.
        if (context_.RunErrorFlag)
            return 0;
        switch (node.Kind) {
        case NodeConst: return node.Const;
        case NodeVar: return Variable(node.Op);
        case NodeVectElem: return VectorElement(node);
        case NodeMatrElem: return MatrixElement(node);
        case NodeArith: return Operation(node);
        case NodeFunc: return Function(node);
        }
        return 0;
    }

    bool Logic(const ExprNode& node)
    {
        if (context_.RunErrorFlag)
            return false;
        if (node.Kind == NodeRelation) {
            const Real left = Arith(*node.Left);
            const Real right = Arith(*node.Right);
            // The flag is tested before comparing because a failed operand arrives as 0: without
            // the test, "1/0 = 0" would come out true.
            return !context_.RunErrorFlag && CompareValues(node.Op, left, right);
        }
        if (node.Kind != NodeLogic)
            return false;
        // The flag is read after the operand has run. A failed operand returns false, which the
        // negation alone would turn into true.
        if (node.Op == OpNot)
            return !Logic(*node.Left) && !context_.RunErrorFlag;
        // Both operands are always evaluated, the left one first.
        const bool left = Logic(*node.Left);
        // There is no short circuit, so "(1 > 2) and (1/0 > 0)" ends in a division fault although
        // the left side already decides it.
        const bool right = Logic(*node.Right);
        if (context_.RunErrorFlag)
            return false;
        return node.Op == OpAnd ? left && right : left || right;
    }

    QString Render(const ExprNode& node)
    {
        if (node.Kind == NodeRelation) {
            static const char* const Signs[] = {" = ", " < ", " > ", " <> ", " <= ", " >= "};
            const Real left = Arith(*node.Left);
            const Real right = Arith(*node.Right);
            // The signs stand in the order of RelationCode, so code 3 picks " <> ". The clamp
            // keeps a larger code inside the array. Operands are written with at most five
            // significant digits.
            return FormatGeneral(left, 5) + QLatin1String(Signs[std::min<int>(node.Op, RelGreaterEqual)]) +
                   FormatGeneral(right, 5);
        }
        if (node.Op == OpNot)
            return "not (" + Render(*node.Left) + ")";
        const QString left = Render(*node.Left);
        const QString right = Render(*node.Right);
        return "(" + left + (node.Op == OpAnd ? ") and (" : ") or (") + right + ")";
    }

private:
    // Looks up a 1-based entry, or gives null. Slot 0 is never handed out, so a span of 4 slots
    // serves indices 1..3 at most, and a smaller count narrows that further.
    template <typename Elem>
    static const Elem* Entry(std::span<const Elem> table, int count, int index)
    {
        return index >= 1 && index <= count && index < int(table.size()) ? &table[index] : nullptr;
    }

    Real Variable(int index)
    {
        const VarElem* var = Entry(tables_.Vars, tables_.VarCount, index);
        // An absent entry and an undefined value end in the same message; the absent one has no
        // name to show.
        if (!var || !IsDefined(var->Value)) {
            context_.Fail("Ошибка !\r\rНе определено значение переменной " + (var ? var->Name : QString()) + ".");
            return 0;
        }
        return var->Value;
    }

    // An index expression rounded to the nearest integer, ties to even.
    Real Index(const ExprNode& node) { return std::nearbyint(Arith(node)); }

    // Compares as Real, before the conversion to size_t, so a negative or enormous index is
    // refused while its value is still exact enough to report.
    static bool InRange(Real index, int count) { return index >= 1 && index <= count; }

    Real VectorElement(const ExprNode& node)
    {
        const VectElem* vect = Entry(tables_.Vects, tables_.VectCount, node.Op);
        // With ties to even, an index of 2.5 selects element 2 and 3.5 selects element 4.
        const Real k = Index(*node.Left);
        if (context_.RunErrorFlag || !vect)
            return 0;
        // The limit is the smaller of the declared length and the storage capacity, while the
        // message quotes the declared length.
        if (!InRange(k, std::min(vect->Len, MaxVectLen))) {
            context_.Fail("Ошибка !\r\rЗначение индекса  i = " + IndexText(k) + " превышает\rдлину массива " +
                          vect->Name + "[1.." + QString::number(vect->Len) + "].");
            return 0;
        }
        const Real stored = vect->Elem[size_t(k)];
        if (!IsDefined(stored)) {
            context_.Fail("Ошибка !\r\rНе определено значение элемента вектора " + BracketedName(vect->Name, IndexText(k)) +
                          ".");
            return 0;
        }
        return Read(vect->VarType, stored);
    }

    Real MatrixElement(const ExprNode& node)
    {
        const MatrElem* matr = Entry(tables_.Matrs, tables_.MatrCount, node.Op);
        const Real i = Index(*node.Left);
        if (context_.RunErrorFlag || !matr)
            return 0;
        const QString bounds = "[1.." + QString::number(matr->RowCount) + "," + QString::number(matr->ColCount) + "].";
        // The row is checked before the column expression is evaluated, so a bad row is the fault
        // reported, whatever the column would have done.
        if (!InRange(i, std::min<int>(matr->RowCount, MaxMatrDim))) {
            context_.Fail("Ошибка !\r\rЗначение 1-го индекса  i = " + IndexText(i) + " превышает\rчисло строк матрицы " +
                          matr->Name + bounds);
            return 0;
        }
        const Real j = Index(*node.Right);
        if (context_.RunErrorFlag)
            return 0;
        if (!InRange(j, std::min<int>(matr->ColCount, MaxMatrDim))) {
            context_.Fail("Ошибка !\r\rЗначение 2-го индекса  j = " + IndexText(j) +
                          " превышает\rчисло столбцов матрицы " + matr->Name + bounds);
            return 0;
        }
        const Real stored = matr->Elem[size_t(i)][size_t(j)];
        if (!IsDefined(stored)) {
            context_.Fail("Ошибка !\r\rНе определено значение элемента матрицы " +
                          BracketedName(matr->Name, IndexText(i), IndexText(j)) + ".");
            return 0;
        }
        return Read(matr->VarType, stored);
    }

    // A цел element too large for an integer is an overflow rather than a wrapped value.
    Real Read(std::uint8_t varType, Real stored)
    {
        if (const std::optional<Real> value = ReadElement(varType, stored))
            return *value;
        // The stored value is passed along so that the error box can name it.
        RunTimeError(context_, RunTimeKind::Overflow, stored);
        return 0;
    }

    Real Operation(const ExprNode& node)
    {
        // Left runs before right, which settles whose fault is shown when both operands would
        // fail.
        const Real left = Arith(*node.Left);
        const Real right = Arith(*node.Right);
        if (context_.RunErrorFlag)
            return 0;
        return Checked(ApplyOperator(context_, char(node.Op), left, right));
    }

    Real Function(const ExprNode& node)
    {
        const Real x = Arith(*node.Left);
        if (context_.RunErrorFlag)
            return 0;
        return Checked(ApplyFunction(context_, node.Op, x));
    }

    // No infinity or NaN leaves a node: such a result is an overflow.
    Real Checked(Real result)
    {
        // The operator or function may already have reported a fault and returned 0; leaving here
        // avoids treating that 0 as a result.
        if (context_.RunErrorFlag)
            return 0;
        if (!std::isfinite(result)) {
            RunTimeError(context_, RunTimeKind::Overflow);
            return 0;
        }
        return result;
    }

    EvalContext& context_;
    // Held by reference, so the tables must outlive the evaluator; the entry points build one for
    // a single walk.
    const ExprTables& tables_;
};

}  // namespace

Real IntegerDivision(EvalContext& context, char op, Real left, Real right)
{
    if (right == 0)
        return Fault(context, RunTimeKind::DivisionByZero);
    // A divisor of negative decimal order would truncate to 0, so it must be refused before the
    // integer division below.
    if (DecExponent(left) < 0 || DecExponent(right) < 0)
        return Fault(context, RunTimeKind::BadDiv);
    // Written so that a NaN is refused as well; afterwards both fit a 64-bit integer.
    if (!(std::fabs(left) <= MaxIntegerArgument && std::fabs(right) <= MaxIntegerArgument))
        return Fault(context, RunTimeKind::BadDiv);
    const auto l = std::int64_t(std::trunc(left));
    const auto r = std::int64_t(std::trunc(right));
    // Both operands lose their fractions first and the quotient rounds toward zero: -7.9 and 2
    // give -7 / 2 = -3, and the remainder -7 - 2 * -3 = -1 keeps the dividend's sign.
    const std::int64_t quotient = l / r;
    return Real(op == ':' ? quotient : l - r * quotient);
}

ArithResult EvalArith(EvalContext& context, const ExprNode* tree, const ExprTables& tables)
{
    // Cleared even for an empty tree, so a fault left by an earlier evaluation cannot leak into
    // this one.
    context.RunErrorFlag = false;
    if (!tree)
        return {};
    const Real value = Evaluator(context, tables).Arith(*tree);
    if (context.RunErrorFlag)
        return {0, EvalFault::RunTime};
    return {value, EvalFault::None};
}

LogicResult EvalLogic(EvalContext& context, const ExprNode* tree, const ExprTables& tables)
{
    context.RunErrorFlag = false;
    if (!tree)
        return {};
    const bool truth = Evaluator(context, tables).Logic(*tree);
    if (context.RunErrorFlag)
        return {false, EvalFault::RunTime, QString()};
    return {truth, EvalFault::None, QString()};
}

QString RenderCondition(EvalContext& context, const ExprNode* tree, const ExprTables& tables)
{
    // The error flag is not cleared here: if it were still set, every operand would print as 0, so
    // this belongs after a successful evaluation.
    return tree ? Evaluator(context, tables).Render(*tree) : QString();
}

ArithResult EvaluateText(EvalContext& context, QStringView text)
{
    return EvaluateText(context, text, TablesOf(context.Store));
}

ArithResult EvaluateText(EvalContext& context, QStringView text, const ExprTables& tables)
{
    // Variable and table nodes hold entry numbers, not names, so the tree must be evaluated
    // against the same tables it was translated with.
    const Translation& translation = context.Translations.Arith(text, tables, context.Sink);
    if (!translation.Ok())
        return {0, EvalFault::Syntax};
    return EvalArith(context, translation.Tree.get(), tables);
}

LogicResult EvaluateCondition(EvalContext& context, const QString& text)
{
    const ExprTables tables = TablesOf(context.Store);
    const Translation& translation = context.Translations.Logic(text, tables, context.Sink);
    if (!translation.Ok())
        return {false, EvalFault::Syntax, QString()};
    LogicResult result = EvalLogic(context, translation.Tree.get(), tables);
    // Rendering evaluates the operands a second time, so it is done only after success and only
    // when wanted.
    if (!result.Failed() && context.RenderConditions)
        result.Rendered = RenderCondition(context, translation.Tree.get(), tables);
    return result;
}
