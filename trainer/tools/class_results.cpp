/*
 * Gathers the results files of a folder into rows, one per lesson, and prints them as the class
 * table. ReadClassResults takes the names from CsvNames; ReadFile parses each file and collects
 * its lines through AddLine in a map of its own before handing on the rows, which are sorted at
 * the end. Faults of single names, files and lines are collected on the way and do not stop the
 * reading, while a fault of the folder itself takes the place of the whole result.
 * PrintClassResults turns the outcome into output and an exit status.
 */
#include "trainer/tools/class_results.h"

#include "trainer/base/shared_folder_file.h"
#include "trainer/base/tool_text.h"
#include "trainer/run/lesson_results.h"
#include "trainer/tools/class_sheets.h"
#include "trainer/tools/text_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <tuple>

namespace {

// A control or format character as the table shows it: "\x1B", "\x7F", "\u202E".
QString Escaped(QChar c)
{
    const QString hex = QString::number(c.unicode(), 16).toUpper();
    return c.unicode() < 0x100 ? "\\x" + hex.rightJustified(2, '0') : "\\u" + hex.rightJustified(4, '0');
}

bool IsControl(QChar c)
{
    // Format characters include the marks that reverse or hide text on a terminal. The line and
    // paragraph separators have Unicode categories of their own, so they are named one by one.
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// A text with its control characters escaped, so that nothing of a file reaches the terminal raw.
QString Printable(const QString& text)
{
    QString shown;
    for (const QChar c : text)
        shown += IsControl(c) ? Escaped(c) : QString(c);
    return shown;
}

// One pupil's lesson: the pupil, when it began, from which file, for which mark. Lines of one file
// that name other lessons (a file put together by hand) give rows of their own; lines of different
// files never share a row.
using LessonKey = std::tuple<QString, QDateTime, QString, int>;
using FileLessons = std::map<LessonKey, ClassRow>;

void AddLine(FileLessons& lessons, const ResultLine& line, const QString& fileName)
{
    // A key's first line creates an empty row and later lines find it again. QuestionCount is not
    // part of the key, so the last line's value stays.
    ClassRow& row = lessons[{line.Pupil, line.LessonStart, line.TaskFile, line.Mark}];
    row.Pupil = line.Pupil;
    row.Started = line.LessonStart;
    row.TaskFile = line.TaskFile;
    row.File = fileName;
    row.Mark = line.Mark;
    row.QuestionCount = line.QuestionCount;
    ++row.Asked;
    row.Answered += CountsAsAnswered(line.Answered) ? 1 : 0;
    row.Seconds += line.Seconds;
    row.Lines.push_back(line);
    // Judged afresh after each line, so the last line decides. With 8 needed of 10, the lesson is
    // over at the 8th answer or at the 10th line; 5 answered after 7 lines leaves Reached empty.
    const bool over = row.Answered >= line.Needed || row.Asked >= line.QuestionCount;
    row.Reached = over ? std::optional<int>(MarkReached(line.Mark, line.Needed, row.Answered)) : std::nullopt;
}

// The bytes of a results file, read only when it is a regular file within the bound; or why not.
std::variant<QByteArray, QString> ReadBounded(const QString& fileName)
{
    QFile file;
    if (const FileRefusal refusal = OpenRegularFile(fileName, file, MaxResultsFileBytes); refusal != FileRefusal::None)
        return FileRefusalText(refusal, MaxResultsFileBytes);
    // The one byte beyond the bound tells a file of exactly 1048576 bytes, which is accepted, from
    // a longer one, which is refused.
    QByteArray bytes = file.read(MaxResultsFileBytes + 1);  // it may have grown since it was opened
    if (bytes.size() > MaxResultsFileBytes)
        return FileRefusalText(FileRefusal::TooLarge, MaxResultsFileBytes);
    return bytes;
}

// The lines of a results file; the header, with the byte-order mark before it, is passed over.
void ReadFile(const QString& fileName, std::vector<ClassRow>& rows, QStringList& faults)
{
    const std::variant<QByteArray, QString> read = ReadBounded(fileName);
    if (const QString* why = std::get_if<QString>(&read)) {
        faults << Printable(fileName) + ": " + ToolText::tr("skipped: %1").arg(*why);
        return;
    }
    FileLessons lessons;
    const QStringList lines = QString::fromUtf8(std::get<QByteArray>(read)).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString text = lines[i];
        // Splitting at '\n' leaves the '\r' of a Windows line end. It goes before the test for an
        // empty line, so that a blank line is not reported as a fault.
        if (text.endsWith('\r'))
            text.chop(1);
        if (i == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        // Only the first line may be a header; the same text further down goes to the parser. The
        // text after a final line end is empty and is passed over here too.
        if (text.isEmpty() || (i == 0 && IsResultsHeader(text)))
            continue;
        if (const std::optional<ResultLine> line = ParseResultCsvLine(text))
            AddLine(lessons, *line, fileName);
        else
            faults << Printable(fileName) + ":" + QString::number(i + 1) + ": " + ToolText::tr("not a result line");
    }
    // The map yields rows by pupil, start, task file and mark. The later stable sort keeps that
    // order for rows it holds equal.
    for (const auto& [key, row] : lessons)
        rows.push_back(row);
}

// The match is exact in case: "a.CSV" is passed over without a fault.
bool IsCsvName(const QByteArray& name) { return name.endsWith(".csv"); }

// A name that is no text: its ASCII as it is, every other byte as "\xNN".
QString EscapedBytes(const QByteArray& raw)
{
    QString shown;
    for (const char byte : raw) {
        // Plain char may be signed; without the cast a byte such as 0xE9 could turn negative and
        // not come out as "\xE9".
        const auto code = static_cast<unsigned char>(byte);
        shown += code >= 0x20 && code < 0x7F ? QString(QChar(code)) : Escaped(QChar(code));
    }
    return shown;
}

// The names of the folder's *.csv entries, sorted; a name that does not read as text in the
// system's encoding (it could not be opened again by its text) is named in `faults`, escaped.
std::variant<QStringList, FolderFault> CsvNames(const QString& folder, QStringList& faults)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        // Copied at once, because the calls that build the message may change errno.
        const int error = errno;
        if (error == ENOENT)
            return FolderFault{ToolText::tr("no such folder")};
        if (error == ELOOP)
            return FolderFault{ToolText::tr("a loop of symbolic links")};
        if (error == ENOTDIR)
            return FolderFault{ToolText::tr("not a folder")};
        return FolderFault{ToolText::tr("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(error)))};
    }
    if (!S_ISDIR(info.st_mode))
        return FolderFault{ToolText::tr("not a folder")};
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.constData()), ::closedir);
    if (!dir)
        return FolderFault{ToolText::tr("cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    QStringList names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray raw(entry->d_name);
        if (!IsCsvName(raw))
            continue;
        const QString name = QFile::decodeName(raw);
        // A name must survive decoding and encoding unchanged, or its text would lead to another
        // file. In UTF-8 a lone byte 0xE9 decodes to the replacement character, which encodes to
        // three other bytes.
        if (QFile::encodeName(name) == raw)
            names << name;
        else
            faults << Printable(QDir(folder).filePath(EscapedBytes(raw))) +
                          ": " + ToolText::tr("skipped: %1").arg(ToolText::tr("its name is not text in the system's encoding"));
    }
    // readdir promises no order; sorting makes the files, and so their faults, come in the same
    // order on each run.
    names.sort();
    return names;
}

}  // namespace

QString Minutes(long long seconds)
{
    // Minutes are not folded into hours: 3600 seconds give "60:00", and 65 give "1:05".
    return QString::number(seconds / 60) + ":" + QString::number(seconds % 60).rightJustified(2, '0');
}

QStringList ClassTableHeadings()
{
    return {ToolText::tr("pupil"),   ToolText::tr("mark"),    ToolText::tr("answered"), ToolText::tr("reached"),
            ToolText::tr("time"),    ToolText::tr("started"), ToolText::tr("task file")};
}

QStringList ClassTableCells(const ClassRow& row)
{
    // The answers stand against all questions of the lesson, not those asked so far: 6 answered
    // after 7 lines of 10 show "6/10".
    return {NameCell(row.Pupil),
            QString::number(row.Mark),
            QString("%1/%2").arg(row.Answered).arg(row.QuestionCount),
            row.Reached ? QString::number(*row.Reached) : QString("-"),
            Minutes(row.Seconds),
            row.Started.toString("yyyy-MM-dd HH:mm"),
            Printable(row.TaskFile)};
}

QString ClassTableSummary(const std::vector<ClassRow>& rows)
{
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
                     {headings[6], Align::Left}});
    for (const ClassRow& row : rows)
        table.AddRow(ClassTableCells(row));
    return table.Text() + ClassTableSummary(rows) + '\n';
}

QString NameCell(const QString& text)
{
    // Escaped before it is cut, so the bound holds for what is shown: one escape character takes
    // four places. A text of 32 stays whole, and one of 33 becomes 31 and the "…".
    const QString shown = Printable(text);
    if (shown.size() <= MaxNameColumn)
        return shown;
    QString cut = shown.left(MaxNameColumn - 1);
    if (cut.back().isHighSurrogate())
        cut.chop(1);  // not half a character
    return cut + "…";
}

std::variant<ClassResults, FolderFault> ReadClassResults(const QString& folder)
{
    ClassResults results;
    const std::variant<QStringList, FolderFault> names = CsvNames(folder, results.Faults);
    if (const FolderFault* fault = std::get_if<FolderFault>(&names))
        return *fault;
    const QDir dir(folder);
    for (const QString& name : std::get<QStringList>(names))
        ReadFile(dir.filePath(name), results.Rows, results.Faults);
    // Names compare without regard to case, so "anna" and "Anna" stand together and their lessons
    // follow by start.
    std::stable_sort(results.Rows.begin(), results.Rows.end(), [](const ClassRow& a, const ClassRow& b) {
        const int byName = QString::compare(a.Pupil, b.Pupil, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.Started != b.Started ? a.Started < b.Started : a.File < b.File;
    });
    return results;
}

int PrintClassResults(const QString& folder, const QString& pdfFile, QTextStream& out, QTextStream& err)
{
    const std::variant<ClassResults, FolderFault> read = ReadClassResults(folder);
    if (const FolderFault* fault = std::get_if<FolderFault>(&read)) {
        err << "flowtask: " << Printable(folder) << ": " << fault->Why << '\n';
        return 2;
    }
    const ClassResults& results = std::get<ClassResults>(read);
    for (const QString& fault : results.Faults)
        err << fault << '\n';
    out << ClassTableText(results.Rows);
    if (!pdfFile.isEmpty()) {
        // The sheets keep a reference to `results`, which lives until this function returns. The
        // table is already printed by now, so a failed PDF costs only the file and the status.
        if (const QString fault = WriteClassSheetsPdf(ClassSheets(results, Printable(QFileInfo(folder).absoluteFilePath())), pdfFile); !fault.isEmpty()) {
            err << "flowtask: " << Printable(pdfFile) << ": " << ToolText::tr("could not be written: %1").arg(fault)
                << '\n';
            return 2;
        }
    }
    return results.Faults.isEmpty() ? 0 : 1;
}
