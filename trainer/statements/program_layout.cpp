#include "trainer/statements/program_layout.h"

#include "trainer/base/counting_sink.h"
#include "trainer/scheme/grid_edit.h"
#include "trainer/statements/loop_head.h"

namespace {

// While the grid is laid out, each block's cell carries a tag in place of its text, so that the
// block is found again wherever the rules have moved it; the texts are put in at the end. Until
// then no other text stands in the grid but the loop kinds the rules write.
const QChar TagMark(1);

QString Tag(int number) { return TagMark + QString::number(number); }

// The cell after which the next block goes: a tagged block, or the corner of a tagged branch.
struct Anchor {
    int Tag = 0;
    bool Corner = false;
};

struct Cell {
    int Row = 0;
    int Column = 0;
};

class Layout {
public:
    Layout(const SchemeProgram& program, MessageSink& sink) : program_(program), sink_(sink) {}

    bool Run()
    {
        // The first insertion into an empty scheme lays its begin and end, whatever the kind.
        if (!insert(BkAssign, 0, {1, 1}))
            return false;
        scheme_.Blocks(1, 1).Text = Tag(0);
        tagged_.push_back(nullptr);
        return layList(program_.Blocks, {0, false});
    }

    SchemeGrid Grid()
    {
        for (int row = 1; row <= scheme_.LastBlRow; ++row)
            for (int column = 1; column <= scheme_.LastBlCol; ++column)
                if (scheme_.Blocks(row, column).Text.startsWith(TagMark))
                    putText(row, column);
        return {scheme_.Blocks, scheme_.LastBlRow, scheme_.LastBlCol};
    }

private:
    bool layList(const NodeList& list, Anchor anchor)
    {
        for (auto node = list.rbegin(); node != list.rend(); ++node) {
            const Cell after = find(anchor);
            const int loopKind = node->Kind == BkLoopHead ? SplitLoopHead(node->Text).LoopKind : 0;
            if (after.Row == 0 || !insert(node->Kind, loopKind, after))
                return false;
            // the new block stands right under its insertion point, wherever the rules have moved it
            const Cell placed = find(anchor);
            const Cell cell{placed.Row + 1, placed.Column};
            if (!BlockGrid::Contains(cell.Row, cell.Column) || scheme_.Blocks(cell.Row, cell.Column).Kind != node->Kind)
                return false;
            const int tag = int(tagged_.size());
            scheme_.Blocks(cell.Row, cell.Column).Text = Tag(tag);
            tagged_.push_back(&*node);
            const bool inside = node->Kind == BkFork   ? layList(node->Yes, {tag, false}) && layList(node->No, {tag, true})
                                : node->Kind == BkLoopHead ? layList(node->Body, {tag, false})
                                                           : true;
            if (!inside)
                return false;
        }
        return true;
    }

    bool insert(int kind, int loopKind, Cell after)
    {
        CountingSink refusals(sink_);
        scheme_.LoopKind = loopKind;
        int row = after.Row;
        int column = after.Column;
        InsertBlock(scheme_, refusals, kind, row, column, program_.Procedure);
        return refusals.errors() == 0;
    }

    Cell find(Anchor anchor) const
    {
        const QString tag = Tag(anchor.Tag);
        for (int row = 1; row <= scheme_.LastBlRow; ++row)
            for (int column = 1; column <= scheme_.LastBlCol; ++column) {
                if (scheme_.Blocks(row, column).Text != tag)
                    continue;
                if (!anchor.Corner)
                    return {row, column};
                for (int corner = column + 1; corner <= scheme_.LastBlCol; ++corner)
                    if (scheme_.Blocks(row, corner).Kind == BkForkCorner)
                        return {row, corner};
                return {};
            }
        return {};
    }

    // The text of a tagged cell; a loop's text goes into its end too, the first loop end below it
    // in its column with its level.
    void putText(int row, int column)
    {
        BlockElem& cell = scheme_.Blocks(row, column);
        const int tag = cell.Text.mid(1).toInt();
        if (tag == 0) {
            cell.Text = program_.Procedure ? program_.Header : QString();
            return;
        }
        cell.Text = tagged_[std::size_t(tag)]->Text;
        if (cell.Kind != BkLoopHead)
            return;
        for (int below = row + 1; below <= scheme_.LastBlRow; ++below) {
            BlockElem& end = scheme_.Blocks(below, column);
            if (end.Kind == BkLoopEnd && end.Level == cell.Level) {
                end.Text = cell.Text;
                return;
            }
        }
    }

    const SchemeProgram& program_;
    MessageSink& sink_;
    SchemeState scheme_;
    std::vector<const ProgramNode*> tagged_;  // by tag; 0 is the begin block
};

}  // namespace

std::optional<SchemeGrid> LayOutProgram(const SchemeProgram& program, MessageSink& sink)
{
    Layout layout(program, sink);
    if (!layout.Run())
        return std::nullopt;
    return layout.Grid();
}
