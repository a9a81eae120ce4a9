#pragma once
// The run's view in the main window's widgets: the interpreter selects the lines of `lstCom`, shows
// the field picture in `PaintImage`, announces a collision, shows its message boxes, enables
// "Разработка" and moves the jumping walls by the window's three timers. The main window adds
// what the stages show.

#include "grid_executor/session.h"
#include "grid_executor/window/window_dialogs.h"

#include <array>

class QAction;
class QListWidget;
class QObject;
class QTimer;
class Announcer;
class FieldView;

class WindowRunView : public SessionView {
public:
    void SelectLine(int i) override;
    void ProcessEvents() override;
    // Only the part drawn since the last showing is copied: the screen then holds the whole picture.
    // The executor stands on the field from "Начать" on.
    void ShowField() override;
    void Announce(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
    void EnableDevelopment(bool enabled) override;
    void EnableJumpingTimer(int k, bool enabled) override;

protected:
    explicit WindowRunView(WindowDialogs& dialogs) : runDialogs_(dialogs) {}

    // What a run shows itself in.
    struct RunWidgets {
        QListWidget* listing = nullptr;  // `lstCom`
        FieldView* field = nullptr;      // `PaintImage`
        Announcer* announcer = nullptr;
        QAction* development = nullptr;  // the menu item "Разработка"
    };
    // From now on the runs of `session` show in `widgets`; the jumping-wall timers (5000, 5050 and
    // 5100 ms) are made as children of `owner`.
    void ShowRunsIn(Session& session, const RunWidgets& widgets, QObject* owner);

private:
    WindowDialogs& runDialogs_;
    Session* session_ = nullptr;
    RunWidgets widgets_;
    std::array<QTimer*, 3> jumpingWallTimers_{};
};
