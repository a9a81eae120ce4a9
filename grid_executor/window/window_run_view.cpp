/*
 * Passes the interpreter's requests on to the window's widgets, and lets three timers call back
 * into the interpreter. ShowRunsIn must come before the calls that use the session, widgets or
 * timers, since those pointers are null until then.
 */
#include "grid_executor/window/window_run_view.h"

#include "grid_executor/window/announcer.h"
#include "grid_executor/window/controls.h"
#include "grid_executor/window/field_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

void WindowRunView::ShowRunsIn(Session& session, const RunWidgets& widgets, QObject* owner)
{
    session_ = &session;
    widgets_ = widgets;
    const struct {
        const char* name;
        int interval;
    } timers[] = {{"JumpingWallTimer1", 5000}, {"JumpingWallTimer2", 5050}, {"JumpingWallTimer3", 5100}};
    // The timers are only prepared here; they tick once EnableJumpingTimer starts them. The
    // session is looked up at each tick, and the connection ends with `owner`.
    for (int k = 0; k < 3; ++k) {
        QTimer* timer = Named(new QTimer(owner), timers[k].name);
        timer->setInterval(timers[k].interval);
        QObject::connect(timer, &QTimer::timeout, owner, [this, k] { session_->interpreter().ToggleJumpingWall(k); });
        jumpingWallTimers_[k] = timer;
    }
}

void WindowRunView::SelectLine(int i)
{
    session_->editor().listing.selected = i;
    // The model already holds the new line, so the list's signals are blocked to keep its
    // selection handlers from running as if the pupil had clicked.
    const QSignalBlocker quiet(widgets_.listing);
    widgets_.listing->setCurrentRow(i);
}

void WindowRunView::ProcessEvents()
{
    QCoreApplication::processEvents();
}

void WindowRunView::ShowField()
{
    const bool executorShown = session_->stage() != Stage::Created;
    widgets_.field->Show(session_->painter().TakeChangedRect(),
                         executorShown ? std::optional(session_->field().Exec) : std::nullopt);
}

void WindowRunView::Announce(const QString& text) { widgets_.announcer->Announce(text); }

void WindowRunView::ShowInformation(const QString& text) { runDialogs_.Information(text); }
void WindowRunView::ShowError(const QString& text) { runDialogs_.Error(text); }

void WindowRunView::EnableDevelopment(bool enabled)
{
    widgets_.development->setEnabled(enabled);
}

void WindowRunView::EnableJumpingTimer(int k, bool enabled)
{
    // Numbers outside 0 to 2 are ignored.
    if (k < 0 || k >= 3)
        return;
    // Starting a timer that already runs begins its interval again.
    if (enabled)
        jumpingWallTimers_[k]->start();
    else
        jumpingWallTimers_[k]->stop();
}
