/*
 * Expands a task's fields and works out what a correct listing should leave on each of them.
 * Preparer first fills the fields and combinations, then prepareField() builds one expected result
 * per combination, from the pattern and Б and, when there is a reference listing, from its run.
 * Whatever contradicts or is lacking becomes a problem text, and the work goes on, so that one
 * pass gathers the problems of all fields. Only the progress callback ends it early. The text
 * helpers at the end word places for these messages and for the verdicts.
 */
#include "grid_executor/tasks/prepared_task.h"

namespace {

// The end of a sentence that the caller begins with the reference and its place. A fault's message
// may have several lines parted by "\r"; its first line is enough here. A finished run gives an
// empty text.
QString RunFailure(const HeadlessRun& run, long long budget)
{
    switch (run.End) {
    case RunEnd::Collision:
        return QStringLiteral("натыкается на стену в клетке ") + CellText(run.Exec.ExecX, run.Exec.ExecY);
    case RunEnd::Fault:
        return QStringLiteral("не может быть исполнен: ") + run.FaultText.section(u'\r', 0, 0);
    case RunEnd::OverBudget:
        return QStringLiteral("не заканчивается за %1 шагов").arg(budget);
    case RunEnd::Finished: break;
    }
    return QString();
}

class Preparer {
public:
    Preparer(const VertoTask& task, long long budget, const CheckProgress& progress)
        : task_(task), budget_(budget), progress_(progress)
    {
    }

    // Can be called once per object, as it moves the result out. The jumping wall count and the
    // combinations must be set before any field is prepared, because RunPlace() and RunCount()
    // read them.
    TaskPreparation run()
    {
        out_.Expansion = ExpandFields(task_);
        out_.Problems = out_.Expansion.Refusals;
        PreparedTask& p = out_.Prepared;
        p.Task = task_;
        p.Fields = out_.Expansion.Fields;
        p.JumpingWalls = int(std::min<size_t>(task_.JumpingWalls.size(), MaxJumpingWalls));
        p.Combinations = Combinations(p.JumpingWalls);
        if (!task_.HasReference() && GoalWantsPattern(task_.Goal) && task_.Pattern.empty())
            problem(QStringLiteral("нет ни эталонного алгоритма, ни образца: рисунок проверить не с чем"));
        for (int f = 0; f < int(p.Fields.size()) && !stopped_; ++f)
            prepareField(f);
        if (stopped_)
            problem(StoppedProblem);
        return std::move(out_);
    }

private:
    void problem(const QString& text)
    {
        // The same text is listed once, however often it comes up.
        if (!out_.Problems.contains(text))
            out_.Problems << text;
    }

    void prepareField(int f)
    {
        PreparedTask& p = out_.Prepared;
        const CheckField& field = p.Fields[size_t(f)];
        // Each field adds one row to both tables, so row f belongs to field f. Without a reference
        // the row of runs stays empty, and after a stop both rows may be short.
        std::vector<ExpectedResult>& expected = p.Expected.emplace_back();
        std::vector<HeadlessRun>& runs = p.ReferenceRuns.emplace_back();
        for (int c = 0; c < int(p.Combinations.size()); ++c) {
            ExpectedResult result;
            result.Segments = task_.Pattern;
            if (field.HasEnd()) {
                // HeadingRight merely fills the place when Б gives no heading; EndHeadingCounts
                // then keeps it out of comparisons.
                result.End = {field.Setup.EndX, field.Setup.EndY, field.EndHeading.value_or(HeadingRight)};
                result.EndHeadingCounts = field.EndHeading.has_value();
            } else if (GoalWantsEnd(task_.Goal) && !task_.HasReference()) {
                problem(QStringLiteral("не задана точка Б ") + RunPlace(p, f, c) +
                        QStringLiteral(", а эталонного алгоритма нет"));
            }
            if (task_.HasReference()) {
                if (progress_ && !progress_(done_, p.RunCount())) {
                    stopped_ = true;
                    return;
                }
                ++done_;
                // A failed run is stored too, so that entry c of the row still belongs to
                // combination c.
                runs.push_back(runReference(f, c, result));
            }
            expected.push_back(std::move(result));
        }
    }

    // The reference's run fills what the task does not give itself, and must agree with what it gives.
    HeadlessRun runReference(int f, int c, ExpectedResult& result)
    {
        const PreparedTask& p = out_.Prepared;
        const CheckField& field = p.Fields[size_t(f)];
        HeadlessRun run = RunHeadless(field.Setup, p.Combinations[size_t(c)], task_.Reference, budget_);
        const QString where = QStringLiteral("Эталонный алгоритм ") + RunPlace(p, f, c) + u' ';
        // A run that broke off is no model: the result keeps what the task itself gave, and the
        // problem tells why.
        if (run.End != RunEnd::Finished) {
            problem(where + RunFailure(run, budget_));
            return run;
        }
        // A given pattern stays the expected trace even when the reference draws something else;
        // the difference is reported, whatever the goal is.
        if (task_.Pattern.empty())
            result.Segments = run.Segments;
        else if (run.Segments != task_.Pattern)
            problem(where + QStringLiteral("рисует не то, что задано образцом"));
        if (!field.HasEnd()) {
            // Without Б the reference's last cell becomes the expected end. EndHeadingCounts stays
            // false, so a pupil's run may end there with a different heading.
            result.End = run.Exec;
        } else if (GoalWantsEnd(task_.Goal)) {
            const bool cell = run.Exec.ExecX == result.End.ExecX && run.Exec.ExecY == result.End.ExecY;
            const bool heading = !result.EndHeadingCounts || run.Exec.ExecHeading == result.End.ExecHeading;
            if (!cell || !heading)
                problem(where + QStringLiteral("заканчивает в ") + PlaceText(run.Exec, true) +
                        QStringLiteral(", а не в точке Б ") + PlaceText(result.End, result.EndHeadingCounts));
        }
        return run;
    }

    const VertoTask& task_;
    long long budget_;
    const CheckProgress& progress_;
    TaskPreparation out_;
    int done_ = 0;
    bool stopped_ = false;
};

}  // namespace

TaskPreparation PrepareTask(const VertoTask& task, long long stepBudget, const CheckProgress& progress)
{
    return Preparer(task, stepBudget, progress).run();
}

QString RunPlace(const PreparedTask& prepared, int field, int combination)
{
    QString text = QStringLiteral("на поле «") + prepared.Fields[size_t(field)].Name + QStringLiteral("»");
    // The combination is looked up only when there are jumping walls; otherwise the field's name
    // alone tells the place.
    if (prepared.JumpingWalls > 0)
        text += (prepared.JumpingWalls == 1 ? QStringLiteral(" при расположении стенки ")
                                            : QStringLiteral(" при расположении стенок ")) +
                CombinationText(prepared.Combinations[size_t(combination)], prepared.JumpingWalls);
    return text;
}

QString CellText(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

QString PlaceText(const ExecutorState& exec, bool withHeading)
{
    QString text = CellText(exec.ExecX, exec.ExecY);
    if (withHeading)
        text += QStringLiteral(", направление - ") + HeadingWord(exec.ExecHeading);
    return text;
}
