// The shipped sample lessons: each file is exactly what the sample builder writes, so that every
// correct scheme in them is one the editor's insertion rules lay out; and each lesson holds what a
// lesson of its level is meant to: at least two marks, three questions a mark, two variants a
// question, each with test lines that read and a correct scheme.
#include "samples/sample_lessons.h"
#include "trainer/run/lesson_results.h"
#include "trainer/scheme/free_scheme_file.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/statements/test_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDir Samples(QStringLiteral(SAMPLES_DIR));

QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(SampleFiles, AreWhatTheSampleBuilderWritesAndNothingElse)
{
    QStringList written;
    RecordingSink sink;
    for (const SampleLesson& lesson : SampleLessons()) {
        SCOPED_TRACE(lesson.FileName.toStdString());
        const std::optional<QStringList> lines = TaskFileLines(lesson, sink);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(ReadBytes(Samples.filePath(lesson.FileName)), TextFileBytes(*lines))
            << "run make_sample_lessons samples/lessons after changing the samples";
        written << lesson.FileName;
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ReadBytes(Samples.filePath("flowlesson.ini")), SampleLessonSetting());
    written << "flowlesson.ini";
    written.sort();
    EXPECT_EQ(Samples.entryList(QDir::Files, QDir::Name), written);

    QStringList tables;
    for (const SampleTable& table : SampleTables()) {
        EXPECT_EQ(ReadBytes(Samples.filePath("Arrays/" + table.FileName)), TextFileBytes(TableFileLines(table)))
            << table.FileName.toStdString();
        tables << table.FileName;
    }
    tables.sort();
    EXPECT_EQ(QDir(Samples.filePath("Arrays")).entryList(QDir::Files, QDir::Name), tables);
}

// A lesson from the samples where they are installed writes its results where the pupil may write.
TEST(SampleFiles, SendTheirResultsToTheHomeFolder)
{
    EXPECT_EQ(ResultsFolderFor(Samples.filePath("1_linear.prb")), QDir::homePath() + "/Результаты уроков");
}

TEST(SampleFiles, EachLessonHasTwoMarksOfThreeQuestionsOfTwoVariantsWithTestsAndCorrectSchemes)
{
    const std::vector<SampleLesson> lessons = SampleLessons();
    ASSERT_EQ(lessons.size(), 7u) << "one lesson for each level of the trainer";
    for (const SampleLesson& lesson : lessons) {
        SCOPED_TRACE(lesson.FileName.toStdString());
        RecordingSink sink;
        TaskFile file(Samples.filePath(lesson.FileName));
        const std::optional<std::vector<int>> marks = file.ListMarks(sink);
        ASSERT_TRUE(marks.has_value());
        EXPECT_GE(marks->size(), 2u);
        for (const int mark : *marks) {
            const std::optional<MarkBlock> block = file.ReadMarkBlock(mark, sink);
            ASSERT_TRUE(block.has_value()) << mark;
            EXPECT_GE(block->Header.QuestionCount, 3) << mark;
            for (int question = 1; question <= block->Header.QuestionCount; ++question) {
                EXPECT_GE(block->VariantCounts[question], 2) << mark << " " << question;
                for (int number = 1; number <= block->VariantCounts[question]; ++number) {
                    const QTemporaryDir work;
                    SchemeState scheme;
                    const std::optional<TaskVariant> variant =
                        file.ReadQuestion(mark, question, number, QDir(work.path()), scheme, sink);
                    ASSERT_TRUE(variant.has_value()) << mark << " " << question << " " << number;
                    EXPECT_FALSE(variant->ProblemText.trimmed().isEmpty());
                    EXPECT_GE(variant->TestLines.size(), 2) << mark << " " << question << " " << number;
                    EXPECT_TRUE(variant->HasCorrectScheme) << mark << " " << question << " " << number;
                    for (const QString& line : variant->TestLines) {
                        TestStores tests;
                        EXPECT_TRUE(ParseTestLine(line, QDir(Samples.filePath("Arrays")), tests, sink))
                            << line.toStdString();
                    }
                }
            }
        }
        EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();
    }
}
