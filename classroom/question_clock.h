#pragma once
// The time for one task, counted on the lesson's clock (lesson_clock.h): started when the question
// comes, stopped when it ends, and the pace warnings due on the way: once when a third of the time
// is left, once when a tenth is left, and the end of the time. A tick that comes late past both
// warnings gives the later one only.

#include <QtGlobal>

enum class PaceEvent {
    None,
    Third,     // a third of the time for the task is left
    Tenth,     // a tenth of it is left
    TimeOver,  // nothing is left
};

class QuestionClock {
public:
    // Starts counting `timeForTask` milliseconds from `now`, with no warning given yet.
    void Start(qint64 now, qint64 timeForTask);
    // Stops at `now`: the time left and taken stay as they are then.
    void Stop(qint64 now);

    bool Running() const { return running_; }
    qint64 TimeForTask() const { return timeForTask_; }
    // At `now` while running, else when it stopped; never below 0.
    qint64 Left(qint64 now) const;
    // From the start to the stop, at most the time for the task.
    qint64 Taken() const;
    // What is due at `now` that has not been given before.
    PaceEvent Tick(qint64 now);

private:
    qint64 timeForTask_ = 0;
    qint64 start_ = 0;
    qint64 end_ = 0;
    bool running_ = false;
    bool thirdWarned_ = false;
    bool tenthWarned_ = false;
};
