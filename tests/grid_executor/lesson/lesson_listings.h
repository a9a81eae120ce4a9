/*
 * Wraps a pupil's steps in the heading, the two condition lines and НАЧ … КОН, so each helper
 * below gives a whole listing.
 */
#pragma once
// Pupils' listings for the two-question lesson of data/два_вопроса.vrt, as the editor builds them.

#include <QStringList>

inline QStringList PupilListing(int task, const QStringList& body)
{
    QStringList lines{QStringLiteral("АЛГОРИТМ ПУТЬ_%1").arg(task), "    Дано: Исполнитель в т.А",
                      "    Надо: Исполнитель в т.Б", "НАЧ"};
    lines << body << "КОН";
    return lines;
}
inline QStringList ThreeSteps() { return PupilListing(1, {"    ШАГ", "    ШАГ", "    ШАГ"}); }
inline QStringList FourSteps() { return PupilListing(1, {"    ШАГ", "    ШАГ", "    ШАГ", "    ШАГ"}); }
inline QStringList TwoSteps() { return PupilListing(2, {"    ШАГ", "    ШАГ"}); }
// Steps until a wall is ahead, so one listing fits corridors of 2 to 5 cells, where TwoSteps fails
// from 3 on.
inline QStringList ToTheWall()
{
    return PupilListing(2, {"    ПОКА впереди НЕ стена", "    НЦ", "        ШАГ", "    КЦ"});
}
