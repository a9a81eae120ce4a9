/*
 * Runs a variant's correct scheme once per test line and compares the memory left behind with the
 * expected values. RunVariantTests calls RunOneTest for each line, gathers the verdicts in a
 * report and prints it at the end. Message boxes take another way: MessageRelay passes them to the
 * sink while the run is still going.
 */
#include "trainer/tools/variant_runner.h"

#include "trainer/scheme/work_files.h"
#include "trainer/run/scheme_run.h"

namespace {

// A correct scheme of a task is a small thing: a run longer than this is taken to loop forever.
constexpr long long MaxCheckSteps = 10'000'000;

QString EndFault(RunEnd end)
{
    switch (end) {
    case RunEnd::NotRun: return "not run: the scheme or the test line could not be read";
    case RunEnd::MessageShown: return "a message box was shown";
    case RunEnd::StepLimit: return "stopped after " + QString::number(MaxCheckSteps) + " steps";
    case RunEnd::Finished: return QString();
    }
    return QString();
}

// Hears only the message boxes of a run, each placed at its block: "[3,1] " and the text.
class MessageRelay : public RunWatcher {
public:
    explicit MessageRelay(ToolSink& sink) : sink_(sink) {}
    bool Watched() const override { return false; }
    void MessageShown(MessageKind kind, const QString& text, int row, int column) override
    {
        // The text goes in last, so a "%1" inside a message is left as it is rather than filled
        // with a number.
        const QString placed = QString("[%1,%2] %3").arg(row).arg(column).arg(text);
        if (kind == MessageKind::Error)
            sink_.error(placed);
        else if (kind == MessageKind::Warning)
            sink_.warning(placed);
        else
            sink_.information(placed);
    }

private:
    ToolSink& sink_;
};

// Runs the test line; the message boxes go to `sink`, placed by its caller.
bool RunOneTest(const VariantToRun& variant, int number, ToolSink& sink, QStringList& report)
{
    // Tests are numbered from 1 as the report shows them, so test 1 reads element 0.
    const QString& line = variant.Variant.TestLines[number - 1];
    MessageRelay relay(sink);
    // Each line gets its own run. The relay is declared before it and so outlives the run that was
    // given its address.
    SchemeRun run(&relay);
    run.LoadSplitScheme(MainSchemeFile(variant.WorkFolder), variant.Scheme);
    run.SetTestLine(line, variant.ArrayFolder);
    const RunEnd end = run.Run(MaxCheckSteps);
    const QString prefix = "test " + QString::number(number) + ": ";
    // A run that did not finish fails before its values are compared.
    if (end != RunEnd::Finished) {
        report << prefix + "FAIL, " + EndFault(end);
        return false;
    }
    QStringList differences;
    for (const ExpectedValue& value : CompareWithExpected(run.Tests(), run.Context().Store))
        if (!value.Equal)
            differences << value.Name + " = " + value.Actual + ", expected " + value.Expected;
    // One wrong value in test 2 reads "test 2: FAIL, A = 4, expected 5"; further ones follow after
    // "; ".
    report << prefix + (differences.isEmpty() ? "pass" : "FAIL, " + differences.join("; "));
    return differences.isEmpty();
}

}  // namespace

VariantResult RunVariantTests(const VariantToRun& variant, ToolSink& sink)
{
    const qsizetype count = variant.Variant.TestLines.size();
    // Without test lines this starts false, so an untested variant counts as failed.
    bool passed = count > 0;
    QStringList report;
    // The call stands left of && so that a failed test does not keep the later ones from running.
    for (int number = 1; number <= count; ++number)
        passed = RunOneTest(variant, number, sink, report) && passed;
    if (count == 0)
        report << "no test line to run the correct scheme on";
    // Held back until the runs are over, so the verdicts stand together below the message boxes.
    for (const QString& line : report)
        sink.note(line);
    return passed ? VariantResult::Passed : VariantResult::Failed;
}
