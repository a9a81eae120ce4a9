/*
 * Passes what happens in a run on to a listener as events and, when a picture is wanted, keeps a
 * drawing of the scheme and its trace column in step with them. The callbacks that change the
 * drawing do so before they tell the event, so a listener that asks for the picture finds it up to
 * date. Either half can be absent: without a listener nothing is told, without a picture nothing
 * is drawn. The picture and the PDF are taken from the same painter, and the bitmaps must have
 * been created by SchemeLoaded before other callbacks draw on them.
 */
#include "trainer/tools/run_events.h"

#include "trainer/display/scheme_sheets.h"

#include "trainer/base/number_format.h"
#include <QPainter>
#include <algorithm>

// Both conditions count: a list table with another caption, or another kind of window with this
// one, is not output.
bool OutputTable(const WindowOfValues& window)
{
    return window.Kind == ValueWindowKind::ListTable && window.CaptionPrefix.startsWith(u"Вывод");
}

EventTeller::EventTeller(RunListener listener, bool picture, Hearing hearing)
    : listener_(std::move(listener)), picture_(picture), hearing_(hearing)
{
    painter_.setCellSet(CellSet::Full);
    painter_.setBackColor(MainBackColor);
}

void EventTeller::tell(const RunEvent& event) const
{
    if (listener_)
        listener_(event);
}

// Redraws the whole scheme from the run's current state, with the places hidden while a run or a
// demonstration input is active.
void EventTeller::draw()
{
    if (!picture_)
        return;
    painter_.setPlacesHidden(Run().Flags.RunActive || Run().Flags.DemoInput);
    painter_.DrawWholeSchemeH(Run().Scheme);
}

// The scheme picture holds the whole grid.
void EventTeller::SchemeLoaded()
{
    if (!picture_)
        return;
    const SchemeState& scheme = Run().Scheme;
    // The maximum with 1 keeps room for one cell when the scheme has no blocks: a last column of 0
    // still gives CellWidth + 10.
    const QSize whole(std::max(scheme.LastBlCol, 1) * CellWidth + 10, std::max(scheme.LastBlRow, 1) * CellHeight + 10);
    painter_.BitmapsCreate(whole + QSize(85, 206));
    painter_.ClearBitmap(painter_.traceBitmap());
    draw();
}

QImage EventTeller::Picture() const
{
    if (!picture_)
        return QImage();
    // The trace column is placed directly right of the scheme, and the height is the scheme
    // bitmap's, so anything of the trace below that is cut off.
    const QImage& scheme = painter_.schemeBitmap();
    QImage picture(scheme.width() + TraceWidth, scheme.height(), QImage::Format_RGB32);
    QPainter p(&picture);
    p.drawImage(0, 0, scheme);
    p.drawImage(scheme.width(), 0, painter_.traceBitmap());
    return picture;
}

bool EventTeller::WritePdf(const QString& fileName, const QString& head)
{
    // The task's own text heads the sheets once a problem has been shown; otherwise the caller's
    // text does. Without a picture the result is false and no PDF is attempted.
    const QString text = taskText_.isEmpty() ? head : taskText_;
    return picture_ && WriteSchemePdf(fileName, painter_, Run().Scheme, text, text);
}

void EventTeller::BlockReached(const BlockAt& block)
{
    if (picture_) {
        painter_.setPlacesHidden(Run().Flags.RunActive || Run().Flags.DemoInput);
        // Works on a copy, so whatever positioning changes in it does not reach the run's own
        // scheme.
        SchemeState scheme = Run().Scheme;  // the whole grid is in view: nothing scrolls
        painter_.PositionBlock(scheme);
    }
    tell(block);
}

void EventTeller::SchemeOpened()
{
    draw();
    if (picture_)
        painter_.ClearBitmap(painter_.traceBitmap());
    tell(run_event::SchemeOpened{});
}

void EventTeller::RunAborted()
{
    draw();
    tell(run_event::RunAborted{});
}

void EventTeller::TraceCleared()
{
    if (picture_)
        painter_.ClearBitmap(painter_.traceBitmap());
    tell(run_event::TraceCleared{});
}

void EventTeller::BandCleared(int row)
{
    if (picture_)
        painter_.ClearTraceRow(row);
    tell(run_event::BandCleared{row});
}

// The lines of an output block are its output.
void EventTeller::Traced(const TraceLine& line)
{
    if (picture_)
        painter_.Trace(line);
    // Leaves before the block is looked up, since that serves only the event.
    if (!listener_)
        return;
    const SchemeState& scheme = Run().Scheme;
    // The position is tested first because the current row and column may lie outside the grid,
    // where Blocks must not be asked; such a line counts as no output.
    const bool output = BlockGrid::Contains(scheme.CurRow, scheme.CurCol) &&
                        scheme.Blocks(scheme.CurRow, scheme.CurCol).Kind == BkOutput;
    tell(run_event::Traced{line, output});
}

void EventTeller::ProcedureEntered(int number, const QString& name)
{
    if (picture_)
        painter_.EnterProcedure();
    tell(run_event::ProcedureEntered{number, name});
}

void EventTeller::ProcedureLeft()
{
    if (picture_)
        painter_.LeaveProcedure();
    tell(run_event::ProcedureLeft{});
}

void EventTeller::GuidanceShown(const Guidance& guidance)
{
    // The text is composed only when someone listens.
    if (listener_)
        tell(run_event::Guided{guidance, HelpMessageText(int(guidance.Message), guidance.BlockKind, guidance.Context)});
}

void EventTeller::StepExplained(const Explanation& explanation)
{
    if (listener_)
        tell(run_event::Explained{explanation.Kind,
                                  StepExplanation(int(explanation.Kind), explanation.Value, explanation.Context)});
}

void EventTeller::ProblemShown(const Problem& problem)
{
    // A problem without text leaves the last one kept, which WritePdf uses as its heading.
    if (!problem.TaskText.isEmpty())
        taskText_ = problem.TaskText;
    tell(problem);
}

// The value offered is confirmed: a prepared one, or past the test's values the one the window shows.
std::optional<Real> EventTeller::InputWanted(const InputPrompt& prompt)
{
    // The event goes out before the answer, and the answer is returned at once: nothing here waits
    // for the listener.
    tell(run_event::InputWanted{prompt, Run().Scheme.CurRow, Run().Scheme.CurCol});
    return prompt.Offered;
}

void EventTeller::InputGiven(const InputPrompt& prompt, Real stored) { tell(run_event::InputGiven{prompt.TargetName, stored}); }

// A run heard only for its outputs leaves the windows empty; the table an output block shows is
// one of its outputs and is told with its values all the same.
void EventTeller::ValuesShown(const WindowOfValues& window)
{
    // Windows pass unchanged when the run is watched or the window is no output table. Otherwise a
    // copy is filled from the store, as the window given is const and comes without its values.
    if (Watched() || !OutputTable(window)) {
        tell(window);
        return;
    }
    WindowOfValues output = window;
    output.Contents = BlockTableWindowContents(Run().Store, window.Table, window.CaptionPrefix);
    tell(output);
}

void EventTeller::MessageShown(MessageKind kind, const QString& text, int row, int column)
{
    tell(run_event::MessageShown{kind, text, row, column});
}

void EventTeller::TellMemory() const
{
    // Tells variables, then vectors, then matrices, in the order of the store. Entries count from
    // 1, and each loop stops at the smaller of the count and the limit, so a count above the limit
    // does not read past it.
    if (!listener_)
        return;
    const ValueStore& store = Run().Store;
    for (int v = 1; v <= std::min(store.VarCount, MaxVars); ++v)
        tell(run_event::Memory{store.Vars[v].Name, ToolValueText(store.Vars[v].Value)});
    for (int v = 1; v <= std::min(store.VectCount, MaxVects); ++v)
        tell(run_event::Memory{store.Vects[v].Name, VectorValuesText(store.Vects[v])});
    for (int m = 1; m <= std::min(store.MatrCount, MaxMatrs); ++m)
        tell(run_event::Memory{store.Matrs[m].Name, MatrixValuesText(store.Matrs[m])});
}
