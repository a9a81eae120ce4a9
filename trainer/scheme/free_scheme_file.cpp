/*
 * Turns schemes and their test lines into one list of text lines, saves such a list as
 * Windows-1251 bytes, and reads the test lines back from a saved file. The end line ties writer
 * and reader together: FreeSchemeLines puts the tests after it, and ReadTestLines ignores whatever
 * stands before it. UnwritableChar checks a text against the same encoding, and nothing here calls
 * it, so SaveTextFile does not refuse such characters itself.
 */
#include "trainer/scheme/free_scheme_file.h"

#include "trainer/base/text_pos.h"
#include "trainer/scheme/parameter_line.h"
#include "trainer/scheme/scheme_file.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QString TestParameter = "Test";

bool EndsSchemes(const QString& line) { return line.startsWith('!') || line.startsWith('%'); }

}  // namespace

QStringList FreeSchemeLines(const std::vector<SchemeGrid>& schemes, const QStringList& testLines)
{
    QStringList lines;
    // Without the blanks after each row's last cell, as the trainer writes its built-in examples;
    // every reader trims them anyway.
    for (const SchemeGrid& scheme : schemes)
        for (const QString& line : SchemeLines(scheme.Blocks, scheme.LastBlRow, scheme.LastBlCol))
            lines << text::TrimRight(line);
    lines << "!";
    // A test line "3 4" becomes "#Test = 3 4"; the name must stay the one ReadTestLines compares
    // with.
    for (const QString& test : testLines)
        lines << "#" + TestParameter + " = " + test;
    return lines;
}

QStringList ReadTestLines(TextInput input, MessageSink& sink)
{
    QStringList tests;
    if (!input.Open(sink))
        return tests;
    LineReader reader(input.Device());
    std::optional<QString> line;
    // A "#Test" line before the end line is skipped here and never counts as test data.
    while ((line = reader.ReadLine()) && !EndsSchemes(*line)) {
    }
    while ((line = reader.ReadLine()))
        if (line->startsWith('#')) {
            const ParameterLine parameter = SplitParameter(*line);
            if (parameter.HasEquals && parameter.Name.trimmed() == TestParameter)
                tests << parameter.Value;
        }
    return tests;
}

QByteArray TextFileBytes(const QStringList& lines)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encoder.encode(line + QStringLiteral("\r\n"));
    return bytes;
}

bool SaveTextFile(const QString& fileName, const QStringList& lines)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = TextFileBytes(lines);
    // After cancelWriting, commit drops the new file and returns false, so a short write is
    // reported too.
    if (file.write(bytes) != bytes.size())
        file.cancelWriting();
    return file.commit();
}

std::optional<QChar> UnwritableChar(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    QStringDecoder decoder("windows-1251");
    // Goes by UTF-16 units, so a surrogate pair is reported by its first half.
    for (const QChar c : text) {
        if (c == '\\' || c.unicode() < 32)
            return c;
        // a character without a code comes back as another one
        const QString back = decoder.decode(encoder.encode(QString(c)));
        if (back != QString(c))
            return c;
    }
    return std::nullopt;
}
