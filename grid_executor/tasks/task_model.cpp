/*
 * Supplies the text forms, comparisons and range checks of the lesson records. Expressions turn
 * back into the text a teacher types, traces are brought to one order so that they compare as
 * sets, and one table serves both directions between headings and words.
 */
#include "grid_executor/tasks/task_model.h"

#include <algorithm>
#include <tuple>

// The sign is kept apart from the size: -3 becomes Negative with Value 3, so that Text can join it
// to other terms as "L-3".
FamilyExpr FamilyExpr::Constant(int value)
{
    return FamilyExpr{{Term{value < 0, QString(), value < 0 ? -value : value}}};
}

// Also true for no terms at all, which Text shows as "0".
bool FamilyExpr::IsConstant() const
{
    return std::all_of(Terms.begin(), Terms.end(), [](const Term& t) { return t.Name.isEmpty(); });
}

QString FamilyExpr::Text() const
{
    QString text;
    for (size_t i = 0; i < Terms.size(); ++i) {
        const Term& t = Terms[i];
        // A minus is written even before the first term, a plus only between terms: L and a
        // negative 1 give "L-1".
        if (t.Negative)
            text += u'-';
        else if (i > 0)
            text += u'+';
        text += t.Name.isEmpty() ? QString::number(t.Value) : t.Name;
    }
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// Leaves out Line, so a block that only moved within its file stays equal. A field added to the
// struct must be added here by hand.
bool FieldBlock::operator==(const FieldBlock& other) const
{
    return std::tie(Name, Parameters, Walls, Start, End, Seed) ==
           std::tie(other.Name, other.Parameters, other.Walls, other.Start, other.End, other.Seed);
}

// Cells (3,2) and (2,2) give From (2,2), To (3,2) in whichever order they are passed.
TraceSegment TraceSegment::Between(QPoint a, QPoint b)
{
    const bool aFirst = a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    return aFirst ? TraceSegment{a, b} : TraceSegment{b, a};
}

bool TraceSegment::operator<(const TraceSegment& other) const
{
    return std::tuple(From.y(), From.x(), To.y(), To.x()) <
           std::tuple(other.From.y(), other.From.x(), other.To.y(), other.To.x());
}

// std::unique drops only adjacent repeats, so the sort must come first. Segments should come from
// Between, or one step walked both ways would stay as two.
void NormaliseTrace(Trace& trace)
{
    std::sort(trace.begin(), trace.end());
    trace.erase(std::unique(trace.begin(), trace.end()), trace.end());
}

// Jumping walls are compared by their two positions, in order; the four-iterator std::equal also
// tells lists of different length apart.
bool VertoTask::operator==(const VertoTask& other) const
{
    return std::tie(Number, TimeSeconds, Text, Start, End, Goal, InnerWalls, Fields, Pattern, PatternOnPaper, Reference) ==
               std::tie(other.Number, other.TimeSeconds, other.Text, other.Start, other.End, other.Goal,
                        other.InnerWalls, other.Fields, other.Pattern, other.PatternOnPaper, other.Reference) &&
           std::equal(JumpingWalls.begin(), JumpingWalls.end(), other.JumpingWalls.begin(), other.JumpingWalls.end(),
                      [](const JumpingWall& a, const JumpingWall& b) { return a.Pos1 == b.Pos1 && a.Pos2 == b.Pos2; });
}

// The pointer leads into Marks and lasts only while that vector is unchanged; null when the mark
// is absent.
const VertoMark* VertoLesson::FindMark(int mark) const
{
    const auto found = std::find_if(Marks.begin(), Marks.end(), [mark](const VertoMark& m) { return m.Mark == mark; });
    return found == Marks.end() ? nullptr : &*found;
}

namespace {
struct HeadingName {
    std::int16_t Heading;
    const char16_t* Word;
};
constexpr HeadingName HeadingNames[] = {
    {HeadingRight, u"вправо"}, {HeadingUp, u"вверх"}, {HeadingLeft, u"влево"}, {HeadingDown, u"вниз"}};
}  // namespace

QString HeadingWord(std::int16_t heading)
{
    for (const HeadingName& name : HeadingNames)
        if (name.Heading == heading)
            return QString::fromUtf16(name.Word);
    return QString::number(heading);
}

// Case does not matter, and the number of one of the four headings is accepted as well as its
// word.
std::optional<std::int16_t> HeadingOfWord(const QString& word)
{
    const QString lower = word.toLower();
    for (const HeadingName& name : HeadingNames)
        if (lower == QString::fromUtf16(name.Word) || lower == QString::number(name.Heading))
            return name.Heading;
    return std::nullopt;
}

bool CellInsideField(int x, int y)
{
    return x >= 0 && x < FieldSize && y >= 0 && y < FieldSize;
}

// The kind plays no part: a vertical wall right of the last column's cell still counts as inside.
bool WallInsideField(const Wall& wall)
{
    return CellInsideField(wall.X, wall.Y);
}
