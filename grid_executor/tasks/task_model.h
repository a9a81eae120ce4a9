#pragma once
// A lesson of Шустрилка tasks as a task file holds it (see task_file.h for the text): per mark the
// time for a task, N questions and K needed, and for each question one or more tasks to draw from.
// A task says where the executor starts (А) and may end (Б), what its goal is, its walls, up to
// three jumping walls, the fields it is checked on, and where the expected result comes from: the
// teacher's reference listing, run on every field, or a pattern given as segments.
//
// The records are plain values compared whole, so that a file read, written back and read again
// can be compared with what was read first.

#include "grid_executor/field.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

// A whole number of a field description: a sum of terms, each a constant or a parameter of the
// family, added or subtracted ("L-1", "G+2", "3").
struct FamilyExpr {
    struct Term {
        bool Negative = false;
        QString Name;    // a parameter; empty for a constant
        int Value = 0;   // the constant
        bool operator==(const Term&) const = default;
    };
    std::vector<Term> Terms;

    static FamilyExpr Constant(int value);
    bool IsConstant() const;
    QString Text() const;
    bool operator==(const FamilyExpr&) const = default;
};

// A parameter of a family: every whole value from Low to High; the bounds may use the parameters
// declared before it.
struct FamilyParameter {
    QString Name;
    FamilyExpr Low, High;
    bool operator==(const FamilyParameter&) const = default;
};

// A straight run of walls of one kind: horizontal walls under the cells From..To of row Along,
// or vertical walls right of the cells From..To of column Along. A run whose To is below its From
// holds no wall (a corridor's gap at its end).
struct WallRun {
    WallKind Kind = WallH;
    FamilyExpr Along;     // the row of horizontal walls, the column of vertical ones
    FamilyExpr From, To;  // the columns of horizontal walls, the rows of vertical ones
    bool operator==(const WallRun&) const = default;
};

// A cell with an optional heading, as the marks А and Б are given in a field description.
struct FamilyPlace {
    FamilyExpr X, Y;
    std::optional<std::int16_t> Heading;
    bool operator==(const FamilyPlace&) const = default;
};

// One block "ПОЛЕ name ... КОНЕЦ ПОЛЯ": walls added to the task's own, and optionally another А
// and Б. Without parameters it is one field; with parameters it is a family, one field for every
// combination of their values that gives a valid field (every wall and mark inside the field).
struct FieldBlock {
    QString Name;
    int Line = 0;  // where it begins in the file, for messages; not compared
    std::vector<FamilyParameter> Parameters;
    std::vector<WallRun> Walls;
    std::optional<FamilyPlace> Start, End;
    std::optional<std::uint32_t> Seed;  // of the sample of a family with more fields than the bound

    bool IsFamily() const { return !Parameters.empty(); }
    bool operator==(const FieldBlock& other) const;
};

enum class TaskGoal {
    ReachEnd,  // the executor must end where the expected result ends (in Б)
    Pattern,   // the trace must be exactly the expected one
    Both,
};

inline bool GoalWantsEnd(TaskGoal goal) { return goal != TaskGoal::Pattern; }
inline bool GoalWantsPattern(TaskGoal goal) { return goal != TaskGoal::ReachEnd; }

// One segment of a trace: between the centres of two neighbouring cells, From before To (the
// smaller y first, then the smaller x), whichever way the executor went.
struct TraceSegment {
    QPoint From, To;
    static TraceSegment Between(QPoint a, QPoint b);
    bool operator==(const TraceSegment& other) const { return From == other.From && To == other.To; }
    bool operator<(const TraceSegment& other) const;
};

// A trace as a set: sorted, each segment once.
using Trace = std::vector<TraceSegment>;
void NormaliseTrace(Trace& trace);

// A place on the field with an optional heading.
struct TaskPlace {
    std::int16_t X = 0, Y = 0;
    std::optional<std::int16_t> Heading;
    bool operator==(const TaskPlace&) const = default;
};

struct VertoTask {
    int Number = 0;
    int Line = 0;               // its "#" line in the file, for messages; not compared
    int TimeSeconds = 0;        // time for this task; 0: the mark's time
    QStringList Text;           // shown to the pupil, line by line
    TaskPlace Start{0, 0, HeadingRight};  // А; its heading is always given
    std::optional<TaskPlace> End;         // Б
    TaskGoal Goal = TaskGoal::Pattern;
    std::vector<Wall> InnerWalls;         // on every field of the task
    std::vector<JumpingWall> JumpingWalls;  // at most MaxJumpingWalls, on every field
    std::vector<FieldBlock> Fields;       // none: the task is checked on its own field alone
    Trace Pattern;                        // the expected trace when there is no reference
    bool PatternOnPaper = false;          // the pupil's window does not draw the pattern to reproduce
    QStringList Reference;                // the teacher's listing, in the listing file's lines

    bool HasReference() const { return !Reference.isEmpty(); }
    bool operator==(const VertoTask& other) const;
};

struct VertoQuestion {
    std::vector<VertoTask> Tasks;  // one is drawn for the pupil
    bool operator==(const VertoQuestion&) const = default;
};

constexpr int MaxLessonQuestions = 9;

struct VertoMark {
    int Mark = 5;                       // one digit
    QTime TimeForTask{0, 5, 0};         // minutes and seconds
    int QuestionsNeeded = 1;            // K, of the questions below
    std::vector<VertoQuestion> Questions;  // N = their number, 1..MaxLessonQuestions
    bool operator==(const VertoMark&) const = default;
};

struct VertoLesson {
    std::vector<VertoMark> Marks;
    const VertoMark* FindMark(int mark) const;
    bool operator==(const VertoLesson&) const = default;
};

// The words of the headings in a task file: "вправо", "вверх", "влево", "вниз".
QString HeadingWord(std::int16_t heading);
std::optional<std::int16_t> HeadingOfWord(const QString& word);
// Whether a wall lies on an edge of the field's cells (its cell inside the field).
bool WallInsideField(const Wall& wall);
bool CellInsideField(int x, int y);
