#pragma once
// The check of a pupil's listing against a prepared task (prepared_task.h): the listing runs
// without a window on every field of the task and at every combination of the jumping walls'
// positions, fields in order, combinations as a run goes through them. It passes when every run
// ends at the main "КОН" without a collision or a fault, within the step budget, ends where the
// goal wants it (the expected cell, and the heading when Б gives one) and, when the goal is a
// pattern, leaves exactly the expected trace: no segment missing, none extra. The first run that
// does not is the verdict: which field, which combination, and what differed.
//
// A window shows Verdict::Text() in a message box, and can open the field of a failed verdict
// (PreparedTask::Fields[FieldIndex], with its jumping walls) for the pupil to run it there.

#include "grid_executor/tasks/headless_run.h"
#include "grid_executor/tasks/prepared_task.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

enum class VerdictKind {
    Passed,
    Collision,   // a ШАГ or ПРЫЖОК into a wall
    Fault,       // the listing cannot be run on (a construct left open, endless recursion)
    Endless,     // the step budget was spent
    WrongEnd,    // the run ended, but not where it should (cell or heading)
    WrongTrace,  // the run ended, but drew segments that are not expected or missed some
    NotReady,    // the task itself cannot be checked (see TaskPreparation::Problems)
    Stopped,     // the check was stopped before its end (CheckProgress)
};

struct Verdict {
    VerdictKind Kind = VerdictKind::Passed;
    // The run that failed: its field and combination (-1 when the verdict is not about one run).
    int FieldIndex = -1;
    int Combination = -1;
    QString Place;               // RunPlace() of that run
    ExecutorState Reached;       // where the executor stood at the end
    ExpectedResult Expected;     // what was wanted there
    bool EndCounts = false;      // whether the goal wanted the end
    Trace Missing, Extra;        // WrongTrace: expected but not drawn, drawn but not expected
    QString FaultText;           // Fault: the interpreter's message
    long long StepBudget = 0;    // Endless: the budget spent
    int RunsChecked = 0;         // runs that passed before the verdict (all of them when Passed)
    int RunsInAll = 0;           // Stopped: the runs the whole check would have made
    int FieldCount = 0;          // fields of the task

    bool Passed() const { return Kind == VerdictKind::Passed; }
    // What the pupil is told, in Russian; "\r" breaks a line of the message box.
    QString Text() const;
    bool operator==(const Verdict&) const = default;
};

Verdict CheckListing(const PreparedTask& task, const QStringList& listing, long long stepBudget = DefaultStepBudget,
                     const CheckProgress& progress = {});

// The verdict of one run against what was expected there; Passed when it is right.
Verdict JudgeRun(const HeadlessRun& run, const ExpectedResult& expected, TaskGoal goal, long long stepBudget);
