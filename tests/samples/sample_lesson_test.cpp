// A shipped sample lesson played through without windows, as a pupil at the computer would: the
// scheme checked is first a wrong one, then the correct scheme the task file itself holds for the
// variant drawn; the verdicts and the mark are those the lesson's message window shows.
#include "tests/trainer/run/test_lesson_clock.h"
#include "trainer/run/lesson.h"
#include "trainer/run/lesson_engine_check.h"
#include "trainer/scheme/work_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString LinearLesson = QStringLiteral(SAMPLES_DIR "/1_linear.prb");

class SampleLessonTest : public testing::Test {
protected:
    QTemporaryDir results;
    RecordingSink sink;
    TestClock clock;
    QByteArray scheme;  // what the pupil has built
    Lesson lesson{{sink, clock, EngineSchemeChecker(), [this] { return scheme; }}};

    void SetUp() override { ASSERT_TRUE(lesson.Open(LinearLesson, results.path())); }

    // The correct scheme the task file holds for the question on and the variant drawn.
    QByteArray CorrectScheme()
    {
        const QTemporaryDir work;
        SchemeState state;
        RecordingSink readerSink;
        const std::optional<TaskVariant> variant = TaskFile(LinearLesson).ReadQuestion(
            lesson.Mark(), lesson.Question().Number, lesson.Question().Variant, QDir(work.path()), state, readerSink);
        EXPECT_TRUE(variant && variant->HasCorrectScheme);
        QFile file(MainSchemeFile(QDir(work.path())));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(SampleLessonTest, AWrongSchemeFailsTheCorrectOnePassesAndTwoAnswersGiveMarkFour)
{
    EXPECT_EQ(lesson.Marks(), (std::vector<int>{5, 4}));
    EXPECT_EQ(lesson.Start("Сидорова Анна", 4), LessonNotices{});
    ASSERT_EQ(lesson.Phase(), LessonPhase::Working);
    EXPECT_EQ(lesson.Header(), (TaskHeader{QTime(0, 4, 0), 3, 2}));

    // Question 1 asks for the sum or the product of X and Y; the difference is wrong on both lines.
    const std::map<int, QStringList> wrongLines{
        {1, {"Тест 1 (X = 1; Y = 2): неверно: Z = -1, а нужно 3.", "Тест 2 (X = -2; Y = 5): неверно: Z = -7, а нужно 3."}},
        {2, {"Тест 1 (X = 2; Y = 3): неверно: Z = -1, а нужно 6.", "Тест 2 (X = -1; Y = 7): неверно: Z = -8, а нужно -7."}},
    };
    const int variant = lesson.Question().Variant;
    ASSERT_TRUE(wrongLines.count(variant)) << variant;
    const QByteArray correct = CorrectScheme();
    scheme = correct;
    scheme.replace("Z := X+Y", "Z := X-Y").replace("Z := X*Y", "Z := X-Y");
    ASSERT_NE(scheme, correct);
    clock.advance(60'000);
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::CheckFailed,
                                              "Схема дала неверный результат.\r\rПройдено тестов: 0 из 2.\r" +
                                                  wrongLines.at(variant).join('\r') +
                                                  "\r\rИсправьте схему и снова нажмите кнопку \"Проверить\"."}}));
    EXPECT_EQ(lesson.Answered(), 0);

    scheme = correct;
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::Correct, CorrectText(1, 2)}}));
    EXPECT_EQ(lesson.NextQuestion(), LessonNotices{});

    scheme = CorrectScheme();
    clock.advance(90'000);
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::Correct, CorrectText(2, 0)},
                                             {NoticeKind::Mark, "Урок окончен.\r\rВерных ответов: 2 из 3,\rнужно для "
                                                                "оценки 4: 2.\r\rВаша оценка: 4."}}));
    EXPECT_EQ(lesson.Phase(), LessonPhase::Ended);
    EXPECT_EQ(lesson.MarkSoFar(), 4);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SampleLessonTest, AQuestionWhoseTimeRunsOutCostsMarkFiveOneMark)
{
    lesson.Start("Сидорова Анна", 5);
    EXPECT_EQ(lesson.Header(), (TaskHeader{QTime(0, 5, 0), 3, 3}));
    scheme = CorrectScheme();
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::Correct, CorrectText(1, 2)}}));

    lesson.NextQuestion();
    clock.advance(5 * 60'000);
    EXPECT_EQ(lesson.Tick(), (LessonNotices{{NoticeKind::TimeOver, TimeOverText(2, 3)}}));

    lesson.NextQuestion();
    scheme = CorrectScheme();
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::Correct, CorrectText(3, 0)},
                                             {NoticeKind::QuestionsExhausted,
                                              "Вопросы закончились. Урок окончен.\r\rВерных ответов: 2 из 3,\rнужно для "
                                              "оценки 5: 3.\r\rВаша оценка: 4."}}));
    EXPECT_EQ(lesson.MarkSoFar(), 4);
    EXPECT_TRUE(sink.messages.empty());
}
