/*
 * Prints the flowchart with its trace column on as many sheets as its rows need, the task text
 * heading the first, and can write the result as a PDF. WriteSchemePdf sets up the page and calls
 * PrintSchemeSheets, which works out one scale, lets PlanSheets divide the rows and has the
 * painter draw each range. Measurements are in unzoomed field pixels, so the scale alone ties them
 * to the device.
 */
#include "trainer/display/scheme_sheets.h"

#include "trainer/display/trainer_fonts.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr double FieldDpi = 96;
constexpr int HeadGap = 10;  // between the task text and the first row

QFont HeadFont() { return TrainerFont(TimesFamily, 12, true); }

int LastRow(const SchemeState& scheme) { return std::clamp(scheme.LastBlRow, 1, MaxBlRows); }

// The task text wrapped to the width, in field pixels.
QRect HeadRect(QPainter& p, const QString& taskText, int width)
{
    if (taskText.trimmed().isEmpty())
        return {};
    p.setFont(HeadFont());
    return p.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, taskText.trimmed());
}

}  // namespace

// With 10 rows, 3 on the first sheet and 4 on the others, the ranges are 1-3, 4-7 and 8-10.
// Capacities below 1 count as 1, without which the loop would never advance, and an empty scheme
// still gets one sheet.
std::vector<SheetRows> PlanSheets(int lastRow, int firstSheetRows, int sheetRows)
{
    std::vector<SheetRows> sheets;
    int next = 1;
    int capacity = std::max(firstSheetRows, 1);
    while (next <= std::max(lastRow, 1)) {
        const int last = std::min(next + capacity - 1, std::max(lastRow, 1));
        sheets.push_back({next, last});
        next = last + 1;
        capacity = std::max(sheetRows, 1);
    }
    return sheets;
}

int SheetSchemeWidth(const SchemeState& scheme)
{
    return std::clamp(scheme.LastBlCol, 1, MaxBlCols) * CellWidth + 10;
}

bool PrintSchemeSheets(QPagedPaintDevice& device, SchemePainter& painter, const SchemeState& scheme,
                       const QString& taskText)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    const int traceX = SheetSchemeWidth(scheme);
    const int contentWidth = traceX + TraceWidth;
    // Natural size at 96 pixels per inch unless that is too wide. At 300 dpi the factor is 3.125;
    // three columns and the trace take 691 pixels, so a device 2000 wide lowers it to about 2.89.
    const double scale = std::min(device.logicalDpiX() / FieldDpi, double(device.width()) / contentWidth);
    const double sheetHeight = device.height() / scale;  // in field pixels

    p.scale(scale, scale);
    const QRect head = HeadRect(p, taskText, contentWidth);
    const int headHeight = head.isEmpty() ? 0 : head.height() + HeadGap;
    // The cells' one-pixel start is taken off first: 14 rows need 981 pixels, so a height of 980
    // holds 13.
    const auto rowsOn = [](double height) { return int(height - 1) / CellHeight; };
    const std::vector<SheetRows> sheets =
        PlanSheets(LastRow(scheme), rowsOn(sheetHeight - headHeight), rowsOn(sheetHeight));

    for (std::size_t n = 0; n < sheets.size(); ++n) {
        if (n > 0)
            device.newPage();
        const int top = n == 0 ? headHeight : 0;
        if (n == 0 && !head.isEmpty()) {
            p.setFont(HeadFont());
            p.setPen(Qt::black);
            p.drawText(head, Qt::TextWordWrap, taskText.trimmed());
        }
        p.save();
        // Brings the sheet's first row up to the top, or below the task text on the first sheet.
        p.translate(0, top - trace_layout::BandTop(sheets[n].First));
        painter.PaintRows(p, scheme, sheets[n].First, sheets[n].Last, traceX);
        p.restore();
    }
    return p.end();
}

bool WriteSchemePdf(const QString& fileName, SchemePainter& painter, const SchemeState& scheme,
                    const QString& taskText, const QString& title)
{
    QSaveFile file(fileName);  // a new file that replaces the old one whole, or none
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool printed = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(SheetMargins, QPageLayout::Millimeter);
        // Across the sheet when the columns are too wide to stand upright at their own size.
        const QRectF upright = writer.pageLayout().paintRect(QPageLayout::Inch);
        // Four columns and the trace need 871 / 96, about 9.1 inches, more than upright A4 offers.
        // The orientation must be settled before printing, which reads the device's size.
        if ((SheetSchemeWidth(scheme) + TraceWidth) / FieldDpi > upright.width())
            writer.setPageOrientation(QPageLayout::Landscape);
        writer.setTitle(title);
        printed = PrintSchemeSheets(writer, painter, scheme, taskText);
    }
    // The writer is gone by now, so nothing more is written to the file. After a failed print
    // commit is not called, and QSaveFile leaves an existing file as it was.
    return printed && file.commit();
}
