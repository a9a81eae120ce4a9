/*
 * Turns lesson rows into the headings, cells and summary that the printed table and the paper
 * sheets share, and runs the command that prints them. Headings, cells and alignments are matched
 * by position alone, and the sheets pick cells by index, so a column can be moved only in all
 * these places together.
 */
#include "trainer/tools/class_table.h"

#include "trainer/base/tool_text.h"
#include "trainer/tools/class_sheets.h"
#include "trainer/tools/text_table.h"

#include <QFileInfo>
#include <algorithm>

QString Minutes(long long seconds)
{
    // The seconds are padded to two digits: 125 gives "2:05".
    return QString::number(seconds / 60) + ":" + QString::number(seconds % 60).rightJustified(2, '0');
}

QStringList ClassTableHeadings()
{
    return {ToolText::tr("pupil"),   ToolText::tr("mark"),    ToolText::tr("answered"), ToolText::tr("reached"),
            ToolText::tr("time"),    ToolText::tr("started"), ToolText::tr("lesson"),  ToolText::tr("task file")};
}

QStringList ClassTableCells(const ClassRow& row)
{
    // The lesson sheets take cells 0, 5 and 7 from here: the pupil, the start and the task file.
    return {NameCell(row.Pupil),
            QString::number(row.Mark),
            QString("%1/%2").arg(row.Answered).arg(row.QuestionCount),
            row.Reached ? QString::number(*row.Reached) : QString("-"),
            Minutes(row.Seconds),
            row.Started.toString("yyyy-MM-dd HH:mm"),
            LessonKindName(row.Kind),
            PrintableText(row.TaskFile)};
}

QString ClassTableSummary(const std::vector<ClassRow>& rows)
{
    // An empty Reached marks a lesson that is not over, the same rows that show "-" in the table.
    const auto notOver = std::count_if(rows.begin(), rows.end(), [](const ClassRow& row) { return !row.Reached; });
    QString text = (rows.size() == 1 ? ToolText::tr("%1 lesson") : ToolText::tr("%1 lessons")).arg(rows.size());
    if (notOver > 0)
        text += ToolText::tr(", %1 not over (mark reached shown as -)").arg(notOver);
    return text;
}

QString ClassTableText(const std::vector<ClassRow>& rows)
{
    const QStringList headings = ClassTableHeadings();
    using Align = TextTable::Align;
    TextTable table({{headings[0], Align::Left},
                     {headings[1], Align::Right},
                     {headings[2], Align::Right},
                     {headings[3], Align::Right},
                     {headings[4], Align::Right, 5},  // "45:00"
                     {headings[5], Align::Left},
                     {headings[6], Align::Left},
                     {headings[7], Align::Left}});
    for (const ClassRow& row : rows)
        table.AddRow(ClassTableCells(row));
    return table.Text() + ClassTableSummary(rows) + '\n';
}

int PrintClassResults(const QString& folder, const QString& pdfFile, QTextStream& out, QTextStream& err)
{
    const std::variant<ClassResults, FolderFault> read = ReadClassResults(folder);
    // A folder that cannot be read ends here with 2, before anything goes to `out`.
    if (const FolderFault* fault = std::get_if<FolderFault>(&read)) {
        err << "flowtask: " << PrintableText(folder) << ": " << fault->Why << '\n';
        return 2;
    }
    const ClassResults& results = std::get<ClassResults>(read);
    for (const QString& fault : results.Faults)
        err << fault << '\n';
    out << ClassTableText(results.Rows);
    if (!pdfFile.isEmpty()) {
        if (const QString fault = WriteClassSheetsPdf(ClassSheets(results, PrintableText(QFileInfo(folder).absoluteFilePath())), pdfFile); !fault.isEmpty()) {
            err << "flowtask: " << PrintableText(pdfFile) << ": " << ToolText::tr("could not be written: %1").arg(fault)
                << '\n';
            return 2;
        }
    }
    // Faults give 1 although the table was printed; a PDF that could not be written has already
    // returned 2, whatever the faults.
    return results.Faults.isEmpty() ? 0 : 1;
}
