/*
 * Runs whole listings through the Interpreter and compares the exact order of calls it makes on a
 * recording view, along with the executor's final cell and heading. A test sets the start and
 * walls in the task, builds a listing, calls RunAlgorithm and then filters the recorded calls. The
 * view stands in for the display, the messages, the pauses and the event loop, so a test can also
 * act in the middle of a run through onProcessEvents. The interpreter works on the fixture's own
 * field and listing, which may therefore be changed between runs but keep their last state.
 */
#include "grid_executor/interpreter.h"
#include "tests/grid_executor/recording_run_view.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The messages are compared whole, with \r as the line separator. On a collision the part before
// the first \r is also what the view is asked to announce.
const QString WallHit = "НЕ МОГУ - СТЕНА !!!\r\r\rИсполнитель не может преодолеть стену\rни ШАГОМ ни ПРЫЖКОМ!!\r"
                        "ПОВОРОТ - это поворот на 90 градусов\rпротив часовой стрелки!";
// Expected when a branch, loop or description is still open at the end of the listing. A main
// algorithm that merely lacks its "КОН" ends without a message.
const QString PastEnd = "НЕ МОГУ - НЕТ КОНЦА !!!\r\r\rАлгоритм кончился, а конструкция\rне закрыта: "
                        "не хватает строки\rВСЁ, КЦ или КОНЕЦ ПРОЦЕДУРЫ!";
// Calls and constructs count towards the same bound, so both endless recursion and very deep
// nesting of branches lead to this text.
const QString TooDeep = "НЕ МОГУ - СЛИШКОМ ГЛУБОКО !!!\r\r\rВызовы процедур и конструкции\r"
                        "вложены больше чем на 1000 уровней.\rНаверное, процедура вызывает себя\rбез конца!";

// The first body line of a program: lines 0 to 3 are the header, "Дано", "Надо" and "НАЧ".
constexpr int FirstBodyLine = 4;

// Repeats the whole group in order: {a, b} taken twice gives a, b, a, b.
QStringList Repeated(const QStringList& lines, int times)
{
    QStringList all;
    for (int n = 0; n < times; ++n)
        all << lines;
    return all;
}

// The calls from the first one that is `first` or begins with it and a blank.
QStringList From(const QStringList& calls, const QString& first)
{
    // The added blank keeps "SelectLine 4" from matching "SelectLine 40", while "Error" still
    // finds a call that carries a text. Without a match the result is empty, so a comparison with
    // expected calls fails.
    for (qsizetype i = 0; i < calls.size(); ++i)
        if (calls[i] == first || calls[i].startsWith(first + u' '))
            return calls.mid(i);
    return {};
}

// The member order matters: run is built from field, listing and view, so these must be declared
// before it and are destroyed after it.
class InterpreterTest : public testing::Test {
protected:
    FieldModel field;
    Listing listing;
    RecordingRunView view;
    Interpreter run{field, listing, view, view, view.RecordingPause()};

    // The skeleton with `body` between "НАЧ" and "КОН", then the procedure descriptions.
    void SetProgram(const QStringList& body, const QStringList& descriptions = {})
    {
        BuildSkeleton(listing, field.Task);
        for (qsizetype k = 0; k < body.size(); ++k)
            listing.lines.insert(FirstBodyLine + k, body[k]);
        listing.lines << descriptions;
    }
    void StartAt(int x, int y, int heading)
    {
        // Only the task's start is set here. The executor moves there when RunAlgorithm begins, so
        // this has to be called before the run.
        field.Task.StartX = std::int16_t(x);
        field.Task.StartY = std::int16_t(y);
        field.Task.StartHeading = std::int16_t(heading);
    }
    // The lines selected from the first body line on, the main "КОН" included.
    std::vector<int> BodySelections() const
    {
        std::vector<int> lines;
        for (int line : view.SelectedLines())
            if (line >= FirstBodyLine)
                lines.push_back(line);
        return lines;
    }
    void ExpectExecutor(int x, int y, int heading) const
    {
        EXPECT_EQ(field.Exec.ExecX, x);
        EXPECT_EQ(field.Exec.ExecY, y);
        EXPECT_EQ(field.Exec.ExecHeading, heading);
    }
};

// Fixes the frame around every simple run: the field is drawn and editing disabled first, then
// each header line costs a selection, a pause and a check point. "КОН" is selected but has neither
// pause nor check point, and without jumping walls no completion message appears.
TEST_F(InterpreterTest, BareSkeletonPausesOnEachLineAndStopsAtKon)
{
    SetProgram({});
    run.RunAlgorithm();
    const QStringList expected = {
        "DrawField", "DrawStartState", "SelectLine 0", "ShowField", "EnableDevelopment 0",
        "SelectLine 0", "Pause 500", "ProcessEvents",
        "SelectLine 1", "Pause 500", "ProcessEvents",
        "SelectLine 2", "Pause 500", "ProcessEvents",
        "SelectLine 3", "Pause 500", "ProcessEvents",
        "SelectLine 4", "EnableDevelopment 1"};
    EXPECT_EQ(view.calls, expected);
    EXPECT_EQ(listing.selected, 4);
    EXPECT_FALSE(run.Running());
}

TEST_F(InterpreterTest, SpeedsSetTheDelaysOfTurnsBlinksAndLines)
{
    struct Case { Speed speed; Delays delays; };
    const Case cases[] = {{Speed::Slow, {100, 100, 500}}, {Speed::Medium, {30, 100, 10}}, {Speed::High, {0, 10, 0}}};
    // This interpreter is built without a pause argument and without SetSpeed, so it shows the
    // delays that hold before a speed is chosen.
    EXPECT_EQ(Interpreter(field, listing, view, view).delays, DelaysOf(Speed::Slow));  // at window creation
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.speed));
        EXPECT_EQ(DelaysOf(c.speed), c.delays);
        // Two turns, then a step into the left border: 4 frame lines, 2 turn lines, 20 blinks.
        view.calls.clear();
        // From (0, 0) facing right, two turns give heading 180, so the step meets the left border
        // at once. One program thus uses all three delays.
        SetProgram({"    ПОВОРОТ", "    ПОВОРОТ", "    ШАГ"});
        run.SetSpeed(c.speed);
        run.RunAlgorithm();
        const QString line = QStringLiteral("Pause %1").arg(c.delays.LineDelay);
        const QString turn = QStringLiteral("Pause %1").arg(c.delays.TurnDelay);
        // At Slow this is 500 four times, then 100, 100, 500 for each of the two turns, then 100
        // forty times, since every blink has two pauses. The failed step adds no line pause of its
        // own.
        QStringList expected = Repeated({line}, 4) + Repeated({turn, turn, line}, 2) +
                               Repeated({QStringLiteral("Pause %1").arg(c.delays.BumpDelay)}, 40);
        expected.removeAll("Pause 0");  // a pause of 0 returns at once
        EXPECT_EQ(view.Only({"Pause"}), expected);
    }
}

TEST_F(InterpreterTest, CollisionBlinksTwentyTimesKeepsTheExecutorAndEndsTheRun)
{
    StartAt(11, 0, HeadingRight);
    SetProgram({"    ШАГ", "    ПОВОРОТ"});
    run.RunAlgorithm();

    // The collision is announced as it happens, before the blinking and the message box.
    QStringList expected = {"SelectLine 4", "RestoreUnderGlyph", "ShowField", "Announce НЕ МОГУ - СТЕНА !!!"};
    // The glyph is already off the field when the wall is noticed, so each half of a blink
    // restores the background before drawing: first the normal glyph, then the bump glyph.
    expected << Repeated({"RestoreUnderGlyph", "DrawGlyph 0", "ShowField", "Pause 100",
                          "RestoreUnderGlyph", "DrawBumpGlyph 0", "ShowField", "Pause 100"},
                         20);
    // After the message the field is shown again and one check point passes before editing is
    // enabled. The line pause that follows a successful step is absent.
    expected << "Error " + WallHit << "ShowField" << "ProcessEvents" << "EnableDevelopment 1";
    EXPECT_EQ(From(view.calls, "SelectLine 4"), expected);
    ExpectExecutor(11, 0, HeadingRight);
    EXPECT_EQ(listing.selected, 4);
}

TEST_F(InterpreterTest, BorderInnerAndJumpingWallsAllLeadToTheCollision)
{
    struct Case {
        const char* name;
        int x, y, heading;
        const char* command;
        std::function<void(TaskSetup&)> walls;
    };
    // Each wall is placed on the edge the executor faces. From (3, 4) facing up, that edge is the
    // bottom of (3, 3). The jumping wall needs no position set here, because the first combination
    // a run tries is position 1.
    const Case cases[] = {
        {"top border", 4, 0, HeadingUp, "ПРЫЖОК", [](TaskSetup&) {}},
        {"left border", 0, 4, HeadingLeft, "ШАГ", [](TaskSetup&) {}},
        {"bottom border", 4, 11, HeadingDown, "ПРЫЖОК", [](TaskSetup&) {}},
        {"vertical wall", 3, 3, HeadingRight, "ШАГ", [](TaskSetup& t) { t.InnerWalls.push_back({WallV, 3, 3}); }},
        {"horizontal wall from below", 3, 4, HeadingUp, "ПРЫЖОК",
         [](TaskSetup& t) { t.InnerWalls.push_back({WallH, 3, 3}); }},
        {"jumping wall at position 1", 3, 3, HeadingDown, "ШАГ",
         [](TaskSetup& t) { t.JumpingWalls.add({WallH, 3, 3}, {WallV, 8, 8}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These locals hide the fixture's members, so walls and calls of one case can't leak into
        // the next.
        FieldModel field;
        Listing listing;
        RecordingRunView view;
        c.walls(field.Task);
        field.Task.StartX = std::int16_t(c.x);
        field.Task.StartY = std::int16_t(c.y);
        field.Task.StartHeading = std::int16_t(c.heading);
        BuildSkeleton(listing, field.Task);
        listing.lines.insert(FirstBodyLine, QString("    ") + c.command);
        Interpreter run(field, listing, view, view, view.RecordingPause());
        run.SetSpeed(Speed::High);
        run.RunAlgorithm();
        EXPECT_EQ(view.Messages(), QStringList{"Error " + WallHit});  // no "Алгоритм исполнен" follows
        EXPECT_EQ(field.Exec.ExecX, c.x);
        EXPECT_EQ(field.Exec.ExecY, c.y);
        // The bump glyph is drawn with the current heading, once per blink, whichever kind of wall
        // was hit.
        EXPECT_EQ(view.Only({"DrawBumpGlyph"}), Repeated({QStringLiteral("DrawBumpGlyph %1").arg(c.heading)}, 20));
    }
}

TEST_F(InterpreterTest, StepLeavesATraceAndJumpDoesNot)
{
    SetProgram({"    ШАГ", "    ПРЫЖОК"});
    run.RunAlgorithm();
    // The trace segment is drawn after the old glyph is taken off and before SaveUnderGlyph, so
    // the background kept for the new cell can include it. A jump makes the same calls without the
    // segment.
    const QStringList step = {"SelectLine 4", "RestoreUnderGlyph", "ShowField", "DrawTraceSegment 0,0 1,0",
                              "SaveUnderGlyph", "DrawGlyph 0", "ShowField", "Pause 500", "ProcessEvents"};
    const QStringList jump = {"SelectLine 5", "RestoreUnderGlyph", "ShowField",
                              "SaveUnderGlyph", "DrawGlyph 0", "ShowField", "Pause 500", "ProcessEvents"};
    EXPECT_EQ(From(view.calls, "SelectLine 4"), step + jump + QStringList({"SelectLine 6", "EnableDevelopment 1"}));
    ExpectExecutor(2, 0, HeadingRight);
    EXPECT_TRUE(view.Messages().isEmpty());
}

TEST_F(InterpreterTest, TurnsGoCounterClockwiseAndNeverGive360)
{
    SetProgram(Repeated({"    ПОВОРОТ"}, 5));
    run.RunAlgorithm();
    // Each turn draws three frames 45 degrees apart, starting with the old heading. The fourth
    // turn ends on a frame of 360, but the heading stored afterwards is 0, which is why the fifth
    // turn starts from "DrawGlyph 0".
    const QStringList frames = {"DrawGlyph 0",   "DrawGlyph 45",  "DrawGlyph 90",  "DrawGlyph 90",  "DrawGlyph 135",
                                "DrawGlyph 180", "DrawGlyph 180", "DrawGlyph 225", "DrawGlyph 270", "DrawGlyph 270",
                                "DrawGlyph 315", "DrawGlyph 360", "DrawGlyph 0",   "DrawGlyph 45",  "DrawGlyph 90"};
    EXPECT_EQ(view.Only({"DrawGlyph"}), frames);
    // Five turns make 450 degrees, which is kept as 90.
    ExpectExecutor(0, 0, HeadingUp);
    EXPECT_EQ(view.Only({"Pause"}).count("Pause 100"), 10);  // two pauses inside every turn
}

// The wall test is repeated before every pass. From x = 9 it succeeds at 9 and 10 and fails at 11,
// so there are two steps, and the run then continues with the turn after "КЦ".
TEST_F(InterpreterTest, LoopWalksToTheWallThenGoesOnAfterItsEnd)
{
    StartAt(9, 0, HeadingRight);
    SetProgram({"    ПОКА впереди НЕ стена", "    НЦ", "        ШАГ", "    КЦ", "    ПОВОРОТ"});
    run.RunAlgorithm();
    // Two passes from (9, 0); the head is selected once more for the final false test; the
    // "КЦ" of the false test is not selected.
    const QStringList pass = {"SelectLine 4", "Pause 500", "SelectLine 5", "Pause 500", "SelectLine 6", "Pause 500",
                              "ProcessEvents", "SelectLine 7", "Pause 500", "ProcessEvents"};
    // The extra "SelectLine 4" in front belongs to reaching the head as a line; each test of the
    // condition then selects it again. The last, false test has two line pauses but only one
    // selection.
    const QStringList expected = QStringList{"SelectLine 4"} + pass + pass +
                                 QStringList{"SelectLine 4", "Pause 500", "Pause 500", "ProcessEvents",
                                             "SelectLine 8", "Pause 100", "Pause 100", "Pause 500",
                                             "ProcessEvents", "SelectLine 9"};
    EXPECT_EQ(From(view.Only({"SelectLine", "Pause", "ProcessEvents"}), "SelectLine 4"), expected);
    ExpectExecutor(11, 0, HeadingUp);
    EXPECT_EQ(view.Only({"DrawTraceSegment"}), QStringList({"DrawTraceSegment 9,0 10,0", "DrawTraceSegment 10,0 11,0"}));

    // From the start cell the same loop walks the whole row.
    StartAt(0, 0, HeadingRight);
    view.calls.clear();
    // The former run left the executor at (11, 0) facing up. Eleven segments are possible only
    // because a run puts it back at the start first.
    run.RunAlgorithm();
    ExpectExecutor(11, 0, HeadingUp);
    EXPECT_EQ(view.Only({"DrawTraceSegment"}).size(), 11);
}

TEST_F(InterpreterTest, BranchesRunOnePartAndPassTheOtherUnseen)
{
    struct Case {
        const char* name;
        QStringList body;  // from line 4
        std::vector<int> selected;
        int x, y, heading;
    };
    const Case cases[] = {
        {"false without ИНАЧЕ: head, then ВСЁ", {"ЕСЛИ впереди стена", "   ТО", "       ШАГ", "ВСЁ"}, {4, 4, 7, 8}, 0, 0, 0},
        {"true without ИНАЧЕ", {"ЕСЛИ впереди НЕ стена", "   ТО", "       ШАГ", "ВСЁ"}, {4, 4, 5, 6, 7, 8}, 1, 0, 0},
        {"true with ИНАЧЕ",
         {"ЕСЛИ впереди НЕ стена", "   ТО", "       ШАГ", "   ИНАЧЕ", "       ПОВОРОТ", "ВСЁ"},
         {4, 4, 5, 6, 9, 10}, 1, 0, 0},
        {"false with ИНАЧЕ",
         {"ЕСЛИ впереди стена", "   ТО", "       ШАГ", "   ИНАЧЕ", "       ПОВОРОТ", "ВСЁ"},
         {4, 4, 7, 8, 9, 10}, 0, 0, 90},
        {"nested branch skipped with its own ИНАЧЕ and ВСЁ",
         {"ЕСЛИ впереди стена", "   ТО", "       ЕСЛИ впереди НЕ стена", "          ТО", "              ШАГ",
          "          ИНАЧЕ", "              ПОВОРОТ", "       ВСЁ", "   ИНАЧЕ", "       ПРЫЖОК", "ВСЁ"},
         {4, 4, 12, 13, 14, 15}, 1, 0, 0},
        {"nested branch run in the ТО part, outer ИНАЧЕ passed",
         {"ЕСЛИ впереди НЕ стена", "   ТО", "       ЕСЛИ впереди стена", "          ТО", "              ШАГ",
          "          ИНАЧЕ", "              ПОВОРОТ", "       ВСЁ", "   ИНАЧЕ", "       ПРЫЖОК", "ВСЁ"},
         {4, 4, 5, 6, 6, 9, 10, 11, 14, 15}, 0, 0, 90},
        {"nested branch inside the passed ИНАЧЕ part",
         {"ЕСЛИ впереди НЕ стена", "   ТО", "       ШАГ", "   ИНАЧЕ", "       ЕСЛИ впереди стена", "          ТО",
          "              ПОВОРОТ", "       ВСЁ", "ВСЁ"},
         {4, 4, 5, 6, 12, 13}, 1, 0, 0},
        {"a head text that is not a condition counts as false",
         {"ЕСЛИ впереди что-то", "   ТО", "       ШАГ", "   ИНАЧЕ", "       ПОВОРОТ", "ВСЁ"},
         {4, 4, 7, 8, 9, 10}, 0, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // BodySelections reads the whole log, so the calls of the previous case have to go.
        view.calls.clear();
        SetProgram(c.body);
        run.RunAlgorithm();
        EXPECT_EQ(BodySelections(), c.selected);
        ExpectExecutor(c.x, c.y, c.heading);
        EXPECT_TRUE(view.Messages().isEmpty());
    }
}

// A branch goes on after its "ВСЁ", a loop after its "КЦ", a call after its "ДЕЛАЙ", a command
// after itself.
TEST_F(InterpreterTest, EachLineReturnsTheLineToGoOnWith)
{
    SetProgram({"ЕСЛИ впереди стена", "   ТО", "   ИНАЧЕ", "ВСЁ", "ПОКА впереди стена", "НЦ", "КЦ", "ДЕЛАЙ нет",
                "ПОВОРОТ"});
    const struct { int line, next; } cases[] = {{4, 8}, {8, 11}, {11, 12}, {12, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // ExecuteLine runs the entire construct that starts on the line and returns the line after
        // it. Here it is called directly, without RunAlgorithm.
        EXPECT_EQ(run.ExecuteLine(c.line), c.next);
    }
}

// Each level steps once and calls itself, until the call made at (11, 0) finds the wall and
// returns without stepping.
TEST_F(InterpreterTest, RecursiveProcedureWalksToTheWallAndUnwinds)
{
    StartAt(9, 0, HeadingRight);
    SetProgram({"    ДЕЛАЙ идти", "    ПОВОРОТ"},
               {"ПРОЦЕДУРА идти", "    ЕСЛИ впереди НЕ стена", "       ТО", "           ШАГ",
                "           ДЕЛАЙ идти", "    ВСЁ", "КОНЕЦ ПРОЦЕДУРЫ"});
    run.RunAlgorithm();
    // 4 call, 7 description, 8 head, 9 ТО, 10 ШАГ, 11 call, 12 ВСЁ, 13 end of the description.
    const std::vector<int> expected = {4, 7, 8, 8, 9, 10, 11, 7, 8, 8, 9, 10, 11, 7, 8, 8,
                                       12, 13, 12, 13, 12, 13, 5, 6};
    EXPECT_EQ(BodySelections(), expected);
    ExpectExecutor(11, 0, HeadingUp);
    EXPECT_EQ(view.Only({"DrawTraceSegment"}), QStringList({"DrawTraceSegment 9,0 10,0", "DrawTraceSegment 10,0 11,0"}));
    EXPECT_TRUE(view.Messages().isEmpty());
}

TEST_F(InterpreterTest, CallOfAnUndescribedNameDoesNothing)
{
    // The name is compared as written after "ДЕЛАЙ" and one blank, so the second blank belongs to
    // it and no description matches. The executor keeps its heading because the turn in the
    // description is not run.
    SetProgram({"    ДЕЛАЙ  угол", "    ШАГ"}, {"ПРОЦЕДУРА угол", "    ПОВОРОТ", "КОНЕЦ ПРОЦЕДУРЫ"});
    run.RunAlgorithm();
    EXPECT_EQ(BodySelections(), std::vector<int>({4, 5, 6}));  // " угол" is not "угол"
    EXPECT_EQ(From(view.calls, "SelectLine 4").mid(0, 3), QStringList({"SelectLine 4", "Pause 500", "Pause 500"}));
    ExpectExecutor(1, 0, HeadingRight);
}

// A loop that never ends by itself; the stop button is pressed at the n-th check point.
TEST_F(InterpreterTest, StopButtonEndsTheRunAtTheNextCheckPoint)
{
    // The four turns bring the heading back to 0 and the executor stays at (0, 0), so the loop
    // condition is true on every pass and only the stop can end the run.
    SetProgram({"    ПОКА впереди НЕ стена", "    НЦ", "        ДЕЛАЙ круг", "    КЦ", "    ШАГ"},
               {"ПРОЦЕДУРА круг", "    ПОВОРОТ", "    ПОВОРОТ", "    ПОВОРОТ", "    ПОВОРОТ", "КОНЕЦ ПРОЦЕДУРЫ"});
    // The four header lines use check points 1 to 4, so n = 5 is the first one in the body. The
    // range moves the stop through the turns, the return from the procedure and the end of the
    // loop.
    for (int n = 5; n <= 30; ++n) {
        SCOPED_TRACE(n);
        view.calls.clear();
        // This counter is separate from view.calls and must be reset too, or the callback's
        // comparison with n would fail in later rounds.
        view.processEventsCalls = 0;
        qsizetype stopAt = -1;
        view.onProcessEvents = [&] {
            if (view.processEventsCalls != n)
                return;
            run.RequestStop();
            run.RunAlgorithm();  // a speed button during a run does nothing
            stopAt = view.calls.size();
        };
        run.RunAlgorithm();
        // Makes sure the callback did press the button; with stopAt still -1 the check of the
        // later calls would mean nothing.
        ASSERT_GE(stopAt, 0);
        QStringList after = view.calls.mid(stopAt);
        after.removeAll("ProcessEvents");  // the check points of the levels it unwinds through
        EXPECT_EQ(after, QStringList{"EnableDevelopment 1"});
        EXPECT_EQ(std::ranges::count(view.SelectedLines(), 8), 0);  // the line after the loop never runs
        EXPECT_TRUE(view.Messages().isEmpty());
    }
}

TEST_F(InterpreterTest, ClosingTheWindowEndsTheRunSilently)
{
    // After the four header check points, each pass has five: four turns and "КЦ". Check point 12
    // is therefore the third turn of the second pass, well inside the loop.
    SetProgram(QStringList{"    ПОКА впереди НЕ стена", "    НЦ"} + Repeated({"        ПОВОРОТ"}, 4) + QStringList{"    КЦ"});
    bool runningInside = false;
    view.onProcessEvents = [&] {
        if (view.processEventsCalls == 12) {
            runningInside = run.Running();
            // Unlike RequestStop, an abort makes no further calls on the view while unwinding, not
            // even the one that enables editing again.
            run.RequestAbort();
        }
    };
    run.RunAlgorithm();
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(view.calls.back(), "ProcessEvents");  // nothing after the close: no drawing, no menu, no pause
    EXPECT_EQ(view.processEventsCalls, 12);
}

TEST_F(InterpreterTest, RunsOnceForEveryCombinationOfJumpingWalls)
{
    struct Case { int walls; QStringList messages; };
    const QString one = "Information Алгоритм исполнен\rпри расположении стенки: ";
    const QString many = "Information Алгоритм исполнен\rпри расположении стенок: ";
    // A run is made for each of the 2^n placements, with the last wall changing fastest: 1 1, 1 2,
    // 2 1, 2 2. The word for the wall is singular only when there is one.
    const Case cases[] = {
        {1, {one + "1 ", one + "2 "}},
        {2, {many + "1 1 ", many + "1 2 ", many + "2 1 ", many + "2 2 "}},
        {3, {many + "1 1 1 ", many + "1 1 2 ", many + "1 2 1 ", many + "1 2 2 ", many + "2 1 1 ", many + "2 1 2 ",
             many + "2 2 1 ", many + "2 2 2 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walls);
        view.calls.clear();
        field.Task.JumpingWalls.clear();
        // The walls lie in rows 5 and 7, away from the single step in row 0, so every combination
        // completes.
        for (int k = 0; k < c.walls; ++k)
            field.Task.JumpingWalls.add({WallH, std::int16_t(k), 5}, {WallV, std::int16_t(k), 7});
        SetProgram({"    ШАГ"});
        run.RunAlgorithm();
        EXPECT_EQ(view.Messages(), c.messages);
        EXPECT_EQ(view.Only({"EnableJumpingTimer"}).size(), c.walls);
        // One step per run gives one segment per combination, for example 1 << 3 = 8 with three
        // walls.
        EXPECT_EQ(view.Only({"DrawTraceSegment"}).size(), 1 << c.walls);  // every run starts afresh
        // The completion message precedes the selection of "КОН", so it is not among the last two
        // calls.
        EXPECT_EQ(view.calls.mid(view.calls.size() - 2), QStringList({"SelectLine 5", "EnableDevelopment 1"}));
        EXPECT_EQ(field.Task.JumpingWalls.CurrentPos[c.walls - 1], 2);
    }
}

TEST_F(InterpreterTest, EachCombinationShowsItsWallsBeforeItRuns)
{
    // With an empty body the only drawing comes from setting up the field, so the expected list
    // can be complete.
    field.Task.JumpingWalls.add({WallH, 1, 1}, {WallV, 2, 2});
    field.Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 4, 4});
    SetProgram({});
    run.RunAlgorithm();
    // Both timers are switched off before the first combination, so that the walls hold still
    // during the runs.
    QStringList expected = {"EnableJumpingTimer 0 0", "EnableJumpingTimer 1 0"};
    const int positions[4][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (const auto& p : positions) {
        expected << "DrawField" << "DrawStartState";
        // A wall is drawn at its position p and only outlined at the other one, 3 - p: position 1
        // puts the outline at 2, and position 2 puts it at 1.
        for (int k = 0; k < 2; ++k)
            expected << QStringLiteral("DrawJumpingWallOutline %1 %2").arg(k).arg(3 - p[k])
                     << QStringLiteral("DrawJumpingWall %1 %2").arg(k).arg(p[k]);
        expected << "ShowField";
    }
    // The first three matches are the drawing and showing of the field that open the run, before
    // any combination is set, and are skipped.
    EXPECT_EQ(view.Only({"EnableJumpingTimer", "DrawField", "DrawStartState", "DrawJumpingWallOutline",
                         "DrawJumpingWall", "ShowField"})
                  .mid(3),
              expected);
}

TEST_F(InterpreterTest, CollisionInALaterCombinationEndsTheRemainingRuns)
{
    // At position 2 this wall closes the right edge of (0, 0). Combinations 1 1 and 1 2 therefore
    // complete, 2 1 collides, and 2 2 is not tried.
    field.Task.JumpingWalls.add({WallH, 9, 9}, {WallV, 0, 0});  // blocks the first step only at position 2
    field.Task.JumpingWalls.add({WallH, 9, 8}, {WallH, 8, 8});
    SetProgram({"    ШАГ"});
    run.RunAlgorithm();
    EXPECT_EQ(view.Messages(),
              QStringList({"Information Алгоритм исполнен\rпри расположении стенок: 1 1 ",
                           "Information Алгоритм исполнен\rпри расположении стенок: 1 2 ", "Error " + WallHit}));
    EXPECT_EQ(view.calls.back(), "EnableDevelopment 1");
    ExpectExecutor(0, 0, HeadingRight);
}

TEST_F(InterpreterTest, StopInACombinationEndsTheRemainingRunsWithoutAMessage)
{
    field.Task.JumpingWalls.add({WallH, 9, 9}, {WallV, 0, 0});
    SetProgram({"    ПОКА впереди НЕ стена", "    НЦ", "        ПОВОРОТ", "    КЦ"});
    // The stop is asked for at the first check point already, so the run ends in the first of its
    // two combinations, before the message that would report it.
    view.onProcessEvents = [&] { run.RequestStop(); };
    run.RunAlgorithm();
    EXPECT_TRUE(view.Messages().isEmpty());
    EXPECT_EQ(view.Only({"DrawField"}).size(), 2);  // the start and the first combination
}

TEST_F(InterpreterTest, JumpingWallsAlternateDuringEditing)
{
    field.Task.JumpingWalls.add({WallH, 1, 1}, {WallV, 2, 2});
    field.Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 4, 4});
    // Starting from position 2 shows that StartJumpingWalls sets the walls in use back to 1. The
    // third entry has no wall and becomes 0.
    field.Task.JumpingWalls.CurrentPos = {2, 2, 2};
    run.StartJumpingWalls();
    EXPECT_EQ(view.calls, QStringList({"DrawJumpingWallOutline 0 2", "DrawJumpingWall 0 1", "DrawJumpingWallOutline 1 2",
                                       "DrawJumpingWall 1 1", "EnableJumpingTimer 0 1", "EnableJumpingTimer 1 1",
                                       "ShowField"}));
    EXPECT_EQ(field.Task.JumpingWalls.CurrentPos, (std::array<std::int32_t, 3>{1, 1, 0}));

    view.calls.clear();
    // Two toggles take wall 1 from position 1 to 2 and back, each drawing the outline at the place
    // it leaves and the wall at the new one.
    run.ToggleJumpingWall(1);
    run.ToggleJumpingWall(1);
    run.ToggleJumpingWall(2);  // not in use: only the field is shown again
    run.ToggleJumpingWall(7);
    // Two of the three "ShowField" calls belong to the toggles of wall 1 and the last to index 2.
    // Index 7 lies outside the three positions and adds no call.
    EXPECT_EQ(view.calls, QStringList({"DrawJumpingWallOutline 1 1", "DrawJumpingWall 1 2", "ShowField",
                                       "DrawJumpingWallOutline 1 2", "DrawJumpingWall 1 1", "ShowField", "ShowField"}));
    EXPECT_EQ(field.Task.JumpingWalls.CurrentPos, (std::array<std::int32_t, 3>{1, 1, 0}));
}

// Listings no editor built: each run ends, inside the listing, with at most one message.
TEST_F(InterpreterTest, MalformedListingsEndTheRunWithoutReadingPastTheEnd)
{
    struct Case {
        const char* name;
        QStringList lines;  // the whole listing
        QStringList messages;
        int x, y, heading;
    };
    // Each level turns once before calling itself. 999 turns are 249 full circles and three
    // quarter turns, hence the expected heading of 270.
    const QStringList recursion = {"НАЧ", "ДЕЛАЙ п", "КОН", "ПРОЦЕДУРА п", "    ПОВОРОТ", "    ДЕЛАЙ п", "КОНЕЦ ПРОЦЕДУРЫ"};
    // 1500 open branches pass the bound of 1000 long before the "ШАГ" on the last line, so the
    // executor doesn't move. The missing "ВСЁ" lines don't matter, as the depth is noticed first.
    const QStringList deep = QStringList{"НАЧ"} + Repeated({"ЕСЛИ впереди НЕ стена", "ТО"}, 1500) + QStringList{"ШАГ"};
    // A missing "КОН" just ends the run, and an indented one is passed like any unknown line, so
    // the step after it still happens. In contrast, the search for the end of a construct goes
    // past "КОН" to the end of the listing, which gives the PastEnd message.
    const Case cases[] = {
        {"empty listing", {}, {}, 0, 0, 0},
        {"no КОН", {"НАЧ", "ШАГ"}, {}, 1, 0, 0},
        {"indented КОН only", {"НАЧ", "  КОН", "ШАГ"}, {}, 1, 0, 0},
        {"unmatched ends are passed", {"ВСЁ", "КЦ", "КОНЕЦ ПРОЦЕДУРЫ", "ИНАЧЕ", "ШАГ", "КОН"}, {}, 1, 0, 0},
        {"call without a description", {"ДЕЛАЙ нигде", "ШАГ", "КОН"}, {}, 1, 0, 0},
        // One turn on each of the 999 levels below the bound: the procedure ends at the bound.
        {"recursion without end", recursion, {"Error " + TooDeep}, 0, 0, 270},
        {"constructs nested too deep", deep, {"Error " + TooDeep}, 0, 0, 0},
        {"true loop head as the last line", {"ПОКА впереди НЕ стена"}, {"Error " + PastEnd}, 0, 0, 0},
        {"false loop head as the last line", {"ПОКА впереди стена"}, {"Error " + PastEnd}, 0, 0, 0},
        {"loop without КЦ", {"ПОКА впереди НЕ стена", "НЦ", "ШАГ"}, {"Error " + PastEnd}, 1, 0, 0},
        {"false loop without КЦ", {"ПОКА впереди стена", "НЦ", "ШАГ", "КОН"}, {"Error " + PastEnd}, 0, 0, 0},
        {"branch head as the last line", {"ЕСЛИ впереди НЕ стена"}, {"Error " + PastEnd}, 0, 0, 0},
        {"false branch without ВСЁ", {"ЕСЛИ впереди стена", "ТО", "ШАГ", "КОН"}, {"Error " + PastEnd}, 0, 0, 0},
        {"true branch with ИНАЧЕ but no ВСЁ", {"ЕСЛИ впереди НЕ стена", "ТО", "ИНАЧЕ", "ШАГ"}, {"Error " + PastEnd}, 0, 0, 0},
        // The line after the head is taken for "ТО" whatever it holds.
        {"branch head without ТО", {"ЕСЛИ впереди НЕ стена", "ШАГ", "ПОВОРОТ", "ВСЁ", "КОН"}, {}, 0, 0, 90},
        {"description without its end", {"ПРОЦЕДУРА п", "ШАГ"}, {"Error " + PastEnd}, 0, 0, 0},
        {"called description without its end", {"ДЕЛАЙ п", "КОН", "ПРОЦЕДУРА п", "ШАГ"}, {"Error " + PastEnd}, 1, 0, 0},
        {"description in the main algorithm is passed", {"ПРОЦЕДУРА п", "ШАГ", "КОНЕЦ ПРОЦЕДУРЫ", "ПОВОРОТ", "КОН"}, {}, 0, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.calls.clear();
        listing.lines = c.lines;
        // The selection left by the previous case may lie beyond the end of a shorter listing.
        listing.selected = -1;
        run.SetSpeed(Speed::High);
        run.RunAlgorithm();
        EXPECT_EQ(view.Messages(), c.messages);
        ExpectExecutor(c.x, c.y, c.heading);
        for (int line : view.SelectedLines())
            ASSERT_TRUE(listing.valid(line)) << line;
        EXPECT_EQ(view.calls.back(), "EnableDevelopment 1");
        if (!c.messages.isEmpty()) {  // the fault ends the run at once
            // The messages already carry the "Error" prefix, so the first one equals the recorded
            // call. Check points are removed because unwinding from up to 1000 levels may pass
            // many of them; any drawing or line selection left over would fail the comparison.
            QStringList after = From(view.calls, "Error");
            after.removeAll("ProcessEvents");
            EXPECT_EQ(after, QStringList({c.messages.front(), "EnableDevelopment 1"}));
        }
    }
}

}  // namespace
