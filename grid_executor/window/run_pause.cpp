#include "grid_executor/window/run_pause.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <utility>

void RunPause::Wait(int ms)
{
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QEventLoop* const outer = std::exchange(loop_, &loop);
    interrupted_ = false;
    // A timer may fire a little early, or the loop may end for another reason: wait out the rest.
    while (!interrupted_ && !deadline.hasExpired()) {
        const qint64 rest = (deadline.remainingTimeNSecs() + 999'999) / 1'000'000;
        timer.start(int(rest));
        loop.exec();
    }
    loop_ = outer;
}

void RunPause::Interrupt()
{
    interrupted_ = true;
    if (loop_)
        loop_->quit();
}
