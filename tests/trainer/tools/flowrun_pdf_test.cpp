// flowrun --pdf: the scheme with its trace column on A4 sheets, each sheet rendered back into pixels
// and held against flowrun's own picture of the same run (--png), which is the window's drawing.

#include "../../pdf_pages.h"
#include "tool_run.h"

#include "trainer/display/scheme_painter.h"
#include "trainer/run/example_tasks.h"
#include "trainer/scheme/text_file.h"
#include "trainer/tools/flowrun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString SchemeFile(const char* name) { return QStringLiteral(SCHEME_DATA_DIR "/") + QString::fromLatin1(name); }

struct Sheets {
    QImage picture;  // --png
    std::vector<QImage> pages;
};

Sheets RunBoth(const char* scheme, const QString& testLine)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Arrays");
    EXPECT_TRUE(WriteTextFile(dir.filePath("Arrays/B16.arr"), B16Lines()));
    const ToolRun tool = RunTool(RunFlowrun, {SchemeFile(scheme), "--test", testLine, "--arrays", dir.filePath("Arrays"),
                                              "--png", dir.filePath("run.png"), "--pdf", dir.filePath("run.pdf"), "--quiet"});
    EXPECT_EQ(tool.status, 0) << tool.err.toStdString();
    return {QImage(dir.filePath("run.png")).convertToFormat(QImage::Format_RGB32), pdf_pages::Render(dir.filePath("run.pdf"))};
}

struct SheetCase {
    const char* scheme;
    ExampleTask task;
    std::vector<std::pair<int, int>> rows;  // of each sheet
    bool across;                            // a landscape sheet
};

void PrintTo(const SheetCase& c, std::ostream* out) { *out << c.scheme; }

class FlowrunPdf : public ::testing::TestWithParam<SheetCase> {};

// Whole rows of blocks on each sheet, the task's head on the first, and every sheet the picture's rows.
TEST_P(FlowrunPdf, EachSheetIsThePicturesRows)
{
    const SheetCase& c = GetParam();
    const Sheets sheets = RunBoth(c.scheme, c.task.TestLine);
    ASSERT_FALSE(sheets.picture.isNull());
    ASSERT_EQ(sheets.pages.size(), c.rows.size());
    const QRgb back = MainBackColor.rgb();
    const QRgb paper = qRgb(255, 255, 255);
    for (std::size_t n = 0; n < sheets.pages.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const QImage& page = sheets.pages[n];
        EXPECT_EQ(page.width() > page.height(), c.across);
        const auto [first, last] = c.rows[n];
        const int top = pdf_pages::FieldTop(page, back, sheets.picture.width());
        if (n == 0)
            EXPECT_GT(top, pdf_pages::Margin + 10);  // the head stands above the first row
        else
            EXPECT_EQ(top, pdf_pages::Margin);
        // From the first row's cells down to the last one's bottom pixel, across the scheme and its trace.
        const QRect rows(0, trace_layout::BandTop(first) + 1, sheets.picture.width(), CellHeight * (last - first + 1));
        EXPECT_LE(pdf_pages::Differing(sheets.picture, rows, page, {pdf_pages::Margin, top + 1}), pdf_pages::PixelTolerance);
        // Nothing under the last row: the next one begins the next sheet.
        EXPECT_EQ(page.pixel(pdf_pages::Margin + 90, top + 1 + rows.height() + 2), paper);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, FlowrunPdf,
                         ::testing::Values(
                             // 4 columns and the trace are too wide upright: 9 rows a sheet across.
                             SheetCase{"sort_example.txt", SortExample(), {{1, 9}, {10, 18}, {19, 20}}, true},
                             SheetCase{"gcd_example.txt", GcdExample(), {{1, 10}}, false}));

TEST(FlowrunPdf, AFileThatCannotBeWrittenIsSaid)
{
    const ToolRun tool = RunTool(RunFlowrun, {SchemeFile("gcd_example.txt"), "--pdf", "/nonexistent/folder/run.pdf"});
    EXPECT_EQ(tool.status, 2);
    EXPECT_TRUE(tool.err.contains("/nonexistent/folder/run.pdf: the PDF could not be written")) << tool.err.toStdString();
}

}  // namespace
