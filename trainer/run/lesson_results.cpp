#include "trainer/run/lesson_results.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString TimeFormat = "yyyy-MM-dd HH:mm:ss";

struct AnswerName {
    Answer Value;
    const char16_t* Text;
};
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

// A field is quoted when it holds a separator, a quote or blanks at its ends; quotes are doubled.
QString CsvField(const QString& value)
{
    if (!value.contains(',') && !value.contains('"') && value == value.trimmed())
        return value;
    return '"' + QString(value).replace("\"", "\"\"") + '"';
}

// The fields of one line; nothing when a quoted field is not closed.
std::optional<QStringList> CsvFields(const QString& text)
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
        } else if (c == ',') {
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

std::optional<int> NumberField(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString ResultsHeader()
{
    return "время,ученик,начало урока,файл заданий,оценка,вопрос,вопросов,нужно верных,вариант,ответ,"
           "тестов пройдено,тестов всего,проверок,секунд";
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
    return fields.join(',');
}

std::optional<ResultLine> ParseResultCsvLine(const QString& text)
{
    const std::optional<QStringList> fields = CsvFields(text);
    if (!fields || fields->size() != 14)
        return std::nullopt;
    const QStringList& f = *fields;
    bool ok = true;
    const auto number = [&f, &ok](int i) {
        const std::optional<int> n = NumberField(f[i]);
        ok = ok && n;
        return n.value_or(0);
    };
    ResultLine line{QDateTime::fromString(f[0], TimeFormat), f[1], QDateTime::fromString(f[2], TimeFormat), f[3],
                    number(4), number(5), number(6), number(7), number(8)};
    const std::optional<Answer> answer = AnswerFromText(f[9]);
    line.Answered = answer.value_or(Answer::NotAnswered);
    line.LinesPassed = number(10);
    line.LineCount = number(11);
    line.Checks = number(12);
    line.Seconds = number(13);
    if (!ok || !answer || !line.Time.isValid() || !line.LessonStart.isValid())
        return std::nullopt;
    return line;
}

bool CountsAsAnswered(Answer answer) { return answer != Answer::NotAnswered; }

int MarkReached(int sought, int needed, int answered)
{
    if (answered >= needed || needed <= 0 || sought <= LowestMark)
        return sought;
    const int missing = needed - answered;
    const int fall = (missing * (sought - LowestMark) + needed - 1) / needed;
    return sought - fall;
}

QString CleanPupilName(const QString& typed)
{
    QString name;
    for (const QChar c : typed)
        name += c.isSpace() ? QChar(' ') : c;
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    name = name.simplified();
    if (name.size() > MaxPupilName) {
        name.truncate(MaxPupilName);
        if (name.back().isHighSurrogate())
            name.chop(1);  // not half a character
    }
    return name.trimmed();
}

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
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    return ::close(fd) == 0 && written == bytes.size();
}

std::optional<ResultsFile> ResultsFile::Create(const QDir& folder, const QString& pupil, const QDateTime& start)
{
    if (!folder.mkpath("."))
        return std::nullopt;
    const QString base = PupilFileStem(pupil) + "_" + start.toString("yyyy-MM-dd_HH-mm-ss");
    // A pupil of the same name who starts in the same second at another computer takes the next.
    constexpr int MaxSameNames = 1000;
    for (int n = 1; n <= MaxSameNames; ++n) {
        const QString fileName = folder.absoluteFilePath(base + (n > 1 ? "_" + QString::number(n) : QString()) + ".csv");
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QByteArray header = "\xEF\xBB\xBF" + ResultsHeader().toUtf8() + "\r\n";
            const bool written = file.write(header) == header.size();
            file.close();
            return written ? std::optional<ResultsFile>(ResultsFile(fileName)) : std::nullopt;
        }
        if (!QFileInfo::exists(fileName))
            return std::nullopt;
    }
    return std::nullopt;
}

bool ResultsFile::Append(const ResultLine& line) const
{
    return AppendToFile(fileName_, ResultCsvLine(line).toUtf8() + "\r\n");
}

QString ResultsFile::SchemeFileName(int question) const
{
    QString base = fileName_;
    base.chop(4);  // ".csv"
    return base + "_вопрос" + QString::number(question) + ".txt";
}

bool ResultsFile::SaveScheme(int question, const QByteArray& schemeText) const
{
    QSaveFile file(SchemeFileName(question));
    return file.open(QIODevice::WriteOnly) && file.write(schemeText) == schemeText.size() && file.commit();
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
