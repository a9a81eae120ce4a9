#include "trainer/scheme/task_file.h"

#include "trainer/base/decimal_number.h"
#include "trainer/base/text_pos.h"
#include "trainer/scheme/parameter_line.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/scrambled_text.h"
#include "trainer/scheme/text_file.h"
#include "trainer/scheme/work_files.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Hands the bytes of a task file to the line reader one line at a time, unscrambled where the
// file is scrambled, and counts the lines handed out: once the reader has returned a line, the
// count is that line's number in the file.
class TaskLineDevice : public QIODevice {
public:
    TaskLineDevice(QIODevice& source, TaskFileFormat format, int& lineNumber)
        : source_(source), format_(format), lineNumber_(lineNumber)
    {
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (pos_ == buffer_.size()) {
            ReadChunk(source_, buffer_);
            pos_ = 0;
            if (buffer_.isEmpty())
                return 0;
            if (format_ == TaskFileFormat::Scrambled)
                ScrambleBytes(buffer_.data(), buffer_.size());
        }
        const qsizetype newline = buffer_.indexOf('\n', pos_);
        const qsizetype end = newline < 0 ? buffer_.size() : newline + 1;
        const qint64 count = std::min<qint64>(end - pos_, maxSize);
        if (count <= 0)
            return 0;
        if (atLineStart_ && lineNumber_ < std::numeric_limits<int>::max())
            ++lineNumber_;
        std::memcpy(data, buffer_.constData() + pos_, size_t(count));
        pos_ += count;
        atLineStart_ = data[count - 1] == '\n';
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& source_;
    TaskFileFormat format_;
    int& lineNumber_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool atLineStart_ = true;
};

QString markText(int mark) { return QString::number(mark); }

// A block line: "$B" or "$E" with the mark; the first three characters are compared.
bool isMarkLine(const QString& line, const QString& prefix, int mark)
{
    return line.left(3) == prefix + markText(mark);
}

bool isBlockStart(const QString& line, int mark) { return isMarkLine(line, "$B", mark); }
bool isBlockEnd(const QString& line, int mark) { return isMarkLine(line, "$E", mark); }
bool isSubBlock(const QString& line) { return line.startsWith("^SB"); }
bool isVariantStart(const QString& line) { return line.startsWith('%'); }
bool isSectionMark(const QString& line) { return line.startsWith('@'); }

// A line that ends the variant being read: the next variant, the next question or the block's end.
bool endsVariant(const QString& line, int mark)
{
    return isVariantStart(line) || isSubBlock(line) || isBlockEnd(line, mark);
}

QString fileFaultPrefix(const QString& fileName)
{
    return "Ошибка в записи файла заданий\r" + fileName + "\r" + "\r";
}

// The texts of the messages about one part of a time value.
struct TimePartTexts {
    QString Fault;           // "Ошибка в записи минут!"
    QString NotNumberLabel;  // the name before the text when it is not a number
    QString RangeLabel;      // and when it lies outside 0..59
    QString Unit;            // "минут"
};

// One part of a time value: a number taken to the nearest integer, 0..59; a fault is reported.
std::optional<int> readTimePart(const QString& text, const TimePartTexts& texts, MessageSink& sink)
{
    const std::optional<Real> value = ParseDecimal(text);
    const std::optional<std::int64_t> number = value ? NearestInt64(*value) : std::nullopt;
    if (!number) {
        sink.error(texts.Fault + "\r\r" + texts.NotNumberLabel + " = " + text);
        return std::nullopt;
    }
    if (*number < 0 || *number > 59) {
        sink.error(texts.Fault + "\r" + texts.RangeLabel + " = " + text + "\r" + "\r" + "Значение " + texts.Unit +
                   " должно принадлежать" + "\r" + "интервалу от 0 до 59.");
        return std::nullopt;
    }
    return int(*number);
}

}  // namespace

// The open task file: the file, the device that numbers (and unscrambles) its lines, and the one
// line reader through which all of it is read.
class TaskLines {
public:
    TaskLines(TextInput input, TaskFileFormat format, int& lineNumber)
        : input_(std::move(input)), device_(input_.Device(), format, lineNumber), format_(format)
    {
        lineNumber = 0;
    }

    bool open(MessageSink& sink)
    {
        if (!input_.OpenNonEmpty(sink))
            return false;
        // The file may have been saved as UTF-8 by the teacher's editor (and then scrambled): the
        // encoding is found on the file's own bytes, unscrambled, before the lines are numbered.
        const TextEncoding encoding =
            DetectEncoding(input_.Device(), format_ == TaskFileFormat::Scrambled ? &ScrambleBytes : nullptr);
        device_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        reader_.emplace(device_, encoding);
        return true;
    }

    LineReader& reader() { return *reader_; }
    std::optional<QString> ReadLine() { return reader_->ReadLine(); }

private:
    TextInput input_;
    TaskLineDevice device_;
    TaskFileFormat format_;
    std::optional<LineReader> reader_;  // once the file is open
};

std::optional<TaskFileFormat> TaskFileKind(const QString& fileName, MessageSink& sink)
{
    // The extension is all of the name after its first "."; the folders do not count.
    const QString name = QFileInfo(fileName).fileName();
    const int dot = text::Pos(".", name);
    const QString extension = dot > 0 ? text::CopyFrom(name, dot + 1).toUpper() : QString();
    if (extension == "PRB")
        return TaskFileFormat::Plain;
    if (extension == "COD")
        return TaskFileFormat::Scrambled;
    sink.error("Недопустимое расширение файла тестовых заданий!\r\r" + fileName);
    return std::nullopt;
}

std::optional<QTime> ReadTaskTime(const QString& value, MessageSink& sink)
{
    const int colon = text::Pos(":", value);
    if (colon == 0) {
        sink.error("Ошибка в записи времени!\r\rВремя = " + value + "\r" + "\r" + "Отсутствует знак : между значениями" +
                   "\r" + "минут и секунд.");
        return std::nullopt;
    }
    const std::optional<int> minutes = readTimePart(text::Trim(text::Copy(value, 1, colon - 1)),
                                                    {"Ошибка в записи минут!", "Минуты", "Минуты", "минут"}, sink);
    if (!minutes)
        return std::nullopt;
    // "Секунвы" in the not-a-number message is its exact text; keep it.
    const std::optional<int> seconds = readTimePart(text::Trim(text::CopyFrom(value, colon + 1)),
                                                    {"Ошибка в записи секунд!", "Секунвы", "Секунды", "секунд"}, sink);
    if (!seconds)
        return std::nullopt;
    return QTime(0, *minutes, *seconds);
}

TaskHeader ReadTaskHeader(LineReader& reader, MessageSink& sink)
{
    TaskHeader header;

    // A time line without a value leaves the default silently.
    const std::optional<ParameterLine> time = ReadParameter(reader);
    if (time && !time->Value.isEmpty()) {
        if (const std::optional<QTime> value = ReadTaskTime(time->Value, sink))
            header.TimeForTask = *value;
        else
            sink.error("Ошибка в записи времени выполнения\rодного задания!");
    }

    const std::optional<std::int64_t> questions = ReadIntParameter(reader, sink);
    if (!questions) {
        sink.error("Ошибка в записи числа\rконтрольных вопросов!");
    } else if (*questions < 1 || *questions > MaxQuestions) {
        sink.error("Ошибка:   N = " + QString::number(*questions) + " !" + "\r" + "\r" + "Число контрольных вопросов" +
                   "\r" + "должно принадлежать интервалу [1," + QString::number(MaxQuestions) + ").");
    } else {
        header.QuestionCount = int(*questions);
    }

    header.QuestionsForMark = header.QuestionCount;
    const std::optional<std::int64_t> needed = ReadIntParameter(reader, sink);
    if (!needed) {
        sink.error("Ошибка в записи числа\rконтрольных вопросов,\rнеобходимых для текущей оценки!");
    } else if (*needed < 1 || *needed > header.QuestionCount) {
        sink.error("Ошибка:   N = " + QString::number(*needed) + " !" + "\r" + "\r" + "Число контрольных вопросов," +
                   "\r" + "необходимых для текущей оценки," + "\r" + "должно принадлежать интервалу [1," +
                   QString::number(header.QuestionCount) + ").");
    } else {
        header.QuestionsForMark = int(*needed);
    }
    return header;
}

TaskFile::TaskFile(QString fileName) : fileName_(std::move(fileName)) {}

TaskFile::TaskFile(QString fileName, QByteArray bytes) : fileName_(std::move(fileName)), bytes_(std::move(bytes)) {}

TaskFile::~TaskFile() = default;

std::unique_ptr<TaskLines> TaskFile::open(MessageSink& sink)
{
    lineNumber_ = 0;
    const std::optional<TaskFileFormat> format = TaskFileKind(fileName_, sink);
    if (!format) {
        sink.error("Файл тестовых заданий не открыт !");
        return nullptr;
    }
    TextInput input = bytes_ ? TextInput::Bytes(*bytes_, fileName_) : TextInput::File(fileName_);
    auto lines = std::make_unique<TaskLines>(std::move(input), *format, lineNumber_);
    if (!lines->open(sink))
        return nullptr;
    return lines;
}

bool TaskFile::skipToBlock(TaskLines& lines, int mark, const QString& ending, MessageSink& sink)
{
    while (const std::optional<QString> line = lines.ReadLine())
        if (isBlockStart(*line, mark))
            return true;
    sink.error(fileFaultPrefix(fileName_) + "Отсутствует блок заданий" + "\r" + "для отметки " + markText(mark) +
               ending);
    return false;
}

std::optional<MarkBlock> TaskFile::ReadMarkBlock(int mark, MessageSink& sink)
{
    const std::unique_ptr<TaskLines> lines = open(sink);
    if (!lines || !skipToBlock(*lines, mark, QString(), sink))
        return std::nullopt;

    MarkBlock block;
    block.Header = ReadTaskHeader(lines->reader(), sink);

    // Question q's variants are the "%" lines between its "^SB" line and the next "^SB" line or the
    // block's end. Lines before "^SB1" are skipped; after question N the counting is done.
    int question = 0;
    while (const std::optional<QString> line = lines->ReadLine()) {
        if (isBlockEnd(*line, mark))
            return block;
        if (isSubBlock(*line)) {
            if (question > 0 || line->startsWith("^SB1"))
                ++question;
            if (question > block.Header.QuestionCount)
                return block;
        } else if (question > 0 && isVariantStart(*line)) {
            ++block.VariantCounts[question];
        }
    }
    sink.error(fileFaultPrefix(fileName_) + "Отсутствует конец блока заданий" + "\r" + "для отметки " +
               markText(mark));
    return std::nullopt;
}

std::optional<TaskVariant> TaskFile::ReadQuestion(int mark, int question, int variant, const QDir& workFolder,
                                                  SchemeState& scheme, MessageSink& sink)
{
    const std::unique_ptr<TaskLines> lines = open(sink);
    if (!lines || !skipToBlock(*lines, mark, ".", sink))
        return std::nullopt;

    // The question's sub-block lies within the block of the mark.
    const QString subBlock = "^SB" + QString::number(question);
    for (;;) {
        const std::optional<QString> line = lines->ReadLine();
        if (!line || isBlockEnd(*line, mark)) {
            sink.error(fileFaultPrefix(fileName_) + "Отсутствует подблок заданий" + "\r" + "для вопроса " +
                       QString::number(question) + ".");
            return std::nullopt;
        }
        if (line->startsWith(subBlock))
            break;
    }

    for (int found = 0; found < variant;) {
        const std::optional<QString> line = lines->ReadLine();
        if (!line || isBlockEnd(*line, mark) || isSubBlock(*line))
            break;
        if (isVariantStart(*line) && ++found == variant)
            return readVariant(*lines, mark, question, workFolder, scheme, sink);
    }
    sink.error(fileFaultPrefix(fileName_) + "Вопрос " + QString::number(question) + " не найден.");
    return std::nullopt;
}

std::optional<TaskVariant> TaskFile::readVariant(TaskLines& lines, int mark, int question, const QDir& workFolder,
                                                 SchemeState& scheme, MessageSink& sink)
{
    TaskVariant variant;
    variant.Line = lineNumber_;
    const QString questionText = QString::number(question);

    // The problem text runs up to "@"; a variant that ends before it has no answer.
    for (;;) {
        const std::optional<QString> line = lines.ReadLine();
        if (!line || endsVariant(*line, mark)) {
            sink.error("Ошибка!\r\rНет ответа к задаче " + questionText + "!");
            return std::nullopt;
        }
        if (isSectionMark(*line))
            break;
        variant.ProblemText += " " + *line;
    }

    // The test-data lines run up to "@", after which the correct scheme follows; a variant that
    // ends before it has no correct scheme.
    bool schemeFollows = false;
    while (const std::optional<QString> line = lines.ReadLine()) {
        if (endsVariant(*line, mark))
            break;
        if (isSectionMark(*line)) {
            schemeFollows = true;
            break;
        }
        if (variant.TestLines.size() == MaxTestLines) {
            sink.warning(fileFaultPrefix(fileName_) + "К задаче " + questionText + " больше " +
                         QString::number(MaxTestLines) + " строк тестовых данных." + "\r" +
                         "Лишняя строка пропущена:" + "\r" + *line);
            continue;
        }
        variant.TestLines << *line;
        variant.TestLineNumbers << lineNumber_;
    }

    if (!schemeFollows) {
        scheme.ProcCount = 0;
        scheme.ProcTable.fill(ProcElem{});
        return variant;
    }
    variant.SchemeLine = lineNumber_ + 1;
    if (!SplitSchemes(lines.reader(), MainSchemeFile(workFolder), workFolder, scheme, sink)) {
        sink.error("Ошибка в записи схемы\rк задаче " + questionText + "!");
        return std::nullopt;
    }
    variant.HasCorrectScheme = true;
    return variant;
}

std::optional<std::vector<int>> TaskFile::ListMarks(MessageSink& sink)
{
    const std::unique_ptr<TaskLines> lines = open(sink);
    if (!lines)
        return std::nullopt;
    std::vector<int> marks;
    int openMark = -1;  // the mark of the block the line lies in, -1 outside blocks
    while (const std::optional<QString> line = lines->ReadLine()) {
        if (openMark >= 0) {
            if (isBlockEnd(*line, openMark))
                openMark = -1;
        } else if (line->startsWith("$B") && line->size() >= 3 && line->at(2) >= '0' && line->at(2) <= '9') {
            openMark = line->at(2).unicode() - '0';
            if (std::find(marks.begin(), marks.end(), openMark) == marks.end())
                marks.push_back(openMark);
        }
    }
    return marks;
}
