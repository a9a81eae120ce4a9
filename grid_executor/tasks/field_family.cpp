/*
 * Turns a task and its field blocks into the concrete fields a listing is run on. OwnField()
 * builds the base set-up, and AddBlock() gives it with one block to a FamilyWalk, which recurses
 * through the parameter values and calls FieldOf() for each full set of bindings. The base is read
 * and never changed, so one block's walls do not leak into the next. A block ends either as fields
 * in the order they were met or as a refusal text with its line. FixedSetup() serves the later
 * runs, not the expansion.
 */
#include "grid_executor/tasks/field_family.h"

#include <random>
#include <utility>

namespace {

using Bindings = std::vector<std::pair<QString, int>>;

// Values stay far inside int: constants are bounded by the reader, terms are few.
long long Evaluate(const FamilyExpr& expr, const Bindings& bindings)
{
    long long value = 0;
    for (const FamilyExpr::Term& term : expr.Terms) {
        long long v = term.Value;
        if (!term.Name.isEmpty()) {
            // A named term ignores its own Value, and a name without a binding counts as 0. The
            // search goes from the newest binding to the oldest, so of two equal names the inner
            // one wins.
            v = 0;
            for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
                if (it->first == term.Name) {
                    v = it->second;
                    break;
                }
        }
        value += term.Negative ? -v : v;
    }
    return value;
}

bool Inside(long long v) { return v >= 0 && v < FieldSize; }

// The walls of a run with its values; nothing when a wall of it lies outside the field.
bool AddRun(const WallRun& run, const Bindings& bindings, std::vector<Wall>& walls)
{
    const long long along = Evaluate(run.Along, bindings);
    const long long from = Evaluate(run.From, bindings);
    const long long to = Evaluate(run.To, bindings);
    // An empty run is valid and adds nothing, even when its line lies outside the field. A run
    // from 1 to L therefore just vanishes at L = 0, which is why this test comes before the range
    // checks.
    if (to < from)
        return true;
    // Checking both ends covers every k between them, and it also guarantees that the narrowing to
    // int16 below loses nothing.
    if (!Inside(along) || !Inside(from) || !Inside(to))
        return false;
    for (long long k = from; k <= to; ++k) {
        const auto a = std::int16_t(along), b = std::int16_t(k);
        // A horizontal run varies the first coordinate, a vertical one the second: along 2, from 3
        // to 5 gives (3, 2), (4, 2), (5, 2) for WallH and (2, 3), (2, 4), (2, 5) for WallV.
        walls.push_back(run.Kind == WallH ? Wall{WallH, b, a} : Wall{WallV, a, b});
    }
    return true;
}

// Writes x and y only when both are inside the field, so a refused place leaves the caller's
// values as they were.
bool PlaceAt(const FamilyPlace& place, const Bindings& bindings, std::int16_t& x, std::int16_t& y)
{
    const long long px = Evaluate(place.X, bindings), py = Evaluate(place.Y, bindings);
    if (!Inside(px) || !Inside(py))
        return false;
    x = std::int16_t(px);
    y = std::int16_t(py);
    return true;
}

// The field a block gives with these values; nothing when it is not valid.
std::optional<CheckField> FieldOf(const CheckField& own, const FieldBlock& block, const Bindings& bindings)
{
    // Works on a copy, so walls already appended when a later run or place fails are dropped
    // together with it.
    CheckField field = own;
    TaskSetup& setup = field.Setup;
    for (const WallRun& run : block.Walls)
        if (!AddRun(run, bindings, setup.InnerWalls))
            return std::nullopt;
    if (block.Start) {
        if (!PlaceAt(*block.Start, bindings, setup.StartX, setup.StartY))
            return std::nullopt;
        if (block.Start->Heading)
            setup.StartHeading = *block.Start->Heading;
    }
    if (block.End) {
        if (!PlaceAt(*block.End, bindings, setup.EndX, setup.EndY))
            return std::nullopt;
        // Unlike the start, whose heading falls back to the task's, a block's Б replaces the
        // wanted heading as well: a Б without a heading clears the one the task gave.
        field.EndHeading = block.End->Heading;
    }
    field.Name = block.Name;
    if (!bindings.empty()) {
        QStringList values;
        for (const auto& [name, value] : bindings)
            values << name + u'=' + QString::number(value);
        field.Name += QStringLiteral(": ") + values.join(QStringLiteral(", "));
    }
    return field;
}

// Goes through every combination of a family's values, keeping every valid one up to the bound
// and a reservoir sample beyond it.
class FamilyWalk {
public:
    FamilyWalk(const CheckField& own, const FieldBlock& block)
        : own_(own), block_(block), random_(block.Seed.value_or(DefaultFamilySeed))
    {
    }

    // False when there were more combinations than the bound allows.
    bool walk() { return walk(0); }

    long long combinations = 0;
    long long valid = 0;
    std::vector<std::pair<long long, CheckField>> kept;  // by the order they were met

private:
    bool walk(size_t depth)
    {
        // Every parameter has a value here, so this is one combination. A block without parameters
        // gets here at once and counts as one. The combination that breaks the bound is counted
        // but not built.
        if (depth == block_.Parameters.size()) {
            if (++combinations > MaxFamilyCombinations)
                return false;
            keep();
            return true;
        }
        const FamilyParameter& parameter = block_.Parameters[depth];
        // The bounds are evaluated before this parameter is bound, so they can depend on the
        // parameters before it: L from 1 to 3 with X from 0 to L gives 2 + 3 + 4 = 9 combinations.
        // When high is below low the loop adds none.
        const long long low = Evaluate(parameter.Low, bindings_), high = Evaluate(parameter.High, bindings_);
        for (long long v = low; v <= high; ++v) {
            bindings_.emplace_back(parameter.Name, int(v));
            const bool fine = walk(depth + 1);
            bindings_.pop_back();
            if (!fine)
                return false;
        }
        return true;
    }

    void keep()
    {
        std::optional<CheckField> field = FieldOf(own_, block_, bindings_);
        if (!field)
            return;
        const long long index = valid++;
        if (index < MaxFamilyFields) {
            kept.emplace_back(index, std::move(*field));
            return;
        }
        // Reservoir sampling: the field with index 200 draws a slot from 0 to 200 and replaces a
        // kept field unless it draws 200, so every valid field has practically the same chance to
        // stay. The plain remainder is used because the standard fixes the output of mt19937 but
        // not that of its distributions.
        const auto slot = static_cast<long long>(random_() % std::uint64_t(index + 1));
        if (slot < MaxFamilyFields)
            kept[size_t(slot)] = {index, std::move(*field)};
    }

    // Both references must outlive the walk, as nothing here copies the base field or the block.
    const CheckField& own_;
    const FieldBlock& block_;
    std::mt19937 random_;
    Bindings bindings_;
};

QString BlockWord(const FieldBlock& block)
{
    return (block.IsFamily() ? QStringLiteral("Семейство полей «") : QStringLiteral("Поле «")) + block.Name +
           QStringLiteral("»");
}

}  // namespace

CheckField OwnField(const VertoTask& task)
{
    CheckField field;
    field.Name = QStringLiteral("поле задания");
    TaskSetup& setup = field.Setup;
    setup.TaskNumber = task.Number;
    setup.StartX = task.Start.X;
    setup.StartY = task.Start.Y;
    setup.StartHeading = task.Start.Heading.value_or(HeadingRight);
    if (task.End) {
        setup.EndX = task.End->X;
        setup.EndY = task.End->Y;
        field.EndHeading = task.End->Heading;
    }
    setup.GoalIsPoint = GoalWantsEnd(task.Goal);
    setup.InnerWalls = task.InnerWalls;
    for (const JumpingWall& wall : task.JumpingWalls)
        setup.JumpingWalls.add(wall.Pos1, wall.Pos2);
    return field;
}

namespace {

void AddBlock(const CheckField& own, const FieldBlock& block, FieldsExpansion& expansion)
{
    FamilyWalk walk(own, block);
    const bool withinBound = walk.walk();
    // Recorded before the refusal is decided, so a refused block is listed too, with its counts
    // and Taken at 0.
    expansion.Blocks.push_back({block.Name, block.Line, walk.combinations, walk.valid, 0});
    QString refusal;
    if (!withinBound)
        refusal = BlockWord(block) + QStringLiteral(" описывает больше %1 сочетаний значений").arg(MaxFamilyCombinations);
    else if (walk.valid == 0)
        refusal = BlockWord(block) + (block.IsFamily() ? QStringLiteral(" не описывает ни одного поля: ")
                                                       : QStringLiteral(" не годится: ")) +
                  QStringLiteral("стены, А или Б выходят за край поля");
    if (!refusal.isEmpty()) {
        expansion.Refusals << refusal;
        expansion.RefusalLines.push_back(block.Line);
        return;
    }
    // Replaced slots hold later fields than their neighbours, so sorting by index puts the sample
    // back in the order of the walk.
    std::sort(walk.kept.begin(), walk.kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, field] : walk.kept)
        expansion.Fields.push_back(std::move(field));
    expansion.Blocks.back().Taken = int(walk.kept.size());
}

}  // namespace

FieldsExpansion ExpandFields(const VertoTask& task)
{
    FieldsExpansion expansion;
    const CheckField own = OwnField(task);
    if (task.Fields.empty())
        expansion.Fields.push_back(own);
    for (const FieldBlock& block : task.Fields)
        AddBlock(own, block, expansion);
    return expansion;
}

FieldsExpansion ExpandBlock(const VertoTask& task, const FieldBlock& block)
{
    FieldsExpansion expansion;
    AddBlock(OwnField(task), block, expansion);
    return expansion;
}

TaskSetup FixedSetup(const TaskSetup& setup, const std::array<int, MaxJumpingWalls>& positions)
{
    TaskSetup fixed = setup;
    fixed.JumpingWalls.clear();
    // Each jumping wall becomes the inner wall it is at its given position. With the jumping list
    // empty, the run has nothing left to alternate.
    for (int k = 0; k < setup.JumpingWalls.count(); ++k)
        fixed.InnerWalls.push_back(setup.JumpingWalls.at(k, positions[size_t(k)]));
    return fixed;
}
