#include "trainer/scheme/text_file.h"

#include "trainer/expr/text_pos.h"

#include <QFileInfo>
#include <QStringEncoder>

std::optional<QString> LineReader::ReadLine()
{
    while (!device_.atEnd()) {
        const QString line = text::Trim(decoder_.decode(device_.readLine()));
        if (!line.isEmpty())
            return line;
    }
    return std::nullopt;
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

void ReportMissingFile(MessageSink& sink, const QString& fileName)
{
    sink.error("Невозможно найти файл\r" + fileName + " !" + "\r" + "\r" +
               "Убедитесь в правильности пути и имени файла.");
}

bool OpenInputFile(QFile& file, MessageSink& sink)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    ReportMissingFile(sink, file.fileName());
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
