#include "grid_executor/tools/field_sheets.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr double FieldDpi = 96;
constexpr int Gap = 20;  // between the head and the field, and between the field and the listing

// In pixels of the field, so that the sizes are those of the screen whatever the sheet's resolution.
QFont SheetFont(int pixels, bool bold)
{
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont HeadFont() { return SheetFont(16, true); }     // 12 points
QFont ListingFont() { return SheetFont(13, false); }  // 10 points

}  // namespace

bool WriteFieldPdf(const QString& fileName, const QImage& field, const QStringList& listing, const QString& head)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    {
        QPdfWriter writer(&file);
        // Three device pixels to a field pixel, so that the field stands on whole device pixels.
        writer.setResolution(3 * int(FieldDpi));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
        writer.setTitle(head);
        QPainter p;
        if (!p.begin(&writer))
            return false;
        p.scale(writer.logicalDpiX() / FieldDpi, writer.logicalDpiY() / FieldDpi);
        // The field's pixels stay squares: stored losslessly, never as JPEG, and not smoothed.
        p.setRenderHint(QPainter::LosslessImageRendering);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const double sheetHeight = writer.height() * FieldDpi / writer.logicalDpiY();
        const int top = QFontMetrics(HeadFont()).height() + Gap;
        const int listingX = field.width() + Gap;
        const int lineHeight = QFontMetrics(ListingFont()).height();
        const int linesPerSheet = std::max(1, int((sheetHeight - top) / lineHeight));

        qsizetype next = 0;
        do {
            if (next > 0)
                writer.newPage();
            p.setFont(HeadFont());
            p.setPen(Qt::black);
            p.drawText(QRect(0, 0, 2000, top - Gap), Qt::AlignLeft | Qt::AlignTop, head);
            if (next == 0)
                p.drawImage(QPoint(0, top), field);
            p.setFont(ListingFont());
            const qsizetype last = std::min(listing.size(), next + linesPerSheet);
            for (qsizetype k = next; k < last; ++k)
                p.drawText(QRect(listingX, top + int(k - next) * lineHeight, 2000, lineHeight),
                           Qt::AlignLeft | Qt::AlignTop, listing[k]);
            next = last;
        } while (next < listing.size());
        painted = p.end();
    }
    return painted && file.commit();
}
