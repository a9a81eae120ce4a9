/*
 * Tells a task file's lesson kind from its last extension alone, without opening it; whatever is
 * not "vrt" in either case, even no extension, counts as a flowchart.
 */
#include "classroom/lesson_kind.h"

#include <QFileInfo>

LessonKind LessonKindOf(const QString& taskFile)
{
    return QFileInfo(taskFile).suffix().compare("vrt", Qt::CaseInsensitive) == 0 ? LessonKind::Verto
                                                                                 : LessonKind::Flowchart;
}

QString LessonKindName(LessonKind kind) { return kind == LessonKind::Verto ? "Шустрилка" : "flowchart"; }

int MaxCheckedCases(LessonKind kind) { return kind == LessonKind::Verto ? MaxVertoRuns : MaxFlowchartTestLines; }
