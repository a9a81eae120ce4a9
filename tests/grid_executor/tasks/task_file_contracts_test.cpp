// The reader's promises (task_file_contracts.h) on the shipped files and on seeded mutations of
// them: lines dropped, doubled or swapped, numbers changed, as a teacher's slip would leave them.

#include "grid_executor/tasks/shipped_tasks.h"
#include "tests/grid_executor/tasks/task_file_contracts.h"
#include "tests/grid_executor/tasks/task_texts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <random>

namespace {

QList<QByteArray> ShippedBytes()
{
    QList<QByteArray> all;
    const QDir folder(ShippedTaskFolder());
    for (const QString& name : folder.entryList({"*.vrt"}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        all << file.readAll();
    }
    return all;
}

// One slip in the lines: std::mt19937 and taking its output modulo n are the same everywhere.
QStringList Mutated(QStringList lines, std::mt19937& random)
{
    if (lines.isEmpty())
        return lines;
    const qsizetype at = qsizetype(random() % std::uint32_t(lines.size()));
    switch (random() % 4) {
    case 0: lines.removeAt(at); break;
    case 1: lines.insert(at, lines[at]); break;
    case 2: lines.swapItemsAt(at, qsizetype(random() % std::uint32_t(lines.size()))); break;
    default: {
        static const QRegularExpression number(QStringLiteral("\\d+"));
        const int value = int(random() % 16);
        lines[at].replace(number, QString::number(value));
    }
    }
    return lines;
}

TEST(TaskFileContracts, HoldForTheShippedFilesAndTheirSlips)
{
    std::mt19937 random(2027);
    int read = 0, refused = 0;
    for (const QByteArray& bytes : ShippedBytes()) {
        EXPECT_EQ(task_file_contracts::LessonFault(bytes), nullptr);
        const QStringList lines = DecodeListing(bytes);
        for (int k = 0; k < 40; ++k) {
            const QByteArray slipped = EncodeListing(Mutated(lines, random));
            const char* fault = task_file_contracts::LessonFault(slipped);
            EXPECT_EQ(fault, nullptr) << fault;
            (DecodeLesson(slipped, "x").Lesson ? read : refused) += 1;
        }
    }
    // The slips give both: files still read and files refused.
    EXPECT_GT(read, 50);
    EXPECT_GT(refused, 50);
}

}  // namespace
