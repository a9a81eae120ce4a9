#include "trainer/tools/task_check.h"

#include "trainer/scheme/work_files.h"
#include "trainer/base/tool_text.h"
#include "trainer/tools/text_table.h"
#include "trainer/tools/tool_sink.h"

#include <QFileInfo>

namespace {

// Prints what the check hears, each line placed at the file and its line.
class CheckPrinter : public TaskCheckListener {
public:
    CheckPrinter(const QString& fileName, QTextStream& out) : fileName_(fileName), out_(out) {}

    void Shown(MessageKind kind, const QString& text, const TaskCheckPlace& place) override
    {
        out_ << FormatToolMessage(kind, text, placeText(place)) << '\n';
        if (kind == MessageKind::Question)
            out_ << "    -> " << ToolText::tr("yes") << '\n';
        out_.flush();
    }
    void Found(const QString& text, const TaskCheckPlace& place) override
    {
        out_ << placeText(place) << ": " << ToolText::tr("check: %1").arg(text) << '\n';
    }
    void Noted(const QString& text, const TaskCheckPlace& place) override
    {
        out_ << placeText(place) << ": " << text << '\n';
        out_.flush();
    }
    void MarkRead(int mark, const TaskHeader& header) override
    {
        out_ << fileName_ << ": "
             << ToolText::tr("mark %1: time for a task %2, questions %3, needed for the mark %4")
                    .arg(mark)
                    .arg(header.TimeForTask.toString("m:ss"))
                    .arg(header.QuestionCount)
                    .arg(header.QuestionsForMark)
             << '\n';
    }

private:
    // "task.prb:12", "task.prb:14 (correct scheme, procedure 1)"; the whole file has its name alone.
    QString placeText(const TaskCheckPlace& place) const
    {
        QString text = place.Line > 0 ? fileName_ + ":" + QString::number(place.Line) : fileName_;
        if (place.Scheme == 0)
            text += ToolText::tr(" (correct scheme)");
        else if (place.Scheme > 0)
            text += ToolText::tr(" (correct scheme, procedure %1)").arg(place.Scheme);
        return text;
    }

    const QString& fileName_;
    QTextStream& out_;
};

void PrintTable(const TaskCheckReport& report, bool run, QTextStream& out)
{
    using Align = TextTable::Align;
    TextTable table({{ToolText::tr("mark"), Align::Right},
                     {ToolText::tr("question"), Align::Right},
                     {ToolText::tr("variant"), Align::Right},
                     {ToolText::tr("line"), Align::Right},
                     {ToolText::tr("tests"), Align::Right},
                     {ToolText::tr("scheme"), Align::Right},
                     {ToolText::tr("result"), Align::Left}});
    for (const VariantReport& v : report.Variants)
        table.AddRow({QString::number(v.Mark), QString::number(v.Question), QString::number(v.Variant),
                      QString::number(v.Line), QString::number(v.TestLineCount),
                      v.HasCorrectScheme ? ToolText::tr("yes") : ToolText::tr("no"), VariantResultName(v.Result)});
    out << '\n' << table.Text();
    out << ToolText::tr("%1 variants, %2 messages, %3 findings")
               .arg(report.Variants.size())
               .arg(report.MessageCount)
               .arg(report.FindingCount);
    if (!run)
        out << ToolText::tr("; correct schemes are read but not run: running them is not built into flowtask yet");
    out << '\n';
    out.flush();
}

}  // namespace

TaskCheckReport CheckTaskFile(const QString& fileName, QTextStream& out, const VariantRunner& runner,
                              const CheckSettings& settings)
{
    CheckPrinter printer(fileName, out);
    const QFileInfo info(fileName);
    if (info.size() > MaxCheckedFileBytes) {
        TaskCheckReport report;
        // Said on the error output only, not twice.
        report.Fault = ToolText::tr("the file holds %1 bytes; files of more than %2 bytes are not checked")
                           .arg(info.size())
                           .arg(MaxCheckedFileBytes);
        report.FindingCount = 1;
        return report;
    }
    TaskFile task(fileName);
    const TaskCheckReport report = CheckTask(task, ArrayFolder(info.absoluteDir()), printer, runner, settings);
    if (report.Opened)
        PrintTable(report, bool(runner), out);
    return report;
}
