// The worked example schemes drawn whole, in both variants of the cell pictures, held against the
// committed pictures in data/. The comparison is exact: the pictures are drawn off-screen at 96 dpi
// with the Liberation fonts the project installs, so a difference is a change of the drawing.
//
// To regenerate the pictures after a deliberate change of the drawing, run the suite with the
// environment variable UPDATE_GOLDEN_PICTURES=1, then look at every changed PNG before committing.

#include "example_schemes.h"
#include "trainer/display/scheme_painter.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

struct GoldenCase {
    const char* scheme;  // file in the scheme tests' data folder
    CellSet set;
    int selRow, selCol, curRow, curCol;
    const char* golden;
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.golden; }

SchemeState LoadScheme(const QString& name)
{
    RecordingSink sink;
    SchemeState scheme = LoadExampleScheme(QStringLiteral(SCHEME_DATA_DIR "/") + name, sink);
    EXPECT_TRUE(sink.messages.empty()) << (sink.messages.empty() ? QString() : sink.messages.front().text).toStdString();
    return scheme;
}

// A painter whose scheme picture holds the whole scheme: 4 columns and 20 rows.
QImage DrawWhole(const SchemeState& scheme, CellSet set)
{
    SchemePainter painter;
    painter.BitmapsCreate(QSize(4 * CellWidth + 10 + 85, 20 * CellHeight + 10 + 206));
    painter.setCellSet(set);
    painter.setBackColor(set == CellSet::Full ? MainBackColor : DemoBackColor);
    painter.DrawWholeSchemeH(scheme);
    return painter.schemeBitmap().copy();
}

class SchemeGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SchemeGolden, MatchesCommittedPicture)
{
    const GoldenCase& c = GetParam();
    SchemeState scheme = LoadScheme(QString::fromLatin1(c.scheme));
    scheme.SelRow = c.selRow;
    scheme.SelCol = c.selCol;
    scheme.CurRow = c.curRow;
    scheme.CurCol = c.curCol;
    const QImage drawn = DrawWhole(scheme, c.set).convertToFormat(QImage::Format_RGB32);
    const QString goldenPath = QStringLiteral(TEST_DATA_DIR "/") + QString::fromLatin1(c.golden);
    if (qEnvironmentVariableIntValue("UPDATE_GOLDEN_PICTURES") == 1) {
        ASSERT_TRUE(drawn.save(goldenPath));
        GTEST_SKIP() << "regenerated " << c.golden;
    }
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "missing " << c.golden;
    ASSERT_EQ(golden.size(), drawn.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != golden.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << c.golden << ": first difference at " << first.x() << "," << first.y();
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, SchemeGolden,
    ::testing::Values(GoldenCase{"linear_example.txt", CellSet::Full, 0, 0, 4, 1, "linear_full.png"},
                      GoldenCase{"linear_example.txt", CellSet::Simple, 3, 1, 0, 0, "linear_simple.png"},
                      GoldenCase{"sort_example.txt", CellSet::Full, 0, 0, 10, 1, "sort_full.png"},
                      GoldenCase{"sort_example.txt", CellSet::Simple, 0, 0, 0, 0, "sort_simple.png"},
                      GoldenCase{"gcd_example.txt", CellSet::Full, 5, 1, 5, 1, "gcd_full.png"},
                      GoldenCase{"gcd_example.txt", CellSet::Simple, 0, 0, 6, 2, "gcd_simple.png"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        QString name = QString::fromLatin1(info.param.golden);
        return name.chopped(4).toStdString();
    });

}  // namespace
