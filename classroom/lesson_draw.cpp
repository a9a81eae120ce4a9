#include "classroom/lesson_draw.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>
#include <cstring>

QString PupilKey(const QString& name)
{
    QString key;
    for (const QChar c : name.toCaseFolded())
        if (c.isLetterOrNumber())
            key += c == QChar(u'ё') ? QChar(u'е') : c;
    return key;
}

int DrawVariant(const DrawKey& key, int variantCount)
{
    if (variantCount < 2)
        return 1;
    // Each part of the key is followed by a zero byte, so that no two keys give the same bytes.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& part : {key.TaskDigest, key.Day.toString(Qt::ISODate).toUtf8(), PupilKey(key.Pupil).toUtf8(),
                                   QByteArray::number(key.Mark), QByteArray::number(key.Question)}) {
        hash.addData(part);
        hash.addData(QByteArrayView("\0", 1));
    }
    const QByteArray digest = hash.result();
    std::array<quint32, 8> seed{};
    std::memcpy(seed.data(), digest.constData(), sizeof seed);
    // bounded() takes every variant with the same chance, without the bias of a remainder.
    QRandomGenerator generator(seed.data(), qsizetype(seed.size()));
    return int(generator.bounded(quint32(variantCount))) + 1;
}
