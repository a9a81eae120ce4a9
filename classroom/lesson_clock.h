#pragma once
// The lesson's time comes through this seam: the window passes the system's clock, a test one it
// moves by hand.

#include <QDateTime>
#include <QElapsedTimer>

class LessonClock {
public:
    virtual ~LessonClock() = default;
    // Milliseconds on a clock that only goes forward, whatever is done to the time of day: the
    // time for a task is counted on it.
    virtual qint64 Elapsed() const = 0;
    // The time of day, written into the results.
    virtual QDateTime Now() const = 0;
};

class SystemLessonClock : public LessonClock {
public:
    SystemLessonClock() { timer_.start(); }
    qint64 Elapsed() const override { return timer_.elapsed(); }
    QDateTime Now() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer timer_;
};
