// The task files shipped with the programs: at least twenty, every one read without a message and
// in the form the kit writes (written back, byte for byte the same), every task ready to check,
// and among them the kinds a teacher looks for.

#include "grid_executor/listing_file.h"
#include "grid_executor/tasks/prepared_task.h"
#include "grid_executor/tasks/shipped_tasks.h"
#include "grid_executor/tasks/task_file.h"
#include "tests/grid_executor/tasks/task_texts.h"

#include <QDir>
#include <QFile>

namespace {

struct Shipped {
    QString name;
    QByteArray bytes;
    VertoLesson lesson;
};

std::vector<Shipped> ShippedFiles()
{
    const QDir folder(ShippedTaskFolder());
    std::vector<Shipped> all;
    for (const QString& name : folder.entryList({"*.vrt"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        Shipped s{name, file.readAll(), {}};
        const LessonRead read = DecodeLesson(s.bytes, name);
        EXPECT_TRUE(read.Lesson) << read.MessagesText().toStdString();
        s.lesson = read.Lesson.value_or(VertoLesson{});
        all.push_back(std::move(s));
    }
    return all;
}

// Windows-1251 with CR LF, as the kit writes them; written back, each reads the same.
TEST(ShippedTasks, AreTwentyOrMoreFilesInTheFormTheKitWrites)
{
    const std::vector<Shipped> files = ShippedFiles();
    ASSERT_GE(files.size(), 20u);
    for (const Shipped& s : files) {
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_EQ(s.bytes.count("\r\n"), s.bytes.count('\n'));
        EXPECT_EQ(EncodeListing(DecodeListing(s.bytes)), s.bytes);
        const LessonRead again = DecodeLesson(EncodeLesson(s.lesson), s.name);
        ASSERT_TRUE(again.Lesson);
        EXPECT_EQ(*again.Lesson, s.lesson);
    }
}

TEST(ShippedTasks, HoldEveryKindOfTaskEachWithItsReferenceAndReadyToCheck)
{
    int families = 0, jumping = 0, threeJumping = 0, letterT = 0, tasks = 0;
    for (const Shipped& s : ShippedFiles())
        for (const VertoMark& mark : s.lesson.Marks)
            for (const VertoQuestion& q : mark.Questions)
                for (const VertoTask& t : q.Tasks) {
                    SCOPED_TRACE(s.name.toStdString() + " task " + std::to_string(t.Number));
                    ++tasks;
                    EXPECT_TRUE(t.HasReference());
                    const TaskPreparation p = PrepareTask(t);
                    EXPECT_TRUE(p.Ready()) << (p.Problems.isEmpty() ? "" : p.Problems[0].toStdString());
                    families += std::any_of(t.Fields.begin(), t.Fields.end(), [](const FieldBlock& b) { return b.IsFamily(); });
                    jumping += !t.JumpingWalls.empty();
                    threeJumping += t.JumpingWalls.size() == 3;
                    letterT += t.Number == 176 && t.Text.value(0).contains("буквы \"Т\"");
                }
    EXPECT_GE(tasks, 20);
    EXPECT_GE(families, 5);
    EXPECT_GE(jumping, 3);
    EXPECT_GE(threeJumping, 1);
    EXPECT_GE(letterT, 1);
}

}  // namespace
