/*
 * Checks the class table that flowtask's results command makes from a folder of lesson files. A
 * test fills a temporary folder, runs the command through Results, then compares its status,
 * output and error text with literal strings, so a changed column width or wording breaks them.
 * Well-formed lessons go through WriteLesson and ResultsFile; files with another separator or
 * faulty lines are written as raw text. The expected statuses are 0 when all was read, 1 when some
 * line was refused but the table is still printed, and 2 when there is no table at all.
 */
#include "tool_run.h"

#include "trainer/run/lesson_results.h"
#include "trainer/tools/class_results.h"
#include "trainer/tools/flowtask.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Fixed, because the expected tables spell out the start times derived from it.
const QDateTime Morning(QDate(2024, 5, 14), QTime(9, 0));

// One pupil's lesson for mark 5 of three questions, two needed, with the answers given in turn.
void WriteLesson(const QDir& folder, const QString& pupil, const QDateTime& start, const std::vector<Answer>& answers)
{
    // Create must give a new file on each call, even for the same pupil and start;
    // CountsEachLessonFileOnce relies on that.
    const std::optional<ResultsFile> file = ResultsFile::Create(folder, pupil, start);
    ASSERT_TRUE(file);
    int question = 0;
    for (const Answer answer : answers) {
        ++question;
        // Answers are stamped 100 seconds apart but each records 95 seconds of work, which shows
        // where the time column comes from: two answers give 190 seconds, printed 3:10, not the
        // 3:20 of the stamps.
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
    // One unanswered question out of three decides nothing yet, so the mark reached is "-" and the
    // lesson counts as not over.
    WriteLesson(folder, "Иванов Пётр", Morning.addSecs(3600), {Answer::NotAnswered});  // began again: not over
    WriteLesson(folder, "Ким", Morning.addSecs(60), {Answer::NotAnswered, Answer::NotAnswered, Answer::NotAnswered});
    // A file that is not .csv must be passed over silently: the status stays 0 and the error
    // output empty.
    QFile other(folder.filePath("заметки.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("не таблица\n");
    other.close();

    const ToolRun run = Results(dir.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    // Rows go by pupil, then by start: Ким of 09:01 stands before Петров of 09:00. An unchecked
    // answer counts as answered, so Иванов has 2/3 and reaches the mark sought after two
    // questions. With all three questions recorded, one answered gives 3 and none gives 2.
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

namespace {

// Writes the text as UTF-8 with no line end added; callers supply their own. The file is closed,
// and so flushed, when the function returns.
void WriteText(const QString& fileName, const QString& text)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

}  // namespace

// Two pupils of one name who start in the same second write two files (the second "_2"): two rows,
// each with its own answers and mark, however many such files there are.
TEST(ClassResults, CountsEachLessonFileOnce)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    WriteLesson(folder, "Ким", Morning, {Answer::Correct, Answer::NotAnswered, Answer::NotAnswered});
    WriteLesson(folder, "Ким", Morning, {Answer::NotAnswered, Answer::NotAnswered, Answer::NotAnswered});
    const ToolRun two = Results(dir.path());
    EXPECT_EQ(two.status, 0) << two.err.toStdString();
    EXPECT_EQ(two.out.toStdString(), "pupil  mark  answered  reached   time  started           task file\n"
                                     "Ким       5       1/3        3   4:45  2024-05-14 09:00  урок.prb\n"
                                     "Ким       5       0/3        2   4:45  2024-05-14 09:00  урок.prb\n"
                                     "2 lessons\n");
    // Each added lesson has one correct answer of the two needed, so it is not over: 2 finished
    // lessons and 28 open ones make 30.
    for (int n = 3; n <= 30; ++n)
        WriteLesson(folder, "Ким", Morning, {Answer::Correct});
    EXPECT_TRUE(Results(dir.path()).out.endsWith("\n30 lessons, 28 not over (mark reached shown as -)\n"));
}

// Files of earlier lessons, separated by «,», are read beside those separated by «;»; a line whose
// numbers no lesson writes is named as not a result, and overflows nothing of the row.
TEST(ClassResults, ReadsEitherSeparatorAndRefusesNumbersNoLessonWrites)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // The byte order mark before the header must not keep the header from being recognised. The
    // header is copied first because replace changes the string in place.
    WriteText(folder.filePath("Ли.csv"), "\uFEFF" + QString(ResultsHeader()).replace(';', ',') + "\r\n" +
                                             "2024-05-14 09:05:00,Ли,2024-05-14 09:00:00,урок.prb,4,1,1,1,1,да,1,1,1,300\r\n");
    // 2147483647 is the largest 32-bit int, so adding up the seconds of two such lines would
    // overflow one.
    const QString huge = "2024-05-14 09:05:00;Ян;2024-05-14 09:00:00;урок.prb;5;1;2;2;1;да;1;1;1;2147483647\r\n";
    WriteText(folder.filePath("Ян.csv"), ResultsHeader() + "\r\n" + huge + huge +
                                             "2024-05-14 09:05:00;Ян;2024-05-14 09:00:00;урок.prb;2147483647;1;2;"
                                             "2147483647;1;да;1;1;1;60\r\n");
    const ToolRun run = Results(dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.toStdString(), QString(folder.filePath("Ян.csv") + ":2: not a result line\n" +
                                             folder.filePath("Ян.csv") + ":3: not a result line\n" +
                                             folder.filePath("Ян.csv") + ":4: not a result line\n")
                                         .toStdString());
    // Ян has no row, since none of the lines in that file was accepted.
    EXPECT_EQ(run.out.toStdString(), "pupil  mark  answered  reached   time  started           task file\n"
                                     "Ли        4       1/1        4   5:00  2024-05-14 09:00  урок.prb\n"
                                     "1 lesson\n");
}

// However long a name a file holds, the name column stays narrow (a long name cut with "…"), and
// no character of a name reaches the terminal raw.
TEST(ClassResults, TheNameColumnIsCappedAndItsControlCharactersEscaped)
{
    struct Row {
        QString Pupil;
        QString Shown;
    };
    // Lengths count UTF-16 units, of which the emoji takes two. After MaxNameColumn - 2 letters it
    // just fits. With "y" added the name is one unit too long, and a cut at MaxNameColumn - 1
    // would split the emoji, so it goes whole and the cell ends one unit short of the cap.
    const Row rows[] = {
        {"Ким", "Ким"},
        {QString(MaxNameColumn, 'x'), QString(MaxNameColumn, 'x')},
        {QString(100000, 'x'), QString(MaxNameColumn - 1, 'x') + "…"},
        {"\x1B[2JКим\x07", "\\x1B[2JКим\\x07"},
        {"Ким\u202Eвонави", "Ким\\u202Eвонави"},
        {"Ким\u2028Ли\x7F\u0085", "Ким\\u2028Ли\\x7F\\x85"},
        {QString(MaxNameColumn - 2, 'x') + "😀", QString(MaxNameColumn - 2, 'x') + "😀"},
        {QString(MaxNameColumn - 2, 'x') + "😀y", QString(MaxNameColumn - 2, 'x') + "…"},  // not half of it
    };
    for (const Row& row : rows)
        EXPECT_EQ(NameCell(row.Pupil).toStdString(), row.Shown.toStdString());

    QTemporaryDir dir;
    const QDir folder(dir.path());
    for (const Row& row : rows)
        WriteLesson(folder, row.Pupil, Morning, {Answer::Correct, Answer::Correct});
    const ToolRun run = Results(dir.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // The two extra lines are the heading and the count; a raw line break in a name would add
    // more.
    ASSERT_EQ(lines.size(), std::size(rows) + 2);
    for (const QString& line : lines) {
        // The heading takes 61 characters after the name column, so 70 leaves a little room.
        EXPECT_LE(line.size(), MaxNameColumn + 70) << line.toStdString();
        EXPECT_FALSE(std::any_of(line.begin(), line.end(), [](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; }))
            << line.toStdString();
    }
}

// Why a folder cannot be read, said on the error output.
TEST(ClassResults, SaysWhyTheFolderCannotBeRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("итоги.csv");
    WriteText(file, ResultsHeader());
    // The first link points to a name that does not exist yet; the second closes the loop.
    ASSERT_TRUE(QFile::link(dir.filePath("петля2"), dir.filePath("петля1")));
    ASSERT_TRUE(QFile::link(dir.filePath("петля1"), dir.filePath("петля2")));
    struct Row {
        QString Folder;
        QString Why;
    };
    // A missing parent reads as a missing folder, but a path that goes through a file reads as not
    // a folder.
    const Row rows[] = {
        {dir.filePath("нет"), "does not exist"},
        {dir.filePath("нет/итоги"), "does not exist"},
        {dir.filePath("петля1"), "is a loop of symbolic links"},
        {file, "is not a folder"},
        {file + "/итоги", "is not a folder"},
    };
    for (const Row& row : rows) {
        const ToolRun run = Results(row.Folder);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.toStdString(), ("flowtask: the folder " + row.Folder + " " + row.Why + "\n").toStdString());
        EXPECT_EQ(run.out, QString());
    }
    if (::geteuid() != 0) {  // permissions do not hold for root
        const QString locked = dir.filePath("закрыта");
        ASSERT_TRUE(QDir().mkpath(locked));
        // Without the read permission the owner cannot list the folder.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        const ToolRun run = Results(locked);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.toStdString(), ("flowtask: the folder " + locked + " cannot be read: Permission denied\n").toStdString());
        // Gives the permissions back so that the temporary folder can be cleared away. The checks
        // above are EXPECT, not ASSERT, so a failure still reaches this line.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}
