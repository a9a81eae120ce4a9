// The stages of verto_free driven through the session, without a window: what each stage change
// does to the listing, the field and the view, in order. What each stage enables is checked on the
// window's own controls (main_window_test).

#include "grid_executor/session.h"

#include "test_app.h"

#include <gtest/gtest.h>

namespace {

class RecordingSessionView : public SessionView {
public:
    QStringList calls;

    void SelectLine(int i) override { calls << QStringLiteral("SelectLine %1").arg(i); }
    void ProcessEvents() override { calls << QStringLiteral("ProcessEvents"); }
    void ShowField() override { calls << QStringLiteral("ShowField"); }
    void ShowInformation(const QString& text) override { calls << QStringLiteral("Information ") + text; }
    void ShowError(const QString& text) override { calls << QStringLiteral("Error ") + text; }
    void EnableDevelopment(bool enabled) override { calls << QStringLiteral("EnableDevelopment %1").arg(enabled ? 1 : 0); }
    void EnableJumpingTimer(int k, bool enabled) override
    {
        calls << QStringLiteral("EnableJumpingTimer %1 %2").arg(k).arg(enabled ? 1 : 0);
    }
    void ShowStage(Stage stage) override { calls << QStringLiteral("ShowStage %1").arg(int(stage)); }
    void ShowEdited(bool scroll) override { calls << QStringLiteral("ShowEdited %1").arg(scroll ? 1 : 0); }
};

const QStringList Skeleton = {"АЛГОРИТМ ПУТЬ_0", "    Дано: Исполнитель в т.А", "    Надо: Воспроизвести образец",
                              "НАЧ", "КОН"};

QString StageCall(Stage stage) { return QStringLiteral("ShowStage %1").arg(int(stage)); }

struct SessionTest : ::testing::Test {
    SessionTest() { TestApp(); }

    RecordingSessionView view;
    Session session{1024, view, [](int) {}};

    // The colour of the field picture at a pixel on the path of a trace from (0, 0) to (5, 0).
    QRgb onTheTrace() const { return session.painter().FieldBitmap().pixel(100, 32); }
};

TEST_F(SessionTest, StartLeavesAnEmptyListingAndOnlyBeginning)
{
    session.Start();
    EXPECT_EQ(session.stage(), Stage::Created);
    EXPECT_EQ(session.editor().listing.lines, QStringList{""});
    EXPECT_EQ(session.editor().listing.selected, 0);
    EXPECT_EQ(view.calls, QStringList({"ShowField", "ShowEdited 0", StageCall(Stage::Created)}));
}

TEST_F(SessionTest, EveryStageChangeInOrder)
{
    session.Start();
    session.field().Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 5, 5});
    session.editor().listing.lines = {"left over"};

    // "Начать": a fresh start, the skeleton, the executor at its start; no jumping walls are left.
    view.calls.clear();
    session.Begin();
    EXPECT_EQ(session.stage(), Stage::Begun);
    EXPECT_EQ(session.editor().listing.lines, Skeleton);
    EXPECT_EQ(session.editor().listing.selected, 4);
    EXPECT_EQ(session.field().Task.JumpingWalls.count(), 0);
    EXPECT_EQ(session.field().Exec.ExecX, 0);
    EXPECT_EQ(session.field().Exec.ExecHeading, HeadingRight);
    EXPECT_EQ(view.calls, QStringList({"ShowField", "ShowEdited 0", StageCall(Stage::Created), StageCall(Stage::Begun),
                                       "ShowField", "ShowEdited 0", "ShowField", "ProcessEvents"}));

    // "Разработка": the start state drawn afresh (a trace is gone), the jumping walls' timers on.
    session.painter().DrawTraceSegment({0, 0}, {5, 0});
    ASSERT_EQ(onTheTrace(), qRgb(128, 128, 128));
    session.field().Exec = {7, 7, HeadingDown};
    session.field().Task.JumpingWalls.add({WallH, 3, 3}, {WallV, 5, 5});
    view.calls.clear();
    session.Work();
    EXPECT_EQ(session.stage(), Stage::Developing);
    EXPECT_EQ(onTheTrace(), colours::BtnFace.rgb());
    EXPECT_EQ(session.field().Exec.ExecX, 0);
    EXPECT_EQ(session.field().Exec.ExecHeading, HeadingRight);
    EXPECT_EQ(session.field().Task.JumpingWalls.CurrentPos[0], 1);
    EXPECT_EQ(view.calls,
              QStringList({StageCall(Stage::Developing), "ShowField", "EnableJumpingTimer 0 1", "ShowField"}));

    // "Отладка" changes the controls only.
    view.calls.clear();
    session.Debug();
    EXPECT_EQ(session.stage(), Stage::Debugging);
    EXPECT_EQ(view.calls, QStringList{StageCall(Stage::Debugging)});
    EXPECT_EQ(session.editor().listing.lines, Skeleton);

    // Back to "Разработка" from "Отладка".
    view.calls.clear();
    session.Work();
    EXPECT_EQ(session.stage(), Stage::Developing);
    EXPECT_EQ(view.calls.first(), StageCall(Stage::Developing));
    EXPECT_EQ(session.editor().listing.lines, Skeleton);
}

// A run of the session's interpreter draws into the session's picture and shows it through the view.
TEST_F(SessionTest, ARunDrawsIntoTheSessionsPicture)
{
    session.Begin();
    session.Work();
    session.editor().listing.lines.insert(4, "    ШАГ");
    session.Debug();
    view.calls.clear();
    session.interpreter().SetSpeed(Speed::High);
    session.interpreter().RunAlgorithm();
    EXPECT_EQ(session.field().Exec.ExecX, 1);
    EXPECT_EQ(session.painter().FieldBitmap().pixel(50, 32), qRgb(128, 128, 128));
    EXPECT_TRUE(view.calls.contains("ShowField"));
    EXPECT_EQ(view.calls.back(), "EnableDevelopment 1");
}

}  // namespace
