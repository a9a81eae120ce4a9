/*
 * Runs a variant's scheme on its test lines one after another, each in a SchemeRun of its own, and
 * folds the outcomes into one result. The lines share a single step budget: what one run uses is
 * taken from what the next may use. Messages raised during a run go to the sink at once through
 * the relay, while the line reports are collected and printed after the last test.
 */
#include "trainer/run/variant_runner.h"

#include "trainer/run/scheme_run.h"
#include "trainer/scheme/work_files.h"

#include <algorithm>

namespace {

// Hears only the message boxes of a run, each placed at its block: "[3,1] " and the text. It
// watches nothing else, so the run costs what the engine costs.
class MessageRelay : public RunWatcher {
public:
    explicit MessageRelay(CheckSink& sink) : sink_(sink) {}
    // False makes StepExecutor::ShowWindow skip building window contents.
    bool Watched() const override { return false; }
    void MessageShown(MessageKind kind, const QString& text, int row, int column) override
    {
        // The text is substituted last, so a "%1" inside a message stays as it is.
        const QString placed = QString("[%1,%2] %3").arg(row).arg(column).arg(text);
        if (kind == MessageKind::Error)
            sink_.error(placed);
        else if (kind == MessageKind::Warning)
            sink_.warning(placed);
        else
            sink_.information(placed);
    }

private:
    CheckSink& sink_;
};

struct TestOutcome {
    VariantResult Result = VariantResult::NotChecked;  // Passed, Failed or NotChecked
    QString Report;                                    // what follows "test N: "
    long long Steps = 0;
};

QString NotCheckedReport(const CheckSettings& settings)
{
    return "not checked, the " + QString::number(settings.FileSteps) + " steps for the whole file are spent";
}

// Runs test line `number` for at most `maxSteps` steps; the message boxes go to `sink`, placed by
// its caller.
TestOutcome RunOneTest(const VariantToRun& variant, int number, long long maxSteps, CheckSink& sink)
{
    // Test numbers start at 1, list indexes at 0; the caller keeps number within 1..size.
    const QString& line = variant.Variant.TestLines[number - 1];
    MessageRelay relay(sink);
    // The run gets a pointer to the relay, which is declared first and so is destroyed after it.
    SchemeRun run(&relay);
    run.LoadSplitScheme(MainSchemeFile(variant.WorkFolder), variant.Scheme);
    run.SetTestLine(line, variant.ArrayFolder);
    const RunEnd end = run.Run(maxSteps, variant.Settings.Interrupted);

    const long long steps = run.Steps();
    switch (end) {
    case RunEnd::Interrupted:
        return {VariantResult::NotChecked, "not checked, interrupted", steps};
    case RunEnd::StepLimit:
        // A limit below LineSteps was cut by the file's budget, so reaching it proves nothing
        // about the line. With LineSteps 1000 and 300 steps left, stopping at 300 is NotChecked;
        // with 5000 left, stopping at 1000 is Failed.
        if (maxSteps < variant.Settings.LineSteps)
            return {VariantResult::NotChecked, NotCheckedReport(variant.Settings), steps};
        return {VariantResult::Failed, "FAIL, did not end within " + QString::number(maxSteps) + " steps", steps};
    case RunEnd::NotRun:
        return {VariantResult::Failed, "FAIL, not run: the scheme or the test line could not be read", steps};
    case RunEnd::MessageShown:
        return {VariantResult::Failed, "FAIL, a message box was shown", steps};
    case RunEnd::Finished:
        break;
    }
    QStringList differences;
    // Only a finished run is compared; an empty actual value is printed as "(none)".
    for (const ExpectedValue& value : CompareWithExpected(run.Tests(), run.Context().Store))
        if (!value.Equal)
            differences << value.Name + " = " + (value.Actual.isEmpty() ? QString("(none)") : value.Actual) +
                               ", expected " + value.Expected;
    if (differences.isEmpty())
        return {VariantResult::Passed, "pass", steps};
    return {VariantResult::Failed, "FAIL, " + differences.join("; "), steps};
}

}  // namespace

VariantOutcome RunVariantTests(const VariantToRun& variant, CheckSink& sink)
{
    const int count = int(variant.Variant.TestLines.size());
    if (count == 0) {
        sink.note("no test line to run the correct scheme on");
        return {VariantResult::Failed, 0};
    }
    VariantOutcome outcome{VariantResult::Passed, 0};
    QStringList report;
    for (int number = 1; number <= count; ++number) {
        // Once this reaches zero, the remaining lines are not run but still get a report.
        const long long stepsLeft = variant.StepsLeft - outcome.Steps;
        const TestOutcome test = stepsLeft > 0
                                     ? RunOneTest(variant, number, std::min(variant.Settings.LineSteps, stepsLeft), sink)
                                     : TestOutcome{VariantResult::NotChecked, NotCheckedReport(variant.Settings), 0};
        report << "test " + QString::number(number) + ": " + test.Report;
        // Failed and unfinished runs are charged too.
        outcome.Steps += test.Steps;
        // A failure decides the variant; a line not checked leaves it undecided unless one failed.
        if (test.Result == VariantResult::Failed ||
            (test.Result == VariantResult::NotChecked && outcome.Result == VariantResult::Passed))
            outcome.Result = test.Result;
    }
    for (const QString& line : report)
        sink.note(line);
    return outcome;
}
