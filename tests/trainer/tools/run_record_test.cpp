// flowrun's record writes its own UTF-8 and JSON: every text must come back as it went in, whether
// the record goes into a file or into a string.

#include "trainer/tools/run_record.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// One record taken through both kinds of stream target, a string and a byte device, so that a test
// can compare the two.
struct Written {
    QString intoString;
    QString intoFile;  // the bytes of the file, read as UTF-8
};

Written Record(RecordFormat format, const QString& text)
{
    Written written;
    {
        QTextStream out(&written.intoString);
        RunRecord record(out, format);
        record.Write(run_event::TestLine{text});
        record.End(RunEnd::Finished, 1, 0);
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        // The stream buffers what it is given and flushes when destroyed, so this block must close
        // before the bytes of the file are read.
        QTextStream out(&file);
        RunRecord record(out, format);
        record.Write(run_event::TestLine{text});
        record.End(RunEnd::Finished, 1, 0);
    }
    written.intoFile = QString::fromUtf8(file.data());
    return written;
}

TEST(RunRecord, EveryTextComesBackAsItWentIn)
{
    // A high surrogate without its low half has no UTF-8 form, so the reader is expected to get
    // U+FFFD in its place and the "x" after it intact.
    const QString lone = QString(QChar(0xD800)) + "x";
    struct Case {
        const char* name;
        QString text;
        QString read;  // what a reader gets back
    };
    const Case cases[] = {
        {"ASCII", "X := 1", "X := 1"},
        {"quotes and backslashes", R"(a "b" \c\)", R"(a "b" \c\)"},
        {"line breaks and control characters", "a\r\nb\tc\x01", "a\r\nb\tc\x01"},
        {"Cyrillic", QString::fromUtf8("Цел  X;  Вещ  Y;"), QString::fromUtf8("Цел  X;  Вещ  Y;")},
        {"three-byte characters", QString::fromUtf8("≤ … №"), QString::fromUtf8("≤ … №")},
        {"a pair of surrogates", QString::fromUtf8("𝄞 A"), QString::fromUtf8("𝄞 A")},
        {"a lone surrogate", lone, QString(QChar(0xFFFD)) + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Written json = Record(RecordFormat::Json, c.text);
        EXPECT_EQ(json.intoFile, json.intoString);
        // Two lines come out only when breaks inside the text are escaped: a raw line feed from
        // "a\r\nb" would add a third and end the test at the assertion.
        const QStringList lines = json.intoFile.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(lines[0].toUtf8(), &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << lines[0].toStdString();
        EXPECT_EQ(object["text"].toString(), c.read);
        // Compared as raw text, so the order of the keys and the spacing count too.
        EXPECT_EQ(lines[1], R"({"event":"end","result":"finished","steps":1,"messages":0})");

        const Written text = Record(RecordFormat::Text, c.text);
        EXPECT_EQ(text.intoFile, text.intoString);
        // The text form escapes nothing: the CR LF of the line break case is expected here as it
        // stands.
        EXPECT_EQ(text.intoFile, "test line: " + c.read + "\nran to the end in 1 steps, 0 message boxes\n");
    }
}

}  // namespace
