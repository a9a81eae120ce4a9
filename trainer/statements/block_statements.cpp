/*
 * Checks and carries out the statements written in a scheme's blocks: assignments, conditions, for
 * loops, output items and procedure calls. A function splits the block's text, finds the names in
 * context.Store and, when it executes, gets values through context.Eval. A blank field or an
 * unknown name is reported to context.Sink and comes back as an unset flag, 0 or an empty
 * optional, so the caller can stop without a message of its own. The functions whose names end in
 * Translates only check the text and change no variable.
 */
#include "trainer/statements/block_statements.h"

#include "trainer/expr/evaluator.h"
#include "trainer/expr/names.h"
#include "trainer/expr/translator.h"
#include "trainer/base/number_format.h"
#include "trainer/base/text_pos.h"
#include "trainer/scheme/block_grid.h"

#include <algorithm>

namespace {

QString NoVariableMessage(const QString& name)
{
    return "Ошибка !\r\rНет описания переменной\rс именем " + name + ".";
}

// The index of the declared variable `name`; 0 after reporting that there is none.
int VariableNamed(TrainerContext& context, QStringView name)
{
    const int index = FindVar(context.Store.Vars, context.Store.VarCount, name);
    if (index == 0)
        context.Sink.error(NoVariableMessage(name.toString()));
    return index;
}

// The index of a declared variable named by `text`; 0 after reporting a bad or unknown name. A run
// looks up the target of every assignment it executes here: a name that keeps the rule as written,
// as nearly every one does, is looked up as it stands, without the copy its check would make.
int DeclaredVariable(TrainerContext& context, QStringView text)
{
    const QStringView written = text::Trimmed(text);
    if (KeepsNameRule(written))
        return VariableNamed(context, written);
    const std::optional<QString> name = CheckName(written.toString(), NameKind::Variable, context.Sink);
    return name ? VariableNamed(context, *name) : 0;
}

// False, after the box `missingMessage`, when the text is blank.
bool Given(TrainerContext& context, QStringView text, const char* missingMessage)
{
    if (!text::Trimmed(text).isEmpty())
        return true;
    context.Sink.error(QString::fromUtf8(missingMessage));
    return false;
}

const char* const ForkConditionMissing = "Ошибка!\r\rНе задано логическое выражение\rв операторе ветвления.";
const char* const LoopConditionMissing = "Ошибка!\r\rНе задано условие завершения\rв операторе цикла.";

const char* ForLoopFieldMissing(ForLoopField field)
{
    switch (field) {
    case ForLoopField::Start: return "Ошибка!\r\rНе задано начальное значение\rпараметра цикла.";
    case ForLoopField::End: return "Ошибка!\r\rНе задано конечное значение\rпараметра цикла.";
    case ForLoopField::Step: return "Ошибка!\r\rНе задан шаг параметра цикла.";
    }
    return "";
}

LogicResult EvaluateConditionText(TrainerContext& context, const QString& text, const char* emptyMessage)
{
    // Blank text never reaches the evaluator: it gets its own message here and counts as a syntax
    // fault.
    if (!Given(context, text, emptyMessage))
        return {false, EvalFault::Syntax, QString()};
    return EvaluateCondition(context.Eval, text);
}

bool ConditionTranslates(TrainerContext& context, const QString& text, const char* emptyMessage)
{
    // The text is translated but not evaluated, so a condition can be checked before its variables
    // have values. A blank text stops at the first half and gets one message, not two.
    return Given(context, text, emptyMessage) && TranslateLogic(text, TablesOf(context.Store), context.Sink).Ok();
}

// A non-empty expression text evaluated, or the box `emptyMessage`.
std::optional<Real> EvaluatedField(TrainerContext& context, const QString& text, const char* emptyMessage)
{
    if (!Given(context, text, emptyMessage))
        return std::nullopt;
    const ArithResult result = EvaluateText(context.Eval, text);
    // The kind of fault is dropped here: the caller learns only that there is no value.
    return result.Failed() ? std::nullopt : std::optional<Real>(result.Value);
}

// Puts a comma only between two lists that both hold something: "A" and "B,C" give "A,B,C", while
// an empty list and "B" give "B" with no empty item in front.
QString Joined(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + "," + second;
}

int FindProcedure(const SchemeState& scheme, const QString& name)
{
    // The clamp keeps the search inside ProcTable whatever count the scheme holds. Entries are
    // numbered from 1, which leaves 0 to mean that none was found; of two equal names the first
    // wins.
    const int count = std::clamp(scheme.ProcCount, 0, MaxProcs);
    for (int p = 1; p <= count; ++p)
        if (scheme.ProcTable[p].Name == name)
            return p;
    return 0;
}

// Where the first ":=" stands in `text`, or -1. An assignment's text is a few characters long and
// is searched at every execution: looking at them here costs a fraction of a call to the library's
// search.
qsizetype AssignmentAt(QStringView text)
{
    // The test on at + 1 keeps the second look inside the text, so an empty or one-character text
    // gives -1. In "X:=5" the answer is 1.
    for (qsizetype at = 0; at + 1 < text.size(); ++at)
        if (text[at] == u':' && text[at + 1] == u'=')
            return at;
    return -1;
}

// Where a value goes or comes from: a variable or a checked table element of the store.
struct Slot {
    Real* Value = nullptr;  // nothing after a reported fault
    QString Name;           // "X", "B[3]"
    std::uint8_t VarType = TypeInt;
};

// Evaluates the indices and returns a pointer into the store itself, so writing through it changes
// the table. Any kind but ItemVector is taken for a matrix: callers must pass nothing but table
// elements. When the indices fail, the empty slot's null Value tells the caller.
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

// Besides splitting the text, this records the loop's kind in context.Scheme, so a call changes
// the state even if the head is then not used.
LoopHead ParseLoopHead(TrainerContext& context, const QString& text)
{
    LoopHead head = SplitLoopHead(text);
    context.Scheme.LoopKind = head.LoopKind;
    return head;
}

std::optional<ItemList> AnalyseIOList(TrainerContext& context, const QString& text)
{
    ParsedList parsed = ParseItemList(text, false, context.Store, context.Sink);
    if (!parsed.Ok)
        return std::nullopt;
    // The list is a member of a local, which a plain return would copy; the move hands it over.
    return std::move(parsed.Items);
}

// Splits at the first ":=": "X := A+1" gives "X" and "A+1". Without the sign both parts are empty,
// and ExecuteAssignment then reports a missing variable name. The parts are views, so the text
// must outlive them.
AssignParts SplitAssignment(QStringView text)
{
    const qsizetype assign = AssignmentAt(text);
    if (assign < 0)
        return {};
    return {text::Trimmed(text.first(assign)), text::Trimmed(text.sliced(assign + 2))};
}

// A bracket decides the way: "B[3]" is parsed as a table element, "X" is looked up as a variable.
// Only the form of the target is settled here; the element's indices are evaluated later, in
// ElementSlot.
AssignTarget FindAssignTarget(TrainerContext& context, QStringView target)
{
    AssignTarget found;
    if (!Given(context, target, "Ошибка!\r\rНе задано имя переменной."))
        return found;
    const QStringView name = text::Trimmed(target);
    if (std::ranges::find(name, QChar(u'[')) != name.end()) {  // searched in place, as the ":=" above
        found.Element = ParseIndexedName(name.toString(), context.Store, context.Sink);
        found.Ok = found.Element.Ok;
    } else {
        found.Variable = DeclaredVariable(context, name);
        found.Ok = found.Variable != 0;
    }
    return found;
}

// The steps run from the target's name through the presence of an expression and the element's
// indices to the value. The store is written last, so a fault at any step leaves the target with
// its old value.
AssignResult ExecuteAssignment(TrainerContext& context, const QString& text)
{
    if (!Given(context, text, "Ошибка!\r\rНе задан оператор присваивания."))
        return {};
    // Both sides stay views into the text: a run executes the same assignment again and again, and
    // the expression is looked up among the kept translations without a copy.
    const auto [target, expression] = SplitAssignment(text);
    const AssignTarget found = FindAssignTarget(context, target);
    if (!found.Ok)
        return {};
    const int variable = found.Variable;
    const IndexedName& element = found.Element;
    if (!Given(context, expression, "Ошибка!\r\rНе задано арифметическое выражение\rв операторе присваивания."))
        return {};
    // A non-zero variable number means a plain variable. Otherwise the parsed element is repacked
    // as a list item, so that assignment and output share ElementSlot.
    const Slot slot = variable ? VariableSlot(context, variable)
                               : ElementSlot(context, {element.Kind, std::uint8_t(element.Table), element.Index1,
                                                       element.Index2});
    if (!slot.Value)
        return {};
    const ArithResult result = EvaluateText(context.Eval, expression);
    // By now the target is known, so its name and unchanged value go back with the failure; the
    // earlier failures return an empty result.
    if (result.Failed())
        return {false, slot.Name, *slot.Value};
    *slot.Value = result.Value;
    return {true, slot.Name, result.Value};
}

LogicResult EvaluateForkCondition(TrainerContext& context, const QString& text)
{
    return EvaluateConditionText(context, text, ForkConditionMissing);
}

LogicResult EvaluateLoopCondition(TrainerContext& context, const QString& text)
{
    return EvaluateConditionText(context, text, LoopConditionMissing);
}

bool ForkConditionTranslates(TrainerContext& context, const QString& text)
{
    return ConditionTranslates(context, text, ForkConditionMissing);
}

bool LoopConditionTranslates(TrainerContext& context, const QString& text)
{
    return ConditionTranslates(context, text, LoopConditionMissing);
}

int LoopParameter(TrainerContext& context, const QString& name)
{
    if (!Given(context, name, "Ошибка!\r\rНе задано имя параметра цикла."))
        return 0;
    const int index = DeclaredVariable(context, name);
    // The index is tested first, so that the type is read only from a variable that was found.
    if (index != 0 && context.Store.Vars[index].VarType != TypeInt) {
        context.Sink.error("Ошибка !\r\rПараметр цикла должен быть\rпеременной целого типа.");
        return 0;
    }
    return index;
}

bool ForLoopFieldTranslates(TrainerContext& context, ForLoopField field, const QString& text)
{
    return Given(context, text, ForLoopFieldMissing(field)) && ArithTranslates(text, TablesOf(context.Store), context.Sink);
}

// Makes one arrival at a loop's head: sets the parameter and tells whether the body runs. With
// start 1, end 3 and step 1 the arrivals give 1, 2 and 3, then 4, which fails the test and remains
// in the parameter.
ForLoopPass StepForLoop(TrainerContext& context, const LoopHead& head, int prevKind, const QString& lastLoopName)
{
    const int index = LoopParameter(context, head.LoopParam);
    if (index == 0)
        return {};
    VarElem& parameter = context.Store.Vars[index];
    // Only an arrival straight from this loop's own end block adds the step. Coming from any other
    // block, or from the end of a loop with another name, sets the start value again.
    const bool stepped = prevKind == BkLoopEnd && lastLoopName == head.LoopName;
    const std::optional<Real> next =
        stepped ? EvaluatedField(context, head.LoopStep, ForLoopFieldMissing(ForLoopField::Step))
                : EvaluatedField(context, head.LoopFrom, ForLoopFieldMissing(ForLoopField::Start));
    if (!next)
        return {false, parameter.Value, false, {}, true};
    parameter.Value = stepped ? parameter.Value + *next : *next;
    const Real value = parameter.Value;

    const std::optional<Real> end = EvaluatedField(context, head.LoopTo, ForLoopFieldMissing(ForLoopField::End));
    if (!end)
        return {false, value, false, {}, true};
    const QString rendered =
        context.Eval.RenderConditions ? FormatGeneral(value, 5) + " <= " + FormatGeneral(*end, 5) : QString();
    // The tolerance still admits a value that rounding has put slightly above the end.
    return {true, value, value <= *end + ForLoopTolerance, rendered, true};
}

QString FormatOutputItem(TrainerContext& context, const InOutElem& item)
{
    // A table item counts as an element only when it has a first index; without one it stands for
    // the whole table.
    const bool element = (item.Kind == ItemVector || item.Kind == ItemMatrix) && !item.Index1.isEmpty();
    if (item.Kind != ItemVar && !element)
        return QString();  // whole tables are shown in the table window
    const Slot slot = element ? ElementSlot(context, item) : VariableSlot(context, item.Number);
    if (!slot.Value)
        return QString();
    const Real value = *slot.Value;
    QString written;
    // An undefined value is reported, yet the line is still returned with nothing after the equals
    // sign, as in "X = ".
    if (value == UndefValue)
        context.Sink.error("Ошибка!\r\rНе определено значение переменной " + slot.Name + ".");
    else
        written = slot.VarType == TypeInt ? WholeText(value) : FormatGeneral(value, 8);
    return slot.Name + " = " + written;
}

int CalledProcedure(TrainerContext& context, const QString& name)
{
    const int number = FindProcedure(context.Scheme, name);
    if (number == 0)
        context.Sink.error("Ошибка!\r\rОтсутствует процедура с именем " + name + ".");
    return number;
}

// Resolves a call's procedure and its actual parameters, and returns the procedure's number in
// ProcTable. The name is checked first, so an unknown procedure leaves context.Call untouched.
std::optional<int> AnalyseCall(TrainerContext& context, const QString& text)
{
    const CallText call = ParseCallText(text, context.Sink);
    if (!call.Ok)
        return std::nullopt;
    const int number = CalledProcedure(context, call.Name);
    if (number == 0)
        return std::nullopt;
    // The integer and real lists become one, integers first: the order of the actual parameters
    // depends on it. Both directions are parsed before either result is tested, so faults in the
    // inputs do not hide those in the outputs.
    ParsedList inputs = ParseItemList(Joined(call.InIntList, call.InRealList), true, context.Store, context.Sink);
    ParsedList outputs = ParseItemList(Joined(call.OutIntList, call.OutRealList), false, context.Store, context.Sink);
    // Stored even when a list has failed, so the caller must go by the returned value before using
    // context.Call.
    context.Call.ActualIn = std::move(inputs.Items);
    context.Call.ActualOut = std::move(outputs.Items);
    if (!inputs.Ok || !outputs.Ok)
        return std::nullopt;
    return number;
}
