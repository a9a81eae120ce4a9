#pragma once
// The two kinds of lesson whose results one class table shows: a flowchart lesson (flowlesson,
// task files "*.prb" and "*.cod") and a lesson of Шустрилка tasks (verto_lesson, task files
// "*.vrt"). A results line names its task file, and the file's extension tells the kind, so the
// results files of both kinds have one format.

#include <QString>

enum class LessonKind {
    Flowchart,
    Verto,
};

// The kind of the lesson a task file (a name, with or without its folder) gives.
LessonKind LessonKindOf(const QString& taskFile);
// As the class table names it: "flowchart", "Шустрилка".
QString LessonKindName(LessonKind kind);

// What a lesson of either kind writes at most: questions of one mark (both task formats have one
// digit for them), and the checked cases of one question: test lines of a flowchart variant, runs
// of a Шустрилка task (its fields times the combinations of its jumping walls).
constexpr int MaxQuestionsOfALesson = 9;
constexpr int MaxFlowchartTestLines = 3;
constexpr int MaxVertoRuns = 100000;
int MaxCheckedCases(LessonKind kind);
