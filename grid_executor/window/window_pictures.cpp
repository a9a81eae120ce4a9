/*
 * Paints the small pictures in code instead of loading them from files. The drawing functions hand
 * a lambda to picture, which prepares a transparent image and a painter, runs the lambda and
 * returns the result. The public functions then arrange these images for the tool bar, the menu
 * and the window icon. Apart from the icon's 32 pixel version, the pictures are PictureSize pixels
 * square, and their coordinates are written for that size.
 */
#include "grid_executor/window/window_pictures.h"

#include "grid_executor/field_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

const QColor Green(0, 160, 0);
const QColor DarkGreen(0, 96, 0);

// Calls draw before returning and does not keep it, so a lambda may capture the caller's locals by
// reference.
QImage picture(const std::function<void(QPainter&)>& draw, int size = PictureSize)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it is cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

// Bold white letters in the middle of the picture.
void drawWhiteLetters(QPainter& painter, const QString& text, int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The box is the fixed PictureSize square, so the letters are centred only in a picture of the
    // default size.
    painter.drawText(QRectF(0, 0, PictureSize, PictureSize), Qt::AlignCenter, text);
}

// `count` triangles pointing right, side by side.
QImage triangles(int count)
{
    return picture([count](QPainter& p) {
        // The triangles share the span from x = 1 to x = 15, so more of them means narrower ones:
        // for count = 2 each is 7 wide, starting at 1 and 8.
        const qreal width = 14.0 / count;
        p.setPen(QPen(DarkGreen, 1));
        p.setBrush(Green);
        for (int i = 0; i < count; ++i) {
            const qreal left = 1 + i * width;
            p.drawPolygon(QPolygonF({QPointF(left, 2.5), QPointF(left + width, 8), QPointF(left, 13.5)}));
        }
    });
}

QImage stopSign()
{
    return picture([](QPainter& p) {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // The half step of 22.5 degrees turns the octagon so that flat sides, not corners,
            // face up, down, left and right.
            const qreal angle = (22.5 + 45.0 * i) * M_PI / 180.0;
            octagon << QPointF(8 + 7.6 * std::cos(angle), 8 + 7.6 * std::sin(angle));
        }
        p.setPen(QPen(QColor(120, 0, 0), 1));
        p.setBrush(QColor(220, 0, 0));
        p.drawPolygon(octagon);
        drawWhiteLetters(p, QStringLiteral("STOP"), 5);
    });
}

QImage yinYang()
{
    return picture([](QPainter& p) {
        const QRectF disc(1, 1, 14, 14);
        QPainterPath whole;
        whole.addEllipse(disc);
        QPainterPath rightHalf;
        rightHalf.addRect(QRectF(8, 0, 8, 16));
        QPainterPath upper, lower;
        upper.addEllipse(QPointF(8, 4.5), 3.5, 3.5);
        lower.addEllipse(QPointF(8, 11.5), 3.5, 3.5);
        // The right half gains the lower small disc and loses the upper one, which bends the
        // straight border into an S. The small discs have radius 3.5, half of the big one's 7, so
        // they meet exactly at the centre (8, 8).
        const QPainterPath dark = whole.intersected(rightHalf).united(lower).subtracted(upper);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(whole);
        p.setBrush(Qt::black);
        p.drawPath(dark);
        p.drawEllipse(QPointF(8, 4.5), 1.2, 1.2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 11.5), 1.2, 1.2);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc);
    });
}

QImage textPage()
{
    return picture([](QPainter& p) {
        p.setPen(QPen(QColor(96, 96, 96), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 0.5, 11, 15));
        // Without antialiasing the one-pixel text lines stay sharp.
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor lines[] = {Qt::blue, Qt::red, QColor(0, 140, 0), Qt::blue, QColor(160, 0, 160)};
        const int widths[] = {7, 5, 8, 6, 4};
        for (int i = 0; i < 5; ++i) {
            p.setPen(QPen(lines[i], 1));
            // Lines after the third sit one pixel lower, which leaves a gap like that between
            // paragraphs: y is 3, 5, 7, 10, 12.
            p.drawLine(4, 3 + 2 * i + (i > 2 ? 1 : 0), 4 + widths[i], 3 + 2 * i + (i > 2 ? 1 : 0));
        }
    });
}

QImage questionMark()
{
    return picture([](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 120), 1));
        p.setBrush(QColor(0, 64, 200));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
        drawWhiteLetters(p, QStringLiteral("?"), 14);
    });
}

QImage greenTriangle() { return triangles(1); }

}  // namespace

std::array<QImage, 4> MakeToolBarImages()
{
    return {triangles(1), triangles(2), triangles(3), stopSign()};
}

QImage GreyPicture(const QImage& image)
{
    // This format keeps colour and alpha separate, so the grey level can be written below without
    // multiplying it by alpha. The caller's image is not changed.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Lighter greys, as disabled pictures are drawn.
            const int level = 128 + qGray(line[x]) / 2;
            // Black becomes 128 and white 128 + 127 = 255. Alpha is kept, so a transparent
            // background stays transparent.
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

std::array<QImage, 8> MakeMenuImages()
{
    const QImage images[] = {yinYang(), textPage(), greenTriangle(), questionMark()};
    std::array<QImage, 8> list;
    for (int i = 0; i < 4; ++i) {
        list[2 * i] = images[i];
        list[2 * i + 1] = GreyPicture(images[i]);
    }
    return list;
}

// Uses QPixmap, so a QGuiApplication must exist before the call.
QIcon MakeWindowIcon()
{
    const QImage glyph = MakeGlyphImages()[0];
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(QPixmap::fromImage(picture(
            [&](QPainter& p) {
                // picture turns antialiasing on; it is turned off here to keep the grid lines
                // crisp.
                p.setRenderHint(QPainter::Antialiasing, false);
                p.fillRect(QRect(0, 0, size, size), colours::BtnFace);
                p.setPen(colours::Background);
                // The step is a quarter of the side, 4 pixels at size 16 and 8 at size 32, so both
                // sizes show the same grid of cells.
                for (int a = 0; a <= size; a += size / 4)
                    p.drawLine(a, 0, a, size), p.drawLine(0, a, size, a);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QRect(0, 0, size, size), glyph);
            },
            size)));
    }
    return icon;
}
