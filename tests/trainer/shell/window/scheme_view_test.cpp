// The scheme field of the main window offscreen: the wheel and the scroll bars' arrows move it a
// row or a column of blocks, Ctrl with the wheel, the keys and the " Вид " menu zoom it and its
// trace column, and " Печать " prints it through the print dialog or saves it as PDF, each sheet
// rendered back and held against what the window shows.

#include "../../../pdf_pages.h"
#include "../confirming_services.h"
#include "trainer/run/example_tasks.h"
#include "trainer/shell/demo_tour.h"
#include "trainer/shell/free_form.h"
#include "trainer/shell/help_form.h"

#include <QApplication>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb Back = MainBackColor.rgb();
const QRgb Paper = qRgb(255, 255, 255);

// The print dialog answered as a pupil who prints into a PDF file on A4 with half-inch margins; the
// save dialog answered with a file of the test's folder.
class PrintingServices : public ConfirmingServices {
public:
    QTemporaryDir dir;
    bool printDialogShown = false;
    bool printAnswer = true;
    QString savedAs;

    QString printed() const { return dir.filePath("printed.pdf"); }

    bool choosePrinter(QWidget*, QPrinter& printer) override
    {
        printDialogShown = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed());
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
        return printAnswer;
    }
    QString saveFileName(QWidget*, const QString& title, const QString&, const QString& filter) override
    {
        titles << title + " | " + filter;
        return savedAs = dir.filePath("saved.pdf");
    }
};

struct View {
    RecordingSink sink;
    PrintingServices services;
    THelpFormBS form;

    explicit View(const ExampleTask& task) : form(task, {1024, 768}, sink, services)
    {
        form.show();
        QCoreApplication::processEvents();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.StartOpt->trigger();
    }
    QImage field() const { return form.PaintBoxL->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage trace() const { return form.PaintBoxLT->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    int scrollX() { return form.Context().Scheme.ScrollX; }
    int scrollY() { return form.Context().Scheme.ScrollY; }
    void runToTheEnd()
    {
        form.RunBtn->click();
        form.ToEndBtn->click();
        form.VertScrollBar->setValue(0);  // the first rows in view again
        form.HorizScrollBar->setValue(0);
    }
};

void Wheel(QWidget* box, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(40, 40);
    QWheelEvent event(at, box->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &event);
}

// The field moved up by `dy` or left by `dx`: what stood there before stands there now.
bool MovedBy(const QImage& before, const QImage& after, int dx, int dy)
{
    const QSize kept = before.size() - QSize(dx, dy);
    return after.copy(QRect({0, 0}, kept)) == before.copy(QRect({dx, dy}, kept));
}

TEST(SchemeView, TheArrowsStepARowOrAColumnOfBlocks)
{
    View v(SortExample());
    const QImage first = v.field();
    v.form.VertScrollBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v.scrollY(), CellHeight);
    EXPECT_TRUE(MovedBy(first, v.field(), 0, CellHeight));
    const QImage down = v.field();
    v.form.HorizScrollBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v.scrollX(), CellWidth);
    EXPECT_TRUE(MovedBy(down, v.field(), CellWidth, 0));
}

TEST(SchemeView, TheWheelScrollsARowAndWithShiftAColumn)
{
    View v(SortExample());
    const QImage first = v.field();
    Wheel(v.form.PaintBoxL, {0, -120});
    EXPECT_EQ(v.scrollY(), CellHeight);
    EXPECT_EQ(v.form.VertScrollBar->value(), CellHeight);
    EXPECT_TRUE(MovedBy(first, v.field(), 0, CellHeight));
    Wheel(v.form.PaintBoxLT, {0, -60});  // half a notch, over the trace column: not yet a row
    EXPECT_EQ(v.scrollY(), CellHeight);
    Wheel(v.form.PaintBoxLT, {0, -60});
    EXPECT_EQ(v.scrollY(), 2 * CellHeight);
    Wheel(v.form.PaintBoxL, {0, 240});
    EXPECT_EQ(v.scrollY(), 0);
    EXPECT_EQ(v.field(), first);

    Wheel(v.form.PaintBoxL, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(v.scrollY(), 0);
    EXPECT_EQ(v.scrollX(), CellWidth);
    EXPECT_TRUE(MovedBy(first, v.field(), CellWidth, 0));
    Wheel(v.form.PaintBoxL, {120, 0});  // a sideways wheel
    EXPECT_EQ(v.scrollX(), 0);
}

TEST(SchemeView, CtrlWithTheWheelTheKeysAndTheMenuZoomWithinTheLimits)
{
    View v(GcdExample());
    const QList<QAction*> items = v.form.ViewMenu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Крупнее");
    EXPECT_EQ(items[1]->text(), "Мельче");
    EXPECT_EQ(items[2]->text(), "Обычный размер");
    EXPECT_TRUE(v.form.ViewMenu->menuAction()->isVisible());

    const struct {
        Qt::Key key;
        int zoom;
    } keys[] = {{Qt::Key_Plus, 125}, {Qt::Key_Equal, 150}, {Qt::Key_Minus, 125}, {Qt::Key_0, 100}, {Qt::Key_Minus, 75}};
    for (const auto& k : keys) {
        QTest::keyClick(&v.form, k.key, Qt::ControlModifier);
        EXPECT_EQ(v.form.Zoom(), k.zoom) << k.key;
    }
    for (int n = 0; n < 12; ++n)
        Wheel(v.form.PaintBoxL, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(v.form.Zoom(), MaxZoom);
    EXPECT_FALSE(v.form.ZoomInOpt->isEnabled());
    EXPECT_EQ(v.scrollY(), 0);  // the wheel with Ctrl does not scroll
    for (int n = 0; n < 12; ++n)
        v.form.ZoomOutOpt->trigger();
    EXPECT_EQ(v.form.Zoom(), MinZoom);
    EXPECT_FALSE(v.form.ZoomOutOpt->isEnabled());
    EXPECT_TRUE(v.form.ZoomInOpt->isEnabled());
    v.form.ZoomNormalOpt->trigger();
    EXPECT_EQ(v.form.Zoom(), NormalZoom);
}

// At 200 % the flow line under the begin block is two pixels wide with nothing blurred beside it,
// the trace column's letters are twice as tall, and back at 100 % both are as before.
TEST(SchemeView, ZoomedTheFieldAndTheTraceAreDrawnAnewAtTheSize)
{
    View v(GcdExample());
    v.runToTheEnd();
    const QImage field = v.field();
    const QImage trace = v.trace();
    const int offset = v.form.Painter().fieldOffset();
    const auto across = [&](const QImage& image, int zoom) {
        std::string s;
        // x 90 of the first column's cells, where the zoomed field puts it
        const int line = int(v.form.Painter().ZoomedPoint({offset + 1 + 90, 0}).x());
        for (int x = line - 3 * zoom; x < line + 4 * zoom; ++x) {
            const QRgb pixel = image.pixel(x, zoom * 56);
            s += pixel == Black ? '#' : pixel == Back ? '.' : '?';
        }
        return s;
    };
    // The first run of rows with letters in the trace column: its top and its height.
    const auto firstLetters = [](const QImage& image) {
        int top = -1;
        int height = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = image.pixel(x, y) != Back;
            if (ink && top < 0)
                top = y;
            if (!ink && top >= 0)
                break;
            height += ink;
        }
        return std::pair(top, height);
    };
    EXPECT_EQ(across(field, 1), "...#...");
    const auto [top, height] = firstLetters(trace);
    ASSERT_GT(height, 5);

    QTest::keyClick(&v.form, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&v.form, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(&v.form, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&v.form, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(v.form.Zoom(), 200);
    EXPECT_EQ(across(v.field(), 2), "......##......");
    const auto [zoomedTop, zoomedHeight] = firstLetters(v.trace());
    EXPECT_NEAR(zoomedTop, 2 * top, 2);
    EXPECT_NEAR(zoomedHeight, 2 * height, 3);

    QTest::keyClick(&v.form, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(v.field(), field);
    EXPECT_EQ(v.trace(), trace);
}

// The demonstration points at the field's parts by their pixels: its field neither zooms nor
// scrolls by the wheel, but it prints.
TEST(SchemeView, TheDemonstrationKeepsItsFieldAndPrints)
{
    RecordingSink sink;
    PrintingServices services;
    TDemoForm form({1024, 768}, sink, services);
    form.setTimeScale(0);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.ViewMenu->menuAction()->isVisible());
    EXPECT_FALSE(form.ZoomInOpt->isEnabled());
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    Wheel(form.PaintBoxL, {0, -120});
    Wheel(form.PaintBoxL, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(form.Context().Scheme.ScrollY, 0);
    EXPECT_EQ(form.VertScrollBar->value(), 0);
    EXPECT_EQ(form.Zoom(), NormalZoom);
    EXPECT_TRUE(form.PrintMenu->menuAction()->isVisible());
    EXPECT_TRUE(form.PrintScheme());
    EXPECT_EQ(pdf_pages::Render(services.printed()).size(), 1u);
}

// The free editor finds the block under a click on the zoomed field.
TEST(SchemeView, AClickOnTheZoomedFieldSelectsTheBlockUnderIt)
{
    RecordingSink sink;
    PrintingServices services;
    TFreeFormBS form({1024, 768}, sink, services, QStringLiteral(SCHEME_DATA_DIR "/gcd_example.txt"));
    form.show();
    QCoreApplication::processEvents();
    form.SetZoom(150);
    // The branch in row 5; at 150 % its place is where the unzoomed field has row 7.
    const QPoint middle = CellOrigin(SchemeState{}, 5, 1, 0) + QPoint(90, 25);
    QTest::mouseClick(form.PaintBoxL, Qt::LeftButton, {}, middle * 3 / 2);
    EXPECT_EQ(form.Context().Scheme.SelRow, 5);
    EXPECT_EQ(form.Context().Scheme.SelCol, 1);
}

// The first sheet against the window at 100 %: the rows the field shows whole and the trace beside.
void ExpectFirstSheetIsTheWindow(View& v, const QImage& page)
{
    const int rows = v.form.PaintBoxL->height() / CellHeight;
    const int offset = v.form.Painter().fieldOffset();
    const int columns = std::min(v.form.Context().Scheme.LastBlCol, (v.form.PaintBoxL->width() - offset) / CellWidth);
    const int top = pdf_pages::FieldTop(page, Back, columns * CellWidth);
    ASSERT_GT(top, pdf_pages::Margin + 10);
    // The task text stands above the rows.
    bool head = false;
    for (int y = pdf_pages::Margin; y < top && !head; ++y)
        for (int x = pdf_pages::Margin; x < pdf_pages::Margin + 300 && !head; ++x)
            head = page.pixel(x, y) != Paper;
    EXPECT_TRUE(head);
    const QRect cells(offset, 1, columns * CellWidth, rows * CellHeight);
    EXPECT_LE(pdf_pages::Differing(v.field(), cells, page, {pdf_pages::Margin, top + 1}), pdf_pages::PixelTolerance);
    const QRect trace(0, 1, TraceWidth, rows * CellHeight);
    const QPoint traceOnPage(pdf_pages::Margin + v.form.Context().Scheme.LastBlCol * CellWidth + 10, top + 1);
    EXPECT_LE(pdf_pages::Differing(v.trace(), trace, page, traceOnPage), pdf_pages::PixelTolerance);
}

TEST(SchemeView, PrintingGoesThroughThePrintDialog)
{
    View v(GcdExample());
    v.runToTheEnd();
    const QList<QAction*> items = v.form.PrintMenu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Печать схемы...");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(QKeySequence::Print));

    v.services.printAnswer = false;  // the dialog cancelled: nothing printed
    EXPECT_FALSE(v.form.PrintScheme());
    EXPECT_TRUE(v.services.printDialogShown);
    EXPECT_FALSE(QFile::exists(v.services.printed()));

    v.services.printAnswer = true;
    QTest::keyClick(&v.form, Qt::Key_P, Qt::ControlModifier);
    const std::vector<QImage> pages = pdf_pages::Render(v.services.printed());
    ASSERT_EQ(pages.size(), 1u);
    ExpectFirstSheetIsTheWindow(v, pages[0]);
}

TEST(SchemeView, SavedAsPdfTheSheetsAreWhatTheWindowShows)
{
    View v(SortExample());
    v.runToTheEnd();
    v.form.SetZoom(250);  // the sheets are drawn at their own size whatever the zoom
    v.form.SavePdfOpt->trigger();
    ASSERT_FALSE(v.services.savedAs.isEmpty());
    EXPECT_TRUE(v.services.titles.contains("Сохранить схему в PDF | Документы PDF (*.pdf)"));
    EXPECT_TRUE(v.sink.messages.empty());
    const std::vector<QImage> pages = pdf_pages::Render(v.services.savedAs);
    ASSERT_EQ(pages.size(), 3u);  // 20 rows across the sheets: 9, 9 and 2
    v.form.SetZoom(NormalZoom);
    ExpectFirstSheetIsTheWindow(v, pages[0]);

    // Saved again, the file is replaced only when the pupil says so.
    v.sink.answer = false;
    EXPECT_FALSE(v.form.SaveSchemePdf());
    ASSERT_EQ(v.sink.messages.size(), 1u);
    EXPECT_TRUE(v.sink.messages[0].text.contains("Файл уже существует."));
}

}  // namespace
