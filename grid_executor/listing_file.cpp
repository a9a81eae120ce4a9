#include "grid_executor/listing_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

// The text of a file's bytes: UTF-8 after a byte-order mark, or when the bytes are valid UTF-8 and
// not plain ASCII; Windows-1251 otherwise (ASCII reads the same either way).
QString DecodeText(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf8ByteOrderMark))
        return QString::fromUtf8(bytes.sliced(Utf8ByteOrderMark.size()));
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return QStringDecoder("windows-1251").decode(bytes);
}

}  // namespace

QStringList DecodeListing(const QByteArray& bytes)
{
    QString text = DecodeText(bytes);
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

ListingRead ReadListingFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Не удалось открыть файл ") + path};
    // Read one byte more than allowed: the size of a pipe or device is not known in advance.
    const QByteArray bytes = file.read(MaxListingFileBytes + 1);
    if (bytes.size() > MaxListingFileBytes)
        return {{}, QStringLiteral("Файл ") + path + QStringLiteral(" слишком велик для алгоритма\r(больше 1 Мбайт)")};
    return {DecodeListing(bytes), QString()};
}

QString WriteListingFile(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeListing(lines)) < 0 || !file.commit())
        return QStringLiteral("Не удалось записать файл ") + path;
    return QString();
}
