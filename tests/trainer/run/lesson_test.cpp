/*
 * Plays whole lessons from the task files of the test data and compares the notices, phases and
 * saved files with what is expected. Time moves only when a test advances the clock, and the
 * pupil's work is whatever `scheme` holds when the lesson asks for it, so a test sets these two
 * and then calls Check, Tick, NextQuestion or Stop. Those calls return the notices for the pupil,
 * while complaints about the task file and refused starts arrive in the sink. The results file is
 * then read back with ParseResultCsvLine. The last test leaves the lesson out and examines the
 * draw of variants alone.
 */
#include "lesson_fixture.h"

#include "trainer/run/lesson_draw.h"
#include "trainer/scheme/scrambled_text.h"
#include "trainer/scheme/work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace {

// Question 1 of mark 5 by variant: its problem text, the expression that answers it, and the Z
// each of its two test lines expects.
struct FirstQuestion {
    // Begins with a space, which the lesson keeps in the text it shows.
    QString Problem;
    QString Answer;
    QStringList ExpectedZ;
    QStringList Inputs;  // of each test line, as a failed line shows them
};
// The variant depends on the draw, so the tests look it up by number instead of assuming one. No
// expected Z is 0, and so a scheme that always gives 0 fails both lines whichever variant comes: 1
// + 2 = 3, 1 - 4 = -3, -1 * 7 = -7.
const std::map<int, FirstQuestion> FirstQuestions{
    {1, {" Даны целые X и Y. Найдите их сумму Z.", "X+Y", {"3", "3"}, {"X = 1; Y = 2", "X = -2; Y = 5"}}},
    {2, {" Даны целые X и Y. Найдите их разность Z = X - Y.", "X-Y", {"3", "-3"}, {"X = 5; Y = 2", "X = 1; Y = 4"}}},
    {3, {" Даны целые X и Y. Найдите их произведение Z.", "X*Y", {"6", "-7"}, {"X = 2; Y = 3", "X = -1; Y = 7"}}},
};

// The right answer to question 2 of mark 5, whose test line expects Z = 8 for X = 4.
const QByteArray Doubling = LinearScheme("X, Z", "X", "2*X");

QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The results file's lines after its header, read back.
std::vector<ResultLine> ResultLines(const QString& fileName)
{
    // Dropping empty parts removes the piece after the last CR LF; mid(1) below then leaves out
    // the header.
    const QStringList lines = QString::fromUtf8(ReadBytes(fileName)).split("\r\n", Qt::SkipEmptyParts);
    std::vector<ResultLine> read;
    for (const QString& line : lines.mid(1))
        if (const std::optional<ResultLine> parsed = ParseResultCsvLine(line))
            read.push_back(*parsed);
    // Lines that don't parse are skipped above, and this comparison is what reports them.
    EXPECT_EQ(read.size(), std::size_t(lines.size() - 1)) << "every line after the header is a result";
    return read;
}

// The day on which the test clock begins, at 10:00:00.
QDateTime At(const QString& time) { return QDateTime::fromString("2024-05-14 " + time, "yyyy-MM-dd HH:mm:ss"); }

}  // namespace

TEST_F(LessonTest, APupilWorksThroughTheQuestionsToTheMark)
{
    open();
    EXPECT_EQ(lesson.Marks(), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(lesson.Phase(), LessonPhase::Ready);

    // No notices means that nothing has to be told to the pupil; a refusal would show in the sink
    // and in the phase instead.
    EXPECT_EQ(lesson.Start("  Иванов \t Пётр ", 5), LessonNotices{});
    EXPECT_FALSE(QFileInfo::exists(MainSchemeFile(QDir::current()))) << "the correct scheme is nowhere to be seen";
    ASSERT_EQ(lesson.Phase(), LessonPhase::Working);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(lesson.Pupil(), "Иванов Пётр");
    // Two minutes for each question, three questions, two answers needed. The times below are
    // worked out from these 120 seconds.
    EXPECT_EQ(lesson.Header(), (TaskHeader{QTime(0, 2, 0), 3, 2}));
    const LessonQuestion first = lesson.Question();
    // Asserted first because at() below throws on a variant missing from the table.
    ASSERT_TRUE(FirstQuestions.count(first.Variant)) << first.Variant;
    const FirstQuestion& variant = FirstQuestions.at(first.Variant);
    EXPECT_EQ(first.Number, 1);
    EXPECT_EQ(first.ProblemText, variant.Problem);
    EXPECT_EQ(first.TestLines.size(), 2);
    // Test lines are numbered from 1, as the pupil sees them in the notices.
    EXPECT_EQ(first.CheckedLines, QList<int>({1, 2}));
    EXPECT_EQ(TimeLeftText(lesson.TimeLeft()), "2:00");

    // A wrong scheme: both lines fail, with the value left and the value expected; the question
    // goes on.
    scheme = TwoInputs("0");
    // The first 30 of the question's 120 seconds; the failed check does not stop the clock.
    clock.advance(30'000);
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::CheckFailed,
                                              "Схема дала неверный результат.\r\rПройдено тестов: 0 из 2.\r"
                                              "Тест 1 (" + variant.Inputs[0] + "): неверно: Z = 0, а нужно " +
                                                  variant.ExpectedZ[0] + ".\r"
                                              "Тест 2 (" + variant.Inputs[1] + "): неверно: Z = 0, а нужно " +
                                                  variant.ExpectedZ[1] + ".\r\r"
                                              "Исправьте схему и снова нажмите кнопку \"Проверить\"."}}));
    EXPECT_EQ(lesson.Phase(), LessonPhase::Working);

    // The right one answers it; the clock stops until the next question comes.
    scheme = TwoInputs(variant.Answer);
    // The answer comes at 30 + 15 = 45 seconds, which leaves 1:15.
    clock.advance(15'000);
    EXPECT_EQ(lesson.Check(),
              (LessonNotices{{NoticeKind::Correct, "Ответ верный!\r\rСхема дала верные результаты на всех тестах.\r"
                                                   "Вопрос 1 засчитан.\r\rДля перехода к вопросу 2 нажмите кнопку \"OK\"."}}));
    EXPECT_EQ(lesson.Phase(), LessonPhase::QuestionDone);
    EXPECT_EQ(lesson.Answered(), 1);
    // A minute spent on the notice costs nothing: the time left stays at 1:15. It does pass on the
    // clock, though, so question 2 begins at 10:01:45.
    clock.advance(60'000);
    EXPECT_EQ(TimeLeftText(lesson.TimeLeft()), "1:15");
    EXPECT_EQ(lesson.Tick(), LessonNotices{});
    // A check between questions is ignored altogether: it gives no notice, and the saved line for
    // question 1 still counts 2 checks, not 3.
    EXPECT_EQ(lesson.Check(), LessonNotices{});

    // Question 2 (one variant): warnings when a third and a tenth of its time are left, then the
    // time is over and the question stays unanswered.
    EXPECT_EQ(lesson.NextQuestion(), LessonNotices{});
    EXPECT_EQ(lesson.Question().Number, 2);
    EXPECT_EQ(lesson.Question().Variant, 1);
    EXPECT_EQ(TimeLeftText(lesson.TimeLeft()), "2:00");
    // A third of 120 seconds is 40. After 79.5 seconds 40.5 are left, just short of the warning,
    // and the next half second brings it.
    clock.advance(79'500);
    EXPECT_EQ(lesson.Tick(), LessonNotices{});
    clock.advance(500);
    EXPECT_EQ(lesson.Tick(), (LessonNotices{{NoticeKind::PaceThird,
                                             "Внимание!\r\rДо конца задания осталось 0:40 -\rтреть времени, отведённого на "
                                             "задание.\r\rНе забудьте проверить схему: кнопка \"Проверить\"."}}));
    // The same warning is not given twice, though the time left still meets its condition.
    EXPECT_EQ(lesson.Tick(), LessonNotices{});
    // 80 + 28 = 108 seconds gone and 12 left, exactly a tenth.
    clock.advance(28'000);
    EXPECT_EQ(lesson.Tick(), (LessonNotices{{NoticeKind::PaceTenth, PaceWarningText(10, 12'000)}}));
    // For X = 4 this gives 9 where the line expects 8.
    scheme = LinearScheme("X, Z", "X", "X+X+1");
    EXPECT_EQ(lesson.Check(),
              (LessonNotices{{NoticeKind::CheckFailed, CheckFailedText({{{"X(цел) = 4; -> Z(цел) = 8",
                                                                          LineVerdict::WrongValues,
                                                                          {{"Z", "8", "9", false}}}}},
                                                                       {1})}}));
    // One millisecond remains and shows as 0:01, so the display rounds up and the question is
    // still open.
    clock.advance(11'999);
    EXPECT_EQ(TimeLeftText(lesson.TimeLeft()), "0:01");
    EXPECT_EQ(lesson.Tick(), LessonNotices{});
    // The time is over at exactly 120 seconds, not a tick later.
    clock.advance(1);
    EXPECT_EQ(lesson.Tick(), (LessonNotices{{NoticeKind::TimeOver, "Время, отведённое на задание, истекло.\r\rОтвет на "
                                                                   "вопрос 2 не засчитан.\r\rДля перехода к вопросу 3 "
                                                                   "нажмите кнопку \"OK\"."}}));
    EXPECT_EQ(lesson.Answered(), 1);

    // Question 3 has no test line: it cannot be checked, counts as answered, and so reaches the
    // two answers the mark needs.
    EXPECT_EQ(lesson.NextQuestion(), LessonNotices{});
    EXPECT_TRUE(lesson.Question().CheckedLines.isEmpty());
    const QByteArray third = LinearScheme("X, Z", "X", "X");
    scheme = third;
    clock.advance(20'000);
    // The last answer needed brings two notices in one call, the one on the question first and the
    // mark after it. In UncheckedText(3, 0) the 3 is the question and the 0 says that none
    // follows; CorrectText and TimeOverText take their arguments in the same way.
    EXPECT_EQ(lesson.Check(),
              (LessonNotices{{NoticeKind::Unchecked, UncheckedText(3, 0)},
                             {NoticeKind::Mark, "Урок окончен.\r\rВерных ответов: 2 из 3,\rнужно для оценки 5: 2.\r\r"
                                                "Ваша оценка: 5."}}));
    EXPECT_EQ(lesson.Phase(), LessonPhase::Ended);
    EXPECT_EQ(lesson.MarkSoFar(), 5);
    EXPECT_TRUE(sink.messages.empty());

    // One line per question for the teacher, and the pupil's last scheme of each beside them.
    const QString file = lesson.ResultsFileName();
    EXPECT_EQ(QFileInfo(file).dir(), QDir(results.path()));
    EXPECT_EQ(QFileInfo(file).fileName(), "Иванов_Пётр_2024-05-14_10-00-00.csv");
    EXPECT_TRUE(ReadBytes(file).startsWith("\xEF\xBB\xBF" + ResultsHeader().toUtf8() + "\r\n"));
    const QDateTime start = At("10:00:00");
    // Question 1 ends at 10:00:45. Question 2 starts a minute later and runs its full 120 seconds
    // to 10:03:45, and question 3 ends 20 seconds after that. The numbers at the end are lines
    // passed, lines run, checks and seconds.
    const std::vector<ResultLine> expected{
        {At("10:00:45"), "Иванов Пётр", start, "lesson.prb", 5, 1, 3, 2, first.Variant, Answer::Correct, 2, 2, 2, 45},
        {At("10:03:45"), "Иванов Пётр", start, "lesson.prb", 5, 2, 3, 2, 1, Answer::NotAnswered, 0, 1, 1, 120},
        {At("10:04:05"), "Иванов Пётр", start, "lesson.prb", 5, 3, 3, 2, 1, Answer::Unchecked, 0, 0, 1, 20},
    };
    EXPECT_EQ(ResultLines(file), expected);
    QString base = file;
    // Cuts off ".csv", leaving the stem that the scheme files share.
    base.chop(4);
    EXPECT_EQ(ReadBytes(base + "_вопрос1.txt"), TwoInputs(variant.Answer));
    // A question not answered still leaves the teacher the scheme the pupil had, here the wrong
    // one.
    EXPECT_EQ(ReadBytes(base + "_вопрос2.txt"), LinearScheme("X, Z", "X", "X+X+1"));
    EXPECT_EQ(ReadBytes(base + "_вопрос3.txt"), third);
}

TEST_F(LessonTest, QuestionsExhaustedGiveTheMarkTheAnswersReach)
{
    open();
    lesson.Start("Петров", 5);
    clock.advance(120'000);
    EXPECT_EQ(lesson.Tick(), (LessonNotices{{NoticeKind::TimeOver, TimeOverText(1, 2)}}));
    lesson.NextQuestion();
    scheme = Doubling;
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::Correct, CorrectText(2, 3)}}));
    lesson.NextQuestion();
    // 200 seconds against a limit of 120: the window's timer may be late, but the time recorded
    // stops at the limit, as the last check shows.
    clock.advance(200'000);
    // One answer of the two needed for mark 5 gives 2 + 3 * 1 / 2 = 3, rounded down.
    EXPECT_EQ(lesson.Tick(), (LessonNotices{{NoticeKind::TimeOver, TimeOverText(3, 0)},
                                            {NoticeKind::QuestionsExhausted,
                                             "Вопросы закончились. Урок окончен.\r\rВерных ответов: 1 из 3,\rнужно для "
                                             "оценки 5: 2.\r\rВаша оценка: 3."}}));
    EXPECT_EQ(lesson.Phase(), LessonPhase::Ended);
    const std::vector<ResultLine> lines = ResultLines(lesson.ResultsFileName());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Seconds, 120);
    EXPECT_EQ(lines[0].Checks, 0);
    EXPECT_EQ(lines[2].Seconds, 120) << "the time taken never exceeds the time for the task";
}

TEST_F(LessonTest, TheClockDecidesBeforeTheCheckAndALateTickWarnsOnce)
{
    open();
    lesson.Start("Петров", 5);
    // The window's timer came late, past both marks: one warning, the later one.
    clock.advance(110'000);
    // After 110 seconds both the 40 and the 12 seconds have been passed. The earlier warning is
    // dropped, and the second Tick does not bring it back.
    EXPECT_EQ(lesson.Tick(), (LessonNotices{{NoticeKind::PaceTenth, PaceWarningText(10, 10'000)}}));
    EXPECT_EQ(lesson.Tick(), LessonNotices{});
    // A check pressed after the time is over, before the timer saw it, does not count.
    scheme = TwoInputs(FirstQuestions.at(lesson.Question().Variant).Answer);
    // Completes the 120 seconds without a Tick, so Check is the first call to find the time over.
    // The scheme is the right one, which shows that the clock alone decides.
    clock.advance(10'000);
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::TimeOver, TimeOverText(1, 2)}}));
    EXPECT_EQ(lesson.Answered(), 0);
    // The refused press is not counted as a check either.
    EXPECT_EQ(ResultLines(lesson.ResultsFileName()).at(0).Checks, 0);
}

TEST_F(LessonTest, StopEndsTheLessonWithTheQuestionsLeftNotAnswered)
{
    open();
    // Stopping a lesson that has not started does nothing, and neither does stopping one that has
    // ended, further down.
    EXPECT_EQ(lesson.Stop(), LessonNotices{});
    lesson.Start("Петров", 5);
    scheme = TwoInputs(FirstQuestions.at(lesson.Question().Variant).Answer);
    lesson.Check();
    lesson.NextQuestion();
    clock.advance(10'000);
    // The right scheme for question 2, but never checked: Stop does not check it for the pupil,
    // and the question stays unanswered.
    scheme = Doubling;
    EXPECT_EQ(lesson.Stop(), (LessonNotices{{NoticeKind::EndedEarly,
                                             "Урок окончен досрочно:\rоставшиеся вопросы не засчитаны.\r\rВерных ответов: "
                                             "1 из 3,\rнужно для оценки 5: 2.\r\rВаша оценка: 3."}}));
    EXPECT_EQ(lesson.Phase(), LessonPhase::Ended);
    EXPECT_EQ(lesson.Stop(), LessonNotices{});
    const std::vector<ResultLine> lines = ResultLines(lesson.ResultsFileName());
    // Stop writes lines for the question under way and for the one not yet reached, so the teacher
    // finds every question of the mark in the file.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].Question, 2);
    EXPECT_EQ(lines[1].Answered, Answer::NotAnswered);
    EXPECT_EQ(lines[1].Seconds, 10);
    EXPECT_EQ(lines[2].Question, 3);
    // Variants count from 1, so 0 can stand for a question that was not drawn.
    EXPECT_EQ(lines[2].Variant, 0) << "never drawn";
    EXPECT_EQ(lines[2].Answered, Answer::NotAnswered);

    // The same computer serves the next pupil, into a file of their own.
    const QString first = lesson.ResultsFileName();
    // An ended lesson can be started again without opening the task file anew. The count of
    // answers begins from zero.
    EXPECT_EQ(lesson.Start("Сидоров", 5), LessonNotices{});
    EXPECT_EQ(lesson.Phase(), LessonPhase::Working);
    EXPECT_EQ(lesson.Answered(), 0);
    EXPECT_NE(lesson.ResultsFileName(), first);
}

TEST_F(LessonTest, AFaultyTaskFileHoldsNoPupilBack)
{
    open();
    // Question 1 of mark 4 has a test line without its expected part: the file's message when the
    // question comes, and a check that counts the question as answered.
    lesson.Start("Сидоров", 4);
    // The message comes from Start, since the first question is read there.
    EXPECT_EQ(sink.messages, (std::vector<RecordedMessage>{{MessageKind::Error, "Ошибка в файле заданий.\rX(цел) = 7"}}));
    EXPECT_TRUE(lesson.Question().CheckedLines.isEmpty());
    // A fault in the file is not held against the pupil: the check counts although `scheme` is
    // still empty, and mark 4 needs just one answer of its two questions.
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::Unchecked,
                                              "Эту задачу нельзя проверить автоматически:\rв файле заданий нет тестовых "
                                              "данных\rс ожидаемыми результатами.\r\rВопрос 1 засчитан, схема сохранена "
                                              "для учителя."},
                                             {NoticeKind::Mark, MarkText({4, 1, 2, 1, 4})}}));

    // Question 2 has no variant at all: the reader's message, and it counts as answered.
    sink.clear();
    lesson.Start("Сидорова", 4);
    clock.advance(60'000);
    // Time running out on question 1 leaves the single needed answer open, so that the unreadable
    // question 2 has to supply it.
    EXPECT_EQ(lesson.Tick(), (LessonNotices{{NoticeKind::TimeOver, TimeOverText(1, 2)}}));
    // NextQuestion finds nothing to show, counts the question and, as that reaches the mark, ends
    // the lesson within the same call.
    EXPECT_EQ(lesson.NextQuestion(),
              (LessonNotices{{NoticeKind::Unreadable, "Вопрос 2 не удалось прочитать из файла заданий.\r\rОн засчитан; "
                                                      "сообщите об этом учителю."},
                             {NoticeKind::Mark, MarkText({4, 1, 2, 1, 4})}}));
    // Question 1's faulty line is reported again for this pupil; the second message is the one
    // about question 2.
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[1].text, "Ошибка в записи файла заданий\r" + Fixture("lesson.prb") + "\r\rВопрос 2 не найден.");
    const std::vector<ResultLine> lines = ResultLines(lesson.ResultsFileName());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Variant, 0);
    // Recorded as Unchecked, which counts towards the mark, and with variant 0, since none was
    // found to draw.
    EXPECT_EQ(lines[1].Answered, Answer::Unchecked);
    QString base = lesson.ResultsFileName();
    base.chop(4);
    EXPECT_FALSE(QFileInfo::exists(base + "_вопрос2.txt")) << "no scheme for a question never put";
}

TEST_F(LessonTest, AFaultyTestLineIsLeftOutAndTheOthersAreChecked)
{
    open();
    lesson.Start("Ли", 3);
    // All three messages concern the first test line. Reading goes on after them, and the lesson
    // starts with the lines that remain.
    EXPECT_EQ(sink.messages, (std::vector<RecordedMessage>{
                                 {MessageKind::Error, "Ошибка в записи типа переменной X !"},
                                 {MessageKind::Error, "Ошибка в файле заданий.\r\rВходные данные\rX(int) = 1;"},
                                 {MessageKind::Error, "Ошибка в файле заданий.\rX(int) = 1; -> Z(цел) = 1"},
                             }));
    // The table of the second line is read from the folder Arrays beside the task file.
    EXPECT_EQ(lesson.Question().CheckedLines, QList<int>{2});
    // Leaves B[3] out of the sum, so the scheme gives 3 where 6 is needed.
    scheme = TableSum().replace("B[1]+B[2]+B[3]", "B[1]+B[2]");
    // The total counts only the lines that can be checked, hence «0 из 1», while the line itself
    // keeps its number in the file and is called test 2.
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::CheckFailed,
                                              "Схема дала неверный результат.\r\rПройдено тестов: 0 из 1.\r"
                                              "Тест 2 ($B[3] = B3.arr): неверно: Z = 3, а нужно 6.\r\r"
                                              "Исправьте схему и снова нажмите кнопку \"Проверить\"."}}));
    scheme = TableSum();
    EXPECT_EQ(lesson.Check(), (LessonNotices{{NoticeKind::Correct, CorrectText(1, 0)},
                                             {NoticeKind::Mark, MarkText({3, 1, 1, 1, 3})}}));
    EXPECT_EQ(ResultLines(lesson.ResultsFileName()).at(0).LineCount, 1);
}

TEST_F(LessonTest, AScrambledTaskFilePlaysAsThePlainOne)
{
    const QString scrambled = results.filePath("урок.cod");
    // ScrambleFile returns an empty text on success, so a failure would show its message here.
    ASSERT_EQ(ScrambleFile(Fixture("lesson.prb"), scrambled), QString());
    // The table is looked for in Arrays beside the opened task file, which is now the scrambled
    // copy. Without this folder the test line of mark 3 could not be read.
    QDir(results.path()).mkdir("Arrays");
    QFile::copy(Fixture("Arrays/B3.arr"), results.filePath("Arrays/B3.arr"));
    ASSERT_TRUE(lesson.Open(scrambled, results.filePath("итоги")));
    EXPECT_EQ(lesson.Marks(), (std::vector<int>{5, 4, 3}));
    lesson.Start("Ли", 3);
    EXPECT_EQ(lesson.Question().ProblemText, " Дана таблица B из трёх целых чисел. Найдите их сумму Z.");
    scheme = TableSum();
    EXPECT_EQ(lesson.Check().at(0).Kind, NoticeKind::Correct);
}

TEST_F(LessonTest, AStartThatCannotBeRecordedOrHasNoNameIsRefused)
{
    open();
    struct Row {
        QString Pupil;
        int Mark;
        QString Message;
    };
    const Row rows[] = {
        {" \t\r\n ", 5, "Ошибка!\r\rНе заданы фамилия и имя ученика."},
        {"Ким", 7, "Ошибка в записи файла заданий\r" + Fixture("lesson.prb") + "\r\rОтсутствует блок заданий\rдля отметки 7"},
    };
    // After each refusal the lesson stays Ready, so the next row can try it again without another
    // Open.
    for (const Row& row : rows) {
        sink.clear();
        EXPECT_EQ(lesson.Start(row.Pupil, row.Mark), LessonNotices{});
        EXPECT_EQ(sink.single(), row.Message);
        EXPECT_EQ(lesson.Phase(), LessonPhase::Ready);
    }

    // A results folder that cannot be made: the pupil is told before any work is lost.
    const QString blocked = results.filePath("занято");
    // An ordinary file where a folder would be needed: no folder can be made below it, whatever
    // the rights of the user running the test.
    QFile(blocked).open(QIODevice::WriteOnly);
    Lesson elsewhere({sink, clock, EngineSchemeChecker(), [] { return QByteArray(); }});
    // Open accepts the folder without trying it; the trouble comes to light in Start, which
    // creates the results file.
    ASSERT_TRUE(elsewhere.Open(Fixture("lesson.prb"), blocked + "/итоги"));
    sink.clear();
    EXPECT_EQ(elsewhere.Start("Ким", 5), LessonNotices{});
    EXPECT_EQ(sink.single(), "Невозможно создать файл результатов урока\rв папке " + blocked +
                                 "/итоги !\r\rСообщите об этом учителю.");
    EXPECT_EQ(elsewhere.Phase(), LessonPhase::Ready);
    // None of the refused starts has left a results file behind.
    EXPECT_EQ(QDir(results.path()).entryList(QDir::Files), QStringList{"занято"});
}

TEST_F(LessonTest, TaskFilesThatDoNotServeALessonAreRefusedWithTheirMessages)
{
    // The content is a good task file, so the extension alone is the reason for refusing it.
    const QString plainText = results.filePath("урок.txt");
    QFile::copy(Fixture("lesson.prb"), plainText);
    const QString noBlocks = results.filePath("пусто.prb");
    {
        // The block closes the file, which brings its bytes to disk before the lesson reads it.
        QFile file(noBlocks);
        file.open(QIODevice::WriteOnly);
        file.write("Только заголовок\n");
    }
    const QString large = results.filePath("большой.prb");
    {
        QFile file(large);
        file.open(QIODevice::WriteOnly);
        // One byte above the limit, the smallest file that must be refused.
        file.write(QByteArray(MaxTaskFileBytes + 1, 'x'));
    }
    const QString fifo = results.filePath("канал.prb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    struct Row {
        QString File;
        QStringList Messages;
    };
    const Row rows[] = {
        {plainText,
         {"Недопустимое расширение файла тестовых заданий!\r\r" + plainText, "Файл тестовых заданий не открыт !"}},
        {noBlocks, {"Ошибка в записи файла заданий\r" + noBlocks + "\r\rОтсутствуют блоки заданий."}},
        {large, {"Файл тестовых заданий\r" + large + "\rслишком велик: больше 1024 Кбайт."}},
        // never waited on
        {fifo, {"Невозможно найти файл\r" + fifo + " !\r\rУбедитесь в правильности пути и имени файла."}},
    };
    for (const Row& row : rows) {
        sink.clear();
        // The same lesson object is used for all the rows: a refused file leaves it closed and
        // ready for another attempt.
        EXPECT_FALSE(lesson.Open(row.File));
        EXPECT_EQ(lesson.Phase(), LessonPhase::Closed);
        QStringList texts;
        for (const RecordedMessage& message : sink.messages)
            texts << message.text;
        EXPECT_EQ(texts, row.Messages);
    }
    sink.clear();
    EXPECT_FALSE(lesson.Open(results.filePath("нет.prb")));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(sink.messages[0].text.contains(results.filePath("нет.prb")));

    // A lesson under way is not dropped for another file.
    open();
    lesson.Start("Ким", 5);
    // Refused even for the file already open, and the pupil's lesson goes on.
    EXPECT_FALSE(lesson.Open(Fixture("lesson.prb")));
    EXPECT_EQ(lesson.Phase(), LessonPhase::Working);
}

TEST_F(LessonTest, ThePupilRestartingMeetsTheSameVariants)
{
    open();
    lesson.Start("Иванов Пётр", 5);
    const int drawn = lesson.Question().Variant;

    // Another start of the program, the name typed otherwise, another mark chosen in between.
    TestClock later;
    // Three hours later on the same day. The day takes part in the draw, so it must not change
    // here.
    later.start = clock.start.addSecs(3 * 3600);
    Lesson again({sink, later, EngineSchemeChecker(), [] { return QByteArray(); }});
    ASSERT_TRUE(again.Open(Fixture("lesson.prb"), results.path()));
    // Differs in capitals, in a doubled space and in Е for Ё. The draw uses a key made from the
    // name, in which these differences vanish.
    again.Start("ИВАНОВ  ПЕТР", 4);
    // Mark 4 is begun and given up before returning to mark 5, to show that what was played in
    // between has no effect on the draw.
    again.Stop();
    again.Start("иванов пётр", 5);
    EXPECT_EQ(again.Question().Variant, drawn);
    EXPECT_EQ(again.Question().ProblemText, FirstQuestions.at(drawn).Problem);
}

TEST(LessonDraw, IsUniformOverTheVariantsAndIndependentFromPupilToPupil)
{
    // A fixed value in place of a task file's digest, so that the draws depend only on the day,
    // pupil, mark and question given below.
    const QByteArray digest = QByteArray(32, '\x5A');
    const QDate day(2024, 5, 14);
    std::map<int, int> counts;
    int changedNextDay = 0;
    int changedNextQuestion = 0;
    constexpr int Pupils = 3000;
    for (int n = 0; n < Pupils; ++n) {
        const QString pupil = "Ученик " + QString::number(n);
        // The key holds the digest, the day, the pupil, mark 5 and question 1; the 3 is the number
        // of variants to choose from.
        const int variant = DrawVariant({digest, day, pupil, 5, 1}, 3);
        ++counts[variant];
        // Adds 1 when the variant differs. Only the day is changed here, and only the question in
        // the next line, so each part of the key is tested by itself.
        changedNextDay += variant != DrawVariant({digest, day.addDays(1), pupil, 5, 1}, 3);
        changedNextQuestion += variant != DrawVariant({digest, day, pupil, 5, 2}, 3);
    }
    EXPECT_EQ(counts.size(), 3u);
    // Of 3000 draws each variant should get 1000, with a standard deviation of the square root of
    // 3000 * 1/3 * 2/3, about 26.
    for (const auto& [variant, count] : counts)
        EXPECT_NEAR(count, Pupils / 3, 100) << "variant " << variant;  // four standard deviations
    // Draws on another day or of another question agree by chance only: a third of the time.
    EXPECT_NEAR(changedNextDay, Pupils * 2 / 3, 100);
    EXPECT_NEAR(changedNextQuestion, Pupils * 2 / 3, 100);

    // With one variant there is nothing to draw, and a count of 0 gives 1 as well, so the result
    // is never below 1.
    EXPECT_EQ(DrawVariant({digest, day, "Ким", 5, 1}, 1), 1);
    EXPECT_EQ(DrawVariant({digest, day, "Ким", 5, 1}, 0), 1);
    // Capitals, extra spaces, Ё for Е and a hyphen for a space make no difference to the key, but
    // a single added letter does: «Иванова» is another pupil.
    EXPECT_EQ(PupilKey(" Иванов  Пётр "), PupilKey("иванов петр"));
    EXPECT_EQ(PupilKey("Иванов-Пётр"), PupilKey("ИВАНОВ ПЕТР"));
    EXPECT_NE(PupilKey("Иванов Пётр"), PupilKey("Иванова Пётр"));
}
