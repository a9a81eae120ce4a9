#pragma once
// The fields a task is checked on. A task without field blocks has one field, its own; each block
// without parameters adds one; a family adds every combination of its parameters' values that
// gives a valid field (every wall, А and Б inside the field), or, when there are more than
// MaxFamilyFields, a sample of that many drawn with the family's seed, the same on every machine.

#include "grid_executor/field.h"
#include "grid_executor/tasks/task_model.h"

#include <QString>
#include <QStringList>

#include <vector>

// Fields a family gives at most; beyond, a seeded sample of this many.
constexpr int MaxFamilyFields = 200;
// Combinations of parameter values a family may go through; a family with more is refused.
constexpr long long MaxFamilyCombinations = 100'000;
// The sample's seed when the family names none.
constexpr std::uint32_t DefaultFamilySeed = 1;

// One field of a task: its name as the pupil and the teacher are told it, the set-up a run works
// on (the task's walls and the block's, the task's jumping walls, А, and Б when there is one) and
// the heading wanted in Б, when the task gives one.
struct CheckField {
    QString Name;
    TaskSetup Setup;
    std::optional<std::int16_t> EndHeading;

    bool HasEnd() const { return Setup.EndX >= 0; }
};

// What a field block gave.
struct BlockExpansion {
    QString Name;
    int Line = 0;
    long long Combinations = 0;  // of its parameters' values gone through
    long long Valid = 0;         // of them that give a valid field
    int Taken = 0;               // fields taken: all valid ones, or the sample
};

struct FieldsExpansion {
    std::vector<CheckField> Fields;
    std::vector<BlockExpansion> Blocks;
    // Why a block was refused, one text per refused block, naming it; its fields are not taken.
    QStringList Refusals;
    std::vector<int> RefusalLines;  // the line of each refused block
};

FieldsExpansion ExpandFields(const VertoTask& task);
// The fields of one block on the task's own field, for a preview while the block is edited.
FieldsExpansion ExpandBlock(const VertoTask& task, const FieldBlock& block);

// The task's own field: its walls, А and Б, without any block.
CheckField OwnField(const VertoTask& task);

// The set-up of a field with its jumping walls fixed at `positions` (1 or 2 each) as inner walls,
// for a run that must not alternate them.
TaskSetup FixedSetup(const TaskSetup& setup, const std::array<int, MaxJumpingWalls>& positions);
