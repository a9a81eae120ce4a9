#pragma once
// The lesson's clock as a test moves it by hand: a lesson that starts at 10:00 on 14 May 2024.

#include "classroom/lesson_clock.h"

class TestClock : public LessonClock {
public:
    qint64 Elapsed() const override { return elapsed; }
    QDateTime Now() const override { return start.addMSecs(elapsed); }
    void advance(qint64 milliseconds) { elapsed += milliseconds; }

    QDateTime start{QDate(2024, 5, 14), QTime(10, 0)};
    qint64 elapsed = 0;
};
