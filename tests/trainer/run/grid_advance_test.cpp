// The advance over the grid against the reading of the grid as a structured program, which encodes
// the same layout rules: for the worked examples, the sample lessons' schemes and random programs
// laid out by the insertion rules, the advance from every cell on every exit reaches the block the
// program says comes next, and leads nowhere from the cells that have no exit.

#include "samples/sample_lessons.h"
#include "trainer/run/grid_advance.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/statements/loop_head.h"
#include "trainer/statements/program_layout.h"
#include "trainer/statements/program_reading.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

void PrintTo(const CellPlace& cell, std::ostream* out) { *out << cell.Row << "," << cell.Column; }

namespace {

struct NamedGrid {
    QString Name;
    SchemeGrid Grid;
};

// The cells of each node of the program, by what they stand for.
class ProgramCells {
public:
    ProgramCells(const SchemeProgram& program, const ProgramReading& reading, const SchemeGrid& grid)
        : program_(program), end_{grid.LastBlRow, 1}
    {
        for (int row = 1; row <= grid.LastBlRow; ++row)
            for (int column = 1; column <= grid.LastBlCol; ++column) {
                const CellMeaning& meaning = reading.At(row, column);
                cells_[Key(meaning.Role, meaning.Spot)] = {row, column};
            }
    }

    CellPlace Cell(CellRole role, const NodeSpot& spot) const
    {
        const auto found = cells_.find(Key(role, spot));
        EXPECT_NE(found, cells_.end()) << "no cell stands for this node";
        return found == cells_.end() ? CellPlace{} : found->second;
    }

    // The block the flow reaches at the gap before the node at `spot`: that node, or what follows
    // its list.
    CellPlace Entry(const NodeSpot& spot) const
    {
        const NodeList* list = ListAt(program_, spot.List);
        if (list && spot.Index < int(list->size())) {
            const std::uint8_t kind = (*list)[spot.Index].Kind;
            return Cell(kind == BkFork ? CellRole::Fork : kind == BkLoopHead ? CellRole::LoopHead : CellRole::Block, spot);
        }
        return After(spot.List);
    }

    // What follows the last node of a list: the scheme's end, the loop's end, or what follows the
    // branch.
    CellPlace After(const ListPath& path) const
    {
        if (path.empty())
            return end_;
        const NodeSpot owner{ListPath(path.begin(), path.end() - 1), path.back().Index};
        if (path.back().Part == NodePart::Body)
            return Cell(CellRole::LoopEnd, owner);
        return Entry(Next(owner));
    }

    static NodeSpot Next(const NodeSpot& spot) { return {spot.List, spot.Index + 1}; }
    static NodeSpot First(const NodeSpot& owner, NodePart part) { return {Inside(owner, part), 0}; }

    int LoopKindAt(const NodeSpot& spot) const
    {
        const ProgramNode* node = NodeAt(program_, spot);
        return node ? node->Text.left(1).toInt() : 0;
    }

private:
    static std::string Key(CellRole role, const NodeSpot& spot)
    {
        std::string key = std::to_string(int(role)) + ":" + std::to_string(spot.Index);
        for (const PathStep& step : spot.List)
            key += "/" + std::to_string(step.Index) + "." + std::to_string(int(step.Part));
        return key;
    }

    const SchemeProgram& program_;
    CellPlace end_;
    std::map<std::string, CellPlace> cells_;
};

// One exit of a cell: the truth and loop kind the block left, and where the program goes on
// (nothing: no step leads on).
struct Exit {
    bool Condition = false;
    int LoopKind = 0;
    std::optional<CellPlace> To;
};

std::vector<Exit> ExitsOf(const ProgramCells& cells, const CellMeaning& meaning)
{
    const NodeSpot& spot = meaning.Spot;
    auto either = [](std::optional<CellPlace> to) { return std::vector<Exit>{{true, 0, to}, {false, 0, to}}; };
    switch (meaning.Role) {
    case CellRole::Begin: return either(cells.Entry({{}, 0}));
    case CellRole::Block: return either(cells.Entry(ProgramCells::Next(spot)));
    case CellRole::Place: return either(cells.Entry(spot));
    case CellRole::Fork:
        return {{true, 0, cells.Entry(ProgramCells::First(spot, NodePart::Yes))},
                {false, 0, cells.Entry(ProgramCells::First(spot, NodePart::No))}};
    case CellRole::LoopHead: {
        const int kind = cells.LoopKindAt(spot);
        const CellPlace body = cells.Entry(ProgramCells::First(spot, NodePart::Body));
        return {{true, kind, body}, {false, kind, kind == LoopUntil ? body : cells.Entry(ProgramCells::Next(spot))}};
    }
    case CellRole::LoopEnd: {
        const int kind = cells.LoopKindAt(spot);
        const CellPlace head = cells.Cell(CellRole::LoopHead, spot);
        return {{true, kind, kind == LoopUntil ? cells.Entry(ProgramCells::Next(spot)) : head}, {false, kind, head}};
    }
    default:  // the end, a corner, a line piece, a blank cell
        return either(std::nullopt);
    }
}

// Reads the grid as a program and calls `visit` for every cell of it, with the grid as the
// executor holds it, the cells of each node, and what the cell stands for.
template <typename Visit>
void ForEveryCell(const NamedGrid& named, const Visit& visit)
{
    SCOPED_TRACE(named.Name.toStdString());
    const SchemeGrid& grid = named.Grid;
    const ProgramReading reading = ReadProgram(grid.Blocks, grid.LastBlRow, grid.LastBlCol);
    ASSERT_TRUE(reading.Program.has_value()) << "unreadable at " << reading.FaultRow << "," << reading.FaultColumn;
    const ProgramCells cells(*reading.Program, reading, grid);
    auto scheme = std::make_unique<SchemeState>();
    scheme->Blocks = grid.Blocks;
    scheme->LastBlRow = grid.LastBlRow;
    scheme->LastBlCol = grid.LastBlCol;
    for (int row = 1; row <= grid.LastBlRow; ++row)
        for (int column = 1; column <= grid.LastBlCol; ++column) {
            SCOPED_TRACE(testing::Message() << "at " << row << "," << column);
            visit(*scheme, cells, reading.At(row, column), row, column);
        }
}

void ExpectAdvanceFollowsTheProgram(const NamedGrid& named)
{
    ForEveryCell(named, [](const SchemeState& scheme, const ProgramCells& cells, const CellMeaning& meaning, int row,
                           int column) {
        for (const Exit& exit : ExitsOf(cells, meaning)) {
            const AdvanceResult at = AdvanceFrom(scheme, row, column, exit.Condition, exit.LoopKind, true, 0);
            SCOPED_TRACE(testing::Message() << "on " << exit.Condition << " of loop kind " << exit.LoopKind);
            if (!exit.To) {
                EXPECT_EQ(at.Result, Advance::Broken);
                continue;
            }
            ASSERT_EQ(at.Result, Advance::Reached);
            const CellPlace reached{at.Row, at.Column};
            EXPECT_EQ(reached, *exit.To);
        }
    });
}

// Each layout rule on its own: every branch finds its corner, every loop head its end and every
// loop end its head, as the reading pairs them.
void ExpectRulesPairAsTheReading(const NamedGrid& named)
{
    ForEveryCell(named, [](const SchemeState& scheme, const ProgramCells& cells, const CellMeaning& meaning, int row,
                           int column) {
        if (meaning.Role == CellRole::Fork) {
            EXPECT_EQ(ForkCornerColumn(scheme, row, column), cells.Cell(CellRole::Corner, meaning.Spot).Column);
        }
        if (meaning.Role == CellRole::LoopHead) {
            EXPECT_EQ(LoopEndRow(scheme, row, column), cells.Cell(CellRole::LoopEnd, meaning.Spot).Row);
        }
        if (meaning.Role == CellRole::LoopEnd) {
            EXPECT_EQ(LoopHeadRow(scheme, row, column), cells.Cell(CellRole::LoopHead, meaning.Spot).Row);
        }
    });
}

std::vector<NamedGrid> WorkedExamples()
{
    std::vector<NamedGrid> grids;
    for (const char* name : {"linear_example.txt", "gcd_example.txt", "sort_example.txt", "procedures_example.txt",
                             "two_procedures.txt"}) {
        RecordingSink sink;
        const SchemeRead read = ReadScheme(QStringLiteral(SCHEME_DATA_DIR "/") + name, sink);
        EXPECT_GT(read.LastBlRow.value_or(0), 2) << name;
        grids.push_back({name, {read.Blocks, read.LastBlRow.value_or(0), read.LastBlCol.value_or(1)}});
    }
    return grids;
}

std::vector<NamedGrid> SampleLessonSchemes()
{
    std::vector<NamedGrid> grids;
    for (const SampleLesson& lesson : SampleLessons())
        for (const SampleMark& mark : lesson.Marks)
            for (const SampleQuestion& question : mark.Questions)
                for (const SampleVariant& variant : question.Variants)
                    for (const SchemeProgram& program : variant.Schemes) {
                        RecordingSink sink;
                        const std::optional<SchemeGrid> laid = LayOutProgram(program, sink);
                        EXPECT_TRUE(laid.has_value()) << lesson.FileName.toStdString();
                        if (laid)
                            grids.push_back({lesson.FileName + " scheme " + QString::number(grids.size()), *laid});
                    }
    return grids;
}

// Random structured programs of every block kind, nested a few levels deep.
class RandomProgram {
public:
    explicit RandomProgram(unsigned seed) : random_(seed) {}

    SchemeProgram Program() { return {false, QString(), List(3)}; }

private:
    NodeList List(int depth)
    {
        NodeList list(random_() % 4);
        for (ProgramNode& node : list)
            node = Node(depth);
        return list;
    }

    ProgramNode Node(int depth)
    {
        static const char* const LoopTexts[] = {"1;C%1;X < 5", "2;C%1;X > 5", "3;C%1;k;1;3;1"};
        ProgramNode node;
        const unsigned roll = depth > 0 ? random_() % 6 : 0;
        if (roll == 1) {
            node.Kind = BkFork;
            node.Text = "X > 0";
            node.Yes = List(depth - 1);
            node.No = List(depth - 1);
        } else if (roll == 2) {
            node.Kind = BkLoopHead;
            node.Text = QString(LoopTexts[random_() % 3]).arg(++loops_);
            node.Body = List(depth - 1);
        } else {
            static const std::uint8_t Kinds[] = {BkInput, BkOutput, BkAssign, BkCall};
            node.Kind = Kinds[random_() % std::size(Kinds)];
            node.Text = "X := X + 1";
        }
        return node;
    }

    std::mt19937 random_;
    int loops_ = 0;
};

std::vector<NamedGrid> RandomSchemes()
{
    std::vector<NamedGrid> grids;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        RecordingSink sink;
        if (const std::optional<SchemeGrid> laid = LayOutProgram(RandomProgram(seed).Program(), sink))
            grids.push_back({"random seed " + QString::number(seed), *laid});
    }
    return grids;
}

}  // namespace

TEST(GridAdvance, FromEveryCellOnEveryExitReachesWhatTheProgramSaysComesNext)
{
    for (const auto& source : {WorkedExamples(), SampleLessonSchemes(), RandomSchemes()}) {
        EXPECT_GT(source.size(), 4u);
        for (const NamedGrid& grid : source)
            ExpectAdvanceFollowsTheProgram(grid);
    }
}

TEST(GridAdvance, EachLayoutRuleFindsTheCellTheReadingPairs)
{
    for (const auto& source : {WorkedExamples(), SampleLessonSchemes(), RandomSchemes()})
        for (const NamedGrid& grid : source)
            ExpectRulesPairAsTheReading(grid);
}
