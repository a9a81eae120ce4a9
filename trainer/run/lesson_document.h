#pragma once
// A task file of the lesson mode as the teacher edits it: its blocks per mark, each block's
// questions, each question's variants with their problem text, test-data lines and correct scheme.
//
// The document keeps the bytes it was read from: every part left untouched is written back as it
// was read (comments, blank lines, the file's encoding and line ends), and only a part that was
// changed is written anew, in the form the trainer writes its own files (CR LF, the file's
// encoding, Windows-1251 for a new file). So a file opened and saved without a change stays the
// same byte for byte, and a change touches only the lines of the part it changed.
//
// The parts are the lesson's own reading of the file: a block runs from "$B" and its mark to "$E"
// and the same mark (a second block of a mark already met is text outside blocks, as the lesson
// never reads it); its questions are the sub-blocks from the first "^SB1" on, in order; a variant
// runs from its "%" to the next "%", sub-block or the block's end. Every edit checks what it is
// given with the trainer's own readers and messages, and a refused edit leaves the document as it
// was.

#include "trainer/base/message_sink.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/text_file.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A file larger than this is no task file a teacher wrote; it is refused before it is read.
constexpr qint64 MaxLessonBytes = 512 * 1024;

// The lines a part was read from, ended as they were in the file. They do not count when parts are
// compared: two parts are equal when the lesson reads them alike.
struct SourceLines {
    QByteArrayList Lines;
};

struct LessonVariant {
    QStringList ProblemLines;     // the problem text's lines; the pupil sees them joined
    bool ProblemClosed = true;    // ended by "@"; a variant without it has no answer for the lesson
    QStringList TestLines;        // at most MaxTestLines
    bool SchemeFollows = false;   // the test lines are ended by "@", after which the scheme comes
    QStringList SchemeLines;      // the correct scheme, a multi-scheme text without its "!" line
    std::optional<SourceLines> Source;  // until the variant is changed

    // The problem text as the lesson shows it: the lines joined, each preceded by a blank.
    QString ProblemText() const;
    bool operator==(const LessonVariant& other) const
    {
        return ProblemLines == other.ProblemLines && ProblemClosed == other.ProblemClosed &&
               TestLines == other.TestLines && SchemeFollows == other.SchemeFollows &&
               SchemeLines == other.SchemeLines;
    }
};

struct LessonQuestion {
    std::vector<LessonVariant> Variants;
    std::optional<SourceLines> Source;  // its "^SB" line and what precedes its first variant
    int SourcePosition = 0;             // the question's number when it was read; 0 for a new one
    bool operator==(const LessonQuestion& other) const { return Variants == other.Variants; }
};

struct LessonBlock {
    int Mark = 5;
    TaskHeader Header;
    std::vector<LessonQuestion> Questions;
    std::optional<SourceLines> Source;  // its "$B" line and parameters, until they are changed
    SourceLines End;                    // its "$E" line and the text up to the next block
    bool operator==(const LessonBlock& other) const
    {
        return Mark == other.Mark && Header == other.Header && Questions == other.Questions;
    }
};

// Where a part lies: the block's position in the document, the question and the variant, each
// counted from 1.
struct QuestionPlace {
    int Block = 1;
    int Question = 1;
};
struct VariantPlace {
    int Block = 1;
    int Question = 1;
    int Variant = 1;
};

// What a file `flowfree` saved gives a variant.
struct FreeSchemeText {
    QStringList SchemeLines;  // its multi-scheme text before "!"
    QStringList TestLines;    // its "#Test" lines, offered as the variant's test lines
};

class LessonDocument {
public:
    // A new, empty lesson, written in Windows-1251.
    LessonDocument() = default;

    // Reads the bytes of a task file; `fileName` gives the format by its extension and names the
    // file in messages. Refused, with the trainer's message, when the name is no task file's, the
    // bytes are empty or too many, or a block has no end; faulty parameters of a block are reported
    // and take their defaults, as the lesson takes them.
    static std::optional<LessonDocument> Read(const QString& fileName, const QByteArray& bytes, MessageSink& sink);
    // The same from the file.
    static std::optional<LessonDocument> Open(const QString& fileName, MessageSink& sink);

    // The bytes of the file in `format`: plain, or scrambled as `flowtask encode` scrambles.
    QByteArray Bytes(TaskFileFormat format) const;
    // Writes the file in the format its name gives, through a new file renamed over the old one;
    // false, with a message, when the name is no task file's or the file cannot be written.
    bool Save(const QString& fileName, MessageSink& sink) const;

    // Forgets the bytes the blocks, questions and variants were read from, so that each is written
    // anew in the trainer's own form; the text outside blocks stays as it was.
    void ForgetSourceLines();

    const std::vector<LessonBlock>& Blocks() const { return blocks_; }
    const LessonBlock& Block(int block) const { return blocks_.at(std::size_t(block - 1)); }
    // The position of the block of `mark`, if the document has one.
    std::optional<int> BlockOfMark(int mark) const;
    const LessonQuestion& Question(QuestionPlace at) const;
    const LessonVariant& Variant(VariantPlace at) const;
    bool operator==(const LessonDocument& other) const { return blocks_ == other.blocks_; }

    // Blocks. A mark is one digit and has one block; a new block has the default parameters and no
    // question. `position` is where the block is to stand, 1 for the first.
    bool InsertBlock(int position, int mark, MessageSink& sink);
    bool RemoveBlock(int block);
    bool MoveBlock(int from, int to);
    // The time for a task, "minutes:seconds", read as the lesson reads it.
    bool SetTimeForTask(int block, const QString& time, MessageSink& sink);
    // K, 1..N; N is the number of the block's questions.
    bool SetQuestionsForMark(int block, int needed, MessageSink& sink);

    // Questions, up to MaxQuestions a block; N follows their number, and K stays within it.
    bool InsertQuestion(QuestionPlace at, MessageSink& sink);
    bool RemoveQuestion(QuestionPlace at);
    bool MoveQuestion(int block, int from, int to);

    // Variants; a new one has an empty problem text, no test line and no correct scheme.
    bool InsertVariant(VariantPlace at);
    bool RemoveVariant(VariantPlace at);
    bool MoveVariant(QuestionPlace question, int from, int to);

    // The problem text, its lines separated by "\n"; blank lines are dropped.
    bool SetProblemText(VariantPlace at, const QString& text, MessageSink& sink);
    // Test line `line` (1..count+1, the next one appends it), checked by the trainer's test-line
    // reader with table files from `arrayFolder`.
    bool SetTestLine(VariantPlace at, int line, const QString& text, const QDir& arrayFolder, MessageSink& sink);
    bool RemoveTestLine(VariantPlace at, int line);
    // The correct scheme from a multi-scheme text, each scheme read as the trainer reads it; an
    // empty text removes it.
    bool SetCorrectScheme(VariantPlace at, const QString& schemeText, MessageSink& sink);

    // The multi-scheme text and test lines of the bytes of a file `flowfree` saved; `name` names it
    // in messages.
    static std::optional<FreeSchemeText> ReadFreeSchemeFile(const QByteArray& bytes, const QString& name,
                                                            MessageSink& sink);

private:
    LessonBlock* block(int block);
    LessonQuestion* question(QuestionPlace at);
    LessonVariant* variant(VariantPlace at);
    void questionsChanged(LessonBlock& block);

    std::vector<LessonBlock> blocks_;
    SourceLines lead_;  // the text before the first block
    TextEncoding encoding_ = TextEncoding::Windows1251;
    bool utf8Bom_ = false;  // the file began with UTF-8's byte-order mark
};
