/*
 * Checks the drawn icons of the programs at three levels: the list of programs that have one, the
 * pixels they are rendered to, and the SVG text they are written as. Each test starts from
 * programsWithIcons() and fetches the shapes through iconOf(), which the first test holds to the
 * build's own program list.
 */
#include "packaging/icons/icon_art.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

namespace {

using namespace icon_art;

QStringList allPrograms()
{
    return QString::fromUtf8(ALL_PROGRAMS).split(',', Qt::SkipEmptyParts);
}

TEST(IconArt, EveryProgramHasAnIconOfItsOwn)
{
    // The order counts too, since two string lists are equal only when they match position by
    // position.
    EXPECT_EQ(programsWithIcons(), allPrograms());
    const QStringList programs = programsWithIcons();
    for (qsizetype i = 0; i < programs.size(); ++i) {
        ASSERT_FALSE(iconOf(programs[i]).isEmpty()) << programs[i].toStdString();
        // Comparing only with earlier programs covers each pair once: three programs give (1,0),
        // (2,0) and (2,1).
        for (qsizetype j = 0; j < i; ++j) {
            EXPECT_NE(renderIcon(iconOf(programs[i]), 64), renderIcon(iconOf(programs[j]), 64))
                << programs[i].toStdString() << " looks like " << programs[j].toStdString();
        }
    }
    EXPECT_TRUE(iconOf(QStringLiteral("no_such_program")).isEmpty());
}

// A rounded tile: the corners stay transparent, the middle is covered, at every size.
TEST(IconArt, PaintsARoundedTileAtEverySize)
{
    for (const QString& program : programsWithIcons()) {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(program).arg(size).toStdString());
            const QImage image = renderIcon(iconOf(program), size);
            ASSERT_EQ(image.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
            EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }
}

TEST(IconArt, WritesAnSvgWithOneElementPerShapeOnTheCanvas)
{
    for (const QString& program : programsWithIcons()) {
        SCOPED_TRACE(program.toStdString());
        const Icon icon = iconOf(program);
        QXmlStreamReader svg(iconSvg(icon));
        ASSERT_TRUE(svg.readNextStartElement());
        EXPECT_EQ(svg.name(), QLatin1String("svg"));
        EXPECT_EQ(svg.attributes().value("viewBox"), QLatin1String("0 0 256 256"));
        qsizetype shapes = 0;
        while (svg.readNextStartElement()) {
            ++shapes;
            EXPECT_FALSE(svg.attributes().value("fill").isEmpty());
            // Moves to the end of this shape, so the next call finds its sibling; otherwise it
            // would stop at the shape's own end tag and end the loop.
            svg.skipCurrentElement();
        }
        // Broken XML ends the loop as well, so a clean end has to be told apart from an error.
        EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
        EXPECT_EQ(shapes, icon.size());
    }
}

}  // namespace
