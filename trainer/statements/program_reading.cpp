#include "trainer/statements/program_reading.h"

#include "trainer/statements/loop_head.h"

#include <algorithm>

const CellMeaning& ProgramReading::At(int row, int column) const
{
    static const CellMeaning outside;
    if (!BlockGrid::Contains(row, column))
        return outside;
    return Cells[std::size_t(row - 1) * MaxBlCols + std::size_t(column - 1)];
}

namespace {

// What ends the list being read.
enum class ListEnd {
    SchemeEnd,  // the end block in the last row of column 1
    Join,       // a cell that joins a "да" path to its branch's column
    TurnBack,   // a cell that turns a "нет" path back
    LoopEnd,    // the loop end of the level being read, which the loop reads itself
};

class Reader {
public:
    Reader(const BlockGrid& grid, int lastBlRow, int lastBlCol, ProgramReading& reading)
        : grid_(grid), rows_(lastBlRow), columns_(lastBlCol), reading_(reading)
    {
    }

    bool Read(SchemeProgram& program)
    {
        if (rows_ < 1 || rows_ > MaxBlRows || columns_ < 1 || columns_ > MaxBlCols)
            return fault(1, 1);
        const BlockElem& begin = grid_(1, 1);
        if (begin.Kind != BkBegin && begin.Kind != BkProcBegin)
            return fault(1, 1);
        program.Procedure = begin.Kind == BkProcBegin;
        program.Header = program.Procedure ? begin.Text : QString();
        endKind_ = program.Procedure ? BkProcEnd : BkEnd;
        return mark(1, 1, CellRole::Begin, {{}, 0}) && readList(2, 1, {}, program.Blocks, ListEnd::SchemeEnd, 0) &&
               everyCellTakesPart();
    }

private:
    // Reads the list that begins at [row, column]; the row of the cell that ends it (the end
    // block, the joining or turning cell, the loop end), 0 after a fault.
    int readList(int row, int column, const ListPath& path, NodeList& list, ListEnd until, int loopLevel)
    {
        for (;;) {
            if (row > rows_)
                return fault(rows_, column);
            const BlockElem& here = grid_(row, column);
            const NodeSpot gap{path, int(list.size())};
            int last = row;  // the row whose cell's connector says how the list goes on
            switch (here.Kind) {
            case BkEnd:
            case BkProcEnd:
                if (until != ListEnd::SchemeEnd || here.Kind != endKind_ || row != rows_ || column != 1)
                    return fault(row, column);
                return mark(row, column, CellRole::End, gap) ? row : 0;
            case BkLoopEnd:
                return until == ListEnd::LoopEnd && here.Level == loopLevel ? row : fault(row, column);
            case BkPlace:
                if (!mark(row, column, CellRole::Place, gap))
                    return 0;
                break;
            case BkFork:
                // the list goes on under the row in which the two paths meet
                last = readBranch(row, column, gap, list);
                if (last == 0)
                    return 0;
                row = last + 1;
                continue;
            case BkLoopHead:
                last = readLoop(row, column, gap, list);
                if (last == 0)
                    return 0;
                break;
            default:
                if (here.Kind < BkInput || here.Kind > BkCall || !mark(row, column, CellRole::Block, gap))
                    return fault(row, column);
                list.push_back({here.Kind, here.Text, {}, {}, {}});
            }
            const int link = grid_(last, column).Link;
            if ((link == LinkJoin && until == ListEnd::Join) || (link == LinkTurnLeft && until == ListEnd::TurnBack))
                return last;
            if (link != LinkDown)
                return fault(last, column);
            row = last + 1;
        }
    }

    // The branch at [row, column]; the row in which its paths meet.
    int readBranch(int row, int column, const NodeSpot& spot, NodeList& list)
    {
        list.push_back({BkFork, grid_(row, column).Text, {}, {}, {}});
        if (!mark(row, column, CellRole::Fork, spot))
            return 0;
        int corner = column + 1;
        while (corner <= columns_ && grid_(row, corner).Kind == BkPassTop)
            if (!mark(row, corner++, CellRole::None, {}))
                return 0;
        if (corner > columns_ || grid_(row, corner).Kind != BkForkCorner)
            return fault(row, std::min(corner, columns_));
        if (!mark(row, corner, CellRole::Corner, spot))
            return 0;
        ProgramNode& branch = list.back();
        const int joined = readList(row + 1, column, Inside(spot, NodePart::Yes), branch.Yes, ListEnd::Join, 0);
        if (joined == 0)
            return 0;
        const int turned = readList(row + 1, corner, Inside(spot, NodePart::No), branch.No, ListEnd::TurnBack, 0);
        if (turned == 0)
            return 0;
        if (turned != joined)
            return fault(turned, corner);
        for (int between = column + 1; between < corner; ++between)
            if (grid_(joined, between).Kind != BkPassBottom || !mark(joined, between, CellRole::None, {}))
                return fault(joined, between);
        return joined;
    }

    // The loop at [row, column]; the row of its loop end.
    int readLoop(int row, int column, const NodeSpot& spot, NodeList& list)
    {
        const BlockElem& head = grid_(row, column);
        const int kind = SplitLoopHead(head.Text).LoopKind;
        if (kind == 0 || !mark(row, column, CellRole::LoopHead, spot))
            return fault(row, column);
        list.push_back({BkLoopHead, head.Text, {}, {}, {}});
        const int end = readList(row + 1, column, Inside(spot, NodePart::Body), list.back().Body, ListEnd::LoopEnd,
                                 head.Level);
        if (end == 0)
            return 0;
        if (grid_(end, column).Text != head.Text || !pairedAsWalked(row, end, column) ||
            !mark(end, column, CellRole::LoopEnd, spot))
            return fault(end, column);
        if (kind != LoopUntil && !readExitLine(row, end, column))
            return 0;
        return end;
    }

    // The executor pairs a head with the first loop end below it of its level, and an end with the
    // nearest head above it of its level: no other head or end of that level stands between.
    bool pairedAsWalked(int headRow, int endRow, int column) const
    {
        const int level = grid_(headRow, column).Level;
        for (int row = headRow + 1; row < endRow; ++row) {
            const BlockElem& cell = grid_(row, column);
            if ((cell.Kind == BkLoopHead || cell.Kind == BkLoopEnd) && cell.Level == level)
                return false;
        }
        return true;
    }

    // The exit line of a while or for loop: from beside its head, over the columns between, down
    // beside its body, and back left under its end.
    bool readExitLine(int headRow, int endRow, int column)
    {
        int exit = column + 1;
        while (exit <= columns_ && grid_(headRow, exit).Kind == BkPassTop)
            if (!mark(headRow, exit++, CellRole::None, {}))
                return false;
        if (exit > columns_ || grid_(headRow, exit).Kind != BkExitTop || !mark(headRow, exit, CellRole::None, {}))
            return fault(headRow, std::min(exit, columns_));
        for (int row = headRow + 1; row < endRow; ++row)
            if (grid_(row, exit).Kind != BkExitLine || !mark(row, exit, CellRole::None, {}))
                return fault(row, exit);
        if (grid_(endRow, exit).Kind != BkExitBottom || !mark(endRow, exit, CellRole::None, {}))
            return fault(endRow, exit);
        for (int between = column + 1; between < exit; ++between)
            if (grid_(endRow, between).Kind != BkPassBottom || !mark(endRow, between, CellRole::None, {}))
                return fault(endRow, between);
        return true;
    }

    bool everyCellTakesPart()
    {
        for (int row = 1; row <= MaxBlRows; ++row)
            for (int column = 1; column <= MaxBlCols; ++column)
                if (!visited(row, column) && !(grid_(row, column) == BlockElem{}))
                    return fault(row, column);
        return true;
    }

    // A cell takes part once; a cell met twice is a fault.
    bool mark(int row, int column, CellRole role, const NodeSpot& spot)
    {
        if (visited(row, column))
            return fault(row, column);
        visited_[index(row, column)] = true;
        reading_.Cells[index(row, column)] = {role, spot};
        return true;
    }

    static std::size_t index(int row, int column) { return std::size_t(row - 1) * MaxBlCols + std::size_t(column - 1); }
    bool visited(int row, int column) const { return visited_[index(row, column)]; }

    // Keeps the first fault; false and 0 for the callers.
    int fault(int row, int column)
    {
        if (reading_.FaultRow == 0) {
            reading_.FaultRow = std::clamp(row, 1, MaxBlRows);
            reading_.FaultColumn = std::clamp(column, 1, MaxBlCols);
        }
        return 0;
    }

    const BlockGrid& grid_;
    const int rows_;
    const int columns_;
    ProgramReading& reading_;
    std::uint8_t endKind_ = BkEnd;
    std::array<bool, MaxBlRows * MaxBlCols> visited_{};
};

}  // namespace

ProgramReading ReadProgram(const BlockGrid& grid, int lastBlRow, int lastBlCol)
{
    ProgramReading reading;
    SchemeProgram program;
    if (Reader(grid, lastBlRow, lastBlCol, reading).Read(program))
        reading.Program = std::move(program);
    else
        reading.Cells.fill({});
    return reading;
}

bool HoldsNode(CellRole role)
{
    return role == CellRole::Block || role == CellRole::Fork || role == CellRole::Corner ||
           role == CellRole::LoopHead || role == CellRole::LoopEnd;
}
