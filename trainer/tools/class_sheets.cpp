/*
 * Lays the class's results out on A4 pages and draws them into a PDF or a picture. ClassSheets
 * numbers the pages, table pages first and then one per row, and DrawPage picks the drawing by
 * index. Each page gets a fresh PageWriter, whose position moves down with each call, so the order
 * of calls is the order on paper. Lengths are millimetres scaled by the device's resolution, which
 * must therefore be set before the painter is used. ClassSheets refers to the results without
 * copying them, so they must outlive it.
 */
#include "trainer/tools/class_sheets.h"

#include "trainer/base/tool_text.h"
#include "classroom/lesson_results.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace {

// The page in millimetres: A4 with margins of 15 mm.
constexpr double PageWidthMm = 210;
constexpr double PageHeightMm = 297;
constexpr double MarginMm = 15;
constexpr int BodyPoints = 10;
constexpr int TitlePoints = 14;
// These rows, the heading and the title share the 267 mm between the margins (297 - 2 * 15);
// PageWriter does not begin a new page by itself.
constexpr int TableRowsPerPage = 40;

QFont PaperFont(int points, bool bold = false)
{
    // A size in points follows the device's resolution, as the millimetre lengths do.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Device pixels per millimetre of the painter's device.
double PixelsPerMm(const QPainter& painter) { return painter.device()->logicalDpiX() / 25.4; }

// Draws text lines and ruled tables downwards from the top margin of a page.
class PageWriter {
public:
    // At 300 dots per inch mm_ is about 11.8 pixels, which puts the left edge at about 177 and
    // makes the width about 2126 (180 mm).
    explicit PageWriter(QPainter& painter)
        : painter_(painter), mm_(PixelsPerMm(painter)), left_(MarginMm * mm_), y_(MarginMm * mm_),
          width_((PageWidthMm - 2 * MarginMm) * mm_)
    {
    }

    void Title(const QString& text)
    {
        Line(text, PaperFont(TitlePoints, true));
        y_ += 2 * mm_;
    }

    void Line(const QString& text, const QFont& font = PaperFont(BodyPoints))
    {
        painter_.setFont(font);
        // Measured for the painter's device; metrics of the screen would give heights and widths
        // in the wrong scale.
        const QFontMetricsF metrics(font, painter_.device());
        painter_.drawText(QRectF(left_, y_, width_, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += metrics.height() * 1.3;
    }

    void Gap() { y_ += 3 * mm_; }

    // A table with a ruled heading: columns as wide as their widest cell, numbers to the right.
    void Table(const QStringList& headings, const std::vector<QStringList>& rows, const std::vector<bool>& right)
    {
        const QFont body = PaperFont(BodyPoints);
        const QFont bold = PaperFont(BodyPoints, true);
        // The bold metrics serve the body cells too, so one set of widths holds for the heading
        // and the rows.
        const QFontMetricsF metrics(bold, painter_.device());
        const double pad = 1.5 * mm_;
        std::vector<double> widths;
        for (qsizetype c = 0; c < headings.size(); ++c) {
            double width = metrics.horizontalAdvance(headings[c]);
            // value() gives an empty text for a missing cell, so a short row is drawn with blanks.
            // `right` is indexed directly and needs an entry for each heading.
            for (const QStringList& row : rows)
                width = std::max(width, metrics.horizontalAdvance(row.value(c)));
            widths.push_back(width + 2 * pad);
        }
        const double height = metrics.height() * 1.4;
        const auto drawRow = [&](const QStringList& cells, const QFont& font) {
            painter_.setFont(font);
            double x = left_;
            for (qsizetype c = 0; c < headings.size(); ++c) {
                const QRectF cell(x + pad, y_, widths[std::size_t(c)] - 2 * pad, height);
                painter_.drawText(cell, (right[std::size_t(c)] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                                  cells.value(c));
                x += widths[std::size_t(c)];
            }
            y_ += height;
            // After the loop x is the table's right edge and y_ the row's bottom, so the rule runs
            // under the whole row.
            painter_.drawLine(QPointF(left_, y_), QPointF(x, y_));
        };
        painter_.setPen(QPen(Qt::black, 0.25 * mm_));  // a rule of a quarter millimetre on any device
        drawRow(headings, bold);
        for (const QStringList& row : rows)
            drawRow(row, body);
    }

private:
    QPainter& painter_;
    // Must stay declared before the lengths below: members are initialised in this order, and
    // those are computed from it.
    double mm_;
    double left_;
    double y_;
    double width_;
};

QString AnswerName(Answer answer)
{
    switch (answer) {
    case Answer::Correct: return ToolText::tr("yes");
    case Answer::NotAnswered: return ToolText::tr("no");
    case Answer::Unchecked: return ToolText::tr("unchecked");
    }
    return QString();
}

}  // namespace

ClassSheets::ClassSheets(const ClassResults& results, QString folder) : results_(results), folder_(std::move(folder)) {}

int ClassSheets::tablePageCount() const
{
    // Rounds up: 40 rows give 1 page and 41 give 2. No rows would give 0, raised to 1 so that an
    // empty class still has a page.
    return std::max(1, int((results_.Rows.size() + TableRowsPerPage - 1) / TableRowsPerPage));
}

int ClassSheets::PageCount() const { return tablePageCount() + int(results_.Rows.size()); }

void ClassSheets::DrawPage(QPainter& painter, int index) const
{
    // With 41 rows, pages 0 and 1 are the table, page 2 is the first lesson and page 42 the last.
    // The index is not checked and must be below PageCount.
    if (index < tablePageCount())
        drawTablePage(painter, index);
    else
        drawLessonSheet(painter, results_.Rows[std::size_t(index - tablePageCount())]);
}

void ClassSheets::drawTablePage(QPainter& painter, int tablePage) const
{
    PageWriter page(painter);
    page.Title(ToolText::tr("Class table: %1").arg(folder_));
    // Both ends are held to the row count: for 41 rows, the second page takes rows 40 up to 41,
    // not up to 80.
    const auto first = results_.Rows.begin() + std::min<qsizetype>(tablePage * TableRowsPerPage, results_.Rows.size());
    const auto last = results_.Rows.begin() + std::min<qsizetype>((tablePage + 1) * TableRowsPerPage, results_.Rows.size());
    std::vector<QStringList> rows;
    std::transform(first, last, std::back_inserter(rows), ClassTableCells);
    page.Table(ClassTableHeadings(), rows, {false, true, true, true, true, false, false, false});
    if (tablePage + 1 == tablePageCount()) {
        page.Gap();
        page.Line(ClassTableSummary(results_.Rows));
    }
}

void ClassSheets::drawLessonSheet(QPainter& painter, const ClassRow& row) const
{
    // The cells of its row in the table: the name, the start and the task file as shown there.
    const QStringList cells = ClassTableCells(row);
    PageWriter page(painter);
    page.Title(cells[0]);
    page.Line(ToolText::tr("Task file: %1").arg(cells[7]));
    page.Line(ToolText::tr("Started: %1").arg(cells[5]));
    // The number needed is kept with each line, not with the row, so the first line speaks for the
    // lesson.
    const int needed = row.Lines.empty() ? 0 : row.Lines.front().Needed;
    page.Line(ToolText::tr("Mark sought: %1 (questions %2, needed for the mark %3)")
                  .arg(row.Mark)
                  .arg(row.QuestionCount)
                  .arg(needed));
    page.Line(ToolText::tr("Answered: %1 of %2").arg(row.Answered).arg(row.QuestionCount));
    page.Line(ToolText::tr("Mark reached: %1")
                  .arg(row.Reached ? QString::number(*row.Reached) : ToolText::tr("- (the lesson is not over)")));
    page.Line(ToolText::tr("Time taken: %1").arg(Minutes(row.Seconds)));
    page.Gap();
    std::vector<QStringList> questions;
    for (const ResultLine& line : row.Lines)
        questions.push_back({QString::number(line.Question), line.Variant > 0 ? QString::number(line.Variant) : "-",
                             AnswerName(line.Answered), QString("%1/%2").arg(line.LinesPassed).arg(line.LineCount),
                             QString::number(line.Checks), Minutes(line.Seconds)});
    page.Table({ToolText::tr("question"), ToolText::tr("variant"), ToolText::tr("answered"),
                ToolText::tr("tests passed"), ToolText::tr("checks"), ToolText::tr("time")},
               questions, {true, true, false, true, true, true});
}

QString WriteClassSheetsPdf(const ClassSheets& sheets, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        // The inner block ends the painter and then the writer before the commit, since the PDF is
        // completed only when they finish.
        QPdfWriter pdf(&file);
        // No margins here, because PageWriter adds its own 15 mm from the paper's corner.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(300);
        pdf.setTitle(ToolText::tr("Class table"));
        pdf.setCreator(QStringLiteral("flowtask"));
        QPainter painter(&pdf);
        for (int i = 0; i < sheets.PageCount(); ++i) {
            // The writer already stands on its first page; a new page before it would leave a
            // blank one.
            if (i > 0)
                pdf.newPage();
            sheets.DrawPage(painter, i);
        }
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

QImage ClassSheetPicture(const ClassSheets& sheets, int index, int dotsPerInch)
{
    // At 96 dots per inch this is 794 by 1123 pixels.
    const QSize size(qRound(PageWidthMm / 25.4 * dotsPerInch), qRound(PageHeightMm / 25.4 * dotsPerInch));
    QImage picture(size, QImage::Format_RGB32);
    // PageWriter learns its scale from this setting: 96 dots per inch are 3780 per metre. Without
    // it the drawing would not match the picture's size.
    const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    sheets.DrawPage(painter, index);
    return picture;
}
