/*
 * Runs the check of a task file and prints what it reports. CheckTaskFile refuses a file that is
 * too large, then passes a CheckPrinter to CheckTask, which calls it back for messages, findings,
 * notes and mark headers while it works. When the file could be opened, PrintTable adds the
 * variants and the totals. The returned report carries the same results to the caller.
 */
#include "trainer/tools/task_check.h"

#include "trainer/scheme/work_files.h"
#include "trainer/tools/tool_sink.h"

#include <QFileInfo>

namespace {

// Prints what the check hears, each line placed at the file and its line.
class CheckPrinter : public TaskCheckListener {
public:
    // Keeps references to the name and the stream, so both must outlive the printer, as they do
    // within CheckTaskFile.
    CheckPrinter(const QString& fileName, QTextStream& out) : fileName_(fileName), out_(out) {}

    void Shown(MessageKind kind, const QString& text, const TaskCheckPlace& place) override
    {
        out_ << FormatToolMessage(kind, text, placeText(place)) << '\n';
        // The callback returns nothing: this line only prints the answer and does not give it to
        // the check.
        if (kind == MessageKind::Question)
            out_ << "    -> yes\n";
        out_.flush();
    }
    void Found(const QString& text, const TaskCheckPlace& place) override
    {
        out_ << placeText(place) << ": check: " << text << '\n';
    }
    void Noted(const QString& text, const TaskCheckPlace& place) override
    {
        out_ << placeText(place) << ": " << text << '\n';
        out_.flush();
    }
    void MarkRead(int mark, const TaskHeader& header) override
    {
        out_ << fileName_ << ": mark " << mark << ": time for a task " << header.TimeForTask.toString("m:ss")
             << ", questions " << header.QuestionCount << ", needed for the mark " << header.QuestionsForMark << '\n';
    }

private:
    // "task.prb:12", "task.prb:14 (correct scheme, procedure 1)"; the whole file has its name alone.
    QString placeText(const TaskCheckPlace& place) const
    {
        // Scheme 0 is the correct scheme itself, a positive number one of its procedures, and a
        // negative number adds nothing.
        QString text = place.Line > 0 ? fileName_ + ":" + QString::number(place.Line) : fileName_;
        if (place.Scheme == 0)
            text += " (correct scheme)";
        else if (place.Scheme > 0)
            text += " (correct scheme, procedure " + QString::number(place.Scheme) + ")";
        return text;
    }

    const QString& fileName_;
    QTextStream& out_;
};

// The widths are those of the headings, four for "mark" and eight for "question", so the numbers
// stand right-aligned under them. The result comes last and is not padded.
void PrintTable(const TaskCheckReport& report, bool run, QTextStream& out)
{
    out << "\nmark  question  variant  line  tests  scheme  result\n";
    for (const VariantReport& v : report.Variants)
        out << QString("%1  %2  %3  %4  %5  %6  %7\n")
                   .arg(v.Mark, 4)
                   .arg(v.Question, 8)
                   .arg(v.Variant, 7)
                   .arg(v.Line, 4)
                   .arg(v.TestLineCount, 5)
                   .arg(v.HasCorrectScheme ? "yes" : "no", 6)
                   .arg(VariantResultName(v.Result));
    out << report.Variants.size() << " variants, " << report.MessageCount << " messages, " << report.FindingCount
        << " findings";
    if (!run)
        out << "; correct schemes are read but not run: running them is not built into flowtask yet";
    out << '\n';
    out.flush();
}

}  // namespace

TaskCheckReport CheckTaskFile(const QString& fileName, QTextStream& out, const VariantRunner& runner,
                              const CheckSettings& settings)
{
    CheckPrinter printer(fileName, out);
    const QFileInfo info(fileName);
    // Tested before the TaskFile is made; a file of exactly the limit is still checked. The
    // refusal counts as one finding, to agree with the line printed, and returns without a table.
    if (info.size() > MaxCheckedFileBytes) {
        TaskCheckReport report;
        report.Fault = "the file holds " + QString::number(info.size()) + " bytes; files of more than " +
                       QString::number(MaxCheckedFileBytes) + " bytes are not checked";
        report.FindingCount = 1;
        printer.Found(report.Fault, {});
        return report;
    }
    TaskFile task(fileName);
    const TaskCheckReport report = CheckTask(task, ArrayFolder(info.absoluteDir()), printer, runner, settings);
    // An empty runner converts to false, and the totals then say that the schemes were not run.
    if (report.Opened)
        PrintTable(report, bool(runner), out);
    return report;
}
