#pragma once
// What flowrun records of a run: every event of the executor and every message box, each told as
// one RunEvent to a listener, then the final memory; and the scheme with its trace drawn as the
// window draws them when a picture is asked for.

#include "trainer/display/scheme_painter.h"
#include "trainer/run/scheme_run.h"

#include <QImage>
#include <QString>
#include <functional>
#include <variant>

// The events of a run besides those the executor's own records (BlockAt, Problem, WindowOfValues)
// tell as they stand.
namespace run_event {

struct TestLine {  // the test line the run takes, when the file brings its own
    QString Line;
};
struct Traced {
    TraceLine Line;
    bool Output = false;  // a line of an output block: what the program outputs
};
struct BandCleared {
    int Row = 0;
};
struct TraceCleared {};
struct SchemeOpened {};
struct Guided {
    Guidance Shown;
    QString Text;
};
struct Explained {
    StepText Kind = StepText::Begin;
    QString Text;
};
struct InputWanted {
    InputPrompt Prompt;
    int Row = 0;  // the input block
    int Column = 0;
};
struct InputGiven {
    QString Target;
    Real Stored = 0;
};
struct MessageShown {
    MessageKind Kind = MessageKind::Error;
    QString Text;
    int Row = 0;  // the block current when it was shown; 0 before the run
    int Column = 0;
};
struct ProcedureEntered {
    int Number = 0;
    QString Name;
};
struct ProcedureLeft {};
struct RunAborted {};
struct Memory {  // one variable or table after the run, with its values
    QString Name;
    QString Values;
};

}  // namespace run_event

using RunEvent = std::variant<run_event::TestLine, BlockAt, run_event::Traced, run_event::BandCleared,
                              run_event::TraceCleared, run_event::SchemeOpened, run_event::Guided,
                              run_event::Explained, Problem, run_event::InputWanted, run_event::InputGiven,
                              WindowOfValues, run_event::MessageShown, run_event::ProcedureEntered,
                              run_event::ProcedureLeft, run_event::RunAborted, run_event::Memory>;
using RunListener = std::function<void(const RunEvent&)>;

// The window of a whole table that an output block shows.
bool OutputTable(const WindowOfValues& window);

// What the run is heard for: everything the window shows, or only what the program outputs, the
// message boxes and the memory; such a run costs what the engine costs.
enum class Hearing { Everything, Outputs };

class EventTeller : public RunWatcher {
public:
    // `listener` may be empty. With `picture` set the scheme and the trace are drawn; that needs a
    // QGuiApplication, and the executor then tells everything whatever is heard.
    EventTeller(RunListener listener, bool picture, Hearing hearing = Hearing::Everything);

    // Tells the final memory: every variable, vector and matrix with its values.
    void TellMemory() const;
    // The whole scheme with the trace column to its right, as the window draws them.
    QImage Picture() const;
    // The same as sheets of a PDF file, headed by the task text shown, or by `head` when none was.
    bool WritePdf(const QString& fileName, const QString& head);

    void BlockReached(const BlockAt& block) override;
    void SchemeChanged() override { draw(); }
    void SchemeOpened() override;
    void RunAborted() override;
    void TraceCleared() override;
    void BandCleared(int row) override;
    void Traced(const TraceLine& line) override;
    void ProcedureEntered(int number, const QString& name) override;
    void ProcedureLeft() override;
    void GuidanceShown(const Guidance& guidance) override;
    void StepExplained(const Explanation& explanation) override;
    void ProblemShown(const Problem& problem) override;
    std::optional<Real> InputWanted(const InputPrompt& prompt) override;
    void InputGiven(const InputPrompt& prompt, Real stored) override;
    void ValuesShown(const WindowOfValues& window) override;
    bool Watched() const override { return picture_ || (listener_ && hearing_ == Hearing::Everything); }
    void MessageShown(MessageKind kind, const QString& text, int row, int column) override;
    void SchemeLoaded() override;

private:
    void draw();
    void tell(const RunEvent& event) const;

    RunListener listener_;
    bool picture_;
    Hearing hearing_;
    SchemePainter painter_;
    QString taskText_;
};
