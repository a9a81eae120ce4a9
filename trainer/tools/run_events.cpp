#include "trainer/tools/run_events.h"

#include "trainer/base/number_format.h"
#include "trainer/tools/tool_sink.h"

#include <QPainter>
#include <algorithm>

EventTeller::EventTeller(RunListener listener, bool picture) : listener_(std::move(listener)), picture_(picture)
{
    painter_.setCellSet(CellSet::Full);
    painter_.setBackColor(MainBackColor);
}

void EventTeller::tell(const RunEvent& event) const
{
    if (listener_)
        listener_(event);
}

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
    const QSize whole(std::max(scheme.LastBlCol, 1) * CellWidth + 10, std::max(scheme.LastBlRow, 1) * CellHeight + 10);
    painter_.BitmapsCreate(whole + QSize(85, 206));
    painter_.ClearBitmap(painter_.traceBitmap());
    draw();
}

QImage EventTeller::Picture() const
{
    if (!picture_)
        return QImage();
    const QImage& scheme = painter_.schemeBitmap();
    QImage picture(scheme.width() + TraceWidth, scheme.height(), QImage::Format_RGB32);
    QPainter p(&picture);
    p.drawImage(0, 0, scheme);
    p.drawImage(scheme.width(), 0, painter_.traceBitmap());
    return picture;
}

void EventTeller::BlockReached(const BlockAt& block)
{
    if (picture_) {
        painter_.setPlacesHidden(Run().Flags.RunActive || Run().Flags.DemoInput);
        SchemeState scheme = Run().Scheme;  // the whole grid is in view: nothing scrolls
        painter_.PositionBlock(scheme);
    }
    tell({"block", block.Cell.Text, block.Row, block.Column, QString::number(block.Cell.Kind)});
}

void EventTeller::SchemeOpened()
{
    draw();
    if (picture_)
        painter_.ClearBitmap(painter_.traceBitmap());
}

void EventTeller::TraceCleared()
{
    if (picture_)
        painter_.ClearBitmap(painter_.traceBitmap());
}

void EventTeller::BandCleared(int row)
{
    if (picture_)
        painter_.ClearTraceRow(row);
}

// A line is told with the band it stands in; the lines of an output block are its output.
void EventTeller::Traced(const TraceLine& line)
{
    if (picture_)
        painter_.Trace(line);
    if (!listener_)
        return;
    const SchemeState& scheme = Run().Scheme;
    const bool output = BlockGrid::Contains(scheme.CurRow, scheme.CurCol) &&
                        scheme.Blocks(scheme.CurRow, scheme.CurCol).Kind == BkOutput;
    tell({output ? "output" : "trace", line.Text, trace_layout::BandOf(line), 0,
          trace_layout::InkColour(line.Ink).name()});
}

void EventTeller::ProcedureEntered(int, const QString&)
{
    if (picture_)
        painter_.EnterProcedure();
}

void EventTeller::ProcedureLeft()
{
    if (picture_)
        painter_.LeaveProcedure();
}

void EventTeller::GuidanceShown(const Guidance& guidance)
{
    if (listener_)
        tell({"help", HelpMessageText(int(guidance.Message), guidance.BlockKind, guidance.Context), 0, 0,
              QString::number(int(guidance.Message))});
}

void EventTeller::StepExplained(const Explanation& explanation)
{
    if (listener_)
        tell({"step", StepExplanation(int(explanation.Kind), explanation.Value, explanation.Context), 0, 0,
              QString::number(int(explanation.Kind))});
}

void EventTeller::ProblemShown(const Problem& problem) { tell({"problem", problem.TestText, 0, 0, QString()}); }

// A prepared value is confirmed; past the test's values the value the window shows is confirmed.
std::optional<Real> EventTeller::InputWanted(const InputPrompt& prompt)
{
    if (listener_ && prompt.IndicesOk)
        tell({"input", FormatGeneral(prompt.Offered, 8), Run().Scheme.CurRow, Run().Scheme.CurCol,
              prompt.TargetName + (prompt.ReadOnly ? QString() : QString(" (no test value; the shown value confirmed)"))});
    return prompt.Offered;
}

// The table of an input or output item, with its values.
void EventTeller::ValuesShown(const WindowOfValues& window)
{
    if (!listener_ || window.Kind != ValueWindowKind::ListTable)
        return;
    const ValueStore& store = Run().Store;
    const int n = window.Table.Number;
    const QString prefix = window.CaptionPrefix.simplified() + " ";
    const SchemeState& scheme = Run().Scheme;
    if (window.Table.Kind == KindVector && n >= 1 && n <= store.VectCount)
        tell({"table", VectorValuesText(store.Vects[n]), scheme.CurRow, scheme.CurCol, prefix + store.Vects[n].Name});
    else if (window.Table.Kind == KindMatrix && n >= 1 && n <= store.MatrCount)
        tell({"table", MatrixValuesText(store.Matrs[n]), scheme.CurRow, scheme.CurCol, prefix + store.Matrs[n].Name});
}

void EventTeller::MessageShown(MessageKind kind, const QString& text, int row, int column)
{
    tell({"message", text, row, column, MessageKindName(kind)});
}

void EventTeller::TellMemory() const
{
    if (!listener_)
        return;
    const ValueStore& store = Run().Store;
    for (int v = 1; v <= std::min(store.VarCount, MaxVars); ++v)
        listener_({"memory", FormatGeneral(store.Vars[v].Value, 8), 0, 0, store.Vars[v].Name});
    for (int v = 1; v <= std::min(store.VectCount, MaxVects); ++v)
        listener_({"memory", VectorValuesText(store.Vects[v]), 0, 0, store.Vects[v].Name});
    for (int m = 1; m <= std::min(store.MatrCount, MaxMatrs); ++m)
        listener_({"memory", MatrixValuesText(store.Matrs[m]), 0, 0, store.Matrs[m].Name});
}
