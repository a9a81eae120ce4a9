#include "trainer/statements/block_statements.h"

#include "trainer/expr/evaluator.h"
#include "trainer/expr/names.h"
#include "trainer/base/number_format.h"
#include "trainer/base/text_pos.h"
#include "trainer/scheme/block_grid.h"

#include <algorithm>

namespace {

// A for loop goes on while its parameter is at most the end value, within this tolerance.
constexpr Real ForLoopTolerance = 1e-8L;

QString NoVariableMessage(const QString& name)
{
    return "Ошибка !\r\rНет описания переменной\rс именем " + name + ".";
}

// The index of a declared variable named by `text`; 0 after reporting a bad or unknown name.
int DeclaredVariable(TrainerContext& context, QString name)
{
    if (!CheckName(name, NameKind::Variable, context.Sink))
        return 0;
    const int index = FindVar(context.Store.Vars, context.Store.VarCount, name);
    if (index == 0)
        context.Sink.error(NoVariableMessage(name));
    return index;
}

// False, after the box `missingMessage`, when the text is blank.
bool Given(TrainerContext& context, const QString& text, const char* missingMessage)
{
    if (!text::Trim(text).isEmpty())
        return true;
    context.Sink.error(QString::fromUtf8(missingMessage));
    return false;
}

bool EvaluateConditionText(TrainerContext& context, const QString& text, const char* emptyMessage)
{
    if (!Given(context, text, emptyMessage))
        return false;
    context.Eval.RunErrorFlag = false;
    const LogicResult result = EvaluateCondition(context.Eval, text);
    // Failing without a run-time error means the text did not translate: nothing changes then.
    if (result.Failed && !context.Eval.RunErrorFlag)
        return false;
    context.Results.CondValue = result.Truth;
    return !result.Failed;
}

// A non-empty expression text evaluated, or the box `emptyMessage`.
std::optional<Real> EvaluatedField(TrainerContext& context, const QString& text, const char* emptyMessage)
{
    if (!Given(context, text, emptyMessage))
        return std::nullopt;
    const ArithResult result = EvaluateText(context.Eval, text);
    return result.Failed ? std::nullopt : std::optional<Real>(result.Value);
}

QString Joined(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + "," + second;
}

int FindProcedure(const SchemeState& scheme, const QString& name)
{
    const int count = std::clamp(scheme.ProcCount, 0, MaxProcs);
    for (int p = 1; p <= count; ++p)
        if (scheme.ProcTable[p].Name == name)
            return p;
    return 0;
}

// Where a value goes or comes from: a variable or a checked table element of the store.
struct Slot {
    Real* Value = nullptr;  // nothing after a reported fault
    QString Name;           // "X", "B[3]"
    std::uint8_t VarType = TypeInt;
};

Slot ElementSlot(TrainerContext& context, const InOutElem& item)
{
    const ItemIndices at = EvalItemIndices(context.Eval, item, context.Store);
    if (!at.Ok)
        return {};
    ValueStore& store = context.Store;
    if (item.Kind == ItemVector) {
        VectElem& vector = store.Vects[item.Number];
        return {&vector.Elem[at.I], ElementText(vector.Name, item, at), vector.VarType};
    }
    MatrElem& matrix = store.Matrs[item.Number];
    return {&matrix.Elem[at.I][at.J], ElementText(matrix.Name, item, at), matrix.VarType};
}

Slot VariableSlot(TrainerContext& context, int index)
{
    VarElem& variable = context.Store.Vars[index];
    return {&variable.Value, variable.Name, variable.VarType};
}

}  // namespace

void ParseLoopHead(TrainerContext& context, const QString& text)
{
    context.Results.Loop = SplitLoopHead(text);
    context.Scheme.LoopKind = context.Results.Loop.LoopKind;
}

bool AnalyseIOList(TrainerContext& context, const QString& text)
{
    return ParseItemList(text, false, context.Store, context.Results.IOList, context.Sink);
}

bool ExecuteAssignment(TrainerContext& context, const QString& text)
{
    const QString statement = text::Trim(text);
    if (!Given(context, statement, "Ошибка!\r\rНе задан оператор присваивания."))
        return false;
    const int assign = text::Pos(":=", statement);
    const QString target = text::Trim(text::Copy(statement, 1, assign - 2));
    const QString expression = text::Trim(text::CopyFrom(statement, assign + 3));
    if (!Given(context, target, "Ошибка!\r\rНе задано имя переменной."))
        return false;
    IndexedName element;
    int variable = 0;
    if (target.contains('[')) {
        element = ParseIndexedName(target, context.Store, context.Sink);
        if (!element.Ok)
            return false;
    } else if ((variable = DeclaredVariable(context, target)) == 0) {
        return false;
    }
    if (!Given(context, expression, "Ошибка!\r\rНе задано арифметическое выражение\rв операторе присваивания."))
        return false;
    const Slot slot = variable ? VariableSlot(context, variable)
                               : ElementSlot(context, {element.Kind, std::uint8_t(element.Table), element.Index1,
                                                       element.Index2});
    if (!slot.Value)
        return false;
    context.Results.AssignTarget = slot.Name;
    const ArithResult result = EvaluateText(context.Eval, expression);
    if (result.Failed)
        return false;
    *slot.Value = result.Value;
    context.Results.AssignValue = result.Value;
    return true;
}

bool EvaluateForkCondition(TrainerContext& context, const QString& text)
{
    return EvaluateConditionText(context, text, "Ошибка!\r\rНе задано логическое выражение\rв операторе ветвления.");
}

bool EvaluateLoopCondition(TrainerContext& context, const QString& text)
{
    return EvaluateConditionText(context, text, "Ошибка!\r\rНе задано условие завершения\rв операторе цикла.");
}

bool StepForLoop(TrainerContext& context, int prevKind, const QString& lastLoopName, const QString& param,
                 const QString& from, const QString& to, const QString& step)
{
    if (!Given(context, param, "Ошибка!\r\rНе задано имя параметра цикла."))
        return false;
    const int index = DeclaredVariable(context, param);
    if (index == 0)
        return false;
    VarElem& parameter = context.Store.Vars[index];
    if (parameter.VarType != TypeInt) {
        context.Sink.error("Ошибка !\r\rПараметр цикла должен быть\rпеременной целого типа.");
        return false;
    }
    const bool stepped = prevKind == BkLoopEnd && lastLoopName == context.Results.Loop.LoopName;
    const std::optional<Real> next =
        stepped ? EvaluatedField(context, step, "Ошибка!\r\rНе задан шаг параметра цикла.")
                : EvaluatedField(context, from, "Ошибка!\r\rНе задано начальное значение\rпараметра цикла.");
    if (!next)
        return false;
    parameter.Value = stepped ? parameter.Value + *next : *next;
    context.Results.LoopParamValue = parameter.Value;

    const std::optional<Real> end =
        EvaluatedField(context, to, "Ошибка!\r\rНе задано конечное значение\rпараметра цикла.");
    if (!end)
        return false;
    context.Results.CondValue = context.Results.LoopParamValue <= *end + ForLoopTolerance;
    if (context.Eval.RenderConditions)
        context.Eval.ConditionText = FormatGeneral(context.Results.LoopParamValue, 5) + " <= " + FormatGeneral(*end, 5);
    return true;
}

QString FormatOutputItem(TrainerContext& context, const InOutElem& item)
{
    const bool element = (item.Kind == ItemVector || item.Kind == ItemMatrix) && !item.Index1.isEmpty();
    if (item.Kind != ItemVar && !element)
        return QString();  // whole tables are shown in the table window
    const Slot slot = element ? ElementSlot(context, item) : VariableSlot(context, item.Number);
    if (!slot.Value)
        return QString();
    const Real value = *slot.Value;
    QString written;
    if (value == UndefValue)
        context.Sink.error("Ошибка!\r\rНе определено значение переменной " + slot.Name + ".");
    else
        written = slot.VarType == TypeInt ? WholeText(value) : FormatGeneral(value, 8);
    return slot.Name + " = " + written;
}

bool AnalyseCall(TrainerContext& context, const QString& text)
{
    const CallText call = ParseCallText(text, context.Sink);
    if (!call.Ok)
        return false;
    const int number = FindProcedure(context.Scheme, call.Name);
    if (number == 0) {
        context.Sink.error("Ошибка!\r\rОтсутствует процедура с именем " + call.Name + ".");
        return false;
    }
    context.Results.CurProcNo = number;
    const bool inputs =
        ParseItemList(Joined(call.InIntList, call.InRealList), true, context.Store, context.Call.ActualIn, context.Sink);
    const bool outputs = ParseItemList(Joined(call.OutIntList, call.OutRealList), false, context.Store,
                                       context.Call.ActualOut, context.Sink);
    return inputs && outputs;
}
