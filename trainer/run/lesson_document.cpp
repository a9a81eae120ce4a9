/*
 * Turns the bytes of a task file into a tree of blocks, questions and variants that can be edited,
 * and turns the tree back into bytes. Read unscrambles the bytes where the file name asks for it,
 * settles the encoding, splits the lines and has DocumentParser build the tree; Bytes and Save
 * walk it with DocumentWriter. Parts read from a file also keep their source lines, and the writer
 * copies these out as they were. A setter that changes a part's content must therefore drop that
 * part's Source, or the old lines would be written instead of the new content. Editing methods
 * count positions from 1 and change nothing when they return false.
 */
#include "trainer/run/lesson_document.h"

#include "trainer/base/capacity_message.h"
#include "trainer/base/shared_folder_file.h"
#include "trainer/base/text_pos.h"
#include "trainer/scheme/free_scheme_file.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scrambled_text.h"
#include "trainer/statements/test_line.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace {

// One line of the file: its bytes with their line end, and its text as the lesson reads it.
struct FileLine {
    // For the first line of a file these bytes still hold the byte-order mark, while Text is
    // decoded without it.
    QByteArray Bytes;
    QString Text;  // trimmed; empty for a blank line
};

const QByteArray Utf8BomBytes("\xEF\xBB\xBF");

QString markText(int mark) { return QString::number(mark); }

// Only the one character after "$B" is looked at: "$B5" and "$B5 text" both give 5, while "$B"
// alone or "$Bx" gives nothing.
std::optional<int> blockStartMark(const QString& line)
{
    if (line.startsWith("$B") && line.size() >= 3 && line.at(2) >= '0' && line.at(2) <= '9')
        return line.at(2).unicode() - '0';
    return std::nullopt;
}
// Compares the first three characters, so within block 5 a line "$E5 text" ends the block and
// "$E4" is ordinary text.
bool isBlockEnd(const QString& line, int mark) { return line.left(3) == "$E" + markText(mark); }
bool isSubBlock(const QString& line) { return line.startsWith("^SB"); }
bool isVariantStart(const QString& line) { return line.startsWith('%'); }
bool isSectionMark(const QString& line) { return line.startsWith('@'); }
// When a variant is read, "%" has already ended it before this test is reached; the "%" here
// matters to ReadFreeSchemeFile, where no such split is made beforehand.
bool isSchemeEnd(const QString& line) { return line.startsWith('!') || line.startsWith('%'); }

QString fileFaultPrefix(const QString& fileName) { return "Ошибка в записи файла заданий\r" + fileName + "\r\r"; }

QString tooLargeMessage(const QString& fileName)
{
    return "Файл\r" + fileName + "\rбольше " + QString::number(MaxLessonBytes / 1024) +
           " Кбайт: это не файл заданий.";
}

QString questionCountMessage(qint64 count)
{
    return "Ошибка:   N = " + QString::number(count) + " !" + "\r" + "\r" + "Число контрольных вопросов" + "\r" +
           "должно принадлежать интервалу [1," + QString::number(MaxQuestions) + ").";
}

QString neededCountMessage(qint64 needed, int count)
{
    return "Ошибка:   N = " + QString::number(needed) + " !" + "\r" + "\r" + "Число контрольных вопросов," + "\r" +
           "необходимых для текущей оценки," + "\r" + "должно принадлежать интервалу [1," + QString::number(count) +
           ").";
}

QString tooManyTestLinesMessage(int question, const QString& line)
{
    return "К задаче " + QString::number(question) + " больше " + QString::number(MaxTestLines) +
           " строк тестовых данных." + "\r" + "Лишняя строка пропущена:" + "\r" + line;
}

// The file's bytes split into lines, each with its end; the last may have none.
std::vector<FileLine> splitLines(const QByteArray& plain, TextEncoding encoding)
{
    std::vector<FileLine> lines;
    QStringDecoder decoder = encoding == TextEncoding::Utf8 ? QStringDecoder(QStringDecoder::Utf8)
                                                            : QStringDecoder("windows-1251");
    // Each turn takes one line with its end: "a\r\nb" gives "a\r\n" and then "b". Bytes that end
    // in a newline give no extra empty line, since start then equals the size.
    for (qsizetype start = 0; start < plain.size();) {
        const qsizetype newline = plain.indexOf('\n', start);
        const qsizetype end = newline < 0 ? plain.size() : newline + 1;
        FileLine line{plain.mid(start, end - start), QString()};
        QByteArray text = line.Bytes;
        // The mark is cut from the copy that is decoded, not from line.Bytes, so that the first
        // line goes back to the file with it.
        if (start == 0 && encoding == TextEncoding::Utf8 && text.startsWith(Utf8BomBytes))
            text.remove(0, 3);
        line.Text = text::Trim(decoder.decode(text));
        lines.push_back(std::move(line));
        start = end;
    }
    return lines;
}

// Reads the lines of a file one part at a time.
class PartReader {
public:
    explicit PartReader(const std::vector<FileLine>& lines) : lines_(lines) {}

    bool atEnd() const { return next_ == lines_.size(); }
    const QString& text() const { return lines_[next_].Text; }
    // Takes the next line into `source`.
    const QString& take(SourceLines& source)
    {
        source.Lines << lines_[next_].Bytes;
        return lines_[next_++].Text;
    }

private:
    const std::vector<FileLine>& lines_;
    std::size_t next_ = 0;
};

// The text of lines read from the file, for a reader of the trainer to read them again.
QByteArray joined(const QByteArrayList& lines)
{
    // The last line of a file may lack its newline; one is added so that lines put together here
    // cannot run into each other.
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line.endsWith('\n') ? line : line + "\n";
    return bytes;
}

TaskHeader readHeader(const QByteArrayList& lines, TextEncoding encoding, MessageSink& sink)
{
    // The first line is the "$B" line, which is not part of the header, so mid(1) leaves it out.
    // The buffer reads out of `bytes` without copying it, so `bytes` has to outlive the reader.
    QByteArray bytes = joined(lines.mid(1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, encoding);
    return ReadTaskHeader(reader, sink);
}

// The content of a variant from the lines it was read from, as the lesson reads them.
LessonVariant readVariant(const std::vector<FileLine>& lines, std::size_t first, std::size_t end)
{
    // Walks the sections in order: problem text up to the first "@", test lines up to the second,
    // scheme rows up to "!". So "%", "Text", "@", "t1", "@", "r1", "!" gives one problem line, one
    // test line and one scheme row. The walk starts after `first`, which is the "%" line itself.
    LessonVariant variant;
    // Stays false when the variant ends without any "@"; writeVariant then writes no section marks
    // for it.
    variant.ProblemClosed = false;
    enum class Section { Problem, Tests, Scheme, After } section = Section::Problem;
    for (std::size_t i = first + 1; i < end; ++i) {
        const QString& line = lines[i].Text;
        // Blank lines do not reach the content. They survive only in the variant's Source and are
        // gone from the file once the variant is edited.
        if (line.isEmpty())
            continue;
        switch (section) {
        case Section::Problem:
            if (isSectionMark(line)) {
                variant.ProblemClosed = true;
                section = Section::Tests;
            } else {
                variant.ProblemLines << line;
            }
            break;
        case Section::Tests:
            if (isSectionMark(line)) {
                variant.SchemeFollows = true;
                // Test lines beyond MaxTestLines are left out without a message. They too remain
                // in Source, and so in the file, until the variant is edited.
                section = Section::Scheme;
            } else if (variant.TestLines.size() < MaxTestLines) {
                variant.TestLines << line;
            }
            break;
        case Section::Scheme:
            if (isSchemeEnd(line))
                section = Section::After;
            else
                variant.SchemeLines << line;
            break;
        // Text after the scheme's end belongs to no section and is kept only in Source.
        case Section::After:
            break;
        }
    }
    return variant;
}

// Reads the document's structure out of its lines.
class DocumentParser {
public:
    DocumentParser(const std::vector<FileLine>& lines, TextEncoding encoding, const QString& fileName,
                   MessageSink& sink)
        : lines_(lines), encoding_(encoding), fileName_(fileName), sink_(sink)
    {
    }

    bool parse(std::vector<LessonBlock>& blocks, SourceLines& lead)
    {
        // Text before the first block goes to the lead, later text to the End of the block before
        // it. It therefore moves with that block, and is removed with it.
        SourceLines* outside = &lead;  // where the text outside blocks goes
        while (next_ < lines_.size()) {
            const std::optional<int> mark = blockStartMark(lines_[next_].Text);
            if (!mark) {
                outside->Lines << lines_[next_++].Bytes;
                continue;
            }
            const bool known = std::any_of(blocks.begin(), blocks.end(),
                                           [&](const LessonBlock& block) { return block.Mark == *mark; });
            if (known) {
                // The lesson reads only the first block of a mark: this one is text outside blocks.
                skipBlock(*mark, *outside);
                continue;
            }
            LessonBlock block;
            if (!readBlock(*mark, block))
                return false;
            blocks.push_back(std::move(block));
            // Set anew after each push_back, because the vector may have moved its blocks and left
            // the former pointer dangling.
            outside = &blocks.back().End;
        }
        return true;
    }

private:
    bool atBlockEnd(int mark) const { return next_ < lines_.size() && isBlockEnd(lines_[next_].Text, mark); }

    void skipBlock(int mark, SourceLines& outside)
    {
        outside.Lines << lines_[next_++].Bytes;
        while (next_ < lines_.size() && !isBlockEnd(lines_[next_].Text, mark))
            outside.Lines << lines_[next_++].Bytes;
    }

    // Takes lines into `source` up to the first for which `stop` holds or the end of the block.
    template <typename Stop>
    void takeUntil(SourceLines& source, int mark, Stop stop)
    {
        // The line that stops the loop is not taken. The caller looks at it to tell whether a
        // variant, a question or the end of the block comes next.
        while (next_ < lines_.size() && !isBlockEnd(lines_[next_].Text, mark) && !stop(lines_[next_].Text))
            source.Lines << lines_[next_++].Bytes;
    }

    bool readBlock(int mark, LessonBlock& block)
    {
        block.Mark = mark;
        block.Source.emplace();
        block.Source->Lines << lines_[next_++].Bytes;
        // The block's own source ends at the first line beginning with "^SB1". A "^SB2" line
        // standing before it is kept as part of the header and opens no question.
        takeUntil(*block.Source, mark, [](const QString& line) { return line.startsWith("^SB1"); });
        block.Header = readHeader(block.Source->Lines, encoding_, sink_);
        // Questions are numbered by their order in the block, not by the number written after
        // "^SB".
        while (next_ < lines_.size() && isSubBlock(lines_[next_].Text))
            block.Questions.push_back(readQuestion(mark, int(block.Questions.size()) + 1));
        // readQuestion stops only at the next "^SB", at the block's end or when the lines run out,
        // so a missing "$E" here means that the file ended inside the block. The whole document is
        // then refused.
        if (!atBlockEnd(mark)) {
            sink_.error(fileFaultPrefix(fileName_) + "Отсутствует конец блока заданий" + "\r" + "для отметки " +
                        markText(mark));
            return false;
        }
        // End begins with the "$E" line; parse adds the text that follows the block behind it.
        block.End.Lines << lines_[next_++].Bytes;
        return true;
    }

    LessonQuestion readQuestion(int mark, int position)
    {
        LessonQuestion question;
        question.SourcePosition = position;
        question.Source.emplace();
        // The question's own source is its "^SB" line and whatever stands before the first "%".
        // Each variant keeps its own lines, so variants can be added, moved or removed without
        // touching the question's source.
        question.Source->Lines << lines_[next_++].Bytes;
        takeUntil(*question.Source, mark, [](const QString& line) { return isVariantStart(line) || isSubBlock(line); });
        while (next_ < lines_.size() && isVariantStart(lines_[next_].Text)) {
            // `first` is the index of the "%" line; after takeUntil, next_ is one past the
            // variant's last line, which gives readVariant its half-open range.
            const std::size_t first = next_;
            SourceLines source;
            source.Lines << lines_[next_++].Bytes;
            takeUntil(source, mark, [](const QString& line) { return isVariantStart(line) || isSubBlock(line); });
            LessonVariant variant = readVariant(lines_, first, next_);
            variant.Source = std::move(source);
            question.Variants.push_back(std::move(variant));
        }
        return question;
    }

    // The lines and the file name are held by reference, so a parser must not outlive them; Read
    // uses it within a single statement.
    const std::vector<FileLine>& lines_;
    TextEncoding encoding_;
    const QString& fileName_;
    MessageSink& sink_;
    std::size_t next_ = 0;
};

// Writes the parts: those read from the file as they were, the others line by line.
class DocumentWriter {
public:
    explicit DocumentWriter(TextEncoding encoding)
        : encoder_(encoding == TextEncoding::Utf8 ? QStringEncoder(QStringEncoder::Utf8)
                                                  : QStringEncoder("windows-1251"))
    {
    }

    void source(const SourceLines& source)
    {
        for (const QByteArray& line : source.Lines) {
            endLastLine();
            bytes_ += line;
        }
    }

    void line(const QString& text)
    {
        endLastLine();
        bytes_ += encoder_.encode(text);
        bytes_ += "\r\n";
    }
    void lines(const QStringList& texts)
    {
        for (const QString& text : texts)
            line(text);
    }

    const QByteArray& bytes() const { return bytes_; }

private:
    // A line read last in the file may have had no end; another line follows it now.
    void endLastLine()
    {
        // Without this, a last line "$E3" that has no end, once its block is moved forward, would
        // join the next block's first line as "$E3$B4", and that block would not be found again.
        if (!bytes_.isEmpty() && !bytes_.endsWith('\n'))
            bytes_ += "\r\n";
    }

    QStringEncoder encoder_;
    QByteArray bytes_;
};

// The flags decide how much is composed: an unclosed problem text is written alone, and without
// SchemeFollows the second "@", the rows and "!" are left out. Test lines or scheme rows held
// behind a false flag would be lost, which is why the setters that add them also set the flags.
void writeVariant(const LessonVariant& variant, DocumentWriter& out)
{
    if (variant.Source) {
        out.source(*variant.Source);
        return;
    }
    out.line("%");
    out.lines(variant.ProblemLines);
    if (!variant.ProblemClosed)
        return;
    out.line("@");
    out.lines(variant.TestLines);
    if (!variant.SchemeFollows)
        return;
    out.line("@");
    out.lines(variant.SchemeLines);
    out.line("!");
}

// The block's Source covers only the lines from "$B" to the first question; the questions are
// written from their own parts in either case. A composed header has just the mark, the time, N
// and K, with a time of 3 minutes 5 seconds written as "3:05", and any other header lines are
// dropped.
void writeBlock(const LessonBlock& block, DocumentWriter& out)
{
    if (block.Source) {
        out.source(*block.Source);
    } else {
        out.line("$B" + markText(block.Mark));
        out.line("#Время = " + block.Header.TimeForTask.toString("m:ss"));
        out.line("#N = " + QString::number(block.Header.QuestionCount));
        out.line("#K = " + QString::number(block.Header.QuestionsForMark));
    }
    for (std::size_t q = 0; q < block.Questions.size(); ++q) {
        const LessonQuestion& question = block.Questions[q];
        const int position = int(q) + 1;
        // The source line carries the question's old number, so it is used only while the question
        // stands where it was read. A question read second and now first gets a new "^SB1"; with
        // its old "^SB2" in front, readBlock would take it for header text. The lines between
        // "^SB" and the first "%" are lost with the renumbering.
        if (question.Source && question.SourcePosition == position)
            out.source(*question.Source);
        else
            out.line("^SB" + QString::number(position));
        for (const LessonVariant& variant : question.Variants)
            writeVariant(variant, out);
    }
    // End is empty for a block made by InsertBlock; a block read from a file has at least its "$E"
    // line there.
    if (block.End.Lines.isEmpty())
        out.line("$E" + markText(block.Mark));
    else
        out.source(block.End);
}

// Moves the element at `from` to stand at `to`, both counted from 1.
template <typename T>
bool moveElement(std::vector<T>& items, int from, int to)
{
    // `to` is the place in the finished list, so it needs no correction after the erase: moving 1
    // to 3 in a, b, c leaves b, c, then inserts at index 2 and gives b, c, a.
    const int count = int(items.size());
    if (from < 1 || from > count || to < 1 || to > count)
        return false;
    T item = std::move(items[std::size_t(from - 1)]);
    items.erase(items.begin() + (from - 1));
    items.insert(items.begin() + (to - 1), std::move(item));
    return true;
}

template <typename T>
bool removeElement(std::vector<T>& items, int position)
{
    if (position < 1 || position > int(items.size()))
        return false;
    items.erase(items.begin() + (position - 1));
    return true;
}

// A line the teacher gives a part: one the file can keep, that does not begin as a line of the
// file's structure does.
bool lineFits(const QString& line, int mark, bool inScheme, MessageSink& sink)
{
    // A scheme's cells are separated by backslashes; any other text of the file has none.
    if (const std::optional<QChar> c = UnwritableChar(inScheme ? QString(line).remove('\\') : line)) {
        sink.error("Знак «" + QString(*c) + "» нельзя записать в файл заданий:\r" + line);
        return false;
    }
    // These are the beginnings at which the parser would cut the part short. "@" ends problem text
    // and test lines but means nothing among scheme rows, where "!" is the end, so each is refused
    // only in its own place. "$E" is refused only with the mark of the line's own block.
    QStringList markers{"%", "^SB", "$E" + markText(mark)};
    markers << (inScheme ? "!" : "@");
    for (const QString& marker : markers)
        if (line.startsWith(marker)) {
            sink.error("Строка не может начинаться с " + marker + ":\rтак в файле заданий начинается\rдругая часть урока.\r\r" +
                       line);
            return false;
        }
    return true;
}

bool linesFit(const QStringList& lines, int mark, bool inScheme, MessageSink& sink)
{
    // Stops at the first line that does not fit, so the teacher gets one message and not one for
    // each line.
    return std::all_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return lineFits(line, mark, inScheme, sink); });
}

QStringList nonBlankLines(const QString& text)
{
    // Blank lines are dropped here because readVariant would skip them anyway. A text of blank
    // lines alone gives an empty list.
    QStringList lines;
    for (const QString& line : text.split('\n'))
        if (const QString trimmed = text::Trim(line); !trimmed.isEmpty())
            lines << trimmed;
    return lines;
}

// A multi-scheme text split at the "#" line that begins each scheme after the first.
std::vector<QStringList> schemeSections(const QStringList& lines)
{
    // A "#" line opens a new section only after a row, so several "#" lines in succession stay
    // together as one heading: "#a", "#b", "r1", "#c", "r2" gives two sections. No section is ever
    // empty, which schemesRead relies on when it takes section.front().
    std::vector<QStringList> sections;
    bool inRows = false;
    for (const QString& line : lines) {
        const bool header = line.startsWith('#');
        if (sections.empty() || (header && inRows))
            sections.emplace_back();
        sections.back() << line;
        inRows = !header;
    }
    return sections;
}

// Each scheme of the text read as the trainer reads a scheme file, with its messages; at most the
// main scheme and MaxProcs procedures, no more rows than a grid holds.
bool schemesRead(const QStringList& lines, MessageSink& sink)
{
    const std::vector<QStringList> sections = schemeSections(lines);
    if (int(sections.size()) > 1 + MaxProcs) {
        sink.error(CapacityMessage("процедур", MaxProcs));
        return false;
    }
    for (const QStringList& section : sections) {
        // Rows are counted before the section is read, so that ReadScheme is not given more than a
        // grid holds. "#" lines do not count as rows.
        const qint64 rows = std::count_if(section.begin(), section.end(),
                                          [](const QString& line) { return !line.startsWith('#'); });
        if (rows > MaxBlRows) {
            ReportOverfullScheme(section.front(), rows, sink);
            return false;
        }
        // Messages are collected first because any message refuses the scheme, even when the
        // reader reports Ok. They are then passed on to the caller's sink.
        RecordingSink messages;
        if (!ReadScheme(TextInput::Bytes(TextFileBytes(section), "схема"), messages).Ok || !messages.messages.empty()) {
            for (const RecordedMessage& message : messages.messages)
                sink.error(message.text);
            return false;
        }
    }
    return true;
}

}  // namespace

// Each line is preceded by a space, so the lines "a" and "b" give " a b" with a leading space; no
// lines give an empty string.
QString LessonVariant::ProblemText() const
{
    QString text;
    for (const QString& line : ProblemLines)
        text += " " + line;
    return text;
}

std::optional<LessonDocument> LessonDocument::Read(const QString& fileName, const QByteArray& bytes, MessageSink& sink)
{
    const std::optional<TaskFileFormat> format = TaskFileKind(fileName, sink);
    if (!format) {
        sink.error("Файл тестовых заданий не открыт !");
        return std::nullopt;
    }
    if (bytes.isEmpty()) {
        sink.error("Пустой файл!\r" + fileName);
        return std::nullopt;
    }
    if (bytes.size() > MaxLessonBytes) {
        sink.error(tooLargeMessage(fileName));
        return std::nullopt;
    }
    QByteArray plain = bytes;
    // Works on `plain`, which detaches from the caller's bytes when data() is called. It must come
    // before the encoding is detected and the lines are split. Bytes uses the same call to
    // scramble, so the round trip rests on a second pass undoing the first.
    if (*format == TaskFileFormat::Scrambled)
        ScrambleBytes(plain.data(), plain.size());
    LessonDocument document;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::ReadOnly);
    document.encoding_ = DetectEncoding(buffer);
    document.utf8Bom_ = document.encoding_ == TextEncoding::Utf8 && plain.startsWith(Utf8BomBytes);
    const std::vector<FileLine> lines = splitLines(plain, document.encoding_);
    if (!DocumentParser(lines, document.encoding_, fileName, sink).parse(document.blocks_, document.lead_))
        return std::nullopt;
    return document;
}

std::optional<LessonDocument> LessonDocument::Open(const QString& fileName, MessageSink& sink)
{
    // The name is tested before the file is touched, so a file of another kind is not opened at
    // all. Read tests it again, since it can also be called with bytes alone.
    if (!TaskFileKind(fileName, sink)) {
        sink.error("Файл тестовых заданий не открыт !");
        return std::nullopt;
    }
    QFile file;
    const FileRefusal refusal = OpenRegularFile(fileName, file, MaxLessonBytes);
    if (refusal == FileRefusal::TooLarge) {
        sink.error(tooLargeMessage(fileName));
        return std::nullopt;
    }
    if (refusal != FileRefusal::None) {
        sink.error("Невозможно найти файл\r" + fileName + " !" + "\r" + "\r" +
                   "Убедитесь в правильности пути и имени файла.");
        return std::nullopt;
    }
    return Read(fileName, file.readAll(), sink);
}

QByteArray LessonDocument::Bytes(TaskFileFormat format) const
{
    DocumentWriter out(encoding_);
    out.source(lead_);
    for (const LessonBlock& block : blocks_)
        writeBlock(block, out);
    QByteArray bytes = out.bytes();
    // A file read as UTF-8 for its byte-order mark keeps the mark, or it might be read otherwise.
    if (utf8Bom_ && !bytes.startsWith(Utf8BomBytes))
        bytes.prepend(Utf8BomBytes);
    // Scrambling comes last, over the byte-order mark as well, because Read unscrambles everything
    // before it looks for the mark.
    if (format == TaskFileFormat::Scrambled)
        ScrambleBytes(bytes.data(), bytes.size());
    return bytes;
}

bool LessonDocument::Save(const QString& fileName, MessageSink& sink) const
{
    // The format follows the name being saved to, not the one that was read, so saving under a
    // name of the other kind converts the file.
    const std::optional<TaskFileFormat> format = TaskFileKind(fileName, sink);
    if (!format)
        return false;
    const QByteArray bytes = Bytes(*format);
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves the earlier file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    sink.error("Невозможно записать файл\r" + fileName + " !" + "\r" + "\r" + file.errorString());
    return false;
}

// Afterwards the writer composes all headers, questions and variants from their content, and
// whatever only the source lines held is gone. The lead and each block's End are left alone, so
// text outside the blocks is still written as read.
void LessonDocument::ForgetSourceLines()
{
    for (LessonBlock& owner : blocks_) {
        owner.Source.reset();
        for (LessonQuestion& question : owner.Questions) {
            question.Source.reset();
            for (LessonVariant& variant : question.Variants)
                variant.Source.reset();
        }
    }
}

// With three blocks, 0 and 4 give null. The pointer goes into the vector and holds only until
// blocks are inserted, removed or moved; question and variant build on it under the same
// conditions.
LessonBlock* LessonDocument::block(int block)
{
    return block >= 1 && block <= int(blocks_.size()) ? &blocks_[std::size_t(block - 1)] : nullptr;
}

LessonQuestion* LessonDocument::question(QuestionPlace at)
{
    LessonBlock* owner = block(at.Block);
    if (!owner || at.Question < 1 || at.Question > int(owner->Questions.size()))
        return nullptr;
    return &owner->Questions[std::size_t(at.Question - 1)];
}

LessonVariant* LessonDocument::variant(VariantPlace at)
{
    LessonQuestion* owner = question({at.Block, at.Question});
    if (!owner || at.Variant < 1 || at.Variant > int(owner->Variants.size()))
        return nullptr;
    return &owner->Variants[std::size_t(at.Variant - 1)];
}

std::optional<int> LessonDocument::BlockOfMark(int mark) const
{
    const auto found = std::find_if(blocks_.begin(), blocks_.end(), [&](const LessonBlock& b) { return b.Mark == mark; });
    if (found == blocks_.end())
        return std::nullopt;
    return int(found - blocks_.begin()) + 1;
}

// Unlike the private question(), a bad question position here throws std::out_of_range and does
// not give null; 0 wraps to a huge index and throws too.
const LessonQuestion& LessonDocument::Question(QuestionPlace at) const
{
    return Block(at.Block).Questions.at(std::size_t(at.Question - 1));
}

const LessonVariant& LessonDocument::Variant(VariantPlace at) const
{
    return Question({at.Block, at.Question}).Variants.at(std::size_t(at.Variant - 1));
}

bool LessonDocument::InsertBlock(int position, int mark, MessageSink& sink)
{
    if (position < 1 || position > int(blocks_.size()) + 1)
        return false;
    // The mark has to be one digit because blockStartMark reads a single character.
    if (mark < 0 || mark > 9) {
        sink.error("Отметка блока заданий — одна цифра\rот 0 до 9.\r\rОтметка = " + markText(mark));
        return false;
    }
    // A second block of the same mark would be read back as text outside the blocks, so there may
    // be only one.
    if (BlockOfMark(mark)) {
        sink.error("Блок заданий для отметки " + markText(mark) + "\rуже есть в файле.");
        return false;
    }
    LessonBlock added;
    added.Mark = mark;
    blocks_.insert(blocks_.begin() + (position - 1), std::move(added));
    return true;
}

bool LessonDocument::RemoveBlock(int position) { return removeElement(blocks_, position); }

bool LessonDocument::MoveBlock(int from, int to) { return moveElement(blocks_, from, to); }

bool LessonDocument::SetTimeForTask(int position, const QString& time, MessageSink& sink)
{
    LessonBlock* owner = block(position);
    if (!owner)
        return false;
    const std::optional<QTime> value = ReadTaskTime(text::Trim(time), sink);
    if (!value) {
        sink.error("Ошибка в записи времени выполнения\rодного задания!");
        return false;
    }
    owner->Header.TimeForTask = *value;
    // From now on the header is composed from its fields, so lines of the old header other than
    // the time, N and K are no longer written.
    owner->Source.reset();
    return true;
}

bool LessonDocument::SetQuestionsForMark(int position, int needed, MessageSink& sink)
{
    LessonBlock* owner = block(position);
    if (!owner)
        return false;
    if (needed < 1 || needed > owner->Header.QuestionCount) {
        sink.error(neededCountMessage(needed, owner->Header.QuestionCount));
        return false;
    }
    owner->Header.QuestionsForMark = needed;
    owner->Source.reset();
    return true;
}

// Keeps N equal to the number of questions, but at least 1 even when none is left. K is lowered to
// fit and never raised: with N = 5 and K = 5, removing a question gives 4 and 4, and adding one
// again gives 5 and 4. When N already agrees the header keeps its source lines.
void LessonDocument::questionsChanged(LessonBlock& owner)
{
    const int count = std::clamp(int(owner.Questions.size()), 1, MaxQuestions);
    if (owner.Header.QuestionCount == count)
        return;
    owner.Header.QuestionCount = count;
    owner.Header.QuestionsForMark = std::min(owner.Header.QuestionsForMark, count);
    owner.Source.reset();
}

bool LessonDocument::InsertQuestion(QuestionPlace at, MessageSink& sink)
{
    LessonBlock* owner = block(at.Block);
    if (!owner || at.Question < 1 || at.Question > int(owner->Questions.size()) + 1)
        return false;
    if (int(owner->Questions.size()) >= MaxQuestions) {
        sink.error(questionCountMessage(qint64(owner->Questions.size()) + 1));
        return false;
    }
    // The questions behind the new one shift by one place, and the writer renumbers them because
    // their SourcePosition no longer matches.
    owner->Questions.insert(owner->Questions.begin() + (at.Question - 1), LessonQuestion{});
    questionsChanged(*owner);
    return true;
}

bool LessonDocument::RemoveQuestion(QuestionPlace at)
{
    LessonBlock* owner = block(at.Block);
    if (!owner || !removeElement(owner->Questions, at.Question))
        return false;
    questionsChanged(*owner);
    return true;
}

// The number of questions stays the same, so the header is left alone. A question moved back to
// its old place is again written with its source lines.
bool LessonDocument::MoveQuestion(int position, int from, int to)
{
    LessonBlock* owner = block(position);
    return owner && moveElement(owner->Questions, from, to);
}

bool LessonDocument::InsertVariant(VariantPlace at)
{
    LessonQuestion* owner = question({at.Block, at.Question});
    if (!owner || at.Variant < 1 || at.Variant > int(owner->Variants.size()) + 1)
        return false;
    owner->Variants.insert(owner->Variants.begin() + (at.Variant - 1), LessonVariant{});
    return true;
}

bool LessonDocument::RemoveVariant(VariantPlace at)
{
    LessonQuestion* owner = question({at.Block, at.Question});
    return owner && removeElement(owner->Variants, at.Variant);
}

bool LessonDocument::MoveVariant(QuestionPlace at, int from, int to)
{
    LessonQuestion* owner = question(at);
    return owner && moveElement(owner->Variants, from, to);
}

bool LessonDocument::SetProblemText(VariantPlace at, const QString& text, MessageSink& sink)
{
    LessonVariant* target = variant(at);
    if (!target)
        return false;
    // All lines are tested before anything is assigned, so a refusal leaves the variant as it was.
    // An empty text is accepted and clears the problem text.
    const QStringList lines = nonBlankLines(text);
    if (!linesFit(lines, Block(at.Block).Mark, false, sink))
        return false;
    target->ProblemLines = lines;
    target->ProblemClosed = true;
    target->Source.reset();
    return true;
}

bool LessonDocument::SetTestLine(VariantPlace at, int line, const QString& text, const QDir& arrayFolder,
                                 MessageSink& sink)
{
    LessonVariant* target = variant(at);
    // The place just after the last line is allowed and appends: with two lines, 1 and 2 replace,
    // 3 appends and 4 is refused without a message.
    if (!target || line < 1 || line > int(target->TestLines.size()) + 1)
        return false;
    const QString trimmed = text::Trim(text);
    if (line > MaxTestLines) {
        sink.error(tooManyTestLinesMessage(at.Question, trimmed));
        return false;
    }
    if (!lineFits(trimmed, Block(at.Block).Mark, false, sink))
        return false;
    // Parsed only to learn whether the line reads; the stores are thrown away and the text itself
    // is kept.
    TestStores tests;
    if (trimmed.isEmpty() || !ParseTestLine(trimmed, arrayFolder, tests, sink)) {
        sink.error("Ошибка в файле заданий.\r" + trimmed);
        return false;
    }
    if (line > int(target->TestLines.size()))
        target->TestLines << trimmed;
    else
        target->TestLines[line - 1] = trimmed;
    target->ProblemClosed = true;
    target->Source.reset();
    return true;
}

bool LessonDocument::RemoveTestLine(VariantPlace at, int line)
{
    LessonVariant* target = variant(at);
    if (!target || line < 1 || line > int(target->TestLines.size()))
        return false;
    // ProblemClosed needs no change: a variant has test lines only after an "@" was read or
    // SetTestLine set the flag.
    target->TestLines.removeAt(line - 1);
    target->Source.reset();
    return true;
}

bool LessonDocument::SetCorrectScheme(VariantPlace at, const QString& schemeText, MessageSink& sink)
{
    LessonVariant* target = variant(at);
    if (!target)
        return false;
    const QStringList lines = nonBlankLines(schemeText);
    // An empty text skips both tests and removes the scheme, since SchemeFollows then turns false
    // and the second "@" is no longer written. Otherwise the cheaper line test runs first, and the
    // schemes are read only if it passes.
    if (!lines.isEmpty() &&
        (!linesFit(lines, Block(at.Block).Mark, true, sink) || !schemesRead(lines, sink))) {
        sink.error("Ошибка в записи схемы\rк задаче " + QString::number(at.Question) + "!");
        return false;
    }
    target->SchemeLines = lines;
    target->SchemeFollows = !lines.isEmpty();
    target->ProblemClosed = true;
    target->Source.reset();
    return true;
}

std::optional<FreeSchemeText> LessonDocument::ReadFreeSchemeFile(const QByteArray& bytes, const QString& name,
                                                                 MessageSink& sink)
{
    TextInput input = TextInput::Bytes(bytes, name);
    if (!input.OpenNonEmpty(sink))
        return std::nullopt;
    FreeSchemeText scheme;
    LineReader reader(input.Device());
    while (const std::optional<QString> line = reader.ReadLine()) {
        // The closing line is not kept as part of the scheme; a file without one gives all its
        // lines.
        if (isSchemeEnd(*line))
            break;
        scheme.SchemeLines << *line;
    }
    // The bytes are read a second time from the start through a new input, as the reader above has
    // already moved past the scheme.
    scheme.TestLines = ReadTestLines(TextInput::Bytes(bytes, name), sink);
    return scheme;
}
