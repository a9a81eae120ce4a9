#include "classroom/class_results.h"

#include "classroom/shared_folder_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <tuple>

namespace {

// The texts are the tools' own, translated in their context; each is marked with QT_TRANSLATE_NOOP
// where it is used, so that the tools' translation file gathers it.
QString Tr(const char* text) { return QCoreApplication::translate("ToolText", text); }

// A control or format character as the table shows it: "\x1B", "\x7F", "\u202E".
QString Escaped(QChar c)
{
    const QString hex = QString::number(c.unicode(), 16).toUpper();
    return c.unicode() < 0x100 ? "\\x" + hex.rightJustified(2, '0') : "\\u" + hex.rightJustified(4, '0');
}

bool IsControl(QChar c)
{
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
    ClassRow& row = lessons[{line.Pupil, line.LessonStart, line.TaskFile, line.Mark}];
    row.Pupil = line.Pupil;
    row.Started = line.LessonStart;
    row.TaskFile = line.TaskFile;
    row.Kind = LessonKindOf(line.TaskFile);
    row.File = fileName;
    row.Mark = line.Mark;
    row.QuestionCount = line.QuestionCount;
    ++row.Asked;
    row.Answered += CountsAsAnswered(line.Answered) ? 1 : 0;
    row.Seconds += line.Seconds;
    row.Lines.push_back(line);
    const bool over = row.Answered >= line.Needed || row.Asked >= line.QuestionCount;
    row.Reached = over ? std::optional<int>(MarkReached(line.Mark, line.Needed, row.Answered)) : std::nullopt;
}

// The bytes of a results file, read only when it is a regular file within the bound; or why not.
std::variant<QByteArray, QString> ReadBounded(const QString& fileName)
{
    QFile file;
    if (const FileRefusal refusal = OpenRegularFile(fileName, file, MaxResultsFileBytes); refusal != FileRefusal::None)
        return FileRefusalText(refusal, MaxResultsFileBytes);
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
        faults << Printable(fileName) + ": " + Tr(QT_TRANSLATE_NOOP("ToolText", "skipped: %1")).arg(*why);
        return;
    }
    FileLessons lessons;
    const QStringList lines = QString::fromUtf8(std::get<QByteArray>(read)).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString text = lines[i];
        if (text.endsWith('\r'))
            text.chop(1);
        if (i == 0 && text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        if (text.isEmpty() || (i == 0 && IsResultsHeader(text)))
            continue;
        if (const std::optional<ResultLine> line = ParseResultCsvLine(text))
            AddLine(lessons, *line, fileName);
        else
            faults << Printable(fileName) + ":" + QString::number(i + 1) + ": " + Tr(QT_TRANSLATE_NOOP("ToolText", "not a result line"));
    }
    for (const auto& [key, row] : lessons)
        rows.push_back(row);
}

bool IsCsvName(const QByteArray& name) { return name.endsWith(".csv"); }

// A name that is no text: its ASCII as it is, every other byte as "\xNN".
QString EscapedBytes(const QByteArray& raw)
{
    QString shown;
    for (const char byte : raw) {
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
        const int error = errno;
        if (error == ENOENT)
            return FolderFault{Tr(QT_TRANSLATE_NOOP("ToolText", "no such folder"))};
        if (error == ELOOP)
            return FolderFault{Tr(QT_TRANSLATE_NOOP("ToolText", "a loop of symbolic links"))};
        if (error == ENOTDIR)
            return FolderFault{Tr(QT_TRANSLATE_NOOP("ToolText", "not a folder"))};
        return FolderFault{Tr(QT_TRANSLATE_NOOP("ToolText", "cannot be read: %1")).arg(QString::fromLocal8Bit(std::strerror(error)))};
    }
    if (!S_ISDIR(info.st_mode))
        return FolderFault{Tr(QT_TRANSLATE_NOOP("ToolText", "not a folder"))};
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.constData()), ::closedir);
    if (!dir)
        return FolderFault{Tr(QT_TRANSLATE_NOOP("ToolText", "cannot be read: %1")).arg(QString::fromLocal8Bit(std::strerror(errno)))};
    QStringList names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray raw(entry->d_name);
        if (!IsCsvName(raw))
            continue;
        const QString name = QFile::decodeName(raw);
        if (QFile::encodeName(name) == raw)
            names << name;
        else
            faults << Printable(QDir(folder).filePath(EscapedBytes(raw))) +
                          ": " + Tr(QT_TRANSLATE_NOOP("ToolText", "skipped: %1")).arg(Tr(QT_TRANSLATE_NOOP("ToolText", "its name is not text in the system's encoding")));
    }
    names.sort();
    return names;
}

}  // namespace

QString NameCell(const QString& text)
{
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
    std::stable_sort(results.Rows.begin(), results.Rows.end(), [](const ClassRow& a, const ClassRow& b) {
        const int byName = QString::compare(a.Pupil, b.Pupil, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.Started != b.Started ? a.Started < b.Started : a.File < b.File;
    });
    return results;
}

QString PrintableText(const QString& text) { return Printable(text); }
