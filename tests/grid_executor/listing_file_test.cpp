// Listing files: written in Windows-1251 with CR LF, read back as written, and read right when a
// teacher's editor saved them as UTF-8.

#include "grid_executor/listing_file.h"

#include "test_app.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

const QStringList Walk = {"АЛГОРИТМ ПУТЬ_0", "    Дано: Исполнитель в т.А", "    Надо: Воспроизвести образец",
                          "НАЧ", "    ЕСЛИ впереди стена", "//Ёлка ё", "КОН", "ПРОЦЕДУРА  угол", "КОНЕЦ ПРОЦЕДУРЫ"};

QByteArray Windows1251(const QString& text) { return QStringEncoder("windows-1251").encode(text); }

TEST(ListingFile, LinesRoundTripInWindows1251)
{
    const QByteArray bytes = EncodeListing(Walk);
    EXPECT_TRUE(bytes.startsWith("\xC0\xCB\xC3\xCE\xD0\xC8\xD2\xCC \xCF\xD3\xD2\xDC_0\r\n"));
    EXPECT_TRUE(bytes.endsWith("\xCA\xCE\xCD\xC5\xD6 \xCF\xD0\xCE\xD6\xC5\xC4\xD3\xD0\xdb\r\n"));
    EXPECT_EQ(DecodeListing(bytes), Walk);

    EXPECT_EQ(DecodeListing("a\nb\rc\r\n\r\nd"), (QStringList{"a", "b", "c", "", "d"}));
    EXPECT_EQ(DecodeListing(""), QStringList());
    EXPECT_EQ(DecodeListing("\r\n"), QStringList{""});
    // Every byte value decodes to some character, so nothing is refused or lost as a line.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all += char(b);
    ASSERT_EQ(DecodeListing(all).size(), 1);
    EXPECT_EQ(DecodeListing(all).first().size(), 254);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("NoName.txt");
    EXPECT_EQ(WriteListingFile(path, Walk), QString());
    const ListingRead read = ReadListingFile(path);
    EXPECT_EQ(read.failure, QString());
    EXPECT_EQ(read.lines, Walk);
}

// A byte-order mark, or valid UTF-8 that is not plain ASCII, is UTF-8; anything else Windows-1251.
TEST(ListingFile, TheEncodingIsTakenFromTheBytes)
{
    const QString text = QStringLiteral("НАЧ\r\n    ШАГ\r\nКОН\r\n");
    const QStringList lines = {"НАЧ", "    ШАГ", "КОН"};
    const QByteArray utf8 = text.toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"Windows-1251", Windows1251(text), lines},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8, lines},
        {"UTF-8 without a mark", utf8, lines},
        {"UTF-8 with LF alone", QStringLiteral("НАЧ\n    ШАГ\nКОН\n").toUtf8(), lines},
        {"a mark before plain ASCII", "\xEF\xBB\xBF//abc\r\n", {"//abc"}},
        {"plain ASCII", "//abc\r\n", {"//abc"}},
        // UTF-8 cut in the middle of a letter is no UTF-8, nor is "Ш" followed by "АГ" in Windows-1251.
        {"UTF-8 cut short", "\xD0\xA8\xD0", {"РЁР"}},
        {"UTF-8 and Windows-1251 mixed", "\xD0\xA8\xC0\xC3\r\n", {"РЁАГ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeListing(c.bytes), c.lines);
    }
}

TEST(ListingFile, MissingAndHugeFilesGiveAMessage)
{
    QTemporaryDir dir;
    const ListingRead missing = ReadListingFile(dir.filePath("none.txt"));
    EXPECT_EQ(missing.failure, "Не удалось открыть файл " + dir.filePath("none.txt"));
    EXPECT_TRUE(missing.lines.isEmpty());
    const QString huge = dir.filePath("huge.txt");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(MaxListingFileBytes + 1, 'x'));
    file.close();
    EXPECT_EQ(ReadListingFile(huge).failure, "Файл " + huge + " слишком велик для алгоритма\r(больше 1 Мбайт)");
    EXPECT_EQ(WriteListingFile(dir.filePath("no/such/folder.txt"), Walk),
              "Не удалось записать файл " + dir.filePath("no/such/folder.txt"));
}

}  // namespace
