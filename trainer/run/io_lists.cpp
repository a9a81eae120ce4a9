// The lists of input and output blocks, item by item: the input window's question for each value,
// the whole tables taken from the test, the lines the trace writes.

#include "trainer/run/step_executor.h"

#include "trainer/run/trace_value.h"
#include "trainer/statements/block_statements.h"

#include <algorithm>

namespace {

// The captions of the table of an input or output block begin so.
const QString ListTableInput = QStringLiteral("Ввод.  Таблица  ");
const QString ListTableOutput = QStringLiteral("Вывод.  Таблица  ");

}  // namespace

QString StepExecutor::ItemName(const InOutElem& item) const
{
    const ValueStore& store = ctx_.Store;
    const int n = item.Number;
    switch (item.Kind) {
    case ItemVar: return n >= 1 && n <= store.VarCount ? store.Vars[n].Name : QString();
    case ItemVector: return n >= 1 && n <= store.VectCount ? store.Vects[n].Name : QString();
    case ItemMatrix: return n >= 1 && n <= store.MatrCount ? store.Matrs[n].Name : QString();
    default: return QString();
    }
}

// The lines of an input or output list are what the program takes and gives: a view nobody
// watches hears them too, and the line is made either way.
void StepExecutor::TraceItem(int item, const QString& line)
{
    view_.Traced({ctx_.Scheme.CurRow, TraceSlot::ListItem, item, line, TraceInk::Value});
}

// The input window's question for item i: the target, its type and the value offered.
InputPrompt StepExecutor::PromptFor(int i, const InOutElem& item)
{
    ValueStore& store = ctx_.Store;
    InputPrompt prompt;
    prompt.Item = i;
    prompt.Target = item;
    if (item.Kind == ItemVar) {
        prompt.TargetName = ItemName(item);
        prompt.VarType = store.Vars[item.Number].VarType;
    } else {
        prompt.At = EvalItemIndices(ctx_.Eval, item, store);
        prompt.IndicesOk = prompt.At.Ok;
        if (prompt.At.Ok) {
            prompt.TargetName = ElementText(ItemName(item), item, prompt.At);
            prompt.VarType = item.Kind == ItemVector ? store.Vects[item.Number].VarType : store.Matrs[item.Number].VarType;
        }
    }
    // The test's input scalars by position in the list; past them the pupil types the value.
    const StoreTables& test = ctx_.Tests.In.Values;
    if (ctx_.Flags.DemoInput && i <= test.VarCount) {
        prompt.Offered = test.Vars[i].Value;
        prompt.ReadOnly = true;
    } else if (const Real* target = prompt.IndicesOk ? ItemValue(store, item, prompt.At) : nullptr) {
        prompt.Offered = *target;
    }
    return prompt;
}

void StepExecutor::EnterDataList()
{
    const InOutList& list = state_.IOList.List;
    for (int i = 1; i <= list.Count; ++i) {  // i: the item a value window takes, told with each event
        const InOutElem item = list.Items[i];
        const bool oneValue = item.Kind == ItemVar || !item.Index1.isEmpty();
        if (!oneValue) {
            TakeListItem(i, item);
            continue;
        }
        if (ItemName(item).isEmpty())
            continue;
        const InputPrompt prompt = PromptFor(i, item);
        const std::optional<Real> value = view_.InputWanted(prompt);
        if (!value)
            return;  // cancelled: the remaining items are skipped
        Real* target = prompt.IndicesOk ? ItemValue(ctx_.Store, item, prompt.At) : nullptr;
        if (!target)
            continue;  // the indices failed: nothing is stored or traced
        *target = StoredInputValue(*value, prompt.VarType);
        view_.InputGiven(prompt, *target);
        TraceItem(i, prompt.TargetName + " = " + ValueText(*target, 8));
    }
}

// A whole vector or matrix of an input list: its values from the test's tables of that name.
void StepExecutor::TakeListItem(int i, const InOutElem& item)
{
    const QString name = ItemName(item);
    if (name.isEmpty())
        return;
    ValueStore& store = ctx_.Store;
    const StoreTables& test = ctx_.Tests.In.Values;
    if (item.Kind == ItemVector) {
        VectElem& vector = store.Vects[item.Number];
        for (int k = 1; k <= test.VectCount; ++k) {
            if (test.Vects[k].Name != name)
                continue;
            const int count = std::clamp(std::min(vector.Len, test.Vects[k].Len), 0, MaxVectLen);
            std::copy_n(test.Vects[k].Elem.begin() + 1, count, vector.Elem.begin() + 1);
        }
    } else {
        MatrElem& matrix = store.Matrs[item.Number];
        for (int k = 1; k <= test.MatrCount; ++k) {
            const MatrElem& source = test.Matrs[k];
            if (source.Name != name)
                continue;
            const int rows = std::min({int(matrix.RowCount), int(source.RowCount), MaxMatrDim});
            const int columns = std::min({int(matrix.ColCount), int(source.ColCount), MaxMatrDim});
            for (int r = 1; r <= rows; ++r)
                std::copy_n(source.Elem[r].begin() + 1, columns, matrix.Elem[r].begin() + 1);
        }
    }
    ShowListTable(ListTableInput, item);
    TraceItem(i, "Таблица " + name);
}

void StepExecutor::OutputDataList()
{
    const InOutList& list = state_.IOList.List;
    for (int i = 1; i <= list.Count; ++i) {  // i: the item a value window shows, told with each event
        const InOutElem item = list.Items[i];
        if (item.Kind == ItemVar || !item.Index1.isEmpty()) {
            TraceItem(i, FormatOutputItem(ctx_, item));
        } else if (item.Kind == ItemVector || item.Kind == ItemMatrix) {
            ShowListTable(ListTableOutput, item);
            TraceItem(i, "Таблица " + ItemName(item));
        }
    }
}
