#include "grid_executor/interpreter.h"

#include <QScopeGuard>
#include <algorithm>
#include <array>

namespace {

// What assistive technology is told of a collision, while the executor blinks against the wall.
const QString WallHitAnnouncement = QStringLiteral("НЕ МОГУ - СТЕНА !!!");
const QString WallHitText = WallHitAnnouncement + QStringLiteral(
    "\r\r\rИсполнитель не может преодолеть стену\rни ШАГОМ ни ПРЫЖКОМ!!\r"
    "ПОВОРОТ - это поворот на 90 градусов\rпротив часовой стрелки!");

// A listing built outside the editor may leave a construct open at its last line.
const QString PastEndText = QStringLiteral(
    "НЕ МОГУ - НЕТ КОНЦА !!!\r\r\rАлгоритм кончился, а конструкция\rне закрыта: не хватает строки\r"
    "ВСЁ, КЦ или КОНЕЦ ПРОЦЕДУРЫ!");

QString TooDeepText()
{
    return QStringLiteral("НЕ МОГУ - СЛИШКОМ ГЛУБОКО !!!\r\r\rВызовы процедур и конструкции\r"
                          "вложены больше чем на %1 уровней.\rНаверное, процедура вызывает себя\r"
                          "без конца!")
        .arg(MaxNesting);
}

constexpr int Blinks = 20;

// A condition holds only for its two full texts; any other head text counts as false.
bool Holds(QStringView c, const QString& wallText, const QString& noWallText, const FieldModel& field)
{
    if (c == wallText)
        return WallAhead(field);
    if (c == noWallText)
        return !WallAhead(field);
    return false;
}

QString CombinationMessage(const std::array<int, MaxJumpingWalls>& positions, int walls)
{
    QString text = walls == 1 ? QStringLiteral("Алгоритм исполнен\rпри расположении стенки: ")
                              : QStringLiteral("Алгоритм исполнен\rпри расположении стенок: ");
    for (int k = 0; k < walls; ++k)
        text += QString::number(positions[k]) + u' ';
    return text;
}

}  // namespace

Delays DelaysOf(Speed speed)
{
    switch (speed) {
    case Speed::Slow: return {100, 100, 500};
    case Speed::Medium: return {30, 100, 10};
    case Speed::High: return {0, 10, 0};
    }
    return {};
}

Interpreter::Interpreter(FieldModel& field, Listing& listing, FieldDrawing& drawing, RunView& view,
                         PauseFunction pause)
    : field_(field), listing_(listing), drawing_(drawing), view_(view), pause_(std::move(pause))
{
}

// ---- Run control ----

void Interpreter::RunAlgorithm()
{
    if (running_)
        return;
    running_ = true;
    const auto notRunning = qScopeGuard([this] { running_ = false; });

    DrawStart();
    Select(0);
    view_.ShowField();
    view_.EnableDevelopment(false);
    StopRequested = false;
    AbortRequested = false;

    const int walls = field_.Task.JumpingWalls.count();
    const int end = walls == 0 ? RunMainLines() : RunAllCombinations(walls);
    if (AbortRequested)
        return;
    if (!StopRequested)
        Select(end);
    view_.EnableDevelopment(true);
}

// Runs the main algorithm once for each combination, wall 0 varying slowest, position 1 before 2.
// Returns the end index of the last run.
int Interpreter::RunAllCombinations(int walls)
{
    JumpingWallTable& jumping = field_.Task.JumpingWalls;
    for (int k = 0; k < walls; ++k)
        view_.EnableJumpingTimer(k, false);
    int end = 0;
    for (int combination = 0; combination < (1 << walls); ++combination) {
        std::array<int, MaxJumpingWalls> positions{};
        DrawStart();
        Select(0);
        for (int k = 0; k < walls; ++k) {
            positions[k] = 1 + ((combination >> (walls - 1 - k)) & 1);
            drawing_.DrawJumpingWallOutline(k, 3 - positions[k]);
            drawing_.DrawJumpingWall(k, positions[k]);
            jumping.CurrentPos[k] = positions[k];
        }
        view_.ShowField();
        end = RunMainLines();
        if (RunEnded())
            return end;
        view_.ShowInformation(CombinationMessage(positions, walls));
    }
    return end;
}

// Every run starts from a redrawn field with the executor back at the start.
void Interpreter::DrawStart()
{
    drawing_.DrawField();
    PlaceAtStart(field_);
    drawing_.DrawStartState();
}

// A check point: pending events are processed (the stop button acts here). True when the run must
// end. Once the window is closing nothing reaches the view any more.
bool Interpreter::CheckPoint()
{
    if (!AbortRequested)
        view_.ProcessEvents();
    return RunEnded();
}

// A listing built outside the editor can lead where no run can go on: the run ends as after a
// collision, with one message.
void Interpreter::Fault(const QString& text)
{
    StopRequested = true;
    view_.ShowError(text);
}

// Whether line i exists; a scan that runs past the last line ends the run.
bool Interpreter::Within(int i)
{
    if (listing_.valid(i))
        return true;
    Fault(PastEndText);
    return false;
}

QStringView Interpreter::ContentAt(int i) const
{
    return LineContentView(listing_.lines.at(i));
}

// An index outside the listing (an empty listing, a main algorithm without "КОН") selects nothing.
void Interpreter::Select(int i)
{
    if (!listing_.valid(i))
        return;
    listing_.selected = i;
    view_.SelectLine(i);
}

void Interpreter::SelectAndPause(int i)
{
    Select(i);
    Pause(delays.LineDelay);
}

// Once the window is closing, a run that unwinds does not wait any more.
void Interpreter::Pause(int ms)
{
    if (ms > 0 && pause_ && !AbortRequested)
        pause_(ms);
}

// ---- Lines ----

int Interpreter::RunMainLines()
{
    int i = 0;
    while (i < listing_.size() && listing_.lines.at(i) != kw::End) {
        const int next = ExecuteLine(i);
        if (CheckPoint())
            break;
        i = next;
    }
    return i;
}

int Interpreter::ExecuteLine(int i)
{
    if (nesting_ == MaxNesting) {
        Fault(TooDeepText());
        return i + 1;
    }
    ++nesting_;
    const auto unnest = qScopeGuard([this] { --nesting_; });
    ++LinesExecuted;

    Select(i);
    const QStringView c = ContentAt(i);
    int next = i + 1;  // frame, structure and comment lines are only selected and paused on
    switch (KindOfContent(c)) {
    case LineKind::Command:
        if (c == kw::Turn)
            DoTurn();
        else if (c == kw::Step)
            DoStep();
        else
            DoJump();
        break;
    case LineKind::BranchHead: next = RunBranch(i); break;
    case LineKind::LoopHead: next = RunLoop(i); break;
    case LineKind::ProcedureHead: next = SkipDescription(i); break;
    case LineKind::Call: next = RunCall(i); break;
    default: break;
    }
    if (!RunEnded())  // a run that has ended unwinds without pausing on every level
        Pause(delays.LineDelay);
    return next;
}

// Executes the lines from i on up to the first whose content is one of `ends` and returns that
// line; nothing when the run ended on the way. A procedure body also checks before each line.
std::optional<int> Interpreter::RunLinesUntil(int i, std::initializer_list<QStringView> ends, bool checkBeforeEach)
{
    for (;;) {
        if (!Within(i))
            return std::nullopt;
        const QStringView d = ContentAt(i);
        if (std::find(ends.begin(), ends.end(), d) != ends.end())
            return i;
        if (checkBeforeEach && CheckPoint())
            return std::nullopt;
        const int next = ExecuteLine(i);
        if (CheckPoint())
            return std::nullopt;
        i = next;
    }
}

// The line a matching rule of the listing found; -1 (no match before the last line) ends the run.
bool Interpreter::Matched(int found)
{
    if (found >= 0)
        return true;
    Fault(PastEndText);
    return false;
}

int Interpreter::RunBranch(int i)
{
    SelectAndPause(i);
    return Holds(ContentAt(i), kw::IfWall, kw::IfNoWall, field_) ? RunThenPart(i) : RunElsePart(i);
}

// The ТО branch runs; an ИНАЧЕ branch after it is stepped over unseen, up to the branch's "ВСЁ".
int Interpreter::RunThenPart(int head)
{
    const int then = head + 1;
    if (!Within(then))
        return then;
    SelectAndPause(then);
    const std::optional<int> reached = RunLinesUntil(then + 1, {kw::Else, kw::EndIf});
    if (!reached)
        return then + 1;
    int end = *reached;
    if (ContentAt(end) == kw::Else) {
        end = MatchingBranchEnd(listing_, head);
        if (!Matched(end))
            return *reached + 1;
    }
    SelectAndPause(end);
    return end + 1;
}

// The ТО branch is passed unseen; the ИНАЧЕ branch, if there is one, runs up to the "ВСЁ".
int Interpreter::RunElsePart(int head)
{
    const int elseLine = MatchingElse(listing_, head);
    int end = elseLine >= 0 ? elseLine : MatchingBranchEnd(listing_, head);
    if (!Matched(end))
        return head + 1;
    if (end == elseLine) {
        SelectAndPause(elseLine);
        const std::optional<int> reached = RunLinesUntil(elseLine + 1, {kw::EndIf});
        if (!reached)
            return elseLine + 1;
        end = *reached;
    }
    SelectAndPause(end);
    return end + 1;
}

int Interpreter::RunLoop(int i)
{
    const int head = i;
    const QString c = ContentAt(head).toString();  // read once: the head is not read again between passes
    while (Holds(c, kw::WhileWall, kw::WhileNoWall, field_)) {
        SelectAndPause(head);
        const int loopBegin = head + 1;  // the "НЦ" line
        if (!Within(loopBegin))
            return loopBegin;
        SelectAndPause(loopBegin);
        const std::optional<int> loopEnd = RunLinesUntil(loopBegin + 1, {kw::LoopEnd});
        if (!loopEnd)
            return loopBegin + 1;
        SelectAndPause(*loopEnd);
        if (CheckPoint())
            return *loopEnd + 1;
    }
    // The condition is false: on to the "КЦ" of this loop.
    SelectAndPause(head);
    const int end = MatchingLoopEnd(listing_, head);
    return Matched(end) ? end + 1 : head + 1;
}

// The body runs with its own index; the caller goes on after the "ДЕЛАЙ" line. A name without a
// description does nothing.
int Interpreter::RunCall(int i)
{
    Pause(delays.LineDelay);
    const int description = FindDescription(listing_, CallName(ContentAt(i)));
    if (description < 0)
        return i + 1;
    SelectAndPause(description);
    const std::optional<int> end = RunLinesUntil(description + 1, {kw::ProcedureEnd}, true);
    if (end)
        SelectAndPause(*end);
    return i + 1;
}

// The editor puts descriptions after "КОН"; a run meets one only in a listing built otherwise.
int Interpreter::SkipDescription(int i)
{
    const int end = MatchingProcedureEnd(listing_, i);
    if (end < 0) {
        Within(listing_.size());  // without a "КОНЕЦ ПРОЦЕДУРЫ" the scan has run past the last line
        return listing_.size();
    }
    return end + 1;
}

// ---- Commands ----

void Interpreter::DoStep() { Move(true); }

void Interpreter::DoJump() { Move(false); }

// ШАГ and ПРЫЖОК: one cell ahead unless a wall is in the way. The trace is drawn before the
// background under the glyph is saved, so erasing the glyph later leaves the trace.
void Interpreter::Move(bool leaveTrace)
{
    drawing_.RestoreUnderGlyph();
    view_.ShowField();
    if (WallAhead(field_)) {
        ReportWallHit();
        return;
    }
    ExecutorState& exec = field_.Exec;
    const QPoint from(exec.ExecX, exec.ExecY);
    const QPoint to = CellAhead(exec);
    exec.ExecX = std::int16_t(to.x());
    exec.ExecY = std::int16_t(to.y());
    if (leaveTrace)
        drawing_.DrawTraceSegment(from, to);
    drawing_.SaveUnderGlyph();
    drawing_.DrawGlyph(exec.ExecHeading);
    view_.ShowField();
}

void Interpreter::DrawGlyphFrame(int heading)
{
    drawing_.RestoreUnderGlyph();
    drawing_.DrawGlyph(heading);
    view_.ShowField();
}

// Three frames, the middle one at 45 degrees; the last frame of a turn from 270 shows 360, which
// looks like 0, but the heading itself never becomes 360. The new heading is stored before the
// last frame is shown, so that what the window tells of the executor is what the picture shows.
void Interpreter::DoTurn()
{
    const int h = field_.Exec.ExecHeading;
    DrawGlyphFrame(h);
    Pause(delays.TurnDelay);
    DrawGlyphFrame(h + 45);
    Pause(delays.TurnDelay);
    field_.Exec.ExecHeading = std::int16_t((h + 90) % 360);
    DrawGlyphFrame(h + 90);
}

// The executor blinks against the wall and stays in its cell; the whole run ends.
void Interpreter::ReportWallHit()
{
    StopRequested = true;
    view_.Announce(WallHitAnnouncement);
    const int h = field_.Exec.ExecHeading;
    for (int blink = 0; blink < Blinks; ++blink) {
        DrawGlyphFrame(h);
        Pause(delays.BumpDelay);
        drawing_.RestoreUnderGlyph();
        drawing_.DrawBumpGlyph(h);
        view_.ShowField();
        Pause(delays.BumpDelay);
    }
    view_.ShowError(WallHitText);
    view_.ShowField();  // the field again after the message box covered it
}

// ---- Jumping walls during editing ----

void Interpreter::StartJumpingWalls()
{
    JumpingWallTable& jumping = field_.Task.JumpingWalls;
    jumping.CurrentPos.fill(0);
    const int walls = jumping.count();
    for (int k = 0; k < walls; ++k) {
        drawing_.DrawJumpingWallOutline(k, 2);
        drawing_.DrawJumpingWall(k, 1);
        jumping.CurrentPos[k] = 1;
    }
    for (int k = 0; k < walls; ++k)
        view_.EnableJumpingTimer(k, true);
    view_.ShowField();
}

void Interpreter::ToggleJumpingWall(int k)
{
    if (k < 0 || k >= MaxJumpingWalls)
        return;
    std::int32_t& position = field_.Task.JumpingWalls.CurrentPos[k];
    if (position == 1 || position == 2) {
        position = 3 - position;
        drawing_.DrawJumpingWallOutline(k, 3 - position);
        drawing_.DrawJumpingWall(k, position);
    }
    view_.ShowField();
}
