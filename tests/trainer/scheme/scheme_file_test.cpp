/*
 * Checks how schemes are read from text and written back, down to the exact wording and order of
 * the messages. Read turns the outcome of ReadScheme into a ReadResult holding grid, sizes and
 * messages, which the tests then compare. The worked examples go through SplitSchemeFile first and
 * are read from the main file it writes; the parameterized tests run once for each of them. The
 * other tests write small texts into a temporary folder or use broken fixtures.
 */
#include "test_files.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Outcome of one read with its messages. A size of -1 means that the header value was missing or
// refused.
struct ReadResult {
    bool ok = false;
    BlockGrid grid;
    int rows = -1;
    int cols = -1;
    RecordingSink sink;
};

// Copies the grid and the sizes after a failed read too, since some tests look at what was stored
// before the fault.
ReadResult Read(const QString& fileName)
{
    ReadResult result;
    const SchemeRead read = ReadScheme(fileName, result.sink);
    result.ok = read.Ok;
    result.grid = read.Blocks;
    result.rows = read.LastBlRow.value_or(-1);
    result.cols = read.LastBlCol.value_or(-1);
    return result;
}

// Collects the texts in the order reported and, on the way, expects each message to be an error.
QStringList Texts(const RecordingSink& sink)
{
    QStringList texts;
    for (const RecordedMessage& message : sink.messages) {
        EXPECT_EQ(message.kind, MessageKind::Error) << message.text.toStdString();
        texts << message.text;
    }
    return texts;
}

// A fixture with the size its header should give.
struct WorkedExample {
    const char* file;
    int rows;
    int cols;
};

// The examples are built in as multi-scheme texts: they reach the grid through the main scheme file.
ReadResult ReadExample(const char* file, const QTemporaryDir& dir)
{
    SchemeState scheme;
    RecordingSink sink;
    const QString main = dir.filePath("main.txt");
    EXPECT_TRUE(SplitSchemeFile(Fixture(file), main, QDir(dir.path()), scheme, sink));
    EXPECT_TRUE(sink.messages.empty());
    // Without procedures, the main file must hold the whole scheme.
    EXPECT_EQ(scheme.ProcCount, 0);
    return Read(main);
}

// GoogleTest builds a new object for each test, so each has its own folder, which lives until that
// test ends.
class WorkedExampleTest : public ::testing::TestWithParam<WorkedExample> {
protected:
    // The leading :: reaches the free function; without it, the member of the same name would hide
    // it.
    ReadResult ReadExample() { return ::ReadExample(GetParam().file, dir); }

    QTemporaryDir dir;
};

}  // namespace

TEST_P(WorkedExampleTest, ReadsWithoutMessagesAndWritesBackTheSameLines)
{
    const WorkedExample example = GetParam();
    ReadResult read = ReadExample();
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.sink.messages.empty());
    EXPECT_EQ(read.rows, example.rows);
    EXPECT_EQ(read.cols, example.cols);

    const QString written = dir.filePath("written.txt");
    ASSERT_TRUE(WriteScheme(written, read.grid, read.rows, read.cols));
    QStringList expected = ReadLinesOf(Fixture(example.file));
    // The "!" lines belong to the multi-scheme text and do not reach the main file, so the written
    // scheme cannot have them.
    expected.removeAll("!");
    EXPECT_EQ(ReadLinesOf(written), expected);
    // Checked on the raw bytes: the last cell closes with its double backslash and two blanks, and
    // the line ends in CR LF.
    EXPECT_TRUE(ReadBytes(written).endsWith("\\\\  \r\n"));

    // Reading the written file again shows that the round trip keeps the cells and sizes, not just
    // the look of the lines.
    ReadResult again = Read(written);
    ASSERT_TRUE(again.ok);
    EXPECT_TRUE(again.sink.messages.empty());
    EXPECT_EQ(again.grid, read.grid);
    EXPECT_EQ(again.rows, read.rows);
    EXPECT_EQ(again.cols, read.cols);
}

// Placing the cells of a worked example one by one in row order gives the levels its file holds.
TEST_P(WorkedExampleTest, LevelRuleGivesTheLevelsOfTheFile)
{
    const ReadResult read = ReadExample();
    ASSERT_TRUE(read.ok);
    // Starts empty and is filled in row order, because SetCell is given no level and has to find
    // it from the cells already placed.
    BlockGrid placed;
    for (int row = 1; row <= read.rows; ++row)
        for (int column = 1; column <= read.cols; ++column) {
            const BlockElem& cell = read.grid(row, column);
            // The last argument is the leading digit of the text: "3;Cycle1;k;1;16;1" gives 3,
            // while "M > N" gives 0, as toInt returns 0 for what is not a number.
            SetCell(placed, row, column, cell.Link, cell.Kind, cell.Text.left(1).toInt());
            EXPECT_EQ(placed(row, column).Level, cell.Level) << "Blocks[" << row << "," << column << "]";
        }
}

// The test name is the file name up to the first dot, "gcd_example" for "gcd_example.txt", since
// GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleTest,
                         ::testing::Values(WorkedExample{"linear_example.txt", 7, 1},
                                           WorkedExample{"gcd_example.txt", 10, 3},
                                           WorkedExample{"sort_example.txt", 20, 4}),
                         [](const auto& info) { return QString(info.param.file).section('.', 0, 0).toStdString(); });

TEST(WorkedExamples, SortExampleCarriesTheNestedLoopLevels)
{
    QTemporaryDir dir;
    const ReadResult read = ReadExample("sort_example.txt", dir);
    ASSERT_TRUE(read.ok);
    // Levels of column 1 from row 1 on, so row 5 is levels[4]. The outer loop covers rows 5 to 18
    // and the inner one rows 9 to 17; a loop head already carries the level of its own loop.
    const int levels[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 0, 0};
    for (int row = 1; row <= 20; ++row)
        EXPECT_EQ(read.grid(row, 1).Level, levels[row - 1]) << "row " << row;
    EXPECT_EQ(read.grid(5, 1), (BlockElem{BkLoopHead, "3;Cycle1;k;1;16;1", LinkDown, 1}));
    // A side column has levels of its own: this cell has 0, while [16,1] beside it has 2.
    EXPECT_EQ(read.grid(16, 2), (BlockElem{BkPlace, "", LinkTurnLeft, 0}));
    EXPECT_EQ(read.grid(2, 1).Text, "Цел  i, k, X;  Вещ  ;");
}

TEST(WriteScheme, TextsLoseOnlyTheirOuterBlanks)
{
    BlockGrid grid;
    grid(1, 1) = BlockElem{BkBegin, "", LinkDown, 0};
    grid(2, 1) = BlockElem{BkAssign, "  Z := X + Y  ", LinkJoin, 3};
    // Cyrillic letters must survive the encoding of the file, and 255, the largest value of one
    // byte, must come back unchanged.
    grid(2, 2) = BlockElem{BkFork, "Ъ > ё", LinkTurnLeft, 255};
    grid(3, 1) = BlockElem{BkEnd, "", LinkDown, 0};
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    ASSERT_TRUE(WriteScheme(file, grid, 3, 2));

    const ReadResult read = Read(file);
    ASSERT_TRUE(read.ok);
    // Changed only after writing, so the whole grid can be compared: this text loses its outer
    // blanks, its inner ones stay, and no other cell may differ.
    grid(2, 1).Text = "Z := X + Y";
    EXPECT_EQ(read.grid, grid);
    EXPECT_EQ(read.rows, 3);
    EXPECT_EQ(read.cols, 2);
}

namespace {

// The messages are the complete list in order, so an extra or missing one fails the case just as a
// wrong text does.
struct MessageCase {
    const char* what;
    QStringList lines;
    bool ok;
    QStringList messages;
};

// Reported when a parameter line cannot be found or used, and followed by the fault of the count
// that was wanted. A value that is present but not a number gets a message of its own instead.
const QString Incomplete = "Ошибка ввода данных!\r\rНеполный список параметров в файле.";
const QString RowsFault = "Ошибка в записи числа\rрядов блоков!";
const QString ColsFault = "Ошибка в записи числа\rстолбцов блоков!";
// This and the next two name cell [1,1] and so fit only the schemes built by OneCell.
const QString KindFault = "Ошибка в записи типа блока Blocks[1,1] !";
const QString LinkFault = "Ошибка в записи стрелки блока Blocks[1,1] !";
const QString LevelFault = "Ошибка в записи уровня блока Blocks[1,1] !";

// A scheme of one row and one column holding `row`.
QStringList OneCell(const QString& row) { return {"#LastBlRow = 1", "#LastBlCol = 1", row}; }

// Takes the number as text, so that a value too large for an int, such as 99999999999, can be
// expected digit for digit.
QString RowRange(const QString& n)
{
    return "Ошибка:   N = " + n + " !\r\rЧисло рядов блоков\rдолжно принадлежать интервалу [1,50).";
}

}  // namespace

TEST(ReadScheme, ReportsEveryFaultWithItsText)
{
    // One line with two cells, for the cases with two columns.
    const QString row = "1\\ \\ 0\\ 0\\\\  0\\ \\ 0\\ 0\\\\";
    // Header and cell faults end the read with ok false, while a wrong number of rows is reported
    // and the read still succeeds. The row count is judged before the column count. Text after the
    // last closing pair is taken as one more cell, so "junk" is reported at [1,2] although the
    // header gives one column.
    const MessageCase cases[] = {
        {"no parameter line", {"text", "more text"}, false, {Incomplete, RowsFault}},
        {"header without =",
         {"#LastBlRow 7", "#LastBlCol = 1"},
         false,
         {"Ошибка в записи параметра\r#LastBlRow 7\r\rОтсутствует знак = между именем\rпараметра и его значением.",
          Incomplete, RowsFault}},
        {"header without value",
         {"#LastBlRow =", "#LastBlCol = 1"},
         false,
         {"Отсутствует значение параметра LastBlRow ", Incomplete, RowsFault}},
        {"header value not a number",
         {"#LastBlRow = x7"},
         false,
         {"Ошибка при вводе параметра LastBlRow !", RowsFault}},
        {"header value beyond the integers",
         {"#LastBlRow = 1E400"},
         false,
         {"Ошибка при вводе параметра LastBlRow !", RowsFault}},
        {"row count 0", {"#LastBlRow = 0"}, false, {RowRange("0")}},
        {"row count 51", {"#LastBlRow = 51"}, false, {RowRange("51")}},
        {"row count 55 with 55 rows", QStringList{"#LastBlRow = 55", "#LastBlCol = 2"} + QStringList(55, row), false,
         {RowRange("55")}},
        {"row count negative", {"#LastBlRow = -3"}, false, {RowRange("-3")}},
        {"row count huge", {"#LastBlRow = 99999999999"}, false, {RowRange("99999999999")}},
        {"column count 11",
         {"#LastBlRow = 1", "#LastBlCol = 11"},
         false,
         {"Ошибка:   M = 11 !\r\rЧисло столбцов блоков\rдолжно принадлежать интервалу [1,10)."}},
        {"column count missing", {"#LastBlRow = 1"}, false, {Incomplete, ColsFault}},
        {"kind a letter in row 3, column 2",
         {"#LastBlRow = 3", "#LastBlCol = 2", row, row, "1\\ \\ 0\\ 0\\\\  X\\ \\ 0\\ 0\\\\"},
         false,
         {"Ошибка в записи типа блока Blocks[3,2] !"}},
        {"kind empty", OneCell("\\ A\\ 0\\ 0\\\\"), false, {KindFault}},
        {"kind negative", OneCell("-3\\ A\\ 0\\ 0\\\\"), false, {KindFault}},
        {"kind beyond a byte", OneCell("1E400\\ A\\ 0\\ 0\\\\"), false, {KindFault}},
        {"kind infinity", OneCell("inf\\ A\\ 0\\ 0\\\\"), false, {KindFault}},
        {"link a letter", OneCell("5\\ A\\ x\\ 0\\\\"), false, {LinkFault}},
        {"link 256", OneCell("5\\ A\\ 256\\ 0\\\\"), false, {LinkFault}},
        {"level a letter", OneCell("5\\ A\\ 0\\ x\\\\"), false, {LevelFault}},
        {"level with a fourth field", OneCell("5\\ A\\ 0\\ 1\\ 2\\\\"), false, {LevelFault}},
        {"text after the last pair is one more cell",
         OneCell("5\\ A\\ 0\\ 0\\\\  junk"),
         false,
         {"Ошибка в записи типа блока Blocks[1,2] !"}},
        {"fewer rows than the header",
         {"#LastBlRow = 7", "#LastBlCol = 2", row, row, row, row, row, row},
         true,
         {"Число строк блоков не равно\rвведенному значению LastBlRow:\r\rLastBlRow = 7\rN = 6"}},
        {"more rows than the header",
         {"#LastBlRow = 1", "#LastBlCol = 2", row, row},
         true,
         {"Число строк блоков не равно\rвведенному значению LastBlRow:\r\rLastBlRow = 1\rN = 2"}},
    };
    QTemporaryDir dir;
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath("case.txt");
        WriteLines(file, c.lines);
        ReadResult read = Read(file);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(Texts(read.sink), c.messages);
    }
}

TEST(ReadScheme, RefusesMissingAndEmptyFiles)
{
    // Both files are refused before any header is read, and the message must quote the path.
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.txt");
    ReadResult read = Read(missing);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.sink.single(),
              "Невозможно найти файл\r" + missing + " !\r\rУбедитесь в правильности пути и имени файла.");

    const QString empty = dir.filePath("empty.txt");
    WriteBytes(empty, QByteArray());
    // Replaces the whole result including its sink, so single() sees only the message about the
    // empty file.
    read = Read(empty);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.sink.single(), "Пустой файл!\r" + empty);
    EXPECT_EQ(read.rows, -1);
}

TEST(ReadScheme, SetsTheRowCountBeforeTheColumnCountFails)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    // The counts are stored one after the other: 4 is kept although the column count 0 is refused,
    // so a failed read can leave a row count without a column count.
    WriteLines(file, {"#LastBlRow = 4", "#LastBlCol = 0"});
    const ReadResult read = Read(file);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.rows, 4);
    EXPECT_EQ(read.cols, -1);
}

TEST(ReadScheme, KeepsTheCellsReadBeforeAFault)
{
    const ReadResult read = Read(Fixture("broken_kind_letter.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.sink.single(), "Ошибка в записи типа блока Blocks[5,2] !");
    EXPECT_EQ(read.grid(4, 1).Text, "1;C1;M <> N");
    EXPECT_EQ(read.grid(5, 1).Text, "M > N");
    // The faulty cell stays blank rather than half filled, and the row after it is not reached;
    // cells read earlier keep their contents.
    EXPECT_EQ(read.grid(5, 2), BlockElem{});
    EXPECT_EQ(read.grid(6, 1), BlockElem{});
}

TEST(ReadScheme, ToleratesWhatTheWriterNeverProduces)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    WriteLines(file,
               {
                   "a title line before the header",
                   "",
                   "   #Rows = 2.6 rows in all",  // a fraction, words after the number
                   "#Columns=3",
                   "",
                   "1",                                         // the kind alone
                   "   ",
                   "4.6\\  B, Nmb \\ \\ \\\\  5\\ X := 1\\ 1.5\\\\  15\\ 2",  // fields left out
                   "2\\ \\ \\ \\\\",                            // empty link and level
               },
               "\n");
    const ReadResult read = Read(file);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.sink.messages.empty());
    EXPECT_EQ(read.rows, 3);
    EXPECT_EQ(read.cols, 3);
    EXPECT_EQ(read.grid(1, 1), (BlockElem{BkBegin, "", 0, 0}));
    EXPECT_EQ(read.grid(2, 1), (BlockElem{BkAssign, "B, Nmb", 0, 0}));
    EXPECT_EQ(read.grid(2, 2), (BlockElem{BkAssign, "X := 1", 0, 2}));  // no link field: 1.5 is the level
    EXPECT_EQ(read.grid(2, 3), (BlockElem{BkLoopHead, "", 0, 2}));
    EXPECT_EQ(read.grid(3, 1), (BlockElem{BkEnd, "", 0, 0}));
}

// Offers 12 columns and 10000 rows to a grid of 50 by 10, the largest sizes a header may give.
TEST(ReadScheme, StoresNothingBeyondTheGrid)
{
    QString wide;
    for (int column = 1; column <= 12; ++column)
        wide += QString::number(column) + "\\ T" + QString::number(column) + "\\ 0\\ 0\\\\  ";
    QStringList lines{"#LastBlRow = 50", "#LastBlCol = 10"};
    // The lines past row 50 are no valid cells, so the successful read shows that they are counted
    // but not parsed.
    for (int row = 1; row <= 10000; ++row)
        lines << (row <= 50 ? wide : "not a cell at all");
    QTemporaryDir dir;
    const QString file = dir.filePath("scheme.txt");
    WriteLines(file, lines);

    const ReadResult read = Read(file);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.sink.single(),
              "Число строк блоков не равно\rвведенному значению LastBlRow:\r\rLastBlRow = 50\rN = 10000");
    EXPECT_EQ(read.grid(50, 10).Text, "T10");
    // Each cell has its column number as its kind, so a 1 here shows that no surplus cell was
    // written over the first one.
    EXPECT_EQ(read.grid(1, 1).Kind, 1);
}

TEST(ReadScheme, HugeHeaderFixtureIsRefused)
{
    const ReadResult read = Read(Fixture("broken_huge_header.txt"));
    EXPECT_FALSE(read.ok);
    // A single message means that the read stops at the row count and does not go on to the cells;
    // the value appears in full, not cut to the range of an int.
    EXPECT_EQ(Texts(read.sink), QStringList{RowRange("99999999999")});
}
