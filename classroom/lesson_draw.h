#pragma once
// Which variant of a question a pupil works on. The draw is uniform over the question's variants
// and independent from pupil to pupil, yet fixed for one pupil, task file, mark and day: a pupil
// who restarts the lesson, or takes another mark and comes back, meets the same variants again,
// so that restarting cannot be used to pick an easier one; and the neighbour at the next computer
// draws on their own.

#include <QByteArray>
#include <QDate>
#include <QString>

struct DrawKey {
    QByteArray TaskDigest;  // of the task file's bytes: another file, another draw
    QDate Day;
    QString Pupil;  // as typed; PupilKey decides which names are the same pupil
    int Mark = 0;
    int Question = 0;
};

// The variant, 1..variantCount (1 when there are fewer than two).
int DrawVariant(const DrawKey& key, int variantCount);

// A name as the draw knows a pupil: letters and digits only, case and "ё"/"е" aside, so that
// "Иванов  Пётр" and "иванов петр" are one pupil.
QString PupilKey(const QString& name);
