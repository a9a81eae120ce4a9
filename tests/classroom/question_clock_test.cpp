#include "classroom/question_clock.h"

#include <gtest/gtest.h>

// A task of 90 s: the third is due at 30 s left, the tenth at 9 s, each once; a tick that comes
// late past both gives the later one only; after the stop nothing is due and the time stays.
TEST(QuestionClock, WarnsOnceAtAThirdAndATenthAndThenEndsTheTime)
{
    struct Row {
        qint64 Now;
        PaceEvent Due;
        qint64 Left;
    };
    const Row inTurn[] = {{0, PaceEvent::None, 90000},       {59999, PaceEvent::None, 30001},
                          {60000, PaceEvent::Third, 30000},  {61000, PaceEvent::None, 29000},
                          {81000, PaceEvent::Tenth, 9000},   {85000, PaceEvent::None, 5000},
                          {90000, PaceEvent::TimeOver, 0},   {95000, PaceEvent::TimeOver, 0}};
    QuestionClock clock;
    clock.Start(0, 90000);
    for (const Row& row : inTurn) {
        EXPECT_EQ(clock.Tick(row.Now), row.Due) << row.Now;
        EXPECT_EQ(clock.Left(row.Now), row.Left) << row.Now;
    }

    clock.Start(1000, 90000);
    EXPECT_EQ(clock.Tick(1000 + 85000), PaceEvent::Tenth);
    EXPECT_EQ(clock.Tick(1000 + 86000), PaceEvent::None);

    clock.Start(200000, 90000);
    clock.Stop(240000);
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.Tick(400000), PaceEvent::None);
    EXPECT_EQ(clock.Left(400000), 50000);
    EXPECT_EQ(clock.Taken(), 40000);
    clock.Stop(250000);  // a second stop changes nothing
    EXPECT_EQ(clock.Taken(), 40000);

    clock.Start(0, 90000);
    clock.Stop(120000);
    EXPECT_EQ(clock.Taken(), 90000);  // never more than the time for the task
}
