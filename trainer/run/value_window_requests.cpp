// The requests for value windows: what each window shows, worked out only when somebody watches.

#include "trainer/run/step_executor.h"

#include "trainer/display/value_layout.h"

#include <algorithm>

// The callback runs inside this call or not at all, so callers may capture their locals by
// reference. Unwatched, Contents stays as the caller left it.
void StepExecutor::ShowWindow(WindowOfValues window, const std::function<ValueWindowContents()>& contents)
{
    if (view_.Watched())
        window.Contents = contents();
    // The view gets the request even when unwatched, with the kind and the other fields the caller
    // filled in.
    view_.ValuesShown(window);
}

MemoryView StepExecutor::Memory(bool valuesShown) const { return {valuesShown, ctx_.Flags.InProcedure}; }

void StepExecutor::ShowVariables(bool valuesShown)
{
    WindowOfValues window;
    window.Kind = ValueWindowKind::Variables;
    window.Memory = Memory(valuesShown);
    ShowWindow(window, [&] { return VariablesWindowContents(ctx_.Store, window.Memory); });
}

// The tables window once for every vector, then once for every matrix.
void StepExecutor::ShowTables(bool valuesShown)
{
    const ValueStore& store = ctx_.Store;
    WindowOfValues window;
    window.Kind = ValueWindowKind::Table;
    window.Memory = Memory(valuesShown);
    // With VectCount 2 and MatrCount 1 the requests are vector 1, vector 2, matrix 1; a zero count
    // gives none.
    for (const auto& [kind, count] : {std::pair{KindVector, store.VectCount}, std::pair{KindMatrix, store.MatrCount}})
        for (int n = 1; n <= count; ++n) {
            window.Table = {kind, n};
            ShowWindow(window, [&] { return TablesWindowContents(store, window.Table, window.Memory); });
        }
}

void StepExecutor::ShowListTable(const QString& captionPrefix, const InOutElem& item)
{
    WindowOfValues window;
    window.Kind = ValueWindowKind::ListTable;
    // Every kind other than ItemVector is taken as a matrix.
    window.Table = {std::uint8_t(item.Kind == ItemVector ? KindVector : KindMatrix), item.Number};
    window.CaptionPrefix = captionPrefix;
    ShowWindow(window, [&] { return BlockTableWindowContents(ctx_.Store, window.Table, captionPrefix); });
}

void StepExecutor::ShowParameters(bool inputSide)
{
    const ProcCall& call = ctx_.Call;
    // The clamp keeps p within 1..MaxFormParams when the texts are indexed below, whatever the
    // header holds; a count of -1 becomes 0 and leaves the list empty.
    const int count = std::clamp(inputSide ? call.Header.InCount : call.Header.OutCount, 0, MaxFormParams);
    WindowOfValues window;
    window.Kind = ValueWindowKind::Parameters;
    window.InputSide = inputSide;
    // The texts are copied before ShowWindow, so the view receives them watched or not.
    for (int p = 1; p <= count; ++p)
        window.Parameters.append({call.Texts.ActualText[p], call.Texts.FormalText[p], call.Texts.ParamValue[p]});
    ShowWindow(window, [&] { return ParamsWindowContents(inputSide, window.Parameters); });
}
