#pragma once
// The pages of a PDF file as pictures, rendered by pdftoppm at 96 dots per inch (one pixel of the
// scheme field a pixel), and their comparison with the pictures the window draws.
//
// The tolerance: pdftoppm smooths the edges of letters, curves and slanting lines, and Qt's picture
// smooths letters its own way, so a pixel counts as different only when one of its channels differs
// by more than a quarter of the range (64 of 255), and a page matches when at most 0.75 % of the
// compared pixels differ. The worked examples differ by 0.2 to 0.45 % (edges of letters and
// curves); the scheme moved by one pixel differs by 1.3 % or more. Straight lines, fills and the
// places of the blocks have to agree.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace pdf_pages {

constexpr int ChannelTolerance = 64;
constexpr double PixelTolerance = 0.0075;
constexpr int Margin = 48;  // half an inch round a sheet

// At `dpi` dots per inch; 96 makes a pixel of the field a pixel of the page.
inline std::vector<QImage> Render(const QString& pdf, int dpi = 96)
{
    const QString tool = QStandardPaths::findExecutable("pdftoppm");
    EXPECT_FALSE(tool.isEmpty()) << "pdftoppm (poppler-utils) is needed: scripts/setup.sh installs it";
    if (tool.isEmpty())
        return {};
    QTemporaryDir dir;
    QProcess run;
    run.start(tool, {"-r", QString::number(dpi), "-png", pdf, dir.filePath("page")});
    EXPECT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    std::vector<QImage> pages;
    for (const QString& name : QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name))
        pages.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

inline bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= ChannelTolerance && std::abs(qGreen(a) - qGreen(b)) <= ChannelTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= ChannelTolerance;
}

// The share of the pixels of `area` of `drawn` that differ from those of `page` from `at` on.
inline double Differing(const QImage& drawn, const QRect& area, const QImage& page, QPoint at)
{
    if (!page.rect().contains(QRect(at, area.size())) || !drawn.rect().contains(area))
        return 1;
    long differing = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            differing += !Near(drawn.pixel(area.x() + x, area.y() + y), page.pixel(at.x() + x, at.y() + y));
    return double(differing) / (area.width() * area.height());
}

// The first pixel row under the margin that is the back colour all across `width`: the top of the
// field's picture on a sheet, under the task text of the first one.
inline int FieldTop(const QImage& page, QRgb back, int width)
{
    for (int y = Margin; y < page.height(); ++y) {
        bool all = true;
        for (int x = Margin; x < Margin + width && all; ++x)
            all = page.pixel(x, y) == back;
        if (all)
            return y;
    }
    return -1;
}

}  // namespace pdf_pages
