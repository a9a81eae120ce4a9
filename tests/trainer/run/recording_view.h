/*
 * Turns every callback of the executor into data a test can compare. Most events become one line
 * of text in `calls`, while windows, prompts and control states are also kept whole in their own
 * vectors. `trace` behaves like the screen: lines are added as they are traced, dropped when a
 * band or the column is cleared, and set aside and put back around a procedure. Band and Calls
 * then pick out the part a test asks about. Control changes and the processing of pending events
 * leave no text in `calls`.
 */
#pragma once
// An executor view that records every event, and answers the input window as the programs do with
// prepared input: a read-only value is confirmed; an editable one takes the next typed answer, or
// is cancelled when none is left.

#include "trainer/run/executor_view.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

class RecordingView : public ExecutorView {
public:
    QStringList calls;                    // every event in order, as text
    // Lines stand in order of arrival, not of position; Band does the sorting.
    std::vector<TraceLine> trace;         // the lines the trace column holds now
    std::vector<InputPrompt> inputs;      // every input window opened
    // Taken from the front; read-only prompts use up none of these.
    std::deque<Real> typed;               // answers for editable input windows
    std::vector<WindowOfValues> windows;  // every other value window
    std::vector<Controls> shownControls;
    // Holds one level only: entering a second procedure before leaving the first would overwrite
    // it.
    std::vector<TraceLine> callerTrace;   // kept while a procedure's scheme is open
    // May call back into the executor, for example to abort a run to the end.
    std::function<void()> onEvents;       // what the user does while pending events are processed

    void BlockReached(const BlockAt& block) override
    {
        calls << QString("block %1,%2%3").arg(block.Row).arg(block.Column).arg(block.InProcedure ? " in procedure" : "");
    }
    void SchemeChanged() override { calls << "redraw"; }
    void SchemeOpened() override
    {
        calls << "schemeOpened";
        trace.clear();
    }
    void RunAborted() override { calls << "aborted"; }
    void TraceCleared() override
    {
        calls << "clearTrace";
        trace.clear();
    }
    void BandCleared(int row) override
    {
        calls << QString("clearBand %1").arg(row);
        // Uses the same BandOf test as Band, so after this Band(row) is empty until something new
        // is traced there.
        std::erase_if(trace, [row](const TraceLine& line) { return trace_layout::BandOf(line) == row; });
    }
    void Traced(const TraceLine& line) override
    {
        // The text goes in last, so a percent sign in it cannot be taken for a place marker.
        // Example: "trace 3/parameter value k = 1".
        calls << QString("trace %1/%2 %3 %4").arg(line.Row).arg(SlotName(line)).arg(InkName(line.Ink)).arg(line.Text);
        trace.push_back(line);
    }
    void ProcedureEntered(int number, const QString& name) override
    {
        calls << QString("entered %1 %2").arg(number).arg(name);
        // The copy must come before the clearing, or ProcedureLeft would bring back an empty
        // column.
        callerTrace = trace;
        trace.clear();
    }
    void ProcedureLeft() override
    {
        calls << "left";
        trace = callerTrace;
    }
    void GuidanceShown(const Guidance& guidance) override
    {
        calls << QString("help %1%2").arg(int(guidance.Message)).arg(guidance.Append ? " +" : "");
    }
    void StepExplained(const Explanation& explanation) override
    {
        // The last two strings are filled in by one call, so neither is searched for markers.
        // Example: "step 17 k <= 2|C", with nothing after the bar when there is no loop name.
        calls << QString("step %1 %2|%3").arg(int(explanation.Kind)).arg(explanation.Value, explanation.Context.LoopName);
    }
    void ProblemShown(const Problem& problem) override
    {
        calls << QString("problem %1 %2 %3").arg(int(problem.Part)).arg(problem.TaskNo).arg(problem.TestText);
    }
    std::optional<Real> InputWanted(const InputPrompt& prompt) override
    {
        // Recorded before the answer is chosen, so a cancelled window counts as opened too.
        inputs.push_back(prompt);
        calls << "input " + prompt.TargetName + (prompt.ReadOnly ? " ro" : "");
        if (prompt.ReadOnly)
            return prompt.Offered;
        if (typed.empty())
            return std::nullopt;
        const Real value = typed.front();
        typed.pop_front();
        return value;
    }
    void InputGiven(const InputPrompt& prompt, Real stored) override
    {
        calls << QString("given %1 %2").arg(prompt.TargetName).arg(double(stored));
    }
    void ValuesShown(const WindowOfValues& window) override
    {
        windows.push_back(window);
        // Only the Table text uses this: 1 for a vector, 2 for any other kind.
        const int tableKind = window.Table.Kind == KindVector ? 1 : 2;
        switch (window.Kind) {
        case ValueWindowKind::Variables: calls << QString("variables %1").arg(window.Memory.ValuesShown); break;
        case ValueWindowKind::Table:
            calls << QString("table %1 %2 %3").arg(tableKind).arg(window.Table.Number).arg(window.Memory.ValuesShown);
            break;
        case ValueWindowKind::ListTable:
            calls << QString("listTable %1%2").arg(window.CaptionPrefix).arg(window.Table.Number);
            break;
        case ValueWindowKind::Parameters: calls << QString("parameters %1").arg(window.InputSide ? "in" : "out"); break;
        }
    }
    void ControlsChanged(const Controls& controls) override { shownControls.push_back(controls); }
    void ProcessPendingEvents() override
    {
        if (onEvents)
            onEvents();
    }

    // The texts of the trace lines standing in the band of `row`, top to bottom.
    QStringList Band(int row) const
    {
        std::vector<TraceLine> lines;
        std::copy_if(trace.begin(), trace.end(), std::back_inserter(lines),
                     [row](const TraceLine& line) { return trace_layout::BandOf(line) == row; });
        // Stable, so lines at the same height keep the order in which they were traced.
        std::stable_sort(lines.begin(), lines.end(), [](const TraceLine& a, const TraceLine& b) {
            return trace_layout::LineTop(a) < trace_layout::LineTop(b);
        });
        QStringList texts;
        for (const TraceLine& line : lines)
            texts << line.Text;
        return texts;
    }
    // Needs at least one earlier ControlsChanged. The reference is good only until the next one,
    // since the vector may move its elements as it grows.
    const Controls& LastControls() const { return shownControls.back(); }
    // The calls of one kind ("help", "step", ...) with the word removed.
    QStringList Calls(const QString& word) const
    {
        // The space after the word is part of the match, so events without arguments, such as
        // "redraw" or "left", are not found here. Example: "help 42 +" gives "42 +" for "help".
        QStringList found;
        for (const QString& call : calls)
            if (call.startsWith(word + " "))
                found << call.mid(word.size() + 1);
        return found;
    }

    static QString SlotName(const TraceLine& line)
    {
        switch (line.Slot) {
        case TraceSlot::ListItem: return QString("item%1").arg(line.Item);
        case TraceSlot::Assigned: return "assigned";
        case TraceSlot::Condition: return "condition";
        case TraceSlot::ConditionMark: return "mark";
        case TraceSlot::LoopParameter: return "parameter";
        case TraceSlot::LoopCondition: return "loopCondition";
        case TraceSlot::LoopConditionMark: return "loopMark";
        }
        return QString();
    }
    static QString InkName(TraceInk ink)
    {
        switch (ink) {
        case TraceInk::True: return "true";
        case TraceInk::False: return "false";
        case TraceInk::Value: break;
        }
        // The value ink and any number outside the enumeration end here.
        return "value";
    }
};
