// The stages of verto_free driven through the session, without a window: what each stage change
// shows through the view (the listing, the field picture, the stage, the jumping walls' timers).
// Which controls each stage enables is the window's to show; its test holds them against the table.

#include "grid_executor/session.h"

#include "test_app.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Keeps what a window would show: the last stage, listing and field picture it was given.
class ShowingSessionView : public SessionView {
public:
    const Session* session = nullptr;
    Stage shownStage = Stage::Created;
    int stagesShown = 0;
    QStringList shownLines;
    int shownSelected = -1;
    QImage shownField;
    int fieldShows = 0;
    int eventsProcessed = 0;
    std::set<int> timersOn;
    QStringList messages;
    bool developmentEnabled = true;

    void SelectLine(int i) override { shownSelected = i; }
    void ProcessEvents() override { ++eventsProcessed; }
    void ShowField() override
    {
        shownField = session->painter().FieldBitmap().copy();
        ++fieldShows;
    }
    void Announce(const QString& text) override { messages << "Announce " + text; }
    void ShowInformation(const QString& text) override { messages << "Information " + text; }
    void ShowError(const QString& text) override { messages << "Error " + text; }
    void EnableDevelopment(bool enabled) override { developmentEnabled = enabled; }
    void EnableJumpingTimer(int k, bool enabled) override
    {
        if (enabled)
            timersOn.insert(k);
        else
            timersOn.erase(k);
    }
    void ShowStage(Stage stage) override
    {
        shownStage = stage;
        ++stagesShown;
    }
    void ShowEdited(bool) override
    {
        shownLines = session->editor().listing.lines;
        shownSelected = session->editor().listing.selected;
    }
};

const QStringList Skeleton = {"АЛГОРИТМ ПУТЬ_0", "    Дано: Исполнитель в т.А", "    Надо: Воспроизвести образец",
                              "НАЧ", "КОН"};

const QRgb Grey = qRgb(128, 128, 128);

bool IsRed(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

struct SessionTest : ::testing::Test {
    SessionTest()
    {
        TestApp();
        view.session = &session;
    }

    ShowingSessionView view;
    Session session{1024, view};

    // The executor's glyph in the shown picture: red pixels in the glyph box of cell (x, y).
    int redInCell(int x, int y) const
    {
        const FieldGeometry& g = session.painter().geometry();
        const QPoint centre = g.CellCentre(x, y);
        int red = 0;
        for (int py = centre.y() - g.s; py < centre.y() + g.s; ++py)
            for (int px = centre.x() - g.s; px < centre.x() + g.s; ++px)
                red += IsRed(view.shownField.pixel(px, py)) ? 1 : 0;
        return red;
    }
    // A pixel on the path of a trace from (0, 0) to (5, 0), in the shown picture.
    QRgb onTheTrace() const { return view.shownField.pixel(100, 32); }
    void drawTrace()
    {
        session.painter().DrawTraceSegment({0, 0}, {5, 0});
        view.ShowField();
        ASSERT_EQ(onTheTrace(), Grey);
    }
};

TEST_F(SessionTest, ANewWindowShowsOneEmptyLineAndAFieldWithoutExecutor)
{
    session.Start();
    EXPECT_EQ(view.shownStage, Stage::Created);
    EXPECT_EQ(view.shownLines, QStringList{""});
    EXPECT_EQ(view.shownSelected, 0);
    EXPECT_EQ(redInCell(0, 0), 0);
    EXPECT_EQ(view.shownField.pixel(5, 270), colours::ScrollBar.rgb());  // the boundary wall
}

TEST_F(SessionTest, BeginShowsTheSkeletonAndTheExecutorAtTheStart)
{
    session.Start();
    session.field().Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 5, 5});
    session.editor().listing.lines = {"left over"};
    session.editor().procNames = {"угол"};
    session.Begin();
    EXPECT_EQ(view.shownStage, Stage::Begun);
    EXPECT_EQ(view.shownLines, Skeleton);
    EXPECT_EQ(view.shownSelected, 4);
    EXPECT_TRUE(session.editor().procNames.isEmpty());
    EXPECT_GT(redInCell(0, 0), 20);
    // A new task has no jumping walls: none is drawn, no timer runs.
    EXPECT_EQ(session.field().Task.JumpingWalls.count(), 0);
    EXPECT_TRUE(view.timersOn.empty());
    EXPECT_EQ(view.eventsProcessed, 1);  // the window is brought up to date before the pupil goes on
}

TEST_F(SessionTest, DevelopmentErasesTheRunAndStartsTheJumpingWalls)
{
    session.Begin();
    session.Debug();
    drawTrace();
    session.field().Exec = {7, 7, HeadingDown};
    session.field().Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 5, 5});
    session.editor().listing.lines.insert(4, "    ШАГ");
    const QStringList listing = session.editor().listing.lines;

    session.Work();
    EXPECT_EQ(view.shownStage, Stage::Developing);
    EXPECT_EQ(onTheTrace(), colours::BtnFace.rgb());
    EXPECT_GT(redInCell(0, 0), 20);
    EXPECT_EQ(redInCell(7, 7), 0);
    EXPECT_EQ(session.editor().listing.lines, listing);  // the algorithm stays as it was
    // The jumping wall is shown at position 1 and its timer runs.
    EXPECT_EQ(session.field().Task.JumpingWalls.CurrentPos[0], 1);
    EXPECT_EQ(view.timersOn, std::set<int>{0});
}

TEST_F(SessionTest, DebuggingChangesTheControlsOnly)
{
    session.Begin();
    session.Work();
    drawTrace();
    const int fieldShows = view.fieldShows;
    view.shownLines.clear();
    session.Debug();
    EXPECT_EQ(view.shownStage, Stage::Debugging);
    EXPECT_EQ(view.fieldShows, fieldShows);
    EXPECT_TRUE(view.shownLines.isEmpty());
    EXPECT_EQ(onTheTrace(), Grey);
}

// A run of the session's interpreter draws into the session's picture and shows it through the view.
TEST_F(SessionTest, ARunDrawsIntoTheSessionsPicture)
{
    session.Begin();
    session.Work();
    session.editor().listing.lines.insert(4, "    ШАГ");
    session.Debug();
    session.interpreter().SetSpeed(Speed::High);
    session.interpreter().RunAlgorithm();
    EXPECT_EQ(session.field().Exec.ExecX, 1);
    EXPECT_EQ(view.shownField.pixel(50, 32), Grey);
    EXPECT_GT(redInCell(1, 0), 20);
    EXPECT_EQ(view.shownSelected, 5);  // "КОН"
    EXPECT_TRUE(view.developmentEnabled);
    EXPECT_TRUE(view.messages.isEmpty());
}

}  // namespace
