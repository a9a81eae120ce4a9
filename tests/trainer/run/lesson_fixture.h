#pragma once
// A lesson played on a test clock, with the pupil's scheme set by the test and checked by the
// real engine.

#include "tests/classroom/test_lesson_clock.h"
#include "tests/trainer/run/pupil_schemes.h"
#include "trainer/run/lesson.h"
#include "trainer/run/lesson_engine_check.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QString Fixture(const QString& name) { return QStringLiteral(TEST_DATA_DIR "/") + name; }

class LessonTest : public testing::Test {
protected:
    QTemporaryDir results;
    RecordingSink sink;
    TestClock clock;
    QByteArray scheme;  // what the pupil has built
    Lesson lesson{{sink, clock, EngineSchemeChecker(20'000), [this] { return scheme; }}};

    void open() { ASSERT_TRUE(lesson.Open(Fixture("lesson.prb"), results.path())); }
};
