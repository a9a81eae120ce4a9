/*
 * Reads and writes vector and matrix tables as text between two "@" lines and compares values,
 * bytes and messages. ReadTableFile fills a record whose size is set beforehand, so the record and
 * not the file decides how much is read. WriteTableFile takes its table from a ValueStore by kind
 * and number, and several tests read the result back to show what survives the trip. The last
 * tests cover the small helpers around this: whether a file can be read, the question before
 * overwriting, and the limit of the item list.
 */
#include "test_files.h"
#include "trainer/base/in_out_list.h"
#include "trainer/scheme/table_file.h"
#include "trainer/scheme/text_file.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fills every element with UndefValue, so a test can tell an element that was read from one that
// was never touched. Elements are counted from 1.
VectElem Vector(const QString& name, int len, std::uint8_t type = TypeInt)
{
    VectElem vector;
    vector.Name = name;
    vector.Len = len;
    vector.VarType = type;
    vector.Elem.fill(UndefValue);
    return vector;
}

// The counts are kept in one byte each, so 255 is the largest size a record can claim. The default
// type is real, where Vector has integer.
MatrElem Matrix(const QString& name, int rows, int cols, std::uint8_t type = TypeReal)
{
    MatrElem matrix;
    matrix.Name = name;
    matrix.RowCount = std::uint8_t(rows);
    matrix.ColCount = std::uint8_t(cols);
    matrix.VarType = type;
    for (auto& row : matrix.Elem)
        row.fill(UndefValue);
    return matrix;
}

const QString NoValues = "Ошибка ввода данных!\r\rОтсутствуют значения таблицы.";

// The index is that of the last element read with success, not of the one that is missing: a
// vector that stops after two values reports i = 2.
QString VectorShort(int i)
{
    return "Ошибка ввода данных!\r\rНедостаточно элементов вектора в файле.\r"
           "Последний введенный элемент вектора: i = " +
           QString::number(i) + ".";
}

QString MatrixShort(int i)
{
    return "Ошибка ввода данных!\r\rНедостаточно строк матрицы в файле.\rПоследняя введенная строка матрицы: i = " +
           QString::number(i) + ".";
}

// The index counts within the row that is too short, and the message does not name the row.
QString ColumnsShort(int k)
{
    return "Ошибка ввода данных!\r\rНедостаточно столбцов матрицы в файле.\rПоследний введенный элемент строки: k = " +
           QString::number(k) + ".";
}

}  // namespace

TEST(ReadTableFile, ReadsTheExampleVector)
{
    VectElem b = Vector("B", 16);
    RecordingSink sink;
    ASSERT_TRUE(ReadTableFile(Fixture("b16.arr"), b, sink));
    EXPECT_TRUE(sink.messages.empty());
    const Real expected[] = {46, 56, 42, 52, 34, 32, 53, 45, 36, 31, 43, 29, 58, 59, 24, 47};
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(b.Elem[i], expected[i - 1]) << i;
    // One place past the length of 16. It must be untouched, which shows that reading stops at
    // Len.
    EXPECT_EQ(b.Elem[17], UndefValue);
}

TEST(ReadTableFile, ReadsMatrixRowsWithBlanksAndCommasAndIgnoresTheRest)
{
    MatrElem m = Matrix("M", 3, 4);
    RecordingSink sink;
    ASSERT_TRUE(ReadTableFile(Fixture("matrix_3x4.arr"), m, sink));
    EXPECT_TRUE(sink.messages.empty());
    // The L suffix keeps 0.001 at long double precision. Written as a double it would be rounded
    // first and could differ from the value read from the text.
    const Real expected[3][4] = {{1, 2, 3, 4}, {-0.5L, 250, 7, 0.001L}, {8, 9, 10, 11}};
    for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(m.Elem[i][k], expected[i - 1][k - 1]) << i << "," << k;
    EXPECT_EQ(m.Elem[3][5], UndefValue);  // 12 and 13 lie beyond the columns
    EXPECT_EQ(m.Elem[4][1], UndefValue);  // the line after the closing "@" is never read
}

TEST(ReadTableFile, IntegerTablesTakeTheNearestIntegerTiesToEven)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.arr");
    // The first three values are ties and go to the even neighbour: 2.5 to 2, 3.5 to 4, -1.5 to
    // -2. 1E400 fits neither a double nor a 64-bit integer, so rounding must stay within the
    // floating type.
    WriteLines(file, {"@", "2.5, 3.5, -1.5, 1E400", "@"}, "\n");
    MatrElem m = Matrix("M", 1, 4, TypeInt);
    RecordingSink sink;
    ASSERT_TRUE(ReadTableFile(file, m, sink));
    EXPECT_EQ(m.Elem[1][1], 2);
    EXPECT_EQ(m.Elem[1][2], 4);
    EXPECT_EQ(m.Elem[1][3], -2);
    EXPECT_EQ(m.Elem[1][4], 1e400L);
}

TEST(ReadTableFile, ReadsNoMoreThanTheTableHoldsWhateverItsRecordSays)
{
    QStringList lines{"@"};
    // Each line holds 14 values, the first two being its own number. A vector takes the first
    // value of a line and a matrix a whole line as its row, so the last element read names the
    // line it came from. There is no closing "@", because reading should stop at the table's limit
    // before the lines run out.
    for (int i = 1; i <= 30; ++i)
        lines << QString::number(i) + ", " + QString::number(i) + ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";
    QTemporaryDir dir;
    const QString file = dir.filePath("t.arr");
    WriteLines(file, lines);
    RecordingSink sink;

    // A length of 1000 is cut down to MaxVectLen. Without the cut the reader would write past the
    // array, or run out of lines and report a short vector. The 255 by 255 matrix below is cut to
    // MaxMatrDim in the same way.
    VectElem v = Vector("V", 1000);
    ASSERT_TRUE(ReadTableFile(file, v, sink));
    EXPECT_EQ(v.Elem[MaxVectLen], MaxVectLen);
    MatrElem m = Matrix("M", 255, 255);
    ASSERT_TRUE(ReadTableFile(file, m, sink));
    EXPECT_EQ(m.Elem[MaxMatrDim][1], MaxMatrDim);
    EXPECT_TRUE(sink.messages.empty());
}

namespace {

// The matrix flag chooses which of the two records, vector V or matrix M, the lines are read into.
struct TableCase {
    const char* what;
    QStringList lines;
    bool matrix;
    QStringList messages;
};

}  // namespace

TEST(ReadTableFile, ReportsEveryFaultWithItsText)
{
    // Commas make the difference between a missing value and a bad one. A comma at the end of a
    // row, as in "3,", leaves the row short after k = 1. In "1,,2" an empty value stands between
    // two commas, so M[1,2] is badly written, and ",3" is bad for a vector for the same reason.
    // "4-5" is taken as one value and fails as a number instead of being split at the sign.
    const TableCase cases[] = {
        {"no @ line", {"1", "2", "3"}, false, {NoValues}},
        {"vector ends without closing @", {"@", "1", "2"}, false, {VectorShort(2)}},
        {"vector ends at its closing @", {"@", "1", "@", "5"}, false, {VectorShort(1)}},
        {"vector element not a number", {"@", "1", "x", "3"}, false, {"Ошибка в записи элемента V[2] !"}},
        {"vector element with an empty run", {"@", "1", ",3", "3"}, false, {"Ошибка в записи элемента V[2] !"}},
        {"matrix ends early", {"@", "1 2", "@"}, true, {MatrixShort(1)}},
        {"matrix row one value short", {"@", "1 2", "3", "5 6"}, true, {ColumnsShort(1)}},
        {"matrix row ends in a comma", {"@", "1, 2", "3,", "5 6"}, true, {ColumnsShort(1)}},
        {"matrix element not a number", {"@", "1 2", "3 x", "5 6"}, true, {"Ошибка в записи элемента M[2,2] !"}},
        {"two commas between values", {"@", "1,,2", "3 4", "5 6"}, true, {"Ошибка в записи элемента M[1,2] !"}},
        {"a number that is no number", {"@", "1 2", "3 4-5", "5 6"}, true, {"Ошибка в записи элемента M[2,2] !"}},
    };
    QTemporaryDir dir;
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath("case.arr");
        WriteLines(file, c.lines);
        RecordingSink sink;
        // The expected indexes rest on these sizes: three vector elements, and three rows of two
        // columns. A smaller record would be full before some of the faults were reached.
        VectElem v = Vector("V", 3);
        MatrElem m = Matrix("M", 3, 2);
        EXPECT_FALSE(c.matrix ? ReadTableFile(file, m, sink) : ReadTableFile(file, v, sink));
        QStringList texts;
        for (const RecordedMessage& message : sink.messages)
            texts << message.text;
        EXPECT_EQ(texts, c.messages);
    }
}

TEST(ReadTableFile, RefusesMissingAndEmptyFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.arr");
    const QString empty = dir.filePath("empty.arr");
    // A file of zero bytes exists and opens, so it gets a message of its own and not the one for a
    // missing file.
    WriteBytes(empty, QByteArray());
    VectElem v = Vector("V", 3);
    RecordingSink sink;
    EXPECT_FALSE(ReadTableFile(missing, v, sink));
    EXPECT_EQ(sink.single(),
              "Невозможно найти файл\r" + missing + " !\r\rУбедитесь в правильности пути и имени файла.");
    sink.clear();
    EXPECT_FALSE(ReadTableFile(empty, v, sink));
    EXPECT_EQ(sink.single(), "Пустой файл!\r" + empty);
}

TEST(WriteTableFile, WritesIntegersAndEightDigitReals)
{
    ValueStore store;
    store.VectCount = 1;
    store.Vects[1] = Vector("B", 4, TypeInt);
    store.Vects[1].Elem[1] = 46;
    store.Vects[1].Elem[2] = 2.5L;
    store.Vects[1].Elem[3] = -0.2L;
    store.Vects[1].Elem[4] = 1e25L;
    // Only the second matrix is filled, so the right output shows that the number passed in picks
    // the table.
    store.MatrCount = 2;
    store.Matrs[2] = Matrix("M", 2, 3, TypeReal);
    const Real values[2][3] = {{1.0L / 3, 2.5e-7L, -4}, {1e20L, 123456789, UndefValue}};
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 3; ++k)
            store.Matrs[2].Elem[i][k] = values[i - 1][k - 1];

    QTemporaryDir dir;
    const QString vectorFile = dir.filePath("b.arr");
    const QString matrixFile = dir.filePath("m.arr");
    ASSERT_TRUE(WriteTableFile(vectorFile, store, KindVector, 1));
    ASSERT_TRUE(WriteTableFile(matrixFile, store, KindMatrix, 2));
    // In an integer table 2.5 becomes 2, -0.2 becomes 0 without a sign, and 1e25 goes into
    // exponent form.
    EXPECT_EQ(ReadBytes(vectorFile).toStdString(), "@\r\n46\r\n2\r\n0\r\n1E25\r\n@\r\n");
    // Reals keep eight significant digits, so 123456789 becomes 1.2345679E8. Both 1e20 and
    // UndefValue are written as nothing between their separators, which is why the second row
    // begins with a comma and ends in blanks.
    EXPECT_EQ(ReadBytes(matrixFile).toStdString(), "@\r\n0.33333333,  2.5E-7,  -4\r\n,  1.2345679E8,  \r\n@\r\n");

    // Vector 2 and matrix 3 lie one past their counts, and 7 is neither kind. All three are
    // refused.
    EXPECT_FALSE(WriteTableFile(vectorFile, store, KindVector, 2));
    EXPECT_FALSE(WriteTableFile(vectorFile, store, KindMatrix, 3));
    EXPECT_FALSE(WriteTableFile(vectorFile, store, 7, 1));
}

// Integers beyond 64 bits need every digit of the 64-bit mantissa to come back the same.
TEST(WriteTableFile, IntegersBeyondSixtyFourBitsReadBackUnchanged)
{
    ValueStore store;
    store.VectCount = 1;
    store.Vects[1] = Vector("B", 4, TypeInt);
    RecordingSink sink;
    VectElem read = Vector("B", 4, TypeInt);
    // The expected values are read from text rather than written as literals, so both sides of the
    // comparison went through the same parser. 18446744073709551617 is one above 2 to the 64th and
    // cannot be held exactly in a 64-bit mantissa: what must survive is the value as read, not its
    // digits.
    ASSERT_TRUE(ReadTableFile(TextInput::Bytes("@\n24444444444444444444444\n-9.87654321987654321E30\n"
                                               "1E4000\n18446744073709551617\n@\n"),
                              read, sink));
    store.Vects[1] = read;
    QTemporaryDir dir;
    const QString file = dir.filePath("b.arr");
    ASSERT_TRUE(WriteTableFile(file, store, KindVector, 1));
    VectElem back = Vector("B", 4, TypeInt);
    ASSERT_TRUE(ReadTableFile(file, back, sink));
    EXPECT_TRUE(sink.messages.empty());
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(back.Elem[i], read.Elem[i]) << ReadLinesOf(file)[i].toStdString();
}

TEST(WriteTableFile, AnUndefinedElementIsRefusedWhenReadBack)
{
    ValueStore store;
    store.MatrCount = 1;
    store.Matrs[1] = Matrix("M", 2, 4, TypeReal);
    // Each value spells its place, 21.5 being row 2, column 1, so a shifted column would show at
    // once.
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 4; ++k)
            store.Matrs[1].Elem[i][k] = i * 10 + k + 0.5L;
    store.Matrs[1].Elem[2][3] = UndefValue;
    QTemporaryDir dir;
    const QString file = dir.filePath("m.arr");
    ASSERT_TRUE(WriteTableFile(file, store, KindMatrix, 1));
    EXPECT_EQ(ReadLinesOf(file)[2], "21.5,  22.5,  ,  24.5");

    MatrElem back = Matrix("M", 2, 4);
    RecordingSink sink;
    // The gap is written without complaint and fails only on reading, as an empty value at M[2,3].
    // What was stored before the fault stays in the record, so after a false result the table is
    // partly filled.
    EXPECT_FALSE(ReadTableFile(file, back, sink));
    EXPECT_EQ(sink.single(), "Ошибка в записи элемента M[2,3] !");
    EXPECT_EQ(back.Elem[1][4], 14.5L);
    EXPECT_EQ(back.Elem[2][2], 22.5L);
}

TEST(FileReadable, OnlyForAFileThatOpens)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.arr");
    EXPECT_FALSE(FileReadable(file));
    // A folder exists but does not count as a readable file.
    EXPECT_FALSE(FileReadable(dir.path()));
    WriteBytes(file, "@");
    EXPECT_TRUE(FileReadable(file));
}

TEST(ConfirmOverwrite, AsksOnlyForAnExistingFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.arr");
    RecordingSink sink;
    // With no file at the path the answer is yes without a question, and an empty file is left
    // there. That file is what makes the next two calls ask.
    EXPECT_TRUE(ConfirmOverwrite(file, sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(QFileInfo(file).exists());
    EXPECT_EQ(QFileInfo(file).size(), 0);

    sink.answer = false;
    EXPECT_FALSE(ConfirmOverwrite(file, sink));
    sink.answer = true;
    EXPECT_TRUE(ConfirmOverwrite(file, sink));
    const RecordedMessage question{MessageKind::Question, file + "\rФайл уже существует.\r\rЗаменить его?"};
    EXPECT_EQ(sink.messages, (std::vector<RecordedMessage>{question, question}));
}

TEST(InOutList, HoldsTwentyItemsAndRefusesMore)
{
    InOutList list;
    RecordingSink sink;
    // Items are counted from 1, so the last valid index is MaxListItems itself. The refused item
    // must change neither the count nor the last entry.
    for (int i = 1; i <= MaxListItems; ++i)
        ASSERT_TRUE(AppendItem(list, InOutElem{ItemVector, std::uint8_t(i), "i", ""}, sink));
    EXPECT_FALSE(AppendItem(list, InOutElem{ItemVar, 1, "", ""}, sink));
    EXPECT_EQ(list.Count, MaxListItems);
    EXPECT_EQ(list.Items[MaxListItems].Number, MaxListItems);
    EXPECT_EQ(sink.single(), "Ошибка:  слишком много элементов списка!\r\r"
                             "Число элементов списка должно быть\rв пределах от  1  до  20.");
}
