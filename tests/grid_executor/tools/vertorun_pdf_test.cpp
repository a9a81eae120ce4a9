// vertorun --pdf: the field with the executor's trace beside the listing on A4 sheets, rendered
// back by pdftoppm and held against vertorun's own picture of the same run (--png); the listing's
// lines read back from the sheets by pdftotext, in order, a long listing running on to a second sheet.

#include "../../pdf_pages.h"
#include "../test_app.h"

#include "grid_executor/listing_file.h"
#include "grid_executor/tools/vertorun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct SheetRun {
    int status = -1;
    QString err;
    QImage picture;
    std::vector<QImage> pages;
    QString text;  // of the sheets
};

SheetRun RunWithSheets(const QStringList& body)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("walk.txt");
    QStringList lines{"АЛГОРИТМ ПУТЬ_0", "НАЧ"};
    lines << body << "КОН";
    EXPECT_TRUE(WriteListingFile(file, lines).isEmpty());
    SheetRun run;
    QString out;
    QTextStream outStream(&out), errStream(&run.err);
    run.status = RunVertorun({file, "--png", dir.filePath("field.png"), "--pdf", dir.filePath("field.pdf")}, outStream,
                             errStream);
    errStream.flush();
    run.picture = QImage(dir.filePath("field.png")).convertToFormat(QImage::Format_RGB32);
    // pdftoppm smooths a picture that it enlarges less than four times, so the sheets are rendered at
    // four times the size and a pixel taken from each 4 × 4 square.
    for (const QImage& page : pdf_pages::Render(dir.filePath("field.pdf"), 4 * 96))
        run.pages.push_back(page.scaled(page.size() / 4, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    QProcess text;
    text.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", dir.filePath("field.pdf"), "-"});
    EXPECT_TRUE(text.waitForFinished(60000));
    run.text = QString::fromUtf8(text.readAllStandardOutput());
    return run;
}

// The least share of differing pixels with the field put a few rows about where it begins.
double FieldDiffering(const SheetRun& run, const QImage& page)
{
    const int middle = pdf_pages::Margin + run.picture.width() / 2;
    int first = pdf_pages::Margin;
    while (first < page.height() && page.pixel(middle, first) == qRgb(255, 255, 255))
        ++first;
    double least = 1;
    for (int top = first - 3; top <= first + 1; ++top)
        least = std::min(least, pdf_pages::Differing(run.picture, run.picture.rect(), page, {pdf_pages::Margin, top}));
    return least;
}

TEST(VertorunPdf, TheFieldAndItsTraceBesideTheListing)
{
    TestApp();
    const SheetRun run = RunWithSheets({"ШАГ", "ШАГ", "ПОВОРОТ", "ПОВОРОТ", "ПОВОРОТ", "ШАГ", "ПРЫЖОК", "ШАГ"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(run.pages.size(), 1u);
    EXPECT_GT(run.pages[0].width(), run.pages[0].height());  // across
    EXPECT_LE(FieldDiffering(run, run.pages[0]), pdf_pages::PixelTolerance);
    EXPECT_TRUE(run.text.contains("walk.txt"));
    const QStringList expected{"АЛГОРИТМ ПУТЬ_0", "НАЧ", "ШАГ", "ШАГ", "ПОВОРОТ", "ПОВОРОТ", "ПОВОРОТ",
                               "ШАГ", "ПРЫЖОК", "ШАГ", "КОН"};
    qsizetype at = 0;
    for (const QString& line : expected) {
        at = run.text.indexOf(line, at);
        ASSERT_GE(at, 0) << line.toStdString();
        at += line.size();
    }
}

TEST(VertorunPdf, ALongListingRunsOnToTheNextSheet)
{
    TestApp();
    QStringList body;
    for (int k = 0; k < 30; ++k)
        body << "ПОВОРОТ" << "ПОВОРОТ";
    body << "ШАГ";
    const SheetRun run = RunWithSheets(body);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(run.pages.size(), 2u);
    EXPECT_LE(FieldDiffering(run, run.pages[0]), pdf_pages::PixelTolerance);
    // The second sheet holds the rest of the lines and no field.
    EXPECT_GT(FieldDiffering(run, run.pages[1]), 0.5);
    EXPECT_EQ(run.text.count("ПОВОРОТ"), 60);
    EXPECT_EQ(run.text.count("КОН"), 1);
    EXPECT_GT(run.text.indexOf("КОН"), run.text.indexOf(QChar('\f')));  // after the sheet's end
}

TEST(VertorunPdf, AFileThatCannotBeWrittenIsSaid)
{
    TestApp();
    QTemporaryDir dir;
    const QString file = dir.filePath("walk.txt");
    ASSERT_TRUE(WriteListingFile(file, {"АЛГОРИТМ ПУТЬ_0", "НАЧ", "КОН"}).isEmpty());
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    EXPECT_EQ(RunVertorun({file, "--pdf", "/nonexistent/folder/field.pdf"}, outStream, errStream), 2);
    errStream.flush();
    EXPECT_TRUE(err.contains("/nonexistent/folder/field.pdf: the PDF could not be written")) << err.toStdString();
}

}  // namespace
