#include "grid_executor/listing_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

QStringList DecodeListing(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    QString text = decoder.decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);  // the last line's end makes no line of its own
    return text.split(QLatin1Char('\n'));
}

QByteArray EncodeListing(const QStringList& lines)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

QString ReadListingFile(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Не удалось открыть файл ") + path;
    // Read one byte more than allowed: the size of a pipe or device is not known in advance.
    const QByteArray bytes = file.read(MaxListingFileBytes + 1);
    if (bytes.size() > MaxListingFileBytes)
        return QStringLiteral("Файл ") + path + QStringLiteral(" слишком велик для алгоритма\r(больше 1 Мбайт)");
    lines = DecodeListing(bytes);
    return QString();
}

QString WriteListingFile(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeListing(lines)) < 0 || !file.commit())
        return QStringLiteral("Не удалось записать файл ") + path;
    return QString();
}
