// flowtask results --pdf: the PDF holds the class table and a sheet per lesson. Each page is read
// back with poppler's tools: pdftotext says what it shows, and pdftoppm's picture of it is held
// against the picture the code draws of the same page.

#include "tool_run.h"

#include "classroom/lesson_results.h"
#include "trainer/tools/class_sheets.h"
#include "trainer/tools/flowtask.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDateTime Morning(QDate(2024, 5, 14), QTime(9, 0));

struct Question {
    Answer answered;
    int passed;
    int checks;
    int seconds;
};

void WriteLesson(const QDir& folder, const QString& pupil, const QDateTime& start, const std::vector<Question>& questions)
{
    const std::optional<ResultsFile> file = ResultsFile::Create(folder, pupil, start);
    ASSERT_TRUE(file);
    int number = 0;
    for (const Question& q : questions) {
        ++number;
        ASSERT_TRUE(file->Append({start.addSecs(100 * number), pupil, start, "урок.prb", 5, number, 3, 2, number % 2 + 1,
                                  q.answered, q.passed, 2, q.checks, q.seconds}));
    }
}

// What a poppler tool printed, or nothing when it could not run.
std::optional<QByteArray> Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The text of page `page` (from 1), its runs of blanks made one.
QString PageText(const QString& pdf, int page)
{
    const std::optional<QByteArray> text =
        Poppler("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    return text ? QString::fromUtf8(*text).simplified() : QString();
}

QImage PageRendered(const QString& pdf, int page, int dotsPerInch, const QString& folder)
{
    const QString stem = QDir(folder).filePath("page");
    if (!Poppler("pdftoppm", {"-r", QString::number(dotsPerInch), "-f", QString::number(page), "-l",
                              QString::number(page), "-singlefile", "-png", pdf, stem}))
        return QImage();
    return QImage(stem + ".png");
}

// The cells of 8 × 8 pixels of a page that hold ink (their mean darkness above a trace).
std::vector<bool> InkedCells(const QImage& picture, int columns, int rows)
{
    constexpr int Cell = 8;
    constexpr int Trace = 8;  // of 255
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<bool> inked;
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < columns; ++cx) {
            int darkness = 0;
            for (int y = cy * Cell; y < (cy + 1) * Cell; ++y)
                for (int x = cx * Cell; x < (cx + 1) * Cell; ++x)
                    darkness += 255 - grey.constScanLine(y)[x];
            inked.push_back(darkness > Trace * Cell * Cell);
        }
    return inked;
}

// How far two pictures of a page differ: of the cells inked in either, the share inked in one
// only (0 the same, 1 nothing in common). The edges of letters drawn by two rasterisers hardly
// count; a line of text missing or moved does.
double InkDistance(const QImage& a, const QImage& b)
{
    const int columns = std::min(a.width(), b.width()) / 8;
    const int rows = std::min(a.height(), b.height()) / 8;
    const std::vector<bool> inkA = InkedCells(a, columns, rows);
    const std::vector<bool> inkB = InkedCells(b, columns, rows);
    int either = 0;
    int both = 0;
    for (std::size_t i = 0; i < inkA.size(); ++i) {
        either += inkA[i] || inkB[i];
        both += inkA[i] && inkB[i];
    }
    return either == 0 ? 0.0 : 1.0 - double(both) / either;
}

class ClassSheetsPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QProcess::execute("pdfinfo", {"-v"}), 0)
            << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are needed: scripts/setup.sh installs them";
        const QDir folder(results_.path());
        WriteLesson(folder, "Петров", Morning,
                    {{Answer::NotAnswered, 0, 4, 300}, {Answer::Correct, 2, 1, 120}, {Answer::NotAnswered, 1, 2, 65}});
        WriteLesson(folder, "Иванов Пётр", Morning, {{Answer::Correct, 2, 1, 95}, {Answer::Unchecked, 0, 3, 95}});
        WriteLesson(folder, "Ким", Morning.addSecs(60), {{Answer::NotAnswered, 1, 5, 285}});
        pdf_ = out_.filePath("класс.pdf");
    }

    QTemporaryDir results_;
    QTemporaryDir out_;
    QString pdf_;
};

}  // namespace

TEST_F(ClassSheetsPdf, HoldsTheClassTableThenASheetPerLessonInTheTablesOrder)
{
    const ToolRun run = RunTool(RunFlowtask, {"results", results_.path(), "--pdf", pdf_});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_TRUE(run.out.endsWith("3 lessons, 1 not over (mark reached shown as -)\n")) << run.out.toStdString();

    const std::optional<QByteArray> info = Poppler("pdfinfo", {pdf_});
    ASSERT_TRUE(info);
    EXPECT_TRUE(QString::fromUtf8(*info).contains(QRegularExpression("Pages:\\s+4\\n"))) << info->toStdString();
    EXPECT_TRUE(QString::fromUtf8(*info).contains("(A4)")) << info->toStdString();

    const QString table = PageText(pdf_, 1);
    EXPECT_TRUE(table.startsWith("Class table: " + QDir(results_.path()).absolutePath())) << table.toStdString();
    for (const char* row : {"pupil mark answered reached time started lesson task file",
                            "Иванов Пётр 5 2/3 5 3:10 2024-05-14 09:00 flowchart урок.prb",
                            "Ким 5 0/3 - 4:45 2024-05-14 09:01 flowchart урок.prb",
                            "Петров 5 1/3 3 8:05 2024-05-14 09:00 flowchart урок.prb",
                            "3 lessons, 1 not over (mark reached shown as -)"})
        EXPECT_TRUE(table.contains(QString::fromUtf8(row))) << row << "\n" << table.toStdString();
    // The sheets follow the table's order: Иванов, Ким, Петров.
    const struct {
        int page;
        QStringList shown;
    } sheets[] = {
        {2,
         {"Иванов Пётр Task file: урок.prb Started: 2024-05-14 09:00",
          "Mark sought: 5 (questions 3, needed for the mark 2) Answered: 2 of 3 Mark reached: 5 Time taken: 3:10",
          "question variant answered tests passed checks time", "1 2 yes 2/2 1 1:35", "2 1 unchecked 0/2 3 1:35"}},
        {3, {"Ким", "Answered: 0 of 3 Mark reached: - (the lesson is not over) Time taken: 4:45", "1 2 no 1/2 5 4:45"}},
        {4,
         {"Петров", "Answered: 1 of 3 Mark reached: 3 Time taken: 8:05", "1 2 no 0/2 4 5:00", "2 1 yes 2/2 1 2:00",
          "3 2 no 1/2 2 1:05"}},
    };
    for (const auto& sheet : sheets) {
        const QString text = PageText(pdf_, sheet.page);
        for (const QString& shown : sheet.shown)
            EXPECT_TRUE(text.contains(shown)) << sheet.page << ": " << shown.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(ClassSheetsPdf, EachPageRenderedIsThePictureTheCodeDrawsOfIt)
{
    ASSERT_EQ(RunTool(RunFlowtask, {"results", results_.path(), "--pdf", pdf_}).status, 0);
    const std::variant<ClassResults, FolderFault> read = ReadClassResults(results_.path());
    ASSERT_TRUE(std::holds_alternative<ClassResults>(read));
    const ClassSheets sheets(std::get<ClassResults>(read), QDir(results_.path()).absolutePath());
    ASSERT_EQ(sheets.PageCount(), 4);
    constexpr int Dpi = 100;
    for (int page = 0; page < sheets.PageCount(); ++page) {
        SCOPED_TRACE(page + 1);
        const QImage rendered = PageRendered(pdf_, page + 1, Dpi, out_.path());
        ASSERT_FALSE(rendered.isNull());
        const QImage drawn = ClassSheetPicture(sheets, page, Dpi);
        EXPECT_LE(std::abs(rendered.width() - drawn.width()), 1);
        EXPECT_LE(std::abs(rendered.height() - drawn.height()), 1);
        const double same = InkDistance(rendered, drawn);
        EXPECT_LT(same, 0.15);
        // Another page is far from it: the measure sees what a page shows.
        const double other = InkDistance(rendered, ClassSheetPicture(sheets, (page + 1) % sheets.PageCount(), Dpi));
        EXPECT_GT(other, 3 * same) << same << " " << other;
    }
}

TEST_F(ClassSheetsPdf, AFileThatCannotBeWrittenIsSaidAndNothingIsLeft)
{
    const QString into = out_.filePath("нет/класс.pdf");
    const ToolRun run = RunTool(RunFlowtask, {"results", results_.path(), "--pdf", into});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith("flowtask: " + into + ": could not be written: ")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(into));
    // --pdf belongs to results.
    const ToolRun check = RunTool(RunFlowtask, {"check", "x.prb", "--pdf", pdf_});
    EXPECT_EQ(check.status, 2);
    EXPECT_TRUE(check.err.startsWith("flowtask: check: --pdf is an option of results\n")) << check.err.toStdString();
}

// The class table goes on over as many pages as it needs, 40 lessons a page, and each lesson still
// has its sheet; an empty folder gives the table alone.
TEST(ClassSheets, TheTableContinuesOnTheNextPageAndEachLessonKeepsItsSheet)
{
    const struct {
        int lessons;
        int pages;
    } rows[] = {{0, 1}, {1, 2}, {40, 41}, {41, 43}, {81, 84}};
    for (const auto& row : rows) {
        ClassResults results;
        for (int i = 0; i < row.lessons; ++i)
            results.Rows.push_back({QString("Ученик %1").arg(i + 1), Morning, "урок.prb", "a.csv", 5, 3, 1, 1, {}, 60, {}});
        const ClassSheets sheets(results, "7b");
        EXPECT_EQ(sheets.PageCount(), row.pages) << row.lessons;
        if (row.lessons != 41)
            continue;
        // The line under the table stands under its last row, on the second page.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("7b.pdf");
        ASSERT_EQ(WriteClassSheetsPdf(sheets, pdf), QString());
        EXPECT_FALSE(PageText(pdf, 1).contains("41 lessons"));
        EXPECT_TRUE(PageText(pdf, 2).startsWith("Class table: 7b pupil mark")) << PageText(pdf, 2).toStdString();
        EXPECT_TRUE(PageText(pdf, 2).contains("41 lessons, 41 not over")) << PageText(pdf, 2).toStdString();
        EXPECT_TRUE(PageText(pdf, 3).startsWith("Ученик 1 Task file: урок.prb")) << PageText(pdf, 3).toStdString();
    }
}
