#include "trainer/run/lesson_results.h"

#include "trainer/base/shared_folder_file.h"
#include "trainer/scheme/task_file.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString TimeFormat = "yyyy-MM-dd HH:mm:ss";

struct AnswerName {
    Answer Value;
    const char16_t* Text;
};
// One table serves both writing and parsing. Changing a word here makes lines already written with
// the old one fail to parse.
constexpr std::array<AnswerName, 3> AnswerNames{{
    {Answer::Correct, u"да"},
    {Answer::NotAnswered, u"нет"},
    {Answer::Unchecked, u"без проверки"},
}};

QString AnswerText(Answer answer)
{
    for (const AnswerName& name : AnswerNames)
        if (name.Value == answer)
            return QString::fromUtf16(name.Text);
    return QString();
}

std::optional<Answer> AnswerFromText(const QString& text)
{
    for (const AnswerName& name : AnswerNames)
        if (text == QString::fromUtf16(name.Text))
            return name.Value;
    return std::nullopt;
}

// The separator the lessons write, the list separator of spreadsheets in a Russian locale; files of
// earlier lessons were written with the comma, which is read as well.
constexpr QChar Separator = ';';
constexpr QChar EarlierSeparator = ',';

// A field is quoted when it holds either separator, a quote or blanks at its ends; quotes are doubled.
QString CsvField(const QString& value)
{
    if (!value.contains(Separator) && !value.contains(EarlierSeparator) && !value.contains('"') &&
        value == value.trimmed())
        return value;
    return '"' + QString(value).replace("\"", "\"\"") + '"';
}

// The fields of one line split at `separator`; nothing when a quoted field is not closed.
std::optional<QStringList> CsvFields(const QString& text, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    fields << field;
    return fields;
}

// The fields of a results line of either separator: those of the lessons' own when they are as
// many as a results line has.
constexpr int ResultFieldCount = 14;
std::optional<QStringList> ResultFields(const QString& text)
{
    std::optional<QStringList> fields = CsvFields(text, Separator);
    if (!fields || fields->size() != ResultFieldCount)
        fields = CsvFields(text, EarlierSeparator);
    if (!fields || fields->size() != ResultFieldCount)
        return std::nullopt;
    return fields;
}

// What a lesson can write into each number field, field by field from the mark on.
struct NumberRange {
    int Low;
    int High;
};
// Beyond the questions' and test lines' capacities: a variant's number (a task file of 1 MiB holds
// fewer), the checks of one question and its seconds (a day, far beyond any task's time).
constexpr int MaxVariant = 1000000;
constexpr int MaxChecks = 1000000;
constexpr int MaxSeconds = 24 * 60 * 60;
constexpr NumberRange MarkRange{0, 9};
constexpr NumberRange QuestionRange{1, MaxQuestions};
constexpr NumberRange NeededRange{0, MaxQuestions};
constexpr NumberRange VariantRange{0, MaxVariant};
constexpr NumberRange LinesRange{0, MaxTestLines};
constexpr NumberRange ChecksRange{0, MaxChecks};
constexpr NumberRange SecondsRange{0, MaxSeconds};

std::optional<int> NumberField(const QString& text, NumberRange range)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= range.Low && value <= range.High ? std::optional<int>(value) : std::nullopt;
}

// The numbers agree with one another as a lesson writes them.
bool Consistent(const ResultLine& line)
{
    return line.Question <= line.QuestionCount && line.Needed <= line.QuestionCount &&
           line.LinesPassed <= line.LineCount;
}

const QStringList HeaderFields{"время",  "ученик",   "начало урока", "файл заданий",    "оценка",
                               "вопрос", "вопросов", "нужно верных", "вариант",         "ответ",
                               "тестов пройдено",    "тестов всего", "проверок",        "секунд"};

}  // namespace

QString ResultsHeader() { return HeaderFields.join(Separator); }

bool IsResultsHeader(const QString& text)
{
    return text == ResultsHeader() || text == HeaderFields.join(EarlierSeparator);
}

QString ResultCsvLine(const ResultLine& line)
{
    const QStringList fields{line.Time.toString(TimeFormat),
                             CsvField(line.Pupil),
                             line.LessonStart.toString(TimeFormat),
                             CsvField(line.TaskFile),
                             QString::number(line.Mark),
                             QString::number(line.Question),
                             QString::number(line.QuestionCount),
                             QString::number(line.Needed),
                             QString::number(line.Variant),
                             AnswerText(line.Answered),
                             QString::number(line.LinesPassed),
                             QString::number(line.LineCount),
                             QString::number(line.Checks),
                             QString::number(line.Seconds)};
    return fields.join(Separator);
}

std::optional<ResultLine> ParseResultCsvLine(const QString& text)
{
    const std::optional<QStringList> fields = ResultFields(text);
    if (!fields)
        return std::nullopt;
    const QStringList& f = *fields;
    bool ok = true;
    const auto number = [&f, &ok](int i, NumberRange range) {
        const std::optional<int> n = NumberField(f[i], range);
        ok = ok && n;
        return n.value_or(0);
    };
    ResultLine line{QDateTime::fromString(f[0], TimeFormat),
                    f[1],
                    QDateTime::fromString(f[2], TimeFormat),
                    f[3],
                    number(4, MarkRange),
                    number(5, QuestionRange),
                    number(6, QuestionRange),
                    number(7, NeededRange),
                    number(8, VariantRange)};
    const std::optional<Answer> answer = AnswerFromText(f[9]);
    line.Answered = answer.value_or(Answer::NotAnswered);
    line.LinesPassed = number(10, LinesRange);
    line.LineCount = number(11, LinesRange);
    line.Checks = number(12, ChecksRange);
    line.Seconds = number(13, SecondsRange);
    if (!ok || !answer || !line.Time.isValid() || !line.LessonStart.isValid() || !Consistent(line))
        return std::nullopt;
    return line;
}

// An unchecked question counts too: the pupil does not lose a mark over a variant that could not
// be checked.
bool CountsAsAnswered(Answer answer) { return answer != Answer::NotAnswered; }

int MarkReached(int sought, int needed, int answered)
{
    if (answered >= needed || needed <= 0 || sought <= LowestMark)
        return sought;
    // In 64 bits, so that no int of the arguments overflows; the fall is at most sought - LowestMark.
    const long long missing = std::min<long long>(needed, static_cast<long long>(needed) - answered);
    const long long fall = (missing * (sought - LowestMark) + needed - 1) / needed;
    return int(sought - fall);
}

QString CleanPupilName(const QString& typed)
{
    QString name;
    // Tabs and line breaks are control characters as well as blanks. They become spaces before
    // control characters are removed, or the words on either side would run together.
    for (const QChar c : typed)
        name += c.isSpace() ? QChar(' ') : c;
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    name = name.simplified();
    if (name.size() > MaxPupilName) {
        name.truncate(MaxPupilName);
        if (name.back().isHighSurrogate())
            name.chop(1);  // not half a character
    }
    // The cut may fall just after a space between words.
    return name.trimmed();
}

// Letters, digits and hyphens stay and each run of anything else becomes one underscore, so no
// path separator or dot gets into the file name: "Иванов Пётр (9б)" gives "Иванов_Пётр_9б".
QString PupilFileStem(const QString& name)
{
    QString stem;
    for (const QChar c : CleanPupilName(name))
        if (c.isLetterOrNumber() || c == '-')
            stem += c;
        else if (!stem.endsWith('_'))
            stem += '_';
    while (stem.startsWith('_'))
        stem.remove(0, 1);
    while (stem.endsWith('_'))
        stem.chop(1);
    return stem.isEmpty() ? QString("ученик") : stem;
}

bool AppendToFile(const QString& fileName, const QByteArray& bytes)
{
    // Never through a link, nor into a FIFO or a device put in the file's place.
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t written = regular ? ::write(fd, bytes.constData(), size_t(bytes.size())) : -1;
    return ::close(fd) == 0 && written == bytes.size();
}

namespace {

// A pupil of the same name who starts in the same second at another computer takes the next name,
// and so does a file whose name someone else has taken, or a link put there.
constexpr int MaxSameNames = 1000;

// "<base><extension>", then "<base>_2<extension>" ...: the first name that could be created new in
// `folder`, with `file` open on it; nothing when none could.
std::optional<QString> CreateFreeFile(const QDir& folder, const QString& base, const QString& extension, QFile& file)
{
    for (int n = 1; n <= MaxSameNames; ++n) {
        const QString fileName =
            folder.absoluteFilePath(base + (n > 1 ? "_" + QString::number(n) : QString()) + extension);
        if (CreateNewFile(fileName, file))
            return fileName;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

bool WriteWhole(QFile& file, const QByteArray& bytes)
{
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

}  // namespace

std::optional<ResultsFile> ResultsFile::Create(const QDir& folder, const QString& pupil, const QDateTime& start)
{
    if (!folder.mkpath("."))
        return std::nullopt;
    QFile file;
    const std::optional<QString> fileName =
        CreateFreeFile(folder, PupilFileStem(pupil) + "_" + start.toString("yyyy-MM-dd_HH-mm-ss"), ".csv", file);
    if (!fileName || !WriteWhole(file, "\xEF\xBB\xBF" + ResultsHeader().toUtf8() + "\r\n"))
        return std::nullopt;
    return ResultsFile(*fileName);
}

bool ResultsFile::Append(const ResultLine& line) const
{
    return AppendToFile(fileName_, ResultCsvLine(line).toUtf8() + "\r\n");
}

QString ResultsFile::SchemeFileName(int question) const
{
    const auto saved = schemeFiles_.find(question);
    return saved != schemeFiles_.end() ? saved->second
                                       : QFileInfo(fileName_).absoluteDir().filePath(schemeBase(question) + ".txt");
}

QString ResultsFile::schemeBase(int question) const
{
    return QFileInfo(fileName_).completeBaseName() + "_вопрос" + QString::number(question);
}

bool ResultsFile::SaveScheme(int question, const QByteArray& schemeText)
{
    const QDir folder = QFileInfo(fileName_).absoluteDir();
    QFile file;
    const auto saved = schemeFiles_.find(question);
    if (saved == schemeFiles_.end()) {
        const std::optional<QString> fileName = CreateFreeFile(folder, schemeBase(question), ".txt", file);
        if (!fileName)
            return false;
        schemeFiles_[question] = *fileName;
        return WriteWhole(file, schemeText);
    }
    // The question's scheme saved again replaces the lesson's own file whole: written new beside
    // it, then renamed over it (which replaces a link put in its place, never what it points to).
    const std::optional<QString> fresh = CreateFreeFile(folder, "." + schemeBase(question), ".new", file);
    if (!fresh)
        return false;
    if (WriteWhole(file, schemeText) &&
        ::rename(QFile::encodeName(*fresh).constData(), QFile::encodeName(saved->second).constData()) == 0)
        return true;
    QFile::remove(*fresh);
    return false;
}

QString ResultsFolderFor(const QString& taskFile)
{
    const QDir taskFolder = QFileInfo(taskFile).absoluteDir();
    const QString settingFile = taskFolder.filePath("flowlesson.ini");
    QString chosen = QFileInfo::exists(settingFile)
                         ? QSettings(settingFile, QSettings::IniFormat).value("results").toString().trimmed()
                         : QString();
    // "~" is the home folder of whoever gives the lesson: one setting for a folder no pupil shares,
    // as beside task files in a folder nobody may write into (the installed sample lessons).
    if (chosen == "~" || chosen.startsWith("~/"))
        chosen = QDir::homePath() + chosen.mid(1);
    return QDir::cleanPath(taskFolder.absoluteFilePath(chosen.isEmpty() ? QString("Результаты") : chosen));
}
