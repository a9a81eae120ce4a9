// The annotated example of the teachers' guide to task files is a task file that reads without a
// message and whose correct schemes pass their tests, with the table file the guide shows beside it.
#include "trainer/tools/task_check.h"
#include "trainer/run/variant_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text of the first fenced block after `heading` in the guide.
QString FencedBlockAfter(const QString& guide, const QString& heading)
{
    const qsizetype at = guide.indexOf(heading);
    const qsizetype open = guide.indexOf("```\n", at);
    const qsizetype close = guide.indexOf("```\n", open + 4);
    if (at < 0 || open < 0 || close < 0)
        return QString();
    return guide.mid(open + 4, close - open - 4);
}

bool Write(const QString& fileName, const QString& text)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

TEST(TaskFileGuide, ItsExampleReadsWithoutAMessageAndItsSchemesPassTheirTests)
{
    QFile guideFile(QStringLiteral(GUIDE_FILE));
    ASSERT_TRUE(guideFile.open(QIODevice::ReadOnly));
    const QString guide = QString::fromUtf8(guideFile.readAll());
    const QString example = FencedBlockAfter(guide, "## Пример");
    const QString table = FencedBlockAfter(guide, "с файлом таблицы `b3.arr`");
    ASSERT_TRUE(example.startsWith("Урок 7")) << example.left(40).toStdString();
    ASSERT_TRUE(table.startsWith("@\n1\n")) << table.toStdString();

    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid() && QDir(folder.path()).mkdir("Arrays"));
    ASSERT_TRUE(Write(folder.filePath("Arrays/b3.arr"), table));
    const QString taskFile = folder.filePath("урок.prb");
    ASSERT_TRUE(Write(taskFile, example));

    QString printed;
    QTextStream out(&printed);
    const TaskCheckReport report = CheckTaskFile(taskFile, out, RunVariantTests);
    EXPECT_EQ(CheckExitStatus(report), 0) << printed.toStdString();
    EXPECT_EQ(report.MessageCount, 0);
    ASSERT_EQ(report.Variants.size(), 4u) << printed.toStdString();
    EXPECT_EQ(report.Variants[0].Result, VariantResult::Passed);
    EXPECT_EQ(report.Variants[1].Result, VariantResult::Passed);
    EXPECT_EQ(report.Variants[2].Result, VariantResult::NoScheme) << "the table question has no scheme";
}
