#include "trainer/tools/task_check.h"

#include "trainer/scheme/block_grid.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/statements/test_line.h"
#include "trainer/base/tool_text.h"
#include "trainer/tools/text_table.h"
#include "trainer/tools/tool_faults.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class TaskChecker {
public:
    TaskChecker(const QString& fileName, QTextStream& out, const VariantRunner& runner, const CheckSettings& settings)
        : task_(fileName),
          out_(out),
          sink_(out),
          runner_(runner),
          settings_(settings),
          stepsLeft_(settings.FileSteps),
          arrayFolder_(ArrayFolder(QFileInfo(fileName).absoluteDir()))
    {
        placeAtReader();
    }

    TaskCheckReport run()
    {
        const QFileInfo info(task_.FileName());
        if (info.size() > MaxCheckedFileBytes) {
            report_.Fault = ToolText::tr("the file holds %1 bytes; files of more than %2 bytes are not checked")
                                .arg(info.size())
                                .arg(MaxCheckedFileBytes);
            return report_;
        }
        const std::optional<std::vector<int>> marks = task_.ListMarks(sink_);
        report_.Opened = marks.has_value();
        if (!marks) {
            report_.MessageCount = int(sink_.messages.size());
            report_.Fault = sink_.messages.empty() ? ToolText::tr("could not be read")
                                                   : ToolText::tr("could not be read: %1")
                                                         .arg(BoxReason(sink_.messages.back().text, settings_.BoxesShownAbove));
            return report_;
        }
        if (marks->empty())
            find(QString(), ToolText::tr("no block of a mark (\"$B\" and a digit) in the file"));
        if (!workDir_.isValid())
            find(QString(), ToolText::tr("no temporary folder for the correct schemes: %1").arg(workDir_.errorString()));
        else
            for (const int mark : *marks)
                if (!interrupted())
                    checkMark(mark);
        report_.MessageCount = int(sink_.messages.size());
        printTable();
        return report_;
    }

private:
    // "task.prb:12"; a message about the whole file, read before any line, has the name alone.
    QString place(int line) const
    {
        return line > 0 ? task_.FileName() + ":" + QString::number(line) : task_.FileName();
    }

    // Whether the check is to end now; said once.
    bool interrupted()
    {
        if (!interrupted_ && settings_.Interrupted && settings_.Interrupted()) {
            interrupted_ = true;
            find(QString(), ToolText::tr("interrupted by a signal; the rest of the file is not checked"));
        }
        return interrupted_;
    }

    // Messages of the task file's reader are placed on the line it read last.
    void placeAtReader()
    {
        sink_.setPlace([this] { return place(task_.LineNumber()); });
    }

    void placeAt(const QString& where)
    {
        sink_.setPlace([where] { return where; });
    }

    void find(const QString& where, const QString& what)
    {
        ++report_.FindingCount;
        out_ << (where.isEmpty() ? task_.FileName() : where) << ": " << ToolText::tr("check: %1").arg(what) << '\n';
    }

    void checkMark(int mark)
    {
        placeAtReader();
        const std::optional<MarkBlock> block = task_.ReadMarkBlock(mark, sink_);
        if (!block)
            return;
        const TaskHeader& header = block->Header;
        out_ << task_.FileName() << ": "
             << ToolText::tr("mark %1: time for a task %2, questions %3, needed for the mark %4")
                    .arg(mark)
                    .arg(header.TimeForTask.toString("m:ss"))
                    .arg(header.QuestionCount)
                    .arg(header.QuestionsForMark)
             << '\n';
        for (int question = 1; question <= header.QuestionCount; ++question) {
            const int count = block->VariantCounts[question];
            if (count == 0) {
                // The lesson would ask for the first variant all the same, and say what it misses.
                checkVariant(mark, question, 1);
                find(QString(), ToolText::tr("mark %1, question %2 has no variant").arg(mark).arg(question));
            }
            for (int variant = 1; variant <= count && !interrupted(); ++variant) {
                if (int(report_.Variants.size()) == MaxCheckedVariants) {
                    if (!variantsCut_)
                        find(QString(), ToolText::tr("more than %1 variants; the rest from mark %2, question %3, "
                                                     "variant %4 on are not checked")
                                            .arg(MaxCheckedVariants)
                                            .arg(mark)
                                            .arg(question)
                                            .arg(variant));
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
        const std::size_t messagesBefore = sink_.messages.size();
        placeAtReader();
        SchemeState scheme;
        const QDir workFolder(workDir_.path());
        const std::optional<TaskVariant> variant =
            task_.ReadQuestion(mark, question, number, workFolder, scheme, sink_);
        if (variant) {
            entry.Line = variant->Line;
            entry.TestLineCount = int(variant->TestLines.size());
            entry.HasCorrectScheme = variant->HasCorrectScheme;
            analyseTestLines(*variant);
            if (variant->HasCorrectScheme)
                readCorrectScheme(*variant, scheme);
            entry.Result = resultOf(*variant, sink_.messages.size() > messagesBefore, workFolder, scheme);
        }
        report_.Variants.push_back(entry);
    }

    // Each test-data line is analysed as the lesson analyses the first; a variant without one is
    // analysed as an empty line, as the lesson would.
    void analyseTestLines(const TaskVariant& variant)
    {
        const QStringList lines = variant.TestLines.isEmpty() ? QStringList{QString()} : variant.TestLines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            placeAt(place(i < variant.TestLineNumbers.size() ? variant.TestLineNumbers[i] : variant.Line));
            TestStores tests;
            if (!ParseTestLine(lines[i], arrayFolder_, tests, sink_))
                sink_.error("Ошибка в файле заданий.\r" + lines[i]);
        }
    }

    void readCorrectScheme(const TaskVariant& variant, const SchemeState& scheme)
    {
        const QString where = place(variant.SchemeLine) + " (correct scheme";
        readScheme(MainSchemeFile(QDir(workDir_.path())), where + ")");
        for (int proc = 1; proc <= scheme.ProcCount; ++proc)
            readScheme(scheme.ProcTable[proc].FileName, where + ", procedure " + QString::number(proc) + ")");
    }

    void readScheme(const QString& fileName, const QString& where)
    {
        placeAt(where);
        ReadScheme(fileName, sink_);
    }

    VariantResult resultOf(const TaskVariant& variant, bool faulty, const QDir& workFolder, const SchemeState& scheme)
    {
        if (faulty)
            return VariantResult::Faulty;
        if (!variant.HasCorrectScheme)
            return VariantResult::NoScheme;
        if (!runner_)
            return VariantResult::NotRun;
        if (stepsLeft_ <= 0)
            return VariantResult::NotChecked;
        placeAt(place(variant.Line));
        const VariantOutcome outcome =
            runner_(VariantToRun{variant, workFolder, scheme, QDir(arrayFolder_), settings_, stepsLeft_}, sink_);
        stepsLeft_ -= outcome.Steps;
        if (stepsLeft_ <= 0)
            find(place(variant.Line), ToolText::tr("the %1 steps for the whole file are spent; the correct schemes "
                                                   "of the variants after this one are not run")
                                          .arg(settings_.FileSteps));
        return outcome.Result;
    }

    void printTable()
    {
        using Align = TextTable::Align;
        TextTable table({{ToolText::tr("mark"), Align::Right},
                         {ToolText::tr("question"), Align::Right},
                         {ToolText::tr("variant"), Align::Right},
                         {ToolText::tr("line"), Align::Right},
                         {ToolText::tr("tests"), Align::Right},
                         {ToolText::tr("scheme"), Align::Right},
                         {ToolText::tr("result"), Align::Left}});
        for (const VariantReport& v : report_.Variants)
            table.AddRow({QString::number(v.Mark), QString::number(v.Question), QString::number(v.Variant),
                          QString::number(v.Line), QString::number(v.TestLineCount),
                          v.HasCorrectScheme ? ToolText::tr("yes") : ToolText::tr("no"), VariantResultName(v.Result)});
        out_ << '\n' << table.Text();
        out_ << ToolText::tr("%1 variants, %2 messages, %3 findings")
                    .arg(report_.Variants.size())
                    .arg(report_.MessageCount)
                    .arg(report_.FindingCount);
        if (!runner_)
            out_ << ToolText::tr("; correct schemes are read but not run: running them is not built into flowtask yet");
        out_ << '\n';
        out_.flush();
    }

    TaskFile task_;
    QTextStream& out_;
    ToolSink sink_;
    const VariantRunner& runner_;
    const CheckSettings& settings_;
    long long stepsLeft_;  // of the steps for the whole file
    bool interrupted_ = false;
    QString arrayFolder_;
    QTemporaryDir workDir_;
    TaskCheckReport report_;
    bool variantsCut_ = false;  // the bound on the variants checked was met
};

}  // namespace

TaskCheckReport CheckTaskFile(const QString& fileName, QTextStream& out, const VariantRunner& runner,
                              const CheckSettings& settings)
{
    return TaskChecker(fileName, out, runner, settings).run();
}

int CheckExitStatus(const TaskCheckReport& report)
{
    if (!report.Opened)
        return 2;
    if (report.MessageCount > 0 || report.FindingCount > 0 || report.Variants.empty())
        return 1;
    for (const VariantReport& variant : report.Variants)
        if (variant.Result != VariantResult::Passed && variant.Result != VariantResult::NoScheme)
            return 1;
    return 0;
}

QString VariantResultName(VariantResult result)
{
    switch (result) {
    case VariantResult::Unreadable:
        return ToolText::tr("unreadable");
    case VariantResult::Faulty:
        return ToolText::tr("faulty");
    case VariantResult::NoScheme:
        return ToolText::tr("no scheme");
    case VariantResult::NotRun:
        return ToolText::tr("not run");
    case VariantResult::Passed:
        return ToolText::tr("pass");
    case VariantResult::Failed:
        return ToolText::tr("FAIL");
    case VariantResult::NotChecked:
        return ToolText::tr("not checked");
    }
    return QString();
}
