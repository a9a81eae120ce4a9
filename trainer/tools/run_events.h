#pragma once
// What flowrun prints of a run: the events of the executor and the message boxes, each told as one
// RunEvent to a listener, and the scheme with its trace drawn as the window draws them when a
// picture is asked for.

#include "trainer/display/scheme_painter.h"
#include "trainer/run/scheme_run.h"

#include <QImage>
#include <QString>
#include <functional>

// One thing the pupil would have seen. Kind is one of: block, trace, output, input, table, step,
// help, message, problem, memory.
struct RunEvent {
    QString Kind;
    QString Text;
    int Row = 0;      // the block's row, or the row of the trace band
    int Column = 0;   // the block's column
    QString Detail;   // a message's kind, a trace line's colour, the name of a value
};
using RunListener = std::function<void(const RunEvent&)>;

class EventTeller : public RunWatcher {
public:
    // `listener` may be empty. With `picture` set the scheme and the trace are drawn; that needs a
    // QGuiApplication.
    EventTeller(RunListener listener, bool picture);

    // Tells the final memory: every variable, vector and matrix with its values.
    void TellMemory() const;
    // The whole scheme with the trace column to its right, as the window draws them.
    QImage Picture() const;

    void BlockReached(const BlockAt& block) override;
    void SchemeChanged() override { draw(); }
    void SchemeOpened() override;
    void RunAborted() override { draw(); }
    void TraceCleared() override;
    void BandCleared(int row) override;
    void Traced(const TraceLine& line) override;
    void ProcedureEntered(int number, const QString& name) override;
    void ProcedureLeft() override;
    void GuidanceShown(const Guidance& guidance) override;
    void StepExplained(const Explanation& explanation) override;
    void ProblemShown(const Problem& problem) override;
    std::optional<Real> InputWanted(const InputPrompt& prompt) override;
    void ValuesShown(const WindowOfValues& window) override;
    bool Watched() const override { return listener_ || picture_; }
    void MessageShown(MessageKind kind, const QString& text, int row, int column) override;
    void SchemeLoaded() override;

private:
    void draw();
    void tell(const RunEvent& event) const;

    RunListener listener_;
    bool picture_;
    SchemePainter painter_;
};
