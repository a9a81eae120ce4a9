// vertorun check on task files: what it lists, and its exit status for a file whose tasks can be
// checked, one whose reference collides on one field of a family, one that does not read, and a
// command line it cannot use.

#include "../test_app.h"

#include "grid_executor/tools/vertorun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Checked {
    int status;
    QString out, err;
};

Checked Check(const QStringList& arguments)
{
    TestApp();
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = RunVertorun(QStringList{"check"} + arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

QString Write(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
}

// One question with a corridor family of length 2..5; `steps` is the reference's body.
QString Lesson(const QString& steps)
{
    return "$B5\n#Время = 3:00\n^SB1\n# 9 0 1\nДо конца коридора.\nZ\nЦЕЛЬ Б ОБРАЗЕЦ\n"
           "ПОЛЕ коридор\nПУСТЬ L = 2..5\nГОР 0..L-1 0\nГОР 0..L-1 1\nВЕРТ L-1 1\nКОНЕЦ ПОЛЯ\n"
           "ЭТАЛОН\nНАЧ\n" + steps + "КОН\nКОНЕЦ ЭТАЛОНА\nE\n$E5\n";
}

TEST(VertorunCheck, ListsEachMarkTaskAndFamilyAndPassesACheckableFile)
{
    QTemporaryDir dir;
    const QString path = Write(dir, "коридор.vrt", Lesson("ПОКА впереди НЕ стена\nНЦ\nШАГ\nКЦ\n"));
    const Checked c = Check({path});
    EXPECT_EQ(c.status, 0) << c.out.toStdString();
    EXPECT_EQ(c.out, path + ": mark 5: questions 1, needed 1, time for a task 3:00\n" +
                     path + ":4: task 9 (mark 5, question 1): fields 4, runs 4, reference listing: can be checked\n" +
                     path + ":8:   fields \"коридор\": 4 valid of 4 combinations, 4 taken\n" +
                     path + ": 1 tasks, 1 can be checked, 0 with problems\n");
}

TEST(VertorunCheck, NamesTheFieldWhereTheReferenceCollides)
{
    QTemporaryDir dir;
    const QString path = Write(dir, "коридор.vrt", Lesson("ШАГ\nШАГ\n"));
    const Checked c = Check({path});
    EXPECT_EQ(c.status, 1);
    EXPECT_TRUE(c.out.contains(path + ":4:   Эталонный алгоритм на поле «коридор: L=2» натыкается на стену в клетке (1, 1)\n"))
        << c.out.toStdString();
    // Only the shortest corridor is too short for two steps.
    EXPECT_FALSE(c.out.contains("L=3"));
    EXPECT_TRUE(c.out.endsWith(": 1 tasks, 0 can be checked, 1 with problems\n"));
}

TEST(VertorunCheck, AFileThatDoesNotReadGivesItsMessagesWithTheLine)
{
    QTemporaryDir dir;
    const QString path = Write(dir, "плохой.vrt", QString(Lesson("")).replace("ГОР 0..L-1 1", "ГОР 0..L-1 12"));
    const Checked c = Check({path});
    EXPECT_EQ(c.status, 1);
    // In a family a wall outside the field leaves out that combination; none is left.
    EXPECT_EQ(c.out, path + ":8: Семейство полей «коридор» не описывает ни одного поля: стены, А или Б выходят за "
                            "край поля\n");
    const QString fixed = Write(dir, "стена.vrt", QString(Lesson("")).replace("ВЕРТ L-1 1\nКОНЕЦ ПОЛЯ\n", "ВЕРТ L-1 1\nКОНЕЦ ПОЛЯ\nГОР 3 12\n"));
    EXPECT_EQ(Check({fixed}).out, fixed + ":14: стена вне поля: столбец и строка от 0 до 11\n");
}

TEST(VertorunCheck, RefusesWhatItCannotUse)
{
    QTemporaryDir dir;
    EXPECT_EQ(Check({dir.filePath("нет.vrt")}).status, 2);
    EXPECT_EQ(Check({}).status, 2);
    const Checked bad = Check({"a.vrt", "--max-steps", "0"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains("--max-steps")) << bad.err.toStdString();
    const Checked help = Check({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: vertorun check")) << help.out.toStdString();
}

// A reference that never ends fails at the step budget given on the command line.
TEST(VertorunCheck, TheStepBudgetEndsAnEndlessReference)
{
    QTemporaryDir dir;
    const QString path = Write(dir, "вечный.vrt", Lesson("ПОВОРОТ\nПОКА впереди стена\nНЦ\nКЦ\n"));
    const Checked c = Check({path, "--max-steps", "500"});
    EXPECT_EQ(c.status, 1);
    EXPECT_TRUE(c.out.contains("не заканчивается за 500 шагов")) << c.out.toStdString();
}

}  // namespace
