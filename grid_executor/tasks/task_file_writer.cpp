// Writing task files: every construct in the one form the reader reads back the same, in
// Windows-1251 with CR LF.

#include "grid_executor/tasks/task_file.h"

#include "grid_executor/listing_file.h"
#include "grid_executor/tasks/task_file_words.h"

#include <QSaveFile>

namespace {

using namespace task_file;

// Takes the coordinates as text, so plain numbers of a task and expressions such as "L-1" of a
// field block share one form.
QString PlaceLine(const QString& key, const QString& x, const QString& y, std::optional<std::int16_t> heading)
{
    QString line = key + u' ' + x + u' ' + y;
    if (heading)
        line += u' ' + HeadingWord(*heading);
    return line;
}

// One cell is written as "3", not "3..3". The comparison is of terms, not values: "L+1" and "1+L"
// would still be written as a range.
QString RangeText(const FamilyExpr& from, const FamilyExpr& to)
{
    return from == to ? from.Text() : from.Text() + QStringLiteral("..") + to.Text();
}

QString WallLine(const Wall& wall)
{
    return KindWord(wall.Kind) + u' ' + QString::number(wall.X) + u' ' + QString::number(wall.Y);
}

// The switch has no default, so a compiler can warn about a goal added later; Both leaves it for
// the last return.
QString GoalLine(TaskGoal goal)
{
    switch (goal) {
    case TaskGoal::ReachEnd: return word::Goal + u' ' + word::End;
    case TaskGoal::Pattern: return word::Goal + u' ' + word::Pattern;
    case TaskGoal::Both: break;
    }
    return word::Goal + u' ' + word::End + u' ' + word::Pattern;
}

void WriteBlock(const FieldBlock& block, QStringList& out)
{
    out << word::Field + u' ' + block.Name;
    // Parameters go first and in their stored order, since a bound may use the parameters before
    // it, and the walls and marks below may use them all.
    for (const FamilyParameter& p : block.Parameters)
        out << QStringLiteral("    ") + word::Let + u' ' + p.Name + QStringLiteral(" = ") + p.Low.Text() +
                   QStringLiteral("..") + p.High.Text();
    // Column before row for either kind, so the range changes its place: "ГОР 0..L-1 4" has it
    // first, "ВЕРТ 4 0..3" last.
    for (const WallRun& run : block.Walls)
        out << QStringLiteral("    ") + KindWord(run.Kind) + u' ' +
                   (run.Kind == WallH ? RangeText(run.From, run.To) + u' ' + run.Along.Text()
                                      : run.Along.Text() + u' ' + RangeText(run.From, run.To));
    if (block.Start)
        out << QStringLiteral("    ") + PlaceLine(word::Start, block.Start->X.Text(), block.Start->Y.Text(), block.Start->Heading);
    if (block.End)
        out << QStringLiteral("    ") + PlaceLine(word::End, block.End->X.Text(), block.End->Y.Text(), block.End->Heading);
    // Tests presence, not value, so a seed of 0 is written too.
    if (block.Seed)
        out << QStringLiteral("    ") + word::Seed + u' ' + QString::number(*block.Seed);
    out << word::FieldEnd;
}

}  // namespace

QStringList TaskLines(const VertoTask& task)
{
    QStringList out;
    QString head = QStringLiteral("# %1 %2 %3").arg(task.Number).arg(task.Start.X).arg(task.Start.Y);
    // A time of 0 stands for the mark's time and is left out of the head line.
    if (task.TimeSeconds > 0)
        head += u' ' + QString::number(task.TimeSeconds);
    out << head << task.Text << word::TextEnd;
    // The head line carries only the cell of А. A heading other than right needs its own line, "А
    // 1 1 вверх" after "# 176 1 1"; a missing heading counts as right here.
    if (task.Start.Heading.value_or(HeadingRight) != HeadingRight)
        out << PlaceLine(word::Start, QString::number(task.Start.X), QString::number(task.Start.Y), task.Start.Heading);
    if (task.End)
        out << PlaceLine(word::End, QString::number(task.End->X), QString::number(task.End->Y), task.End->Heading);
    out << GoalLine(task.Goal);
    if (task.PatternOnPaper)
        out << word::OnPaper;
    for (const Wall& wall : task.InnerWalls)
        out << WallLine(wall);
    for (const JumpingWall& jumping : task.JumpingWalls)
        out << word::Jumping + u' ' + WallLine(jumping.Pos1) + u' ' + WallLine(jumping.Pos2);
    // One line for each stored segment: a piece from 1 1 to 5 1, held as steps between
    // neighbouring cells, goes out as four lines.
    for (const TraceSegment& s : task.Pattern)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(word::Segment).arg(s.From.x()).arg(s.From.y()).arg(s.To.x()).arg(s.To.y());
    for (const FieldBlock& block : task.Fields)
        WriteBlock(block, out);
    // The listing's lines go out unchanged and without the indent that the lines of a field block
    // get.
    if (task.HasReference())
        out << word::Reference << task.Reference << word::ReferenceEnd;
    out << word::TaskEnd;
    return out;
}

QStringList LessonLines(const VertoLesson& lesson)
{
    QStringList out;
    for (const VertoMark& mark : lesson.Marks) {
        // N is taken from the questions themselves, so it cannot disagree with them. Seconds are
        // padded to two digits: five minutes and seven seconds give "5:07".
        out << word::MarkBegin + QString::number(mark.Mark)
            << QStringLiteral("#Время = %1:%2").arg(mark.TimeForTask.minute()).arg(mark.TimeForTask.second(), 2, 10, QChar(u'0'))
            << QStringLiteral("#N = %1").arg(mark.Questions.size()) << QStringLiteral("#K = %1").arg(mark.QuestionsNeeded);
        // Questions hold no number of their own; their place in the vector gives it, counted from
        // 1.
        for (size_t q = 0; q < mark.Questions.size(); ++q) {
            out << word::Question + QString::number(q + 1);
            for (const VertoTask& task : mark.Questions[q].Tasks)
                out << TaskLines(task);
        }
        out << word::MarkEnd + QString::number(mark.Mark);
    }
    return out;
}

QByteArray EncodeLesson(const VertoLesson& lesson)
{
    return EncodeListing(LessonLines(lesson));
}

// An empty result means success. The conditions stop at the first failure, and without a
// successful commit QSaveFile drops its temporary file and leaves the old one at `path` as it was.
QString WriteLessonFile(const QString& path, const VertoLesson& lesson)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeLesson(lesson)) < 0 || !file.commit())
        return QStringLiteral("Не удалось записать файл ") + path;
    return QString();
}
