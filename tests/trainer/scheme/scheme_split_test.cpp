/*
 * Checks how a Windows-1251 text holding several schemes is cut into a main scheme file and one
 * file per procedure, and what is reported and left on disk when the text is faulty. The split
 * tests share a fixture that gives each of them a fresh temporary folder, procedure table and
 * message sink. Within one test these persist from split to split, so a test that expects a new
 * message clears the sink first. The remaining tests work one level lower, on copying a single
 * section and on deleting the files that splitting and the examples leave behind.
 */
#include "test_files.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/work_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString ColumnsMissing =
    "Ошибка в записи файла заданий\rОтсутствует число столбцов правильной \rсхемы алгоритма.";

// The smallest scheme the tests use: two rows, one column, an opening block with the header and a
// closing block. It ends with a line break, so results can be joined into a text of several
// schemes; the first one then serves as the main scheme.
QString ProcScheme(const QString& header)
{
    return "#LastBlRow = 2\r\n#LastBlCol = 1\r\n17\\ " + header + "\\ 0\\ 0\\\\\r\n18\\ \\ 0\\ 0\\\\\r\n";
}

class SplitSchemesTest : public ::testing::Test {
protected:
    // The source lies in the same folder as the output and is replaced at each call, while the
    // output files, `scheme` and `sink` carry over from the call before.
    bool Split(const QString& text)
    {
        const QString source = dir.filePath("source.txt");
        WriteBytes(source, QStringEncoder("windows-1251").encode(text));
        return SplitSchemeFile(source, MainSchemeFile(folder), folder, scheme, sink);
    }

    QTemporaryDir dir;
    // Built from `dir`, so it must be declared after it: members are initialised in the order of
    // their declaration.
    QDir folder{dir.path()};
    SchemeState scheme;
    RecordingSink sink;
};

}  // namespace

TEST_F(SplitSchemesTest, WritesTheMainSchemeAndOneFilePerProcedure)
{
    // Entry 3 lies past the two procedures of the fixture; a split must empty it, or a procedure
    // of an earlier text would seem to belong to this one.
    scheme.ProcTable[3] = ProcElem{"stale", "stale", "stale"};
    ASSERT_TRUE(SplitSchemeFile(Fixture("two_procedures.txt"), MainSchemeFile(folder), folder, scheme, sink));
    EXPECT_TRUE(sink.messages.empty());

    ASSERT_EQ(scheme.ProcCount, 2);
    // The table counts from 1, and a header is the text of the opening block alone, without its
    // kind number and the two numbers after it.
    EXPECT_EQ(scheme.ProcTable[1],
              (ProcElem{"ProcHlp1", folder.filePath("$ProcHlp1.prc"), "Sum(Вход: Цел N; Вещ B[1..N]; Выход: Вещ S)"}));
    EXPECT_EQ(scheme.ProcTable[2],
              (ProcElem{"ProcHlp2", folder.filePath("$ProcHlp2.prc"), "Max(Вход: Вещ X; Выход: Вещ M)"}));
    EXPECT_EQ(scheme.ProcTable[3], ProcElem{});

    EXPECT_EQ(ReadLinesOf(MainSchemeFile(folder)),
              (QStringList{"#LastBlRow = 4", "#LastBlCol = 1", "1\\ \\ 0\\ 0\\\\",
                           "8\\ Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)\\ 0\\ 0\\\\",
                           "8\\ Max(Вход: Вещ Total; Выход: Вещ M)\\ 0\\ 0\\\\", "2\\ \\ 0\\ 0\\\\"}));
    EXPECT_EQ(ReadLinesOf(scheme.ProcTable[2].FileName),
              (QStringList{"#LastBlRow = 2", "#LastBlCol = 1", "17\\ Max(Вход: Вещ X; Выход: Вещ M)\\ 0\\ 0\\\\",
                           "18\\ \\ 0\\ 0\\\\"}));
    EXPECT_FALSE(QFile::exists(ProcSchemeFile(folder, 3)));

    // The written file must also satisfy the ordinary scheme reader, not just match as text.
    const SchemeRead read = ReadScheme(scheme.ProcTable[1].FileName, sink);
    ASSERT_TRUE(read.Ok);
    EXPECT_EQ(read.LastBlRow, 3);
    EXPECT_EQ(read.Blocks(1, 1).Kind, BkProcBegin);
    EXPECT_EQ(read.Blocks(3, 1).Kind, BkProcEnd);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SplitSchemesTest, APercentLineAlsoEndsTheText)
{
    // Q stands after the percent line, so the count is 1 and not 2, and ignoring it brings no
    // message.
    ASSERT_TRUE(Split(ProcScheme("Main") + ProcScheme("P(Вход: Цел A)") + "%\r\n" + ProcScheme("Q")));
    EXPECT_EQ(scheme.ProcCount, 1);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SplitSchemesTest, AFifthProcedureIsRefused)
{
    QString text = ProcScheme("Main");
    for (int number = 1; number <= 5; ++number)
        text += ProcScheme("P" + QString::number(number));
    // Too many procedures do not fail the split: it returns true, keeps the first four and reports
    // the fifth.
    ASSERT_TRUE(Split(text));
    EXPECT_EQ(scheme.ProcCount, 4);
    EXPECT_EQ(scheme.ProcTable[4].Header, "P4");
    EXPECT_EQ(sink.single(),
              "Ошибка:  слишком много процедур!\r\rЧисло процедур должно быть\rв пределах от  1  до  4.");
    EXPECT_FALSE(QFile::exists(folder.filePath("$ProcHlp5.prc")));
}

TEST_F(SplitSchemesTest, StopsAtAProcedureWithoutHeader)
{
    // An empty header ends the splitting silently: P1 is counted, and P3 is never reached although
    // it is well formed.
    ASSERT_TRUE(Split(ProcScheme("Main") + ProcScheme("P1") + ProcScheme("") + ProcScheme("P3")));
    EXPECT_EQ(scheme.ProcCount, 1);
    EXPECT_TRUE(sink.messages.empty());

    // A first row without a backslash yields no header either. The count falls from 1 to 0, so it
    // starts afresh with each split.
    ASSERT_TRUE(Split(ProcScheme("Main") + "#LastBlRow = 1\r\n#LastBlCol = 1\r\nno backslash\r\n"));
    EXPECT_EQ(scheme.ProcCount, 0);
}

TEST_F(SplitSchemesTest, ReportsASchemeWithoutItsColumnLine)
{
    EXPECT_FALSE(Split("#LastBlRow = 2\r\n1\\ \\ 0\\ 0\\\\\r\n"));
    EXPECT_EQ(sink.single(), ColumnsMissing);
    // The row that stood in place of the column line is not copied.
    EXPECT_EQ(ReadLinesOf(MainSchemeFile(folder)), QStringList{"#LastBlRow = 2"});

    sink.clear();
    // The same fault in a procedure only ends the splitting there; the main scheme is already
    // written, so the result is true.
    EXPECT_TRUE(Split(ProcScheme("Main") + "#LastBlRow = 2\r\n17\\ P\\ 0\\ 0\\\\\r\n"));
    EXPECT_EQ(sink.single(), ColumnsMissing);
    EXPECT_EQ(scheme.ProcCount, 0);
}

TEST_F(SplitSchemesTest, ATextWithoutSchemeIsNoFault)
{
    // A false result without any message means that there was no scheme to split, so false alone
    // does not prove that an error was reported.
    EXPECT_FALSE(Split("Задача без схемы\r\n#LastBlRow = 2\r\n"));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(scheme.ProcCount, 0);

    EXPECT_FALSE(Split(""));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SplitSchemesTest, ASchemeOfMoreRowsThanTheGridHoldsIsRefusedAndLeavesASmallFile)
{
    const QByteArray row = "5\\ X := 1\\ 0\\ 0\\\\\r\n";
    // At 19 bytes a row this is 1.9 MB, whereas a file under 4096 bytes has room for about 215
    // such rows.
    const QByteArray manyRows = row.repeated(100'000);
    const QString source = dir.filePath("source.txt");

    WriteBytes(source, "#LastBlRow = 3\r\n#LastBlCol = 1\r\n" + manyRows);
    EXPECT_FALSE(SplitSchemeFile(source, MainSchemeFile(folder), folder, scheme, sink));
    // N counts all rows of the section, including those past the grid's limit that are no longer
    // written.
    EXPECT_EQ(sink.single(),
              "Число строк блоков не равно\rвведенному значению LastBlRow:\r\rLastBlRow = 3\rN = 100000");
    EXPECT_EQ(ReadLinesOf(MainSchemeFile(folder)).size(), 2 + MaxBlRows);
    EXPECT_LT(QFileInfo(MainSchemeFile(folder)).size(), 4096);

    // In a procedure: the main scheme and the procedures before it stay, the splitting ends there.
    sink.clear();
    const QByteArray text = QStringEncoder("windows-1251").encode(ProcScheme("Main") + ProcScheme("P1"));
    // P2 has its opening row and the 100000 others, hence N = 100001 below. P3 is well formed and
    // shows that nothing after the refused procedure is split.
    WriteBytes(source, text + "#LastBlRow = 50\r\n#LastBlCol = 1\r\n17\\ P2\\ 0\\ 0\\\\\r\n" + manyRows +
                           QStringEncoder("windows-1251").encode(ProcScheme("P3")));
    EXPECT_TRUE(SplitSchemeFile(source, MainSchemeFile(folder), folder, scheme, sink));
    EXPECT_EQ(sink.single(),
              "Число строк блоков не равно\rвведенному значению LastBlRow:\r\rLastBlRow = 50\rN = 100001");
    EXPECT_EQ(scheme.ProcCount, 1);
    EXPECT_LT(QFileInfo(ProcSchemeFile(folder, 2)).size(), 4096);
    EXPECT_FALSE(QFile::exists(ProcSchemeFile(folder, 3)));

    // A header that gives more rows than the grid holds is refused as the reader refuses it, by its
    // range, however many rows follow.
    for (const QByteArray& header : {QByteArray("55"), QByteArray("7E3")}) {
        SCOPED_TRACE(header.toStdString());
        sink.clear();
        // With 55 the header and the number of rows agree, so only the range can be at fault; with
        // 7E3 they differ, and the range is still what gets reported. The header is read as a real
        // number, so 7E3 appears in the message as 7000.
        WriteBytes(source, "#LastBlRow = " + header + "\r\n#LastBlCol = 1\r\n" + row.repeated(55));
        EXPECT_FALSE(SplitSchemeFile(source, MainSchemeFile(folder), folder, scheme, sink));
        EXPECT_EQ(sink.single(), "Ошибка:   N = " + QString::number(header.toDouble()) +
                                     " !\r\rЧисло рядов блоков\rдолжно принадлежать интервалу [1,50).");
    }
    sink.clear();
    WriteBytes(source, "#LastBlRow = many\r\n#LastBlCol = 1\r\n" + row.repeated(55));
    EXPECT_FALSE(SplitSchemeFile(source, MainSchemeFile(folder), folder, scheme, sink));
    // An unreadable number gives two messages, the general one first; the size is asserted before
    // they are indexed.
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, "Ошибка при вводе параметра LastBlRow !");
    EXPECT_EQ(sink.messages[1].text, "Ошибка в записи числа\rрядов блоков!");

    // As many rows as the grid holds are split as before.
    sink.clear();
    WriteBytes(source, "#LastBlRow = 50\r\n#LastBlCol = 1\r\n" + row.repeated(MaxBlRows));
    EXPECT_TRUE(SplitSchemeFile(source, MainSchemeFile(folder), folder, scheme, sink));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ReadLinesOf(MainSchemeFile(folder)).size(), 2 + MaxBlRows);
}

TEST_F(SplitSchemesTest, ReportsAMissingSource)
{
    const QString missing = dir.filePath("missing.txt");
    EXPECT_FALSE(SplitSchemeFile(missing, MainSchemeFile(folder), folder, scheme, sink));
    EXPECT_EQ(sink.single(),
              "Невозможно найти файл\r" + missing + " !\r\rУбедитесь в правильности пути и имени файла.");
}

TEST(CopySchemeSection, CarriesTheLineThatBeginsTheNextScheme)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source.txt");
    // The source has LF alone, while ReadLinesOf splits at CR LF, so the comparisons below also
    // show that the copy is written with CR LF.
    WriteLines(source, {"#A = 1", "#B = 1", "", "first row", "second row", "#Next = 2", "#C = 1", "next row"}, "\n");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LineReader reader(file);
    RecordingSink sink;

    // The end of a section is known only once the next scheme's first line has been read. The
    // reader is then past that line, so it is handed back in Carry.
    const SchemeSection first = CopySchemeSection(reader, dir.filePath("one.txt"), QString(), sink);
    EXPECT_TRUE(first.SchemePresent);
    EXPECT_TRUE(first.More);
    EXPECT_EQ(first.FirstRow, "first row");
    EXPECT_EQ(first.Carry, "#Next = 2");
    EXPECT_EQ(ReadLinesOf(dir.filePath("one.txt")), (QStringList{"#A = 1", "#B = 1", "first row", "second row"}));

    // Must follow on the same reader and receive the carried line; without it the second file
    // would lack its first line.
    const SchemeSection second = CopySchemeSection(reader, dir.filePath("two.txt"), first.Carry, sink);
    EXPECT_TRUE(second.SchemePresent);
    EXPECT_FALSE(second.More);
    EXPECT_EQ(ReadLinesOf(dir.filePath("two.txt")), (QStringList{"#Next = 2", "#C = 1", "next row"}));
    EXPECT_TRUE(sink.messages.empty());
}

TEST(DeleteWorkFiles, DeletesTheWorkFilesAndNothingElse)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // WriteBytes creates no folders and ends the run with qFatal when it cannot write, so the
    // folder has to exist first.
    ASSERT_TRUE(folder.mkdir("Arrays"));
    QStringList work{MainSchemeFile(folder), ExampleSchemeFile(folder), ExampleTableFile(folder)};
    for (int number = 1; number <= MaxProcs; ++number)
        work << ProcSchemeFile(folder, number);
    for (const QString& file : work)
        WriteBytes(file, "x");
    // Named like a work file but numbered one past the last procedure, so deleting by a name
    // pattern would wrongly take it.
    WriteBytes(folder.filePath("$ProcHlp5.prc"), "keep");
    WriteBytes(folder.filePath("pupil.txt"), "keep");

    DeleteWorkFiles(folder);

    for (const QString& file : work)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    // Once its work file is gone the array folder is empty and is removed as well.
    EXPECT_FALSE(QFileInfo::exists(ArrayFolder(folder)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"$ProcHlp5.prc", "pupil.txt"}));
}

// The example table goes, but one foreign file is enough to keep the folder and that file in
// place.
TEST(DeleteWorkFiles, KeepsAnArrayFolderThatHoldsOtherFiles)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    ASSERT_TRUE(folder.mkdir("Arrays"));
    WriteBytes(ExampleTableFile(folder), "@\r\n@\r\n");
    WriteBytes(folder.filePath("Arrays/mine.arr"), "@\r\n@\r\n");

    DeleteWorkFiles(folder);

    EXPECT_FALSE(QFile::exists(ExampleTableFile(folder)));
    EXPECT_TRUE(QFile::exists(folder.filePath("Arrays/mine.arr")));
}
