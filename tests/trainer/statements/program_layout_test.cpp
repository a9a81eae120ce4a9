#include "trainer/scheme/scheme_file.h"
#include "trainer/statements/program_layout.h"
#include "trainer/statements/program_reading.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString SchemeFixture(const char* name) { return QStringLiteral(TEST_DATA_DIR "/../../scheme/data/") + name; }

QStringList Rows(const SchemeGrid& grid)
{
    QStringList rows;
    for (int row = 1; row <= grid.LastBlRow; ++row) {
        QStringList cells;
        for (int column = 1; column <= grid.LastBlCol; ++column) {
            const BlockElem& cell = grid.Blocks(row, column);
            cells << QString("%1/%2/%3 %4").arg(cell.Kind).arg(cell.Link).arg(cell.Level).arg(cell.Text);
        }
        rows << cells.join(" | ");
    }
    return rows;
}

SchemeGrid ReadFixture(const char* name)
{
    SchemeGrid grid;
    RecordingSink sink;
    ReadScheme(SchemeFixture(name), grid.Blocks, grid.LastBlRow, grid.LastBlCol, sink);
    return grid;
}

}  // namespace

TEST(ProgramLayout, TheWorkedExamplesReadAndLayOutAsTheirFiles)
{
    for (const char* name : {"linear_example.txt", "gcd_example.txt", "sort_example.txt"}) {
        SCOPED_TRACE(name);
        const SchemeGrid grid = ReadFixture(name);
        const ProgramReading reading = ReadProgram(grid.Blocks, grid.LastBlRow, grid.LastBlCol);
        ASSERT_TRUE(reading.Program.has_value()) << reading.FaultRow << "," << reading.FaultColumn;
        RecordingSink sink;
        const std::optional<SchemeGrid> laid = LayOutProgram(*reading.Program, sink);
        ASSERT_TRUE(laid.has_value());
        EXPECT_EQ(Rows(*laid).join("\n").toStdString(), Rows(grid).join("\n").toStdString());
    }
}
