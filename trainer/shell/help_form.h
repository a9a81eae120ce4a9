#pragma once
// The main window of the flowchart trainer: the problem field, the scheme field with its scroll bars,
// the trace column, the information field, the menu, the tool bars and the control-test button.
// It shows what the step executor tells it through ExecutorView, with the display's painter,
// guidance texts and value windows, and starts up one example task.

#include "trainer/display/guidance_texts.h"
#include "trainer/display/scheme_painter.h"
#include "trainer/display/value_windows.h"
#include "trainer/run/example_tasks.h"
#include "trainer/run/executor_view.h"
#include "trainer/run/step_executor.h"
#include "trainer/shell/window_layout.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <array>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QScrollBar;
class QTextEdit;
class QToolBar;
class THelpPagesForm;
class QToolButton;

class THelpFormBS : public QMainWindow, public ExecutorView {
public:
    // `screen` is the size the window is fitted to; the sink and the services answer every box and
    // modal window, so that a test can stand in for the user.
    // The demonstration build has its own layout, no scroll-bar handlers and its own start-up.
    THelpFormBS(const ExampleTask& example, QSize screen, MessageSink& sink, WindowServices& services,
                QWidget* parent = nullptr, bool demonstration = false);
    ~THelpFormBS() override;

    // Controls, named as the window's parts are.
    QToolButton *DeleteBtn, *EditBtn, *RunBtn, *NextBlBtn, *ToEndBtn, *AbortBtn;
    std::array<QToolButton*, BlockButtonCount> BlockButtons{};
    QPushButton* ReadyBtn;
    QTextEdit *ProblREdit, *HelpREdit;
    QFrame *PanelL, *PanelLT;
    QWidget *PaintBoxL, *PaintBoxLT;
    QScrollBar *VertScrollBar, *HorizScrollBar;
    QToolBar *OptToolBarH, *ExecToolBarH, *DrawToolBarH;
    QAction *StartOpt, *DesignOpt, *DebugOpt, *HelpOptH, *ReturnOpt;
    QMenu* ProcMenu;
    QAction* ProcOpt;
    QAction *NewProc, *FileProc, *SaveProc, *DeleteProc, *ProcSeparator;
    std::array<QAction*, MaxProcs + 1> Procedures{};  // 1..MaxProcs

    // " Справка ": the program's help pages in the help window, opened once and raised after.
    THelpPagesForm* ShowHelpPages();
    QString HelpPagesFolder;  // where the pages are read from: found beside the program

    TrainerContext& Context() { return context_; }
    StepExecutor& Executor() { return executor_; }
    const SchemePainter& Painter() const { return painter_; }
    const WindowLayout& Layout() const { return layout_; }
    QString WorkFolder() const { return workDir_.path(); }
    int StartUps() const { return startUps_; }

    // ExecutorView
    void BlockReached(const BlockAt& block) override;
    void SchemeChanged() override;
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
    void InputGiven(const InputPrompt&, Real) override {}
    void ValuesShown(const WindowOfValues& window) override;
    void ControlsChanged(const Controls& controls) override;
    void ProcessPendingEvents() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The build's start-up, once, after the window is first shown.
    virtual void FormActivate();
    // The window is about to close: a build stops what it runs.
    virtual void BeforeClose() {}
    // A run button pressed: the executor's command for it; a build may prepare or follow it.
    virtual void RunCommand(void (StepExecutor::*command)()) { (executor_.*command)(); }
    // A procedure chosen in the procedures menu: its scheme opened by the executor.
    virtual void ProcedureChosen(int number) { executor_.OpenProcedure(number); }
    // " Выход ": back from a procedure's scheme, or the window closed.
    virtual void ReturnOptClicked();

    void FormCreate(QSize screen, bool demonstration);
    void BuildMenu();
    void BuildToolBars();
    void BuildFields(bool demonstration);
    void RepaintBoxes();
    void SetScrollBars(int scrollX, int scrollY);
    void ShowCurrentBlock();
    void ShowInformation();

protected:
    const ExampleTask& example_;
    MessageSink& sink_;
    WindowServices& services_;
    TrainerContext context_;
    StepExecutor executor_;
    SchemePainter painter_;
    WindowLayout layout_;
    QTemporaryDir workDir_;
    HelpField helpField_;
    HelpField problemField_;
    QString controlProtocol_;
    QPointer<THelpPagesForm> helpPages_;
    int startUps_ = 0;
    bool closed_ = false;
};

// Starts an example build: the application, the window fitted to the screen, the message loop.
int RunExampleProgram(int argc, char** argv, const ExampleTask& example);
