#include "trainer/run/compiled_run.h"

#include "trainer/base/text_pos.h"
#include "trainer/run/grid_advance.h"
#include "trainer/statements/block_statements.h"

CompiledRun::CompiledRun(TrainerContext& context, StepExecutor& executor, ExecutorView& view, const int& messages)
    : ctx_(context), executor_(executor), view_(view), messages_(messages), silent_(context.Store),
      blocks_(std::size_t(MaxBlRows) * MaxBlCols)
{
}

void CompiledRun::Forget()
{
    if (!knowsAny_)
        return;  // a run standing between tests forgets at every step
    for (Block& block : blocks_)
        block = Block{};
    loopNames_.clear();
    knowsAny_ = false;
}

// A loop's head and end carry the same name: as one string, the name left last is seen to be the
// same at a glance.
QString CompiledRun::SharedName(const QString& name)
{
    for (const QString& known : loopNames_)
        if (SameChars(known, name))
            return known;
    loopNames_.push_back(name);
    return name;
}

long long CompiledRun::Steps(long long count)
{
    long long taken = 0;
    const bool compiled = !ctx_.Flags.DemoMode;  // the demonstration takes no steps
    while (taken < count && ctx_.Flags.RunActive) {
        if (!compiled || !TakeCompiledStep())
            ExecutorStep();
        ++taken;
    }
    return taken;
}

void CompiledRun::ExecutorStep()
{
    const SchemeState& scheme = ctx_.Scheme;
    const int row = scheme.CurRow;
    const int column = scheme.CurCol;
    const int before = messages_;
    executor_.NextBlockCommand();
    Learn(row, column, before);
}

// ---- The compiled step ----

bool CompiledRun::TakeCompiledStep()
{
    SchemeState& scheme = ctx_.Scheme;
    const int row = scheme.CurRow;
    const int column = scheme.CurCol;
    if (!BlockGrid::Contains(row, column))
        return false;
    Block& from = At(row, column);
    if (!from.ExitsKnown)
        FindExits(from, row, column);
    if (from.IsLoop && scheme.LoopKind != from.OwnLoopKind)
        return false;
    ExecState& state = executor_.sharedState();
    const Exit& exit = from.Exits[state.CondValue ? 1 : 0];
    if (!exit.Reached)
        return false;
    Block& to = *exit.To;
    if (!to.Compiled)
        return false;
    silent_.Context.RandState = ctx_.Eval.RandState;
    if (!Execute(to, exit.PrevKind))
        return false;  // nothing has changed: the executor takes the step and shows the fault
    ctx_.Eval.RandState = silent_.Context.RandState;
    state.PrevKind = exit.PrevKind;
    scheme.CurRow = exit.Row;
    scheme.CurCol = exit.Column;
    view_.SchemeChanged();
    return true;
}

// A block's exits hold as long as the grid does; a loop's depend on its own loop kind, which the
// loop's step leaves as the last one.
void CompiledRun::FindExits(Block& block, int row, int column)
{
    const SchemeState& scheme = ctx_.Scheme;
    const BlockElem& cell = scheme.Blocks(row, column);
    block.IsLoop = cell.Kind == BkLoopHead || cell.Kind == BkLoopEnd;
    block.OwnLoopKind = block.IsLoop ? SplitLoopHead(cell.Text).LoopKind : 0;
    for (const bool truth : {false, true}) {
        const AdvanceResult next = AdvanceFrom(scheme, row, column, truth, block.OwnLoopKind, true, 0);
        const bool reached = next.Result == Advance::Reached;
        block.Exits[truth ? 1 : 0] = {reached, next.Row, next.Column, next.PrevKind,
                                      reached ? &At(next.Row, next.Column) : nullptr};
    }
    block.ExitsKnown = true;
    knowsAny_ = true;
}

// False, with nothing changed, where the executor would meet a run-time fault.
bool CompiledRun::Execute(Block& block, std::uint8_t prevKind)
{
    switch (block.Kind) {
    case BkAssign: return Assign(block);
    case BkFork: return TakeCondition(block);
    case BkLoopHead:
        if (block.OwnLoopKind == LoopFor)
            return ForHead(block, prevKind);
        return PassLoop(block, block.OwnLoopKind == LoopWhile);
    case BkLoopEnd: return PassLoop(block, block.OwnLoopKind == LoopUntil);
    default: return false;
    }
}

// A loop's head or end that tests its condition (a while head, an until end) or only passes.
bool CompiledRun::PassLoop(const Block& block, bool tested)
{
    if (tested && !TakeCondition(block))
        return false;
    LeaveLoop(block, block.OwnLoopKind);
    return true;
}

// The truth of the block's condition becomes the one the next advance follows.
bool CompiledRun::TakeCondition(const Block& block)
{
    Real truth = 0;
    if (!block.Value->Evaluate(silent_, truth))
        return false;
    executor_.sharedState().CondValue = truth != 0;
    return true;
}

// What a loop's head or end leaves for the next step, besides the truth: its kind and its name.
void CompiledRun::LeaveLoop(const Block& block, int loopKind)
{
    ctx_.Scheme.LoopKind = loopKind;
    QString& last = executor_.sharedState().LastLoopName;
    // The name is mostly the one left last, often shared already; compared in place, it costs less
    // than the assignment.
    if (last.constData() != block.LoopName.constData() && !SameChars(last, block.LoopName))
        last = block.LoopName;
}

Real* CompiledRun::ElementPlace(const Target& target)
{
    Real first = 0;
    if (!target.Index1->Evaluate(silent_, first))
        return nullptr;
    if (target.Vector) {
        const std::optional<int> k = IndexWithin(first, std::min(target.Vector->Len, MaxVectLen));
        return k ? &target.Vector->Elem[*k] : nullptr;
    }
    const std::optional<int> i = IndexWithin(first, std::min<int>(target.Matrix->RowCount, MaxMatrDim));
    Real second = 0;
    if (!i || !target.Index2->Evaluate(silent_, second))
        return nullptr;
    const std::optional<int> j = IndexWithin(second, std::min<int>(target.Matrix->ColCount, MaxMatrDim));
    return j ? &target.Matrix->Elem[*i][*j] : nullptr;
}

bool CompiledRun::Assign(Block& block)
{
    Real* place = block.Assigned.Variable ? block.Assigned.Variable : ElementPlace(block.Assigned);
    if (!place)
        return false;
    Real value = 0;
    if (!block.Value->Evaluate(silent_, value))
        return false;
    *place = value;
    return true;
}

// Started when entered from above, stepped when the step came from its own loop end; then the test
// parameter <= end. A fault puts the parameter back as it was.
bool CompiledRun::ForHead(Block& block, std::uint8_t prevKind)
{
    const ExecState& state = executor_.sharedState();
    const bool stepped = prevKind == BkLoopEnd && SameChars(state.LastLoopName, block.LoopName);
    const std::optional<CompiledExpr>& move = stepped ? block.Step : block.Start;
    if (!move)
        return false;
    Real next = 0;
    if (!move->Evaluate(silent_, next))
        return false;
    Real& parameter = *block.Parameter;
    const Real before = parameter;
    parameter = stepped ? parameter + next : next;
    Real end = 0;
    if (!block.Value->Evaluate(silent_, end)) {
        parameter = before;
        return false;
    }
    executor_.sharedState().CondValue = parameter <= end + ForLoopTolerance;
    LeaveLoop(block, LoopFor);
    return true;
}

// ---- Compiling what the executor executed ----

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
