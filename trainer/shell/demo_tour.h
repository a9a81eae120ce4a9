#pragma once
// The demonstration build: the main window plays a guided tour. It introduces itself in typed
// pages, points with a gliding mouse pointer at the parts of the window, builds the linear example
// block by block through the block dialogs, then has the pupil start the control test and the run
// and walks the scheme row by row. Every wait processes pending events and ends at once when the
// demonstration is stopped (" Выход " or closing the window); one phase runs at a time.

#include "trainer/shell/help_form.h"

#include <QPoint>
#include <QPointer>

class ClickWatch;
class QPushButton;
class QWidget;

// The built-in task of the demonstration: the linear example with its test line.
const ExampleTask& LinearExample();

// The caption of the demonstration's window.
QString DemoCaption();

// The points a glide from `from` towards `to` passes through, `step` pixels apart along the longer
// axis (vertical when the horizontal distance is below two steps); the start is not included and
// the last point may fall short of `to` by less than one step.
QList<QPoint> GlidePath(QPoint from, QPoint to, int step);

// Moves the real pointer; where the platform does not let a program move it (the pointer does not
// read back where it was put), a pointer picture is drawn over the active window instead.
class TourServices : public WindowServices {
public:
    void movePointer(const QPoint& screenPoint) override;
    bool drawsPointer() const { return drawn_; }

private:
    void drawPointer(const QPoint& screenPoint);
    bool drawn_ = false;
    QPointer<QWidget> picture_;
};

class TDemoForm : public THelpFormBS {
public:
    TDemoForm(QSize screen, MessageSink& sink, WindowServices& services, QWidget* parent = nullptr);

    QAction* BeginDemo = nullptr;
    QPushButton* OkFBitB = nullptr;
    QPushButton* HlpFBtn = nullptr;

    // Every pause, glide delay and typing delay is multiplied by this; the program keeps 1, tests
    // make the demonstration fast without changing what it shows.
    void setTimeScale(double scale) { timeScale_ = scale; }

    bool DemoStopped() const { return demoStopped_; }
    int DemoPage() const { return demoPage_; }
    bool Busy() const { return busy_; }
    bool SmallScreen() const { return screen_.height() < 760; }

    // The handlers, as the menu items and buttons call them.
    void BeginDemoClick();
    void OkFBitBClick();
    void HlpFBtnClick() { nextPressed_ = true; }
    void StartOptClick();
    void DesignOptClick();
    void DebugOptClick();
    void ReadyBtnClick();

protected:
    void FormActivate() override;
    void BeforeClose() override { demoStopped_ = true; }

private:
    // The phases.
    void ShowIntroPage(const QList<std::pair<QString, std::array<QPoint, 2>>>& lines);
    void TourOfWindow();
    bool TourStep(HelpMessage message, std::initializer_list<QPoint> path, int pauseMs);
    void BuildLinearExample();
    void RunLinearExample();
    bool SetHelpBlock(int kind);
    bool FillHelpBlock(int row, const QString& text);
    void EnterBlockText(int row, const QString& text);
    void RunHelpBlock();
    void ShowRemark();

    // Waits and animations; each returns false once the demonstration is stopped.
    bool Pause(int ms);
    bool DrawInitString(QPoint at, const QString& text);
    bool GlidePointer(QPoint from, QPoint to);
    bool WaitNext();
    // Until the watched button has been clicked.
    bool WaitUntilClicked(const ClickWatch& watch);
    bool FlashHelpField();

    // Helpers.
    QPoint WindowCorner() const;
    QPoint Corner(int x, int y) const { return WindowCorner() + QPoint(x, y); }
    QPoint OnMenuItem(QAction* item) const;
    QPoint OnButton(const QWidget& button) const;
    void PutPointer(QPoint screenPoint);
    void ShowUnderTrace(QPushButton* shown, QPushButton* hidden);
    void ClearSchemeField();
    void PositionBlockE(int row);
    void SetExitEnabled(bool enabled);
    int BlockButtonOfKind(int kind) const;

    QSize screen_;
    double timeScale_ = 1.0;
    bool demoStopped_ = false;
    bool nextPressed_ = false;
    bool designRunning_ = false;
    bool busy_ = false;  // a phase is running: no handler starts a second one inside it
    int demoPage_ = 0;
    int glideStep_ = 4;
    int glideDelay_ = 10;
    int insertRow_ = 0;
    int insertCol_ = 1;
    int templateRows_ = 0;
};

// Starts the demonstration build: the application, the window fitted to the screen, the message loop.
int RunDemoProgram(int argc, char** argv);
