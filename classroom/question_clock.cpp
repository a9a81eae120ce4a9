/*
 * Counts down one task's time from the clock readings passed in; Tick does not stop the count, so
 * TimeOver repeats until Stop.
 */
#include "classroom/question_clock.h"

#include <algorithm>

void QuestionClock::Start(qint64 now, qint64 timeForTask)
{
    timeForTask_ = timeForTask;
    start_ = end_ = now;
    running_ = true;
    thirdWarned_ = tenthWarned_ = false;
}

void QuestionClock::Stop(qint64 now)
{
    if (!running_)
        return;
    end_ = now;
    running_ = false;
}

qint64 QuestionClock::Left(qint64 now) const
{
    const qint64 until = running_ ? now : end_;
    return std::max<qint64>(timeForTask_ - (until - start_), 0);
}

// Gives 0 while running, since Start sets end_ equal to start_.
qint64 QuestionClock::Taken() const { return std::min(end_ - start_, timeForTask_); }

PaceEvent QuestionClock::Tick(qint64 now)
{
    if (!running_)
        return PaceEvent::None;
    const qint64 left = Left(now);
    if (left == 0)
        return PaceEvent::TimeOver;
    // Setting both flags keeps Third from following on the next tick. With 1000 ms, Tenth is due
    // from 100 left, Third from 333.
    if (left * 10 <= timeForTask_ && !tenthWarned_) {
        thirdWarned_ = tenthWarned_ = true;
        return PaceEvent::Tenth;
    }
    if (left * 3 <= timeForTask_ && !thirdWarned_) {
        thirdWarned_ = true;
        return PaceEvent::Third;
    }
    return PaceEvent::None;
}
