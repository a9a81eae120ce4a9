#pragma once
// The steps of a run nobody watches, taken from a compiled form of each block. A block is compiled
// the first time the step executor has executed it without a message box: its expressions with
// their variables resolved to places in the store, a loop head's parts, a branch's condition; and
// the cell each of its exits leads to is worked out once. A step is then only what depends on the
// values. Everything else goes to the step executor as before: the blocks that take or show values,
// declare, call or end, a block not compiled yet, and a step that would meet a run-time fault,
// which the executor takes again from the start so that the fault is shown as always, at the same
// step. A declaration, a call, a return or the end may change the store's tables or the grid: the
// compiled forms are then dropped and made again as the blocks are reached.

#include "trainer/run/compiled_expr.h"
#include "trainer/run/step_executor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CompiledRun {
public:
    // `messages` counts the message boxes shown so far.
    CompiledRun(TrainerContext& context, StepExecutor& executor, ExecutorView& view, const int& messages);

    // Steps as StepExecutor::NextBlockCommand takes them, while the run is active, at most `count`;
    // the number taken.
    long long Steps(long long count);
    // Forgets every compiled block: the grid or the store's tables have changed.
    void Forget();

private:
    struct Block;
    // Where leaving a block leads, by the truth of the condition it left.
    struct Exit {
        bool Reached = false;
        int Row = 0;
        int Column = 0;
        std::uint8_t PrevKind = 0;
        Block* To = nullptr;  // the block at (Row, Column)
    };
    // The assignment's target: a variable, or an element with its index expressions.
    struct Target {
        Real* Variable = nullptr;
        VectElem* Vector = nullptr;
        MatrElem* Matrix = nullptr;
        std::optional<CompiledExpr> Index1;
        std::optional<CompiledExpr> Index2;
    };
    struct Block {
        bool ExitsKnown = false;
        bool IsLoop = false;   // a loop head or end: its exits hold for the loop kind its text names
        int OwnLoopKind = 0;
        std::array<Exit, 2> Exits;
        bool Compiled = false;
        std::uint8_t Kind = 0;
        std::optional<CompiledExpr> Value;  // assignment: the expression; branch, loop: the condition; for: the end
        Target Assigned;
        // A for loop's head: its name, the parameter, the start and step expressions; a loop's name.
        QString LoopName;
        Real* Parameter = nullptr;
        std::optional<CompiledExpr> Start;
        std::optional<CompiledExpr> Step;
    };

    bool TakeCompiledStep();
    void ExecutorStep();
    void FindExits(Block& block, int row, int column);
    bool Execute(Block& block, std::uint8_t prevKind);
    bool Assign(Block& block);
    bool PassLoop(const Block& block, bool tested);
    bool TakeCondition(const Block& block);
    bool ForHead(Block& block, std::uint8_t prevKind);
    void LeaveLoop(const Block& block, int loopKind);
    Real* ElementPlace(const Target& target);

    // After a step of the executor: compiles the block it executed when no box was shown, or
    // forgets everything when the block may have changed the tables or the grid.
    void Learn(int rowBefore, int columnBefore, int messagesBefore);
    void Compile(int row, int column);
    std::optional<CompiledExpr> Arith(const QString& text);
    std::optional<CompiledExpr> Logic(const QString& text);
    bool CompileAssignment(Block& block, const QString& text);
    bool CompileLoop(Block& block, const QString& text);
    QString SharedName(const QString& name);

    Block& At(int row, int column) { return blocks_[std::size_t(row - 1) * MaxBlCols + std::size_t(column - 1)]; }

    TrainerContext& ctx_;
    StepExecutor& executor_;
    ExecutorView& view_;
    const int& messages_;
    SilentEval silent_;
    std::vector<Block> blocks_;
    std::vector<QString> loopNames_;  // of the loops compiled
    bool knowsAny_ = false;           // some block's exits or compiled form are known
};
