/*
 * Turns a lesson document into task-file bytes in memory and runs the task check on them, while a
 * listener appends what it hears to the result's entries in the order of the calls.
 */
#include "trainer/run/lesson_document_check.h"

#include "trainer/run/variant_runner.h"

namespace {

// Keeps what the check hears.
class CheckRecorder : public TaskCheckListener {
public:
    explicit CheckRecorder(std::vector<LessonCheckEntry>& entries) : entries_(entries) {}

    void Shown(MessageKind kind, const QString& text, const TaskCheckPlace& place) override
    {
        entries_.push_back({LessonCheckEntry::Kind::Message, kind, text, place});
    }
    void Found(const QString& text, const TaskCheckPlace& place) override
    {
        // The box kind matters only for messages; here it just fills the field.
        entries_.push_back({LessonCheckEntry::Kind::Finding, MessageKind::Error, text, place});
    }
    void Noted(const QString& text, const TaskCheckPlace& place) override
    {
        entries_.push_back({LessonCheckEntry::Kind::Note, MessageKind::Information, text, place});
    }
    void MarkRead(int, const TaskHeader&) override {}

private:
    // Refers to the caller's list, which must outlive the recorder.
    std::vector<LessonCheckEntry>& entries_;
};

}  // namespace

LessonCheck CheckLessonDocument(const LessonDocument& document, const QString& fileName, const QDir& arrayFolder,
                                const CheckSettings& settings)
{
    LessonCheck check;
    CheckRecorder recorder(check.Entries);
    RecordingSink nameSink;
    const std::optional<TaskFileFormat> format = TaskFileKind(fileName, nameSink);
    // Messages about the name come first, with a default place, as they concern the whole file.
    for (const RecordedMessage& message : nameSink.messages)
        recorder.Shown(message.kind, message.text, {});
    // With a refused name the report stays default-constructed and the entries hold only the
    // name's messages.
    if (!format)
        return check;
    TaskFile task(fileName, document.Bytes(*format));
    check.Report = CheckTask(task, arrayFolder.path(), recorder, RunVariantTests, settings);
    return check;
}
