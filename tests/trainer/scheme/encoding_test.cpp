// Files saved by editors on Linux: UTF-8, with or without a byte-order mark, read like the
// Windows-1251 files the programs write.

#include "test_files.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/scrambled_text.h"
#include "trainer/scheme/table_file.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/text_file.h"
#include "trainer/scheme/work_files.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The three bytes of the UTF-8 byte-order mark, put in front of a text to make the marked variant
// of it.
const QByteArray Bom("\xEF\xBB\xBF");

// Turns Windows-1251 bytes into the same text in UTF-8, without a mark. Pure ASCII comes back
// unchanged, which is why the callers check that the result differs from their original.
QByteArray Utf8Of(const QByteArray& windows1251)
{
    return QString(QStringDecoder("windows-1251").decode(windows1251)).toUtf8();
}

// What one reading gives, gathered so that two readings can be compared field by field. The size
// stays 0 by 0 when the work file names no last row or column.
struct Scheme {
    bool ok = false;
    BlockGrid grid;
    int rows = 0;
    int cols = 0;
    std::vector<RecordedMessage> messages;
};

// The main scheme of a multi-scheme text, split from `input` and read back from its work file.
Scheme SplitAndRead(TextInput input, const QTemporaryDir& dir)
{
    Scheme scheme;
    SchemeState state;
    // One sink serves both the split and the reading, so a message from either step ends up in the
    // result.
    RecordingSink sink;
    // Each call with the same folder writes the same main.txt, so whoever wants the lines of one
    // call must read them before the next.
    const QString main = dir.filePath("main.txt");
    EXPECT_TRUE(SplitSchemeFile(std::move(input), main, QDir(dir.path()), state, sink));
    const SchemeRead read = ReadScheme(main, sink);
    scheme.ok = read.Ok;
    scheme.grid = read.Blocks;
    scheme.rows = read.LastBlRow.value_or(scheme.rows);
    scheme.cols = read.LastBlCol.value_or(scheme.cols);
    scheme.messages = sink.messages;
    return scheme;
}

TextEncoding Detect(const QByteArray& bytes)
{
    QBuffer buffer;
    // The data goes in before the buffer is opened, since QBuffer does not accept setData while it
    // is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(0);
    const TextEncoding encoding = DetectEncoding(buffer);
    // Looking ahead must not use up input: the reader that follows starts from the current
    // position and would otherwise lose the beginning of the text.
    EXPECT_EQ(buffer.pos(), 0);
    return encoding;
}

}  // namespace

TEST(DetectEncoding, UsesUtf8OnlyForABomOrValidUtf8BeyondAscii)
{
    // A mark decides for UTF-8 even when broken bytes follow it. Without one, a single bad
    // sequence anywhere turns the whole text into Windows-1251: C0 80 is a two-byte form of a
    // character that fits in one, ED A0 80 is the surrogate U+D800, and F4 90 80 80 would be
    // U+110000. One case splits a character after ReadChunkBytes bytes, another puts its fault
    // behind 200 KB, so neither a chunk's edge nor a long valid start may settle the answer.
    const struct {
        const char* name;
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"empty", "", TextEncoding::Windows1251},
        {"ASCII only", "#LastBlRow = 1\r\n", TextEncoding::Windows1251},
        {"mark and ASCII", Bom + "#LastBlRow = 1", TextEncoding::Utf8},
        {"mark and broken UTF-8", Bom + "\xD6\xE5\xEB", TextEncoding::Utf8},
        {"Cyrillic in UTF-8", "\xD0\xA6\xD0\xB5\xD0\xBB", TextEncoding::Utf8},
        {"Cyrillic in Windows-1251", "\xD6\xE5\xEB", TextEncoding::Windows1251},
        {"overlong form", "A\xC0\x80", TextEncoding::Windows1251},
        {"surrogate", "\xED\xA0\x80", TextEncoding::Windows1251},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Windows1251},
        {"sequence cut at the end", "\xD0\xA6\xD0", TextEncoding::Windows1251},
        {"four-byte character", "\xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"character across the read-ahead", QByteArray(ReadChunkBytes - 1, 'x') + "\xD0\xA6", TextEncoding::Utf8},
        {"fault far behind", "\xD0\xA6" + QByteArray(200 * 1024, 'x') + "\xFF", TextEncoding::Windows1251},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Detect(c.bytes), c.expected) << c.name;
}

// Runs once for each example file named in the instantiation below; GetParam() is that file's
// name. Every run has its own temporary folder.
class EncodedExampleTest : public ::testing::TestWithParam<const char*> {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString file = dir.filePath(name);
        WriteBytes(file, bytes);
        return file;
    }

    QTemporaryDir dir;
};

// Each worked example reads to the same grid from its Windows-1251 file, from UTF-8 with and
// without the mark, with LF line ends, and from its bytes in memory.
TEST_P(EncodedExampleTest, ReadsTheSameGridInEitherEncoding)
{
    const QByteArray original = ReadBytes(Fixture(GetParam()));
    // The reading of the untouched fixture is the yardstick. The checks after it make sure that it
    // is a real scheme, because two failed readings would also compare equal.
    const Scheme expected = SplitAndRead(TextInput::File(Fixture(GetParam())), dir);
    ASSERT_TRUE(expected.ok);
    ASSERT_TRUE(expected.messages.empty());
    ASSERT_GT(expected.rows, 1);
    // Kept now, because the readings in the loop below write over main.txt.
    const QStringList writtenLines = ReadLinesOf(dir.filePath("main.txt"));

    const QByteArray utf8 = Utf8Of(original);
    // For a file of ASCII alone both encodings have the same bytes, and the comparison would prove
    // nothing.
    ASSERT_NE(utf8, original) << "the example holds Cyrillic text";
    const struct {
        const char* name;
        QByteArray bytes;
    } encodings[] = {
        {"UTF-8", utf8},
        {"UTF-8 with mark", Bom + utf8},
        {"UTF-8 with LF", QByteArray(utf8).replace("\r\n", "\n")},
        {"Windows-1251 with LF", QByteArray(original).replace("\r\n", "\n")},
    };
    for (const auto& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        const QString file = Write("example.txt", encoding.bytes);
        // The same bytes go once through a file and once straight from memory, and both ways must
        // give the same grid and the same work file.
        for (const bool inMemory : {false, true}) {
            SCOPED_TRACE(inMemory ? "in memory" : "from the file");
            const Scheme read =
                SplitAndRead(inMemory ? TextInput::Bytes(encoding.bytes) : TextInput::File(file), dir);
            ASSERT_TRUE(read.ok);
            EXPECT_TRUE(read.messages.empty());
            EXPECT_EQ(read.grid, expected.grid);
            EXPECT_EQ(read.rows, expected.rows);
            EXPECT_EQ(read.cols, expected.cols);
            // The work file is Windows-1251 with CR LF whatever the source was.
            EXPECT_EQ(ReadLinesOf(dir.filePath("main.txt")), writtenLines);
        }
    }
}

// The file extension is cut off for the test names, as GoogleTest allows only letters, digits and
// underscores in them: gcd_example.txt becomes gcd_example.
INSTANTIATE_TEST_SUITE_P(Examples, EncodedExampleTest,
                         ::testing::Values("linear_example.txt", "gcd_example.txt", "sort_example.txt"),
                         [](const auto& info) { return QString(info.param).section('.', 0, 0).toStdString(); });

TEST(Encodings, ASchemeWrittenFromUtf8TextIsWindows1251)
{
    QTemporaryDir dir;
    RecordingSink sink;
    // The two header lines give ReadScheme the size that is passed on to WriteScheme below. Ё is a
    // good probe, since in Windows-1251 it lies apart from the run of letters from А to я.
    const QByteArray utf8 = Bom + "#LastBlRow = 1\n#LastBlCol = 1\n5\\ Вещ Ёж; Ъ := 1\\ 0\\ 0\\\\\n";
    const SchemeRead read = ReadScheme(TextInput::Bytes(utf8), sink);
    ASSERT_TRUE(read.Ok);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(read.Blocks(1, 1).Text, "Вещ Ёж; Ъ := 1");

    const QString file = dir.filePath("scheme.txt");
    ASSERT_TRUE(WriteScheme(file, read.Blocks, *read.LastBlRow, *read.LastBlCol));
    // The mark is gone, LF has become CR LF, and each letter takes one byte: Вещ is C2 E5 F9, Ё is
    // A8 and Ъ is DA.
    EXPECT_EQ(ReadBytes(file), "#LastBlRow = 1\r\n#LastBlCol = 1\r\n5\\ \xC2\xE5\xF9 \xA8\xE6; \xDA := 1\\ 0\\ 0\\\\  \r\n");
}

TEST(Encodings, TableFilesReadUtf8WithAMark)
{
    VectElem vector;
    // Name, length and type are set beforehand; the text supplies the values.
    vector.Name = "B";
    vector.Len = 3;
    vector.VarType = TypeInt;
    RecordingSink sink;
    const QByteArray text = Bom + "Таблица B\n@\n4,4\n-7\n1E2\n@\n";
    ASSERT_TRUE(ReadTableFile(TextInput::Bytes(text), vector, sink));
    EXPECT_TRUE(sink.messages.empty());
    // Elements count from 1. For an integer table 4,4 with its decimal comma gives 4, and 1E2
    // gives 100.
    EXPECT_EQ(vector.Elem[1], 4);
    EXPECT_EQ(vector.Elem[2], -7);
    EXPECT_EQ(vector.Elem[3], 100);
}

// A task file saved as UTF-8 (and then scrambled) reads as its Windows-1251 original: the same
// block, the same variants, the same correct scheme, the same line numbers in the messages.
TEST(Encodings, TaskFilesReadUtf8PlainAndScrambled)
{
    QTemporaryDir dir;
    const QByteArray original = ReadBytes(Fixture("task_sample.prb"));
    const QByteArray utf8 = Utf8Of(original);
    ASSERT_NE(utf8, original);

    // Everything one pass over a task file yields, including the lines of the scheme file it
    // writes.
    struct Reading {
        std::optional<MarkBlock> block;
        std::optional<TaskVariant> variant;
        QStringList scheme;
        std::vector<RecordedMessage> messages;
    };
    // Reads block 3 and then its question into the work folder. The scheme lines are fetched at
    // once, because the next call uses the same folder.
    auto read = [&](const QString& file) {
        Reading reading;
        RecordingSink sink;
        TaskFile task(file);
        SchemeState scheme;
        const QDir work(dir.filePath("work"));
        work.mkpath(".");
        reading.block = task.ReadMarkBlock(3, sink);
        reading.variant = task.ReadQuestion(3, 1, 1, work, scheme, sink);
        reading.scheme = ReadLinesOf(MainSchemeFile(work));
        reading.messages = sink.messages;
        return reading;
    };
    const Reading expected = read(Fixture("task_sample.prb"));
    // The expected reading must itself be complete and free of messages, or the loop below would
    // only compare one failure with another.
    ASSERT_TRUE(expected.block && expected.variant);
    ASSERT_TRUE(expected.variant->HasCorrectScheme);
    ASSERT_TRUE(expected.messages.empty());

    const struct {
        const char* name;
        QByteArray bytes;
    } encodings[] = {{"UTF-8", utf8}, {"UTF-8 with mark", Bom + utf8}};
    // Two encodings, each plain and scrambled, make four files; task.prb and task.cod are written
    // anew for each.
    for (const auto& encoding : encodings) {
        for (const bool scrambled : {false, true}) {
            SCOPED_TRACE(std::string(encoding.name) + (scrambled ? ", scrambled" : ", plain"));
            const QString plain = dir.filePath("task.prb");
            WriteBytes(plain, encoding.bytes);
            QString file = plain;
            if (scrambled) {
                file = dir.filePath("task.cod");
                ASSERT_EQ(ScrambleFile(plain, file), QString());
            }
            const Reading reading = read(file);
            EXPECT_EQ(reading.block, expected.block);
            // Stops the test here when there is no variant, since the lines below read through the
            // optional.
            ASSERT_TRUE(reading.variant);
            EXPECT_EQ(reading.variant->ProblemText, expected.variant->ProblemText);
            EXPECT_EQ(reading.variant->TestLines, expected.variant->TestLines);
            // The change of encoding keeps the line breaks, so the test lines keep their numbers
            // in the file.
            EXPECT_EQ(reading.variant->TestLineNumbers, expected.variant->TestLineNumbers);
            EXPECT_EQ(reading.scheme, expected.scheme);
            EXPECT_TRUE(reading.messages.empty());
        }
    }
}
