#include "trainer/tools/variant_runner.h"

#include "trainer/scheme/work_files.h"
#include "trainer/tools/scheme_run.h"

#include <algorithm>

namespace {

// The message boxes of a run, told to the check's sink (placed by its caller) with their block.
RunListener TellMessages(ToolSink& sink)
{
    return [&sink](const RunEvent& e) {
        if (e.Kind != "message")
            return;
        const QString text = QString("[%1,%2] %3").arg(e.Row).arg(e.Column).arg(e.Text);
        if (e.Detail == "error")
            sink.error(text);
        else if (e.Detail == "warning")
            sink.warning(text);
        else
            sink.information(text);
    };
}

struct TestOutcome {
    VariantResult Result = VariantResult::NotChecked;  // Passed, Failed or NotChecked
    QString Report;                                    // what follows "test N: "
    long long Steps = 0;
};

QString NotCheckedReport(const CheckSettings& settings)
{
    return "not checked, the " + QString::number(settings.FileSteps) + " steps for the whole file are spent";
}

// Runs test line `number` for at most `maxSteps` steps.
TestOutcome RunOneTest(const VariantToRun& variant, int number, long long maxSteps, ToolSink& sink)
{
    const QString& line = variant.Variant.TestLines[number - 1];
    const auto runWith = [&](RunListener listener) {
        auto run = std::make_unique<SchemeRun>(std::move(listener));
        run->LoadSplitScheme(MainSchemeFile(variant.WorkFolder), variant.Scheme);
        run->SetTestLine(line, variant.ArrayFolder);
        const RunEnd end = run->Run(maxSteps, variant.Settings.Interrupted);
        return std::pair{std::move(run), end};
    };
    // A run nobody watches is the quickest. A run does the same watched or not, so one that showed
    // message boxes is run again, watched, to tell them.
    auto [run, end] = runWith({});
    if (run->MessageCount() > 0)
        std::tie(run, end) = runWith(TellMessages(sink));

    const long long steps = run->Steps();
    switch (end) {
    case RunEnd::Interrupted:
        return {VariantResult::NotChecked, "not checked, interrupted", steps};
    case RunEnd::StepLimit:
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
    for (const ExpectedValue& value : CompareWithExpected(run->Tests(), run->Context().Store))
        if (!value.Equal)
            differences << value.Name + " = " + value.Actual + ", expected " + value.Expected;
    if (differences.isEmpty())
        return {VariantResult::Passed, "pass", steps};
    return {VariantResult::Failed, "FAIL, " + differences.join("; "), steps};
}

}  // namespace

VariantOutcome RunVariantTests(const VariantToRun& variant, ToolSink& sink)
{
    const int count = int(variant.Variant.TestLines.size());
    if (count == 0) {
        sink.note("no test line to run the correct scheme on");
        return {VariantResult::Failed, 0};
    }
    VariantOutcome outcome{VariantResult::Passed, 0};
    QStringList report;
    for (int number = 1; number <= count; ++number) {
        const long long stepsLeft = variant.StepsLeft - outcome.Steps;
        const TestOutcome test = stepsLeft > 0
                                     ? RunOneTest(variant, number, std::min(variant.Settings.LineSteps, stepsLeft), sink)
                                     : TestOutcome{VariantResult::NotChecked, NotCheckedReport(variant.Settings), 0};
        report << "test " + QString::number(number) + ": " + test.Report;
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
