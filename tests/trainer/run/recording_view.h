#pragma once
// An executor view that records every call, and answers the input window as the programs do with
// prepared input: a read-only value is confirmed; an editable one takes the next typed answer, or
// is cancelled when none is left.

#include "trainer/run/executor_view.h"
#include "trainer/base/number_format.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

struct TraceLine {
    int Y = 0;
    QColor Colour;
    QString Text;
    bool Underlined = false;
};

class RecordingView : public ExecutorView {
public:
    QStringList calls;                 // every call in order, as text
    std::vector<TraceLine> trace;      // trace lines since the last ClearTrace
    std::vector<InputPrompt> inputs;  // every input window opened
    std::deque<Real> typed;            // answers for editable input windows
    std::vector<Controls> shownControls;
    int savedTraceLines = -1;
    std::vector<TraceLine> savedTrace;
    std::function<void()> onEvents;    // what the user does while pending events are processed

    void PositionBlock(int row, int column) override { calls << QString("position %1,%2").arg(row).arg(column); }
    void DrawWholeSchemeH() override { calls << "redraw"; }
    void ClearPictures() override
    {
        calls << "clearPictures";
        trace.clear();
    }
    void SetScrollBars(int x, int y) override { calls << QString("scrollBars %1,%2").arg(x).arg(y); }
    void SetBackColor(const QColor& colour) override { calls << "back " + colour.name(); }
    void ClearTrace() override
    {
        calls << "clearTrace";
        trace.clear();
    }
    void ClearTraceRow(int row) override
    {
        calls << QString("clearTraceRow %1").arg(row);
        std::erase_if(trace, [row](const TraceLine& line) { return line.Y >= 70 * (row - 1) && line.Y < 70 * row; });
    }
    void TraceText(int y, const QColor& colour, const QString& text) override { addTrace(y, colour, text, false); }
    void TraceTextUnderlined(int y, const QColor& colour, const QString& text) override
    {
        addTrace(y, colour, text, true);
    }
    void SaveTracePicture() override
    {
        calls << "saveTrace";
        savedTrace = trace;
    }
    void RestoreTracePicture() override
    {
        calls << "restoreTrace";
        trace = savedTrace;
    }
    void ShowHelp(int number, bool append, const HelpArgs&) override
    {
        calls << QString("help %1%2").arg(number).arg(append ? " +" : "");
    }
    void ShowStepText(int kind, const QString& value, const StepArgs& args) override
    {
        calls << QString("step %1 %2|%3").arg(kind).arg(value, args.LoopName);
    }
    void ShowProblem(int mode, int number, const QString&, const QString& testText) override
    {
        calls << QString("problem %1 %2 %3").arg(mode).arg(number).arg(testText);
    }
    std::optional<Real> InputValue(const InputPrompt& request) override
    {
        inputs.push_back(request);
        calls << "input " + request.TargetName + (request.ReadOnly ? " ro" : "");
        if (request.ReadOnly)
            return request.Shown;
        if (typed.empty())
            return std::nullopt;
        const Real value = typed.front();
        typed.pop_front();
        return value;
    }
    void ShowVariables(bool valuesShown) override { calls << QString("variables %1").arg(valuesShown); }
    void ShowTable(int kind, int number, bool valuesShown) override
    {
        calls << QString("table %1 %2 %3").arg(kind).arg(number).arg(valuesShown);
    }
    void ShowListTable(const QString& prefix, const InOutElem& item) override
    {
        calls << QString("listTable %1%2").arg(prefix).arg(item.Number);
    }
    void ShowParameters(bool inputSide) override { calls << QString("parameters %1").arg(inputSide ? "in" : "out"); }
    void ShowControls(const Controls& controls) override { shownControls.push_back(controls); }
    void ProcessPendingEvents() override
    {
        if (onEvents)
            onEvents();
    }

    // The texts of the trace lines in the band of `row`, top to bottom.
    QStringList Band(int row) const
    {
        std::vector<TraceLine> lines;
        for (const TraceLine& line : trace)
            if (line.Y >= 70 * (row - 1) && line.Y < 70 * row)
                lines.push_back(line);
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.Y < b.Y; });
        QStringList texts;
        for (const TraceLine& line : lines)
            texts << line.Text;
        return texts;
    }
    const Controls& LastControls() const { return shownControls.back(); }
    // The calls of one kind ("help", "step", ...) with the word removed.
    QStringList Calls(const QString& word) const
    {
        QStringList found;
        for (const QString& call : calls)
            if (call.startsWith(word + " "))
                found << call.mid(word.size() + 1);
        return found;
    }

private:
    void addTrace(int y, const QColor& colour, const QString& text, bool underlined)
    {
        calls << QString("trace%1 %2 %3 %4").arg(underlined ? "U" : "").arg(y).arg(colour.name(), text);
        trace.push_back({y, colour, text, underlined});
    }
};
