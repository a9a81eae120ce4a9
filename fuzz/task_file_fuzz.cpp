// Task files: the same bytes read as a plain (*.prb) and as a scrambled (*.cod) file. Every block
// the file lists is read with its parameters within their bounds, and the first variants of each
// question with at most three test-data lines, each placed on a line of the file; a correct scheme
// is split into work files no larger than a scheme can be. A refused reading shows a box.
// What the lesson document reads, it writes back byte for byte; written anew in the trainer's own
// form, it reads back as the same lesson.

#include "fuzz/contracts.h"
#include "trainer/run/lesson_document.h"
#include "trainer/scheme/block_grid.h"
#include "trainer/scheme/scheme_state.h"
#include "trainer/scheme/task_file.h"
#include "trainer/scheme/work_files.h"

#include <QFile>

namespace {

// Readings per input, so that a file of many blocks and variants stays fast to fuzz.
constexpr int MaxReadings = 24;

void CheckBlock(const MarkBlock& block)
{
    const TaskHeader& header = block.Header;
    FUZZ_CHECK(header.TimeForTask.isValid() && header.TimeForTask.hour() == 0);
    FUZZ_CHECK(header.QuestionCount >= 1 && header.QuestionCount <= MaxQuestions);
    FUZZ_CHECK(header.QuestionsForMark >= 1 && header.QuestionsForMark <= header.QuestionCount);
    FUZZ_CHECK(block.VariantCounts[0] == 0);
    for (int q = 1; q <= MaxQuestions; ++q)
        FUZZ_CHECK(q <= header.QuestionCount ? block.VariantCounts[q] >= 0 : block.VariantCounts[q] == 0);
}

void CheckVariant(const TaskVariant& variant, qsizetype fileLines, const QDir& work, const SchemeState& scheme)
{
    FUZZ_CHECK(variant.TestLines.size() <= MaxTestLines);
    FUZZ_CHECK(variant.TestLineNumbers.size() == variant.TestLines.size());
    int previous = variant.Line;
    FUZZ_CHECK(previous >= 1 && previous <= fileLines);
    for (const int line : variant.TestLineNumbers) {
        FUZZ_CHECK(line > previous && line <= fileLines);
        previous = line;
    }
    if (!variant.HasCorrectScheme)
        return;
    FUZZ_CHECK(variant.SchemeLine > previous && variant.SchemeLine <= fileLines + 1);
    FUZZ_CHECK(fuzz::LineCount(MainSchemeFile(work)) <= 2 + MaxBlRows);
    FUZZ_CHECK(scheme.ProcCount >= 0 && scheme.ProcCount <= MaxProcs);
    for (int number = 1; number <= scheme.ProcCount; ++number)
        FUZZ_CHECK(fuzz::LineCount(scheme.ProcTable[number].FileName) <= 2 + MaxBlRows);
}

void Read(const QByteArray& bytes, const QString& name)
{
    const QDir work = fuzz::WorkFolder();
    const qsizetype fileLines = bytes.count('\n') + 1;
    TaskFile task(name, bytes);
    RecordingSink sink;
    const std::optional<std::vector<int>> marks = task.ListMarks(sink);
    if (!marks) {
        FUZZ_CHECK(fuzz::Errors(sink) >= 1);
        return;
    }
    int readings = 0;
    for (const int mark : *marks) {
        FUZZ_CHECK(mark >= 0 && mark <= 9);
        if (++readings > MaxReadings)
            return;
        sink.clear();
        const std::optional<MarkBlock> block = task.ReadMarkBlock(mark, sink);
        if (!block) {
            FUZZ_CHECK(fuzz::Errors(sink) >= 1);
            continue;
        }
        CheckBlock(*block);
        for (int q = 1; q <= block->Header.QuestionCount; ++q) {
            for (int v = 1; v <= std::min(block->VariantCounts[q], 2); ++v) {
                if (++readings > MaxReadings)
                    return;
                sink.clear();
                QFile::remove(MainSchemeFile(work));
                SchemeState scheme;
                const std::optional<TaskVariant> variant = task.ReadQuestion(mark, q, v, work, scheme, sink);
                if (variant)
                    CheckVariant(*variant, fileLines, work, scheme);
                else
                    FUZZ_CHECK(fuzz::Errors(sink) >= 1);
            }
        }
    }
}

void ReadDocument(const QByteArray& bytes, const QString& name, TaskFileFormat format)
{
    RecordingSink sink;
    const std::optional<LessonDocument> document = LessonDocument::Read(name, bytes, sink);
    if (!document) {
        FUZZ_CHECK(fuzz::Errors(sink) >= 1);
        return;
    }
    FUZZ_CHECK(document->Bytes(format) == bytes);
    for (const LessonBlock& block : document->Blocks()) {
        FUZZ_CHECK(block.Mark >= 0 && block.Mark <= 9);
        for (const LessonQuestion& question : block.Questions)
            for (const LessonVariant& variant : question.Variants)
                FUZZ_CHECK(variant.TestLines.size() <= MaxTestLines);
    }
    LessonDocument rewritten = *document;
    rewritten.ForgetSourceLines();
    const std::optional<LessonDocument> back = LessonDocument::Read(name, rewritten.Bytes(format), sink);
    FUZZ_CHECK(back && *back == *document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    Read(bytes, "lesson.prb");
    Read(bytes, "lesson.cod");
    ReadDocument(bytes, "lesson.prb", TaskFileFormat::Plain);
    ReadDocument(bytes, "lesson.cod", TaskFileFormat::Scrambled);
    return 0;
}
