#include "tool_run.h"

#include "trainer/run/lesson_results.h"
#include "trainer/tools/flowtask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDateTime Morning(QDate(2024, 5, 14), QTime(9, 0));

// One pupil's lesson for mark 5 of three questions, two needed, with the answers given in turn.
void WriteLesson(const QDir& folder, const QString& pupil, const QDateTime& start, const std::vector<Answer>& answers)
{
    const std::optional<ResultsFile> file = ResultsFile::Create(folder, pupil, start);
    ASSERT_TRUE(file);
    int question = 0;
    for (const Answer answer : answers) {
        ++question;
        ASSERT_TRUE(file->Append({start.addSecs(100 * question), pupil, start, "урок.prb", 5, question, 3, 2, 1, answer,
                                  answer == Answer::Correct ? 2 : 0, 2, 1, 95}));
    }
}

ToolRun Results(const QString& folder) { return RunTool(RunFlowtask, {"results", folder}); }

}  // namespace

TEST(ClassResults, PrintsARowForEachPupilsLessonWithTheMarkReached)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    WriteLesson(folder, "Петров", Morning, {Answer::NotAnswered, Answer::Correct, Answer::NotAnswered});
    WriteLesson(folder, "Иванов Пётр", Morning, {Answer::Correct, Answer::Unchecked});
    WriteLesson(folder, "Иванов Пётр", Morning.addSecs(3600), {Answer::NotAnswered});  // began again: not over
    WriteLesson(folder, "Ким", Morning.addSecs(60), {Answer::NotAnswered, Answer::NotAnswered, Answer::NotAnswered});
    QFile other(folder.filePath("заметки.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("не таблица\n");
    other.close();

    const ToolRun run = Results(dir.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(run.out, "pupil        mark  answered  reached   time  started           task file\n"
                       "Иванов Пётр     5       2/3        5   3:10  2024-05-14 09:00  урок.prb\n"
                       "Иванов Пётр     5       0/3        -   1:35  2024-05-14 10:00  урок.prb\n"
                       "Ким             5       0/3        2   4:45  2024-05-14 09:01  урок.prb\n"
                       "Петров          5       1/3        3   4:45  2024-05-14 09:00  урок.prb\n"
                       "4 lessons, 1 not over (mark reached shown as -)\n");
}

TEST(ClassResults, TellsWhatItCannotRead)
{
    QTemporaryDir dir;
    WriteLesson(QDir(dir.path()), "Ким", Morning, {Answer::Correct, Answer::Correct});
    QFile broken(dir.filePath("сломан.csv"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(ResultsHeader().toUtf8() + "\r\nне строка результата\r\n");
    broken.close();

    const ToolRun run = Results(dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, dir.filePath("сломан.csv") + ":2: not a result line\n");
    EXPECT_EQ(run.out, "pupil  mark  answered  reached   time  started           task file\n"
                       "Ким       5       2/3        5   3:10  2024-05-14 09:00  урок.prb\n"
                       "1 lesson\n");

    const ToolRun missing = Results(dir.filePath("нет"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "flowtask: the folder " + dir.filePath("нет") + " does not exist\n");
    EXPECT_EQ(RunTool(RunFlowtask, {"results"}).status, 2);
}
