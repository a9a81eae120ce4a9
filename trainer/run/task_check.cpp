/*
 * Reads a task file mark by mark, question by question and variant by variant, and builds a report
 * of what came up. For each variant the checker has the reader split the correct scheme into a
 * temporary folder, analyses the test lines, reads the scheme files and, if no message came,
 * passes the variant to the runner. The reader, the parsers and the runner all report through one
 * sink, which counts messages and adds the current place, so the place must be set before each of
 * these calls. The exit status is then worked out from the finished report alone.
 */
#include "trainer/run/task_check.h"

#include "trainer/scheme/block_grid.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/statements/test_line.h"

#include <QTemporaryDir>

namespace {

// The sink of the check: each message box goes to the listener with the place the check stands at.
class PlacedSink : public CheckSink {
public:
    explicit PlacedSink(TaskCheckListener& listener) : listener_(listener) {}

    // Takes a function rather than a fixed place because it is asked again at each message, when
    // the reader may have moved on to another line.
    void setPlace(std::function<TaskCheckPlace()> place) { place_ = std::move(place); }
    TaskCheckPlace place() const { return place_ ? place_() : TaskCheckPlace{}; }
    int count() const { return count_; }
    const QString& lastText() const { return lastText_; }

    void error(const QString& text) override { show(MessageKind::Error, text); }
    void warning(const QString& text) override { show(MessageKind::Warning, text); }
    void information(const QString& text) override { show(MessageKind::Information, text); }
    bool askYesNo(const QString& text) override
    {
        // The question is counted as a message like the other boxes, so a variant that raises one
        // while it is read or analysed ends as Faulty although the answer is Yes.
        show(MessageKind::Question, text);
        return true;
    }
    // Notes leave the count alone, so a runner's account of its tests affects neither the message
    // count nor the exit status.
    void note(const QString& text) override { listener_.Noted(text, place()); }

private:
    void show(MessageKind kind, const QString& text)
    {
        ++count_;
        lastText_ = text;
        listener_.Shown(kind, text, place());
    }

    TaskCheckListener& listener_;
    std::function<TaskCheckPlace()> place_;
    int count_ = 0;
    QString lastText_;
};

class TaskChecker {
public:
    TaskChecker(TaskFile& task, const QString& arrayFolder, TaskCheckListener& listener, const VariantRunner& runner,
                const CheckSettings& settings)
        : task_(task),
          listener_(listener),
          sink_(listener),
          runner_(runner),
          settings_(settings),
          stepsLeft_(settings.FileSteps),
          arrayFolder_(arrayFolder)
    {
        // Listing the marks can already give messages, so a place is set before run() starts: no
        // mark or question, only the reader's current line.
        placeAtReader({});
    }

    TaskCheckReport run()
    {
        const std::optional<std::vector<int>> marks = task_.ListMarks(sink_);
        report_.Opened = marks.has_value();
        if (!marks) {
            report_.MessageCount = sink_.count();
            // The text is copied because replace() changes it in place. Breaks and runs of spaces
            // collapse, so "A\r  B" gives "A B" and the fault stays on one line; if no message
            // came, the fault ends after "could not be read".
            const QString last = QString(sink_.lastText()).replace('\r', ' ').simplified();
            report_.Fault = "could not be read" + (last.isEmpty() ? QString() : ": " + last);
            return report_;
        }
        if (marks->empty())
            find({}, "no block of a mark (\"$B\" and a digit) in the file");
        if (!workDir_.isValid())
            find({}, "no temporary folder for the correct schemes: " + workDir_.errorString());
        else
            for (const int mark : *marks)
                if (!interrupted())
                    checkMark(mark);
        report_.MessageCount = sink_.count();
        return report_;
    }

private:
    // Whether the check is to end now; said once.
    bool interrupted()
    {
        // The flag is tested first, so after one yes the callback is not asked again and the
        // finding is not repeated. An unset callback means that the check cannot be interrupted.
        if (!interrupted_ && settings_.Interrupted && settings_.Interrupted()) {
            interrupted_ = true;
            find({}, "interrupted by a signal; the rest of the file is not checked");
        }
        return interrupted_;
    }

    // Messages of the task file's reader are placed on the line it read last.
    void placeAtReader(TaskCheckPlace where)
    {
        // The line number is fetched when a message arrives, not when the place is set; the mark,
        // question and variant are fixed copies.
        sink_.setPlace([this, where] {
            TaskCheckPlace place = where;
            place.Line = task_.LineNumber();
            return place;
        });
    }

    void placeAt(const TaskCheckPlace& where)
    {
        sink_.setPlace([where] { return where; });
    }

    void find(const TaskCheckPlace& where, const QString& what)
    {
        // Findings have their own count and bypass the sink, so they do not make a variant Faulty,
        // but one is enough for exit status 1.
        ++report_.FindingCount;
        listener_.Found(what, where);
    }

    void checkMark(int mark)
    {
        placeAtReader({0, mark});
        const std::optional<MarkBlock> block = task_.ReadMarkBlock(mark, sink_);
        if (!block)
            return;
        const TaskHeader& header = block->Header;
        listener_.MarkRead(mark, header);
        for (int question = 1; question <= header.QuestionCount; ++question) {
            // Questions count from 1 and index VariantCounts directly, so entry 0 is not used
            // here.
            const int count = block->VariantCounts[question];
            if (count == 0) {
                // The lesson would ask for the first variant all the same, and say what it misses.
                checkVariant(mark, question, 1);
                find({0, mark, question}, "mark " + QString::number(mark) + ", question " + QString::number(question) +
                                              " has no variant");
            }
            for (int variant = 1; variant <= count && !interrupted(); ++variant) {
                if (int(report_.Variants.size()) == MaxCheckedVariants) {
                    if (!variantsCut_)
                        find({0, mark, question, variant},
                             "more than " + QString::number(MaxCheckedVariants) + " variants; the rest from mark " +
                                 QString::number(mark) + ", question " + QString::number(question) + ", variant " +
                                 QString::number(variant) + " on are not checked");
                    variantsCut_ = true;
                    return;
                }
                checkVariant(mark, question, variant);
            }
        }
    }

    void checkVariant(int mark, int question, int number)
    {
        VariantReport entry{mark, question, number};
        // Taken before the variant is read, so that messages from the reader, the test lines and
        // the scheme files all count against this variant, and those of earlier variants do not.
        const int messagesBefore = sink_.count();
        const TaskCheckPlace where{0, mark, question, number};
        placeAtReader(where);
        // A new state for each variant, so that no procedures of the previous variant remain in
        // the table that the split fills.
        SchemeState scheme;
        const QDir workFolder(workDir_.path());
        const std::optional<TaskVariant> variant =
            task_.ReadQuestion(mark, question, number, workFolder, scheme, sink_);
        if (variant) {
            entry.Line = variant->Line;
            entry.TestLineCount = int(variant->TestLines.size());
            entry.HasCorrectScheme = variant->HasCorrectScheme;
            analyseTestLines(*variant, where);
            if (variant->HasCorrectScheme)
                readCorrectScheme(*variant, scheme, where);
            // The message count is compared before the runner starts. Messages from the run itself
            // therefore do not turn the result into Faulty, though they still enter the report's
            // total.
            entry.Result = resultOf(*variant, sink_.count() > messagesBefore, workFolder, scheme, where);
        }
        // An unread variant is recorded too and keeps the default result Unreadable, which leads
        // to exit status 1.
        report_.Variants.push_back(entry);
    }

    // Each test-data line is analysed as the lesson analyses the first; a variant without one is
    // analysed as an empty line, as the lesson would.
    void analyseTestLines(const TaskVariant& variant, TaskCheckPlace where)
    {
        const QStringList lines = variant.TestLines.isEmpty() ? QStringList{QString()} : variant.TestLines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            where.Line = i < variant.TestLineNumbers.size() ? variant.TestLineNumbers[i] : variant.Line;
            where.TestLine = variant.TestLines.isEmpty() ? 0 : int(i) + 1;
            placeAt(where);
            // Each line gets empty stores, so nothing carries over from one test to the next; the
            // parsed data are dropped, as only the messages matter here.
            TestStores tests;
            if (!ParseTestLine(lines[i], arrayFolder_, tests, sink_))
                sink_.error("Ошибка в файле заданий.\r" + lines[i]);
        }
    }

    void readCorrectScheme(const TaskVariant& variant, const SchemeState& scheme, TaskCheckPlace where)
    {
        where.Line = variant.SchemeLine;
        readScheme(MainSchemeFile(QDir(workDir_.path())), where, 0);
        for (int proc = 1; proc <= scheme.ProcCount; ++proc)
            readScheme(scheme.ProcTable[proc].FileName, where, proc);
    }

    void readScheme(const QString& fileName, TaskCheckPlace where, int part)
    {
        where.Scheme = part;
        placeAt(where);
        // The grid read is not kept: a fault in the scheme shows only through the sink's count,
        // which checkVariant compares afterwards.
        ReadScheme(fileName, sink_);
    }

    VariantResult resultOf(const TaskVariant& variant, bool faulty, const QDir& workFolder, const SchemeState& scheme,
                           TaskCheckPlace where)
    {
        // The order of these tests decides the result: a variant with messages and no scheme is
        // Faulty, not NoScheme, and a faulty scheme never reaches the runner.
        if (faulty)
            return VariantResult::Faulty;
        if (!variant.HasCorrectScheme)
            return VariantResult::NoScheme;
        if (!runner_)
            return VariantResult::NotRun;
        if (stepsLeft_ <= 0)
            return VariantResult::NotChecked;
        where.Line = variant.Line;
        placeAt(where);
        const VariantOutcome outcome =
            runner_(VariantToRun{variant, workFolder, scheme, QDir(arrayFolder_), settings_, stepsLeft_}, sink_);
        // The budget is shared by the whole file. With 1000 steps left, a run that takes 400
        // leaves 600 for the next variant; one that takes 1000 leaves 0, which gives the finding
        // once, as later variants return NotChecked before this point.
        stepsLeft_ -= outcome.Steps;
        if (stepsLeft_ <= 0)
            find(where, "the " + QString::number(settings_.FileSteps) +
                            " steps for the whole file are spent; the correct schemes of the "
                            "variants after this one are not run");
        return outcome.Result;
    }

    TaskFile& task_;
    TaskCheckListener& listener_;
    PlacedSink sink_;
    // Held by reference, like the task, the listener and the settings, so a checker must not
    // outlive the arguments it was built from; CheckTask uses it within one expression.
    const VariantRunner& runner_;
    const CheckSettings& settings_;
    long long stepsLeft_;  // of the steps for the whole file
    bool interrupted_ = false;
    QString arrayFolder_;
    // Qt removes the folder when the checker is destroyed, so the scheme files can be read only
    // while the check runs.
    QTemporaryDir workDir_;
    TaskCheckReport report_;
    bool variantsCut_ = false;  // the bound on the variants checked was met
};

}  // namespace

TaskCheckReport CheckTask(TaskFile& task, const QString& arrayFolder, TaskCheckListener& listener,
                          const VariantRunner& runner, const CheckSettings& settings)
{
    return TaskChecker(task, arrayFolder, listener, runner, settings).run();
}

int CheckExitStatus(const TaskCheckReport& report)
{
    // Tested first, because a file that would not open may also have left messages and would
    // otherwise give 1.
    if (!report.Opened)
        return 2;
    if (report.MessageCount > 0 || report.FindingCount > 0 || report.Variants.empty())
        return 1;
    // A variant without a scheme does not spoil a 0, but NotRun does: a check without a runner
    // gives 1 as soon as one cleanly read variant has a correct scheme.
    for (const VariantReport& variant : report.Variants)
        if (variant.Result != VariantResult::Passed && variant.Result != VariantResult::NoScheme)
            return 1;
    return 0;
}

QString VariantResultName(VariantResult result)
{
    switch (result) {
    case VariantResult::Unreadable:
        return "unreadable";
    case VariantResult::Faulty:
        return "faulty";
    case VariantResult::NoScheme:
        return "no scheme";
    case VariantResult::NotRun:
        return "not run";
    case VariantResult::Passed:
        return "pass";
    case VariantResult::Failed:
        return "FAIL";
    case VariantResult::NotChecked:
        return "not checked";
    }
    // Reached only by a value outside the enumeration; a new result needs its own case above, or
    // its name comes out empty.
    return QString();
}
