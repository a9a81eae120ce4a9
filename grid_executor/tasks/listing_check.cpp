/*
 * Decides whether a listing solves a prepared task. CheckListing() walks the fields and
 * combinations, has RunHeadless() make each run and passes the outcome to JudgeRun(), which
 * compares it with the expected result. The first verdict that is not Passed gets the place of its
 * run and is returned at once, so later runs are not made. Verdict::Text() then words the result
 * from the members that its kind has filled.
 */
#include "grid_executor/tasks/listing_check.h"

#include <algorithm>
#include <iterator>

namespace {

// The segments of a that are not in b. Both traces must be sorted in the same order, as
// std::set_difference requires.
Trace Difference(const Trace& a, const Trace& b)
{
    Trace out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

QString SegmentText(const TraceSegment& s)
{
    return QStringLiteral("от ") + CellText(s.From.x(), s.From.y()) + QStringLiteral(" до ") +
           CellText(s.To.x(), s.To.y());
}

// "2 отрезка: от (1, 1) до (2, 1), от (2, 1) до (3, 1)"; at most three are named.
QString SegmentsText(const Trace& segments)
{
    constexpr size_t Named = 3;
    QStringList named;
    for (size_t i = 0; i < std::min(Named, segments.size()); ++i)
        named << SegmentText(segments[i]);
    // The number is the full count even when fewer segments are named: five segments give "5 (",
    // the first three and "; ...)".
    QString text = QString::number(segments.size()) + QStringLiteral(" (") + named.join(QStringLiteral("; "));
    if (segments.size() > Named)
        text += QStringLiteral("; ...");
    return text + u')';
}

bool EndMatches(const ExecutorState& reached, const ExpectedResult& expected)
{
    return reached.ExecX == expected.End.ExecX && reached.ExecY == expected.End.ExecY &&
           (!expected.EndHeadingCounts || reached.ExecHeading == expected.End.ExecHeading);
}

}  // namespace

Verdict JudgeRun(const HeadlessRun& run, const ExpectedResult& expected, TaskGoal goal, long long stepBudget)
{
    // Kind starts as Passed, so the checks below only have to set it when something differs.
    Verdict v;
    v.Reached = run.Exec;
    v.Expected = expected;
    v.EndCounts = GoalWantsEnd(goal);
    // A run that did not finish is judged by that alone: its end cell and trace are those of an
    // interrupted run, so comparing them would say nothing useful.
    switch (run.End) {
    case RunEnd::Collision: v.Kind = VerdictKind::Collision; return v;
    case RunEnd::Fault:
        v.Kind = VerdictKind::Fault;
        v.FaultText = run.FaultText;
        return v;
    case RunEnd::OverBudget:
        v.Kind = VerdictKind::Endless;
        v.StepBudget = stepBudget;
        return v;
    case RunEnd::Finished: break;
    }
    // The end is judged before the trace, so a run wrong in both is reported as WrongEnd, with
    // Missing and Extra left empty.
    if (v.EndCounts && !EndMatches(run.Exec, expected)) {
        v.Kind = VerdictKind::WrongEnd;
        return v;
    }
    if (GoalWantsPattern(goal)) {
        v.Missing = Difference(expected.Segments, run.Segments);
        v.Extra = Difference(run.Segments, expected.Segments);
        if (!v.Missing.empty() || !v.Extra.empty())
            v.Kind = VerdictKind::WrongTrace;
    }
    return v;
}

Verdict CheckListing(const PreparedTask& task, const QStringList& listing, long long stepBudget,
                     const CheckProgress& progress)
{
    Verdict verdict;
    // Preparation can stop halfway and leave fewer rows of expected results than fields, or a
    // short last row. This bound and the one on c keep the check to runs that have something to be
    // compared with.
    const int fields = int(std::min(task.Fields.size(), task.Expected.size()));
    int passed = 0;
    for (int f = 0; f < fields; ++f) {
        for (int c = 0; c < int(task.Combinations.size()) && c < int(task.Expected[size_t(f)].size()); ++c) {
            // Asked before the run, so `passed` is the number of runs already done. An empty
            // callback means the check cannot be stopped.
            if (progress && !progress(passed, task.RunCount())) {
                // Drops the details of the last passed run, so that the verdict speaks of no
                // single run and its indices are -1 again.
                verdict = Verdict{};
                verdict.Kind = VerdictKind::Stopped;
                verdict.RunsChecked = passed;
                verdict.RunsInAll = task.RunCount();
                verdict.FieldCount = fields;
                return verdict;
            }
            const HeadlessRun run =
                RunHeadless(task.Fields[size_t(f)].Setup, task.Combinations[size_t(c)], listing, stepBudget);
            verdict = JudgeRun(run, task.Expected[size_t(f)][size_t(c)], task.Task.Goal, stepBudget);
            if (!verdict.Passed()) {
                verdict.FieldIndex = f;
                verdict.Combination = c;
                verdict.Place = RunPlace(task, f, c);
                // The failing run is not counted: if the third run fails, RunsChecked is 2.
                verdict.RunsChecked = passed;
                verdict.FieldCount = fields;
                return verdict;
            }
            ++passed;
        }
    }
    verdict = Verdict{};
    // Without a single run there is nothing to call right, so a task with no fields or no expected
    // results gives NotReady, not Passed.
    verdict.Kind = passed > 0 ? VerdictKind::Passed : VerdictKind::NotReady;
    verdict.RunsChecked = passed;
    verdict.FieldCount = fields;
    return verdict;
}

QString Verdict::Text() const
{
    // Place is filled for failed runs; the kinds that are not about one run return without using
    // this prefix.
    const QString where = QStringLiteral("Ошибка ") + Place + QStringLiteral(":\r");
    switch (Kind) {
    case VerdictKind::Passed:
        return QStringLiteral("Алгоритм верен!\rПроверено полей: %1, запусков: %2.").arg(FieldCount).arg(RunsChecked);
    case VerdictKind::NotReady: return QStringLiteral("Задание нельзя проверить: для него не готовы поля.");
    case VerdictKind::Stopped:
        return QStringLiteral("Проверка прервана.\rПроверено запусков: %1 из %2.").arg(RunsChecked).arg(RunsInAll);
    case VerdictKind::Collision:
        return where + QStringLiteral("исполнитель натолкнулся на стену в клетке ") +
               CellText(Reached.ExecX, Reached.ExecY) + QStringLiteral(",\rнаправление - ") +
               HeadingWord(Reached.ExecHeading) + u'.';
    case VerdictKind::Fault: return where + QStringLiteral("алгоритм не может быть исполнен:\r") + FaultText;
    case VerdictKind::Endless:
        return where + QStringLiteral("алгоритм не закончился за %1 шагов.\rНаверное, цикл не кончается.").arg(StepBudget);
    case VerdictKind::WrongEnd:
        return where + QStringLiteral("исполнитель закончил в клетке ") + PlaceText(Reached, Expected.EndHeadingCounts) +
               QStringLiteral(",\rа должен закончить в точке Б ") + PlaceText(Expected.End, Expected.EndHeadingCounts) +
               u'.';
    // Both lists can be filled at once: a segment drawn in the wrong place is usually one missing
    // and one extra.
    case VerdictKind::WrongTrace: {
        QString text = where + QStringLiteral("рисунок не совпадает с образцом.");
        if (!Missing.empty())
            text += QStringLiteral("\rНе нарисованы отрезки: ") + SegmentsText(Missing) + u'.';
        if (!Extra.empty())
            text += QStringLiteral("\rЛишние отрезки: ") + SegmentsText(Extra) + u'.';
        return text;
    }
    }
    return QString();
}
