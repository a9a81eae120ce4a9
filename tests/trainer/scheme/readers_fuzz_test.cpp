// Malformed input for every reader of this folder: real broken files, very long lines, and random
// bytes and mutations of good files from a fixed seed. Each input is read or refused with messages;
// none may crash, hang or write outside the grid, the tables or the procedure table.

#include "test_files.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/scrambled_text.h"
#include "trainer/scheme/table_file.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/text_file.h"
#include "trainer/scheme/work_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// A fixture with the outcome of ReadScheme; only the last message is compared, as a reader may
// report several before it gives up.
struct BrokenFile {
    const char* file;
    bool ok;
    QString lastMessage;
};

}  // namespace

TEST(BrokenFiles, AreRefusedWithTheirMessage)
{
    const BrokenFile cases[] = {
        {"broken_binary.bin", false, "Ошибка в записи числа\rрядов блоков!"},
        {"broken_truncated.txt", false, "Ошибка в записи уровня блока Blocks[12,1] !"},
        {"broken_kind_letter.txt", false, "Ошибка в записи типа блока Blocks[5,2] !"},
        {"broken_huge_header.txt", false,
         "Ошибка:   N = 99999999999 !\r\rЧисло рядов блоков\rдолжно принадлежать интервалу [1,50)."},
        {"b16.arr", false, "Ошибка в записи числа\rрядов блоков!"},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.file);
        RecordingSink sink;
        EXPECT_EQ(ReadScheme(Fixture(c.file), sink).Ok, c.ok);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages.back().text, c.lastMessage);
    }
}

// Feeds the scheme and table readers lines of millions of bytes. The excess must be dropped up to
// the real line end: if it came back as further lines, the next row or element would hold the
// wrong value.
TEST(LongLines, AreCutAtTheLineLimitAndTheNextLineIsReadWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("long.txt");
    const QByteArray manyCells = QByteArray("5\\ X\\ 0\\ 0\\\\  ").repeated(200'000);
    // The line has 200,000 cells of 14 bytes, 2,800,000 in all; being over twice the limit, one
    // cut would still leave more than a full line behind.
    ASSERT_GT(manyCells.size(), 2 * MaxLineBytes);
    WriteBytes(file, "#LastBlRow = 2\r\n#LastBlCol = 10\r\n" + manyCells + "\r\n2\\ \\ 0\\ 0\\\\\r\n");
    RecordingSink sink;
    const SchemeRead read = ReadScheme(file, sink);
    ASSERT_TRUE(read.Ok);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(read.Blocks(1, 10).Text, "X");
    // Row 2 is the short line after the long one. A remainder taken for a row would put kind 5
    // here and also raise a message about the row count.
    EXPECT_EQ(read.Blocks(2, 1).Kind, BkEnd);

    // A text longer than a line may be loses the fields after it.
    WriteBytes(file, "#LastBlRow = 1\r\n#LastBlCol = 1\r\n5\\ " + QByteArray(3'000'000, 'x') + "\\ 0\\ 0\\\\\r\n");
    EXPECT_FALSE(ReadScheme(file, sink).Ok);
    EXPECT_EQ(sink.single(), "Ошибка в записи уровня блока Blocks[1,1] !");

    VectElem vector;
    vector.Name = "V";
    vector.Len = 2;
    sink.clear();
    WriteBytes(file, "@\r\n" + QByteArray("1,  ").repeated(750'000) + "\r\n2\r\n");
    EXPECT_TRUE(ReadTableFile(file, vector, sink));
    EXPECT_EQ(vector.Elem[1], 1);
    // Shows that the next line fills element 2: a second value taken from the long line would have
    // left 1 here.
    EXPECT_EQ(vector.Elem[2], 2);
    WriteBytes(file, "@\r\n" + QByteArray(3'000'000, '7') + "\r\n");
    EXPECT_FALSE(ReadTableFile(file, vector, sink));  // beyond the range of a value
    EXPECT_EQ(sink.single(), "Ошибка в записи элемента V[1] !");
}

namespace {

// Applies 1 to 8 random edits, each to the result of the one before. The bytes come by value, so
// the caller's sample stays as it was; the generator comes by reference, so each call moves the
// shared sequence on.
QByteArray Mutated(QByteArray bytes, std::mt19937& random)
{
    // Pieces that matter to the formats: separators, line ends, header starts, awkward numbers and
    // a whole cell. The zero byte is built by length, since a "\0" literal would give an empty
    // array.
    static const QByteArray tokens[] = {"\\", "\\\\", "#", "=", "@", "!", "%", ",", " ", "\r\n", "\n", "\r",
                                        QByteArray(1, '\0'), "1E400", "-3", "99999999999", "7.6", "\xd6\xe5\xeb",
                                        "#LastBlRow = ", "17\\ P\\ 0\\ 0\\\\"};
    // Gives 0 to n - 1. An n of 0 is raised to 1, so an empty array yields 0 instead of a division
    // by zero.
    auto below = [&random](qsizetype n) { return qsizetype(random() % std::uint32_t(std::max<qsizetype>(n, 1))); };
    const int mutations = 1 + int(random() % 8);
    for (int m = 0; m < mutations; ++m) {
        // One more than the size, so that an insertion can also fall at the very end.
        const qsizetype at = below(bytes.size() + 1);
        switch (random() % 5) {
        case 0:
            // An earlier edit may have left no byte to overwrite.
            if (!bytes.isEmpty())
                bytes[below(bytes.size())] = char(random());
            break;
        case 1:
            bytes.insert(at, tokens[below(std::size(tokens))]);
            break;
        case 2:
            bytes.remove(at, below(40));
            break;
        case 3:
            // Repeats up to 199 bytes of the input elsewhere, which can double headers, cells or
            // parts of them. mid() returns a separate array, so the insertion does not read what
            // it is changing.
            bytes.insert(at, bytes.mid(below(bytes.size()), below(200)));
            break;
        default:
            // A cut at 0 leaves an empty file, which the readers must cope with too.
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

QByteArray RandomBytes(std::mt19937& random)
{
    QByteArray bytes(qsizetype(random() % 3000), '\0');
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

// Checks the elements from the given index up to MaxVectLen inclusive. A failed ASSERT leaves only
// this helper, not the test that called it.
void ExpectUntouched(const VectElem& vector, int from)
{
    for (int i = from; i <= MaxVectLen; ++i)
        ASSERT_EQ(vector.Elem[i], UndefValue) << i;
}

}  // namespace

TEST(ReadersFuzz, RandomAndMutatedInputNeverEscapesItsTables)
{
    // Scheme texts and array tables are mixed, and each input goes to all the readers below, so
    // each also meets files of a foreign format.
    const char* seeds[] = {"linear_example.txt", "gcd_example.txt", "sort_example.txt",
                           "two_procedures.txt", "b16.arr",         "matrix_3x4.arr"};
    // One generator serves all rounds, so a failing round is reproduced by running from round 0,
    // and an added draw changes every later input.
    std::mt19937 random(20240229);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString input = dir.filePath("input.txt");

    for (int round = 0; round < 600; ++round) {
        const QString seed = seeds[round % std::size(seeds)];
        // Every tenth round uses pure random bytes, 60 of the 600. The trace names a seed even
        // then: round 9 reports two_procedures.txt, as 9 % 6 is 3.
        const QByteArray bytes = round % 10 == 9 ? RandomBytes(random) : Mutated(ReadBytes(Fixture(seed)), random);
        SCOPED_TRACE("round " + std::to_string(round) + " from " + seed.toStdString());
        WriteBytes(input, bytes);
        RecordingSink sink;

        const SchemeRead read = ReadScheme(input, sink);
        if (read.Ok) {
            // The two sizes are optional and may be dereferenced only after a successful read.
            EXPECT_TRUE(*read.LastBlRow >= 1 && *read.LastBlRow <= MaxBlRows);
            EXPECT_TRUE(*read.LastBlCol >= 1 && *read.LastBlCol <= MaxBlCols);
        }

        SchemeState scheme;
        // The result is ignored, as a refusal is a fair answer; what counts is that the procedure
        // table stays in bounds.
        SplitSchemeFile(input, MainSchemeFile(folder), folder, scheme, sink);
        // Fatal, because the loop below uses the count as an index.
        ASSERT_TRUE(scheme.ProcCount >= 0 && scheme.ProcCount <= MaxProcs);
        for (int n = scheme.ProcCount + 1; n <= MaxProcs; ++n)
            ASSERT_EQ(scheme.ProcTable[n], ProcElem{});

        VectElem vector;
        vector.Name = "V";
        vector.Len = 5;
        // The filling is the marker for an overrun: only elements 1 to 5 may change, whatever the
        // file holds.
        vector.Elem.fill(UndefValue);
        ReadTableFile(input, vector, sink);
        ExpectUntouched(vector, 6);

        MatrElem matrix;
        matrix.Name = "M";
        matrix.RowCount = 3;
        matrix.ColCount = 4;
        for (auto& row : matrix.Elem)
            row.fill(UndefValue);
        ReadTableFile(input, matrix, sink);
        // Starts at 0, so row 0 and column 0 must keep the marker just like the cells beyond 3 by
        // 4.
        for (int i = 0; i <= MaxMatrDim; ++i)
            for (int k = 0; k <= MaxMatrDim; ++k) {
                const bool inside = i >= 1 && i <= 3 && k >= 1 && k <= 4;
                ASSERT_TRUE(inside || matrix.Elem[i][k] == UndefValue) << i << "," << k;
            }

        for (const RecordedMessage& message : sink.messages)
            ASSERT_FALSE(message.text.isEmpty());
        DeleteWorkFiles(folder);  // new files are written faster than truncated ones
    }
}

namespace {

// Everything one pass over a task file yields, gathered so that two passes can be compared as a
// whole.
struct TaskReading {
    std::vector<std::optional<MarkBlock>> Blocks;
    std::vector<QStringList> TestLines;
    std::vector<RecordedMessage> Messages;
};

// Reads every block of the file and the first variants of each question, checking the capacities.
TaskReading ReadWholeTask(const QString& fileName, const QDir& folder)
{
    TaskReading reading;
    RecordingSink sink;
    TaskFile task(fileName);
    // value_or returns the vector by value, so it lives as long as the loop. A refused list of
    // marks becomes an empty one and nothing is read.
    for (const int mark : task.ListMarks(sink).value_or(std::vector<int>{})) {
        const std::optional<MarkBlock> block = task.ReadMarkBlock(mark, sink);
        // Stored before the test, so a refused block leaves an empty entry and both passes must
        // fail at the same mark.
        reading.Blocks.push_back(block);
        if (!block)
            continue;
        const TaskHeader& header = block->Header;
        // EXPECT throughout: ASSERT returns without a value and would not compile in a function
        // that returns a reading.
        EXPECT_TRUE(header.QuestionCount >= 1 && header.QuestionCount <= MaxQuestions);
        EXPECT_TRUE(header.QuestionsForMark >= 1 && header.QuestionsForMark <= header.QuestionCount);
        EXPECT_TRUE(header.TimeForTask.isValid() && header.TimeForTask.hour() == 0);
        for (int question = 1; question <= header.QuestionCount; ++question)
            for (int variant = 1; variant <= std::min(block->VariantCounts[question], 3); ++variant) {
                // A new state for each variant, so the procedure count checked below cannot be
                // left over from the previous one.
                SchemeState scheme;
                const std::optional<TaskVariant> read = task.ReadQuestion(mark, question, variant, folder, scheme, sink);
                EXPECT_TRUE(scheme.ProcCount >= 0 && scheme.ProcCount <= MaxProcs);
                if (!read)
                    continue;
                EXPECT_LE(read->TestLines.size(), MaxTestLines);
                reading.TestLines.push_back(read->TestLines);
            }
    }
    reading.Messages = sink.messages;
    return reading;
}

}  // namespace

// Reads each mutated file twice, as plain text and after ScrambleFile, and expects equal blocks,
// test lines and messages, whether the input is accepted or refused.
TEST(ReadersFuzz, MutatedTaskFilesReadTheSamePlainAndScrambled)
{
    std::mt19937 random(20261215);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString plain = dir.filePath("input.prb");
    const QString scrambled = dir.filePath("input.cod");
    const QByteArray sample = ReadBytes(Fixture("task_sample.prb"));

    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteBytes(plain, round % 10 == 9 ? RandomBytes(random) : Mutated(sample, random));
        ASSERT_EQ(ScrambleFile(plain, scrambled), QString());
        const TaskReading fromPlain = ReadWholeTask(plain, folder);
        const TaskReading fromScrambled = ReadWholeTask(scrambled, folder);
        EXPECT_EQ(fromPlain.Blocks, fromScrambled.Blocks);
        EXPECT_EQ(fromPlain.TestLines, fromScrambled.TestLines);
        // Fatal, since the loop indexes both lists with one counter.
        ASSERT_EQ(fromPlain.Messages.size(), fromScrambled.Messages.size());
        for (std::size_t i = 0; i < fromPlain.Messages.size(); ++i) {
            QString expected = fromPlain.Messages[i].text;
            // A message may quote the path of the file read, so the plain path is exchanged for
            // the scrambled one before comparing.
            EXPECT_EQ(fromScrambled.Messages[i].text, expected.replace(plain, scrambled));
        }
        DeleteWorkFiles(folder);
    }
}
