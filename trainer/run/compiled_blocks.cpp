// Compiling what the executor executed: a block's compiled form, made after the executor has
// executed it without a message box.

#include "trainer/run/compiled_run.h"

#include "trainer/base/text_pos.h"
#include "trainer/statements/block_statements.h"

void CompiledRun::Learn(int rowBefore, int columnBefore, int messagesBefore)
{
    const SchemeState& scheme = ctx_.Scheme;
    const int row = scheme.CurRow;
    const int column = scheme.CurCol;
    const int kind = BlockGrid::Contains(row, column) ? int(scheme.Blocks(row, column).Kind) : int(BkNone);
    switch (kind) {
    case BkInput:
    case BkOutput:
        return;  // they change values only
    case BkAssign:
    case BkFork:
    case BkLoopHead:
    case BkLoopEnd:
        if ((row != rowBefore || column != columnBefore) && messages_ == messagesBefore && !At(row, column).Compiled)
            Compile(row, column);
        return;
    default:
        Forget();  // declarations, calls, returns and the end may change the tables or the grid
    }
}

// The translations the executor has just kept are taken again (a text the executor has not
// translated yet is translated here, without a box): blocks compiled again after a call cost little.
std::optional<CompiledExpr> CompiledRun::Arith(const QString& text)
{
    if (text::Trimmed(QStringView(text)).isEmpty())
        return std::nullopt;
    const Translation& translation = ctx_.Eval.Translations.Arith(text, TablesOf(ctx_.Store), silent_.Sink);
    return translation.Ok() ? CompiledExpr::Compile(translation.Tree.get(), ctx_.Store) : std::nullopt;
}

std::optional<CompiledExpr> CompiledRun::Logic(const QString& text)
{
    if (text::Trimmed(QStringView(text)).isEmpty())
        return std::nullopt;
    const Translation& translation = ctx_.Eval.Translations.Logic(text, TablesOf(ctx_.Store), silent_.Sink);
    return translation.Ok() ? CompiledExpr::Compile(translation.Tree.get(), ctx_.Store) : std::nullopt;
}

// The block has just been executed without a box, against the tables as they stand: looking its
// target and names up again finds the same and shows nothing.
void CompiledRun::Compile(int row, int column)
{
    const BlockElem& cell = ctx_.Scheme.Blocks(row, column);
    Block& block = At(row, column);
    block.Kind = cell.Kind;
    knowsAny_ = true;
    switch (cell.Kind) {
    case BkAssign: block.Compiled = CompileAssignment(block, cell.Text); break;
    case BkFork:
        block.Value = Logic(cell.Text);
        block.Compiled = block.Value.has_value();
        break;
    case BkLoopHead:
    case BkLoopEnd:
        if (!block.ExitsKnown)
            FindExits(block, row, column);
        block.Compiled = CompileLoop(block, cell.Text);
        break;
    default: break;
    }
}

bool CompiledRun::CompileAssignment(Block& block, const QString& text)
{
    const AssignParts parts = SplitAssignment(text);
    const AssignTarget found = FindAssignTarget(ctx_, parts.Target);
    if (!found.Ok)
        return false;
    Target& target = block.Assigned;
    ValueStore& store = ctx_.Store;
    if (found.Variable) {
        target.Variable = &store.Vars[found.Variable].Value;
    } else if (found.Element.Kind == ItemVector) {
        target.Vector = &store.Vects[found.Element.Table];
        target.Index1 = Arith(found.Element.Index1);
        if (!target.Index1)
            return false;
    } else {
        target.Matrix = &store.Matrs[found.Element.Table];
        target.Index1 = Arith(found.Element.Index1);
        target.Index2 = Arith(found.Element.Index2);
        if (!target.Index1 || !target.Index2)
            return false;
    }
    block.Value = Arith(parts.Expression.toString());
    return block.Value.has_value();
}

// A loop of a kind the text does not name is left to the executor. A for loop's start or step that
// does not translate leaves the pass that needs it to the executor, which shows why.
bool CompiledRun::CompileLoop(Block& block, const QString& text)
{
    const LoopHead head = SplitLoopHead(text);
    block.LoopName = SharedName(head.LoopName);
    switch (head.LoopKind) {
    case LoopWhile:
        if (block.Kind == BkLoopEnd)
            return true;
        block.Value = Logic(head.LoopCond);
        return block.Value.has_value();
    case LoopUntil:
        if (block.Kind == BkLoopHead)
            return true;
        block.Value = Logic(head.LoopCond);
        return block.Value.has_value();
    case LoopFor: {
        if (block.Kind == BkLoopEnd)
            return true;
        const int parameter = LoopParameter(ctx_, head.LoopParam);
        if (parameter == 0)
            return false;
        block.Parameter = &ctx_.Store.Vars[parameter].Value;
        block.Start = Arith(head.LoopFrom);
        block.Step = Arith(head.LoopStep);
        block.Value = Arith(head.LoopTo);
        return block.Value.has_value();
    }
    default: return false;
    }
}
