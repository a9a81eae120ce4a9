#include "trainer/scheme/text_file.h"

#include "trainer/base/text_pos.h"

#include <QFileInfo>
#include <QStringEncoder>

std::optional<QString> LineReader::ReadLine()
{
    while (const std::optional<QByteArray> bytes = nextLineBytes()) {
        const QString line = text::Trim(decoder_.decode(*bytes));
        if (!line.isEmpty())
            return line;
    }
    return std::nullopt;
}

// The bytes of the next line up to its "\n", at most MaxLineBytes of them; nothing at the end.
std::optional<QByteArray> LineReader::nextLineBytes()
{
    constexpr qint64 ChunkBytes = 64 * 1024;
    QByteArray line;
    bool taken = false;
    for (;;) {
        if (chunkPos_ == chunk_.size()) {
            chunk_ = device_.read(ChunkBytes);
            chunkPos_ = 0;
            if (chunk_.isEmpty())
                return taken ? std::optional(line) : std::nullopt;
        }
        taken = true;
        const qsizetype newline = chunk_.indexOf('\n', chunkPos_);
        const qsizetype end = newline < 0 ? chunk_.size() : newline;
        line.append(chunk_.constData() + chunkPos_, std::min<qsizetype>(end - chunkPos_, MaxLineBytes - line.size()));
        chunkPos_ = newline < 0 ? end : newline + 1;
        if (newline >= 0)
            return line;
    }
}

bool WriteTextFile(const QString& fileName, const QStringList& lines)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringEncoder encoder("windows-1251");
    for (const QString& line : lines) {
        const QByteArray bytes = encoder.encode(line + QStringLiteral("\r\n"));
        if (file.write(bytes) != bytes.size())
            return false;
    }
    return file.flush();
}

bool OpenInputFile(QFile& file, MessageSink& sink)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    sink.error("Невозможно найти файл\r" + file.fileName() + " !" + "\r" + "\r" +
               "Убедитесь в правильности пути и имени файла.");
    return false;
}

bool OpenNonEmptyInputFile(QFile& file, MessageSink& sink)
{
    if (!OpenInputFile(file, sink))
        return false;
    if (!file.atEnd())
        return true;
    sink.error("Пустой файл!\r" + file.fileName());
    return false;
}

bool FileReadable(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly);
}

bool ConfirmOverwrite(const QString& fileName, MessageSink& sink)
{
    if (QFileInfo::exists(fileName))
        return sink.askYesNo(fileName + "\r" + "Файл уже существует." + "\r" + "\r" + "Заменить его?");
    QFile(fileName).open(QIODevice::WriteOnly);
    return true;
}
