#pragma once
// A RunView and field drawing that keeps every call of the interpreter in order, one text per call ("SelectLine 3",
// "DrawGlyph 90", "Error <text>"), together with the pauses of its own pause function, which
// returns at once. A test presses buttons from ProcessEvents through `onProcessEvents`.

#include "grid_executor/field_drawing.h"
#include "grid_executor/interpreter.h"
#include "grid_executor/run_view.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class RecordingRunView : public RunView, public FieldDrawing {
public:
    QStringList calls;
    int processEventsCalls = 0;
    std::function<void()> onProcessEvents;

    // Presses the stop button of `run` at the `checkPoint`-th call of ProcessEvents.
    void StopAt(int checkPoint, Interpreter& run)
    {
        onProcessEvents = [this, checkPoint, &run] {
            if (processEventsCalls == checkPoint) {
                run.RequestStop();
                stopAt_ = calls.size();
            }
        };
    }
    // What the interpreter did after the stop was pressed, the check points of the levels it
    // unwound through left out; nothing when the run ended before the stop.
    std::optional<QStringList> CallsAfterStop() const
    {
        if (stopAt_ < 0)
            return std::nullopt;
        QStringList after = calls.mid(stopAt_);
        after.removeAll("ProcessEvents");
        return after;
    }

    // Records "Pause ms" in the same sequence as the view's calls.
    PauseFunction RecordingPause()
    {
        return [this](int ms) { calls << QStringLiteral("Pause %1").arg(ms); };
    }

    // The calls whose name (the text before the first blank) is one of `names`, in order.
    QStringList Only(const QStringList& names) const
    {
        QStringList kept;
        for (const QString& call : calls)
            if (names.contains(call.section(u' ', 0, 0)))
                kept << call;
        return kept;
    }
    std::vector<int> SelectedLines() const
    {
        std::vector<int> lines;
        for (const QString& call : Only({"SelectLine"}))
            lines.push_back(call.section(u' ', 1).toInt());
        return lines;
    }
    // The message boxes, each as its kind and its exact text.
    QStringList Messages() const { return Only({"Error", "Information"}); }

    void SelectLine(int i) override { calls << QStringLiteral("SelectLine %1").arg(i); }
    void ProcessEvents() override
    {
        ++processEventsCalls;
        calls << QStringLiteral("ProcessEvents");
        if (onProcessEvents)
            onProcessEvents();
    }
    void DrawField() override { calls << QStringLiteral("DrawField"); }
    void DrawStartState() override { calls << QStringLiteral("DrawStartState"); }
    void SaveUnderGlyph() override { calls << QStringLiteral("SaveUnderGlyph"); }
    void RestoreUnderGlyph() override { calls << QStringLiteral("RestoreUnderGlyph"); }
    void DrawGlyph(int heading) override { calls << QStringLiteral("DrawGlyph %1").arg(heading); }
    void DrawBumpGlyph(int heading) override { calls << QStringLiteral("DrawBumpGlyph %1").arg(heading); }
    void DrawTraceSegment(QPoint from, QPoint to) override
    {
        calls << QStringLiteral("DrawTraceSegment %1,%2 %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
    }
    void DrawJumpingWall(int k, int p) override { calls << QStringLiteral("DrawJumpingWall %1 %2").arg(k).arg(p); }
    void DrawJumpingWallOutline(int k, int p) override
    {
        calls << QStringLiteral("DrawJumpingWallOutline %1 %2").arg(k).arg(p);
    }
    void ShowField() override { calls << QStringLiteral("ShowField"); }
    void Announce(const QString& text) override { calls << QStringLiteral("Announce ") + text; }
    void ShowInformation(const QString& text) override { calls << QStringLiteral("Information ") + text; }
    void ShowError(const QString& text) override { calls << QStringLiteral("Error ") + text; }
    void EnableDevelopment(bool enabled) override
    {
        calls << QStringLiteral("EnableDevelopment %1").arg(enabled ? 1 : 0);
    }
    void EnableJumpingTimer(int k, bool enabled) override
    {
        calls << QStringLiteral("EnableJumpingTimer %1 %2").arg(k).arg(enabled ? 1 : 0);
    }

private:
    qsizetype stopAt_ = -1;  // the number of calls recorded when the stop was pressed
};
