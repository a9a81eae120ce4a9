// The file of a pupil's own scheme: its test lines after the end line, the characters it cannot
// keep, and a save that fails leaving nothing half written.

#include "test_files.h"
#include "trainer/scheme/free_scheme_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TEST(FreeSchemeFile, TestLinesAreTheTestParametersAfterTheEndLine)
{
    QTemporaryDir folder;
    const QString name = folder.filePath("s.txt");
    WriteLines(name, {"#LastBlRow = 2", "#LastBlCol = 1", Q("1\\ \\ 0\\ 0\\\\"), Q("#Test = X(цел) = 1; -> Y(цел) = 2"),
                      Q("2\\ \\ 0\\ 0\\\\"), "!", Q("#Test = M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;"),
                      "a line of words", "#Other = 1", "  #Test   =   $B(цел)[16] = B16.arr; -> X(цел) = 1  "});
    RecordingSink sink;
    EXPECT_EQ(ReadTestLines(TextInput::File(name), sink),
              QStringList({Q("M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;"), Q("$B(цел)[16] = B16.arr; -> X(цел) = 1")}));
    // a file without an end line, and the trainer's own multi-scheme file, hold none
    EXPECT_TRUE(ReadTestLines(TextInput::File(Fixture("linear_example.txt")), sink).isEmpty());
    EXPECT_TRUE(ReadTestLines(TextInput::File(Fixture("two_procedures.txt")), sink).isEmpty());
    EXPECT_TRUE(sink.messages.empty());
}

TEST(FreeSchemeFile, TheFileKeepsAnyTextWithoutABackslashALineBreakOrACharacterOutsideItsCodePage)
{
    EXPECT_EQ(UnwritableChar(Q("Z := X+Y; ёЁ №»«")), std::nullopt);
    EXPECT_EQ(UnwritableChar(Q("a\\b")), QChar('\\'));
    EXPECT_EQ(UnwritableChar(Q("a\rb")), QChar('\r'));
    EXPECT_EQ(UnwritableChar(Q("X ≤ 1")), QChar(0x2264));
}

TEST(FreeSchemeFile, ASaveThatCannotBeWrittenLeavesNoFileBehind)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("taken");
    EXPECT_FALSE(SaveTextFile(folder.filePath("taken"), {"line"}));
    EXPECT_FALSE(SaveTextFile(folder.filePath("missing/s.txt"), {"line"}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    ASSERT_TRUE(SaveTextFile(folder.filePath("s.txt"), {Q("Цел"), "!"}));
    EXPECT_EQ(ReadBytes(folder.filePath("s.txt")), QByteArray("\xD6\xE5\xEB\r\n!\r\n"));
}
