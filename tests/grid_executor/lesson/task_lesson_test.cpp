/*
 * Plays whole lessons on a two-question file and checks the notices each call returns, the phase
 * and the results written to disk. SetUp opens the lesson; a test then calls Start, brings a
 * question to its end with Check or Tick, and goes on with NextQuestion, or cuts the lesson short
 * with Stop. Time passes only through the shared test clock, so it must be advanced before the
 * call that should see it. Refusals arrive through the error callback, not as notices.
 */
#include "grid_executor/lesson/task_lesson.h"

#include "classroom/class_results.h"
#include "tests/classroom/test_lesson_clock.h"
#include "tests/grid_executor/lesson/lesson_listings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString TwoQuestions = QStringLiteral(TEST_DATA_DIR "/два_вопроса.vrt");

// The lesson comes last because it is built from the clock and its callback writes to errors;
// members are destroyed in reverse order, so both outlive it.
struct LessonFixture : ::testing::Test {
    TestClock clock;
    QStringList errors;
    QTemporaryDir results;
    TaskLesson lesson{{clock, [this](const QString& text) { errors << text; }}};

    // A fatal failure here keeps the test body from running on a lesson that did not open.
    void SetUp() override { ASSERT_TRUE(lesson.Open(TwoQuestions, results.path())); }

    // Reads back what is on disk. Pieces that do not parse, such as the empty one after a final
    // line break, are dropped, so a count of lines is a count of parsed results.
    std::vector<ResultLine> resultLines() const
    {
        QFile file(lesson.ResultsFileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<ResultLine> lines;
        for (const QByteArray& text : file.readAll().split('\n'))
            if (const std::optional<ResultLine> line = ParseResultCsvLine(QString::fromUtf8(text).trimmed()))
                lines.push_back(*line);
        return lines;
    }
};

// Leaves out the texts, so a test can compare which notices came and in what order without fixing
// their wording.
std::vector<TaskNoticeKind> Kinds(const TaskNotices& notices)
{
    std::vector<TaskNoticeKind> kinds;
    for (const TaskNotice& notice : notices)
        kinds.push_back(notice.Kind);
    return kinds;
}

}  // namespace

// Wrong, then right, then the next question with a listing that fails on the longer corridors
// only, then right: mark 5, and one results line per question with the runs and checks counted.
TEST_F(LessonFixture, APupilChecksWrongThenRightAndGetsTheMark)
{
    EXPECT_EQ(lesson.Marks(), std::vector<int>{5});
    EXPECT_TRUE(lesson.Start("Ким Анна", 5).empty());
    EXPECT_EQ(lesson.Phase(), TaskLessonPhase::Working);
    EXPECT_EQ(lesson.QuestionNumber(), 1);
    EXPECT_EQ(lesson.TimeLeft(), 60000);

    clock.advance(10000);
    // Б is three steps away, so four end past it; the failed check leaves question 1 open for
    // another try.
    const TaskNotices wrong = lesson.Check(FourSteps());
    ASSERT_EQ(Kinds(wrong), std::vector{TaskNoticeKind::CheckFailed});
    EXPECT_TRUE(wrong[0].Text.contains("должен закончить в точке Б (3, 0)")) << wrong[0].Text.toStdString();
    clock.advance(5000);
    const TaskNotices right = lesson.Check(ThreeSteps());
    EXPECT_EQ(Kinds(right), std::vector{TaskNoticeKind::Solved});
    EXPECT_EQ(right[0].Text, "Верно! Задача вопроса 1 решена.\rДалее - вопрос 2.");
    EXPECT_EQ(lesson.Phase(), TaskLessonPhase::QuestionDone);

    clock.advance(3000);
    EXPECT_TRUE(lesson.NextQuestion().empty());
    EXPECT_EQ(lesson.Task().RunCount(), 4);  // corridors of 2..5 cells
    const TaskNotices shortOnly = lesson.Check(TwoSteps());
    ASSERT_EQ(Kinds(shortOnly), std::vector{TaskNoticeKind::CheckFailed});
    EXPECT_TRUE(shortOnly[0].Text.contains("L=3")) << shortOnly[0].Text.toStdString();
    ASSERT_TRUE(lesson.LastVerdict());
    // Indexes start at 0 and the corridors run L = 2, 3, 4, 5, so the first one that two steps do
    // not solve, L = 3, has index 1.
    EXPECT_EQ(lesson.LastVerdict()->FieldIndex, 1);  // the pupil may open this field and run there
    clock.advance(20000);
    const TaskNotices end = lesson.Check(ToTheWall());
    EXPECT_EQ(Kinds(end), (std::vector{TaskNoticeKind::Solved, TaskNoticeKind::Mark}));
    EXPECT_EQ(end[0].Text, "Верно! Задача вопроса 2 решена.");
    EXPECT_EQ(end[1].Text, "Урок окончен.\rРешено задач: 2 из 2.\rВаша оценка: 5");
    EXPECT_EQ(lesson.Phase(), TaskLessonPhase::Ended);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    const std::vector<ResultLine> lines = resultLines();
    ASSERT_EQ(lines.size(), 2u);
    const QDateTime start = clock.start;
    // Question 1 ends 10 + 5 = 15 s into the lesson, and its own time is the same 15 s, failed
    // check included.
    EXPECT_EQ(lines[0], (ResultLine{start.addSecs(15), "Ким Анна", start, "два_вопроса.vrt", 5, 1, 2, 2, 1,
                                    Answer::Correct, 1, 1, 2, 15}));
    // The 3 s before NextQuestion count towards the finishing moment, 15 + 3 + 20 = 38 s, but not
    // towards the question's own 20 s.
    EXPECT_EQ(lines[1], (ResultLine{start.addSecs(38), "Ким Анна", start, "два_вопроса.vrt", 5, 2, 2, 2, 1,
                                    Answer::Correct, 4, 4, 2, 20}));
    // The copy is needed because replace changes the string it is called on. Of the two listings
    // checked for question 2 only the solving one has ПОКА, so finding it shows which was saved.
    QFile listing(QString(lesson.ResultsFileName()).replace(".csv", "_вопрос2.txt"));
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(listing.readAll().contains("\xcf\xce\xca\xc0"));  // "ПОКА" in Windows-1251

    // The class table counts the lesson among the Шустрилка ones.
    const auto table = ReadClassResults(results.path());
    // std::get throws if the variant holds another type, so the type is settled first.
    ASSERT_TRUE(std::holds_alternative<ClassResults>(table));
    const ClassResults& rows = std::get<ClassResults>(table);
    ASSERT_EQ(rows.Rows.size(), 1u);
    EXPECT_EQ(rows.Rows[0].Kind, LessonKind::Verto);
    EXPECT_EQ(rows.Rows[0].Reached, 5);
}

// The time runs out on question 1 after both warnings; question 2 solved: one answer of the two
// needed gives the mark in proportion, 2 of the scale for 5 sought with one missing of two.
TEST_F(LessonFixture, TheTimeRunsOutWithItsWarningsAndTheMarkFalls)
{
    lesson.Start("Ли", 5);
    // Of the 60 s, 21 are left here, just above a third; one second more gives the warning at 20,
    // and 14 more leave 6, a tenth.
    clock.advance(39000);
    EXPECT_TRUE(lesson.Tick().empty());
    clock.advance(1000);
    const TaskNotices third = lesson.Tick();
    EXPECT_EQ(third, (TaskNotices{{TaskNoticeKind::PaceThird, "Осталась треть времени на задачу: 0:20."}}));
    // A second tick at the same moment is silent: each warning is given once.
    EXPECT_TRUE(lesson.Tick().empty());
    clock.advance(14000);
    EXPECT_EQ(Kinds(lesson.Tick()), std::vector{TaskNoticeKind::PaceTenth});
    clock.advance(6000);
    const TaskNotices over = lesson.Tick();
    EXPECT_EQ(over, (TaskNotices{{TaskNoticeKind::TimeOver,
                                  "Время на задачу вопроса 1 истекло.\rЗадача не решена.\rДалее - вопрос 2."}}));
    // The late listing is right, yet it brings no notice and is not counted, as the zero checks in
    // the results line show.
    EXPECT_TRUE(lesson.Check(ThreeSteps()).empty());  // too late
    lesson.NextQuestion();
    const TaskNotices end = lesson.Check(ToTheWall());
    // With one of the two questions lost, the two right answers needed are out of reach, so the
    // lesson closes with QuestionsExhausted in place of Mark.
    EXPECT_EQ(Kinds(end), (std::vector{TaskNoticeKind::Solved, TaskNoticeKind::QuestionsExhausted}));
    EXPECT_EQ(lesson.MarkSoFar(), MarkReached(5, 2, 1));
    const std::vector<ResultLine> lines = resultLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Answered, Answer::NotAnswered);
    EXPECT_EQ(lines[0].Seconds, 60);
    EXPECT_EQ(lines[0].Checks, 0);
}

// A lesson ended early writes the question on and every one to come; a refusal changes nothing.
TEST_F(LessonFixture, StoppingWritesEveryQuestionAndRefusalsChangeNothing)
{
    // A successful Start returns no notices either, so only the errors and the unchanged phase
    // show that these two were refused. The file offers mark 5 alone, hence the refusal of 4.
    EXPECT_TRUE(lesson.Start("  ", 5).empty());
    EXPECT_TRUE(lesson.Start("Ли", 4).empty());
    EXPECT_EQ(errors, (QStringList{"Введите свою фамилию и имя.", "В файле заданий нет заданий на оценку 4."}));
    EXPECT_EQ(lesson.Phase(), TaskLessonPhase::Ready);

    lesson.Start("Ли", 5);
    EXPECT_FALSE(lesson.Open(TwoQuestions));  // not while a lesson is on
    const TaskNotices stop = lesson.Stop();
    EXPECT_EQ(stop, (TaskNotices{{TaskNoticeKind::EndedEarly, "Урок прерван.\rРешено задач: 0 из 2.\rОценка: 2"}}));
    const std::vector<ResultLine> lines = resultLines();
    ASSERT_EQ(lines.size(), 2u);
    // Question 2 was never reached, but it still gets its line, with variant 0.
    EXPECT_EQ(lines[1].Question, 2);
    EXPECT_EQ(lines[1].Variant, 0);

    TaskLesson other{{clock, [this](const QString& text) { errors << text; }}};
    // Drops the earlier refusals, so the count of one below belongs to the file that does not
    // exist.
    errors.clear();
    EXPECT_FALSE(other.Open(QStringLiteral(TEST_DATA_DIR "/нет.vrt")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("нет.vrt")) << errors[0].toStdString();
}
