#pragma once
// A task made ready for checking: its fields expanded (field_family.h) and, for every field and
// every combination of the jumping walls' positions, the expected result: the trace a correct
// algorithm draws there and where it ends. Both come from the teacher's reference listing run on
// that field, or the trace from the task's pattern and the end from Б.
//
// Preparing is also the teacher's check of the task: whatever keeps it from being checked is a
// problem that names the field and the combination (the reference collides, does not end, does
// not end in Б, differs from the given pattern; a family describes no field; nothing gives the
// expected result). A task with problems is not given to pupils.
//
// What the windows take from it: a field to show or to run on is Fields[f].Setup (put into a
// FieldModel's Task, with its jumping walls, for verto_free's drawing and interpreter); the pattern
// the pupil's window draws faintly on field f is Expected[f][0].Segments (unless the task keeps it
// on paper); the teacher's list of what the check found is Problems, Expansion.Blocks and
// ReferenceRuns.

#include "grid_executor/tasks/field_family.h"
#include "grid_executor/tasks/headless_run.h"
#include "grid_executor/tasks/task_model.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// What a correct algorithm leaves on one field at one combination.
struct ExpectedResult {
    Trace Segments;
    ExecutorState End;       // its cell; its heading counts only when EndHeadingCounts
    bool EndHeadingCounts = false;
    bool operator==(const ExpectedResult&) const = default;
};

struct PreparedTask {
    VertoTask Task;
    std::vector<CheckField> Fields;
    int JumpingWalls = 0;
    std::vector<std::array<int, MaxJumpingWalls>> Combinations;  // as a run goes through them
    // Expected[f][c]: field f at combination c.
    std::vector<std::vector<ExpectedResult>> Expected;
    // The reference's runs (empty without a reference), in the same order, for the teacher's view.
    std::vector<std::vector<HeadlessRun>> ReferenceRuns;

    int RunCount() const { return int(Fields.size() * Combinations.size()); }
};

struct TaskPreparation {
    PreparedTask Prepared;    // whatever could be prepared, also when there are problems
    QStringList Problems;     // empty: the task can be checked
    FieldsExpansion Expansion;  // how each block expanded

    bool Ready() const { return Problems.isEmpty(); }
};

// Runs the reference on every field and combination (each run within `stepBudget` check points).
// A check that `progress` stops has the problem StoppedProblem.
TaskPreparation PrepareTask(const VertoTask& task, long long stepBudget = DefaultStepBudget,
                            const CheckProgress& progress = {});
inline const QString StoppedProblem = QStringLiteral("проверка прервана");

// "на поле «коридор: L=3» при расположении стенок 2 1": where a run was, for messages.
QString RunPlace(const PreparedTask& prepared, int field, int combination);
// "(3, 5)"; with a heading "(3, 5), направление - вниз".
QString CellText(int x, int y);
QString PlaceText(const ExecutorState& exec, bool withHeading);
