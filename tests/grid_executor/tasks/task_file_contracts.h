#pragma once
// What the task-file reader promises for any bytes, beyond not crashing: a file it reads is
// written back and read the same (through the file's bytes too, when its texts survive the
// encoding); every field block of a task it reads gives fields within the family bound, each
// with every wall and mark inside the field; a reading it refuses says why with a line inside the
// file. The fuzz target and the seeded tests check the same promises.

#include "grid_executor/listing_file.h"
#include "grid_executor/tasks/field_family.h"
#include "grid_executor/tasks/task_file.h"

#include <QByteArray>

namespace task_file_contracts {

inline const char* FieldFault(const CheckField& field)
{
    const TaskSetup& s = field.Setup;
    if (!CellInsideField(s.StartX, s.StartY))
        return "А outside the field";
    if (field.HasEnd() && !CellInsideField(s.EndX, s.EndY))
        return "Б outside the field";
    for (const Wall& w : s.InnerWalls)
        if (!WallInsideField(w))
            return "a wall outside the field";
    if (s.JumpingWalls.count() > MaxJumpingWalls || s.JumpingWalls.Walls.size() > size_t(MaxJumpingWalls))
        return "more than three jumping walls";
    return nullptr;
}

inline const char* TaskFault(const VertoTask& task)
{
    const FieldsExpansion e = ExpandFields(task);
    if (!e.Refusals.isEmpty())
        return "a task that was read has a block that is refused";
    if (e.Fields.empty())
        return "a task without fields";
    for (const BlockExpansion& b : e.Blocks)
        if (b.Taken > MaxFamilyFields || b.Taken < 1 || b.Combinations > MaxFamilyCombinations)
            return "a block beyond its bound";
    if (e.Fields.size() > size_t(MaxFamilyFields) * std::max<size_t>(1, task.Fields.size()))
        return "more fields than the blocks may give";
    for (const CheckField& f : e.Fields)
        if (const char* fault = FieldFault(f))
            return fault;
    return nullptr;
}

inline const char* LessonFault(const QByteArray& bytes)
{
    const LessonRead read = DecodeLesson(bytes, "fuzz.vrt");
    const int lines = int(DecodeListing(bytes).size());
    if (!read.Lesson) {
        if (read.Messages.empty())
            return "a refused file without a message";
        for (const TaskFileMessage& m : read.Messages)
            if (m.Line < 0 || m.Line > lines || m.Text.isEmpty() || m.File != "fuzz.vrt")
                return "a message outside the file";
        return nullptr;
    }
    if (!read.Messages.empty())
        return "a lesson read with messages";
    const VertoLesson& lesson = *read.Lesson;
    for (const VertoMark& mark : lesson.Marks) {
        if (mark.Questions.empty() || mark.Questions.size() > size_t(MaxLessonQuestions) || mark.QuestionsNeeded < 1 ||
            mark.QuestionsNeeded > int(mark.Questions.size()))
            return "a mark block beyond its bounds";
        for (const VertoQuestion& q : mark.Questions) {
            if (q.Tasks.empty())
                return "a question without tasks";
            for (const VertoTask& t : q.Tasks)
                if (const char* fault = TaskFault(t))
                    return fault;
        }
    }
    const QStringList written = LessonLines(lesson);
    const LessonRead again = ParseLesson(written, "fuzz.vrt");
    if (!again.Lesson || !(*again.Lesson == lesson))
        return "what was read, written back, does not read the same";
    if (LessonLines(*again.Lesson) != written)
        return "what was read back is not written the same";
    if (DecodeListing(EncodeListing(written)) == written) {
        const LessonRead fromBytes = DecodeLesson(EncodeLesson(lesson), "fuzz.vrt");
        if (!fromBytes.Lesson || !(*fromBytes.Lesson == lesson))
            return "the written file does not read the same";
    }
    return nullptr;
}

}  // namespace task_file_contracts
