// The window during a run with its own pauses, which wait in the event loop: what assistive
// technology and the pupil get from it while a run waits, the stop button, closing the window, and
// the termination signals that end the program as if it were closed.

#include "main_window_fixture.h"

#include "grid_executor/termination_signals.h"
#include "grid_executor/window/field_view.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QMessageBox>

#include <algorithm>
#include <csignal>
#include <signal.h>
#include <functional>

namespace {

// A jump to (1, 0) and back, for ever: "ПОКА впереди НЕ стена", "НЦ", "ПРЫЖОК", "ПОВОРОТ", "ПОВОРОТ", "КЦ".
constexpr const char* JumpToAndFro = "F8 2 F3 F4 F4";

// The window with the pauses of the real program.
class LiveRunTest : public MainWindowTest {
protected:
    std::unique_ptr<TfrmRoPupil> MakeWindow() override { return std::make_unique<TfrmRoPupil>(1024, dialogs); }

    // Calls `act` from the event loop `ms` after now, once.
    void after(int ms, std::function<void()> act) { QTimer::singleShot(ms, window.get(), std::move(act)); }
};

TEST_F(LiveRunTest, ASlowRunAnswersReadsWhileItWaitsAndStopsAtTheNextLine)
{
    toDevelopment();
    compose(JumpToAndFro);
    QListWidget* listing = list("lstCom");
    QElapsedTimer clock;
    // Every line the listing shows, with the time it was shown.
    QList<QPair<int, qint64>> shown;
    QObject::connect(listing->selectionModel(), &QItemSelectionModel::currentRowChanged, window.get(),
            [&](const QModelIndex& current) { shown.append({current.row(), clock.elapsed()}); });

    // A reader asks for the window's state every 10 ms: the line on the screen, the field's
    // description, the enabled controls. The gaps between answers tell how alive the window is.
    // Once the executor has made its first turn, the reader presses the stop button: the run is
    // then in the pause after the turn's line.
    std::vector<qint64> gaps;
    QStringList descriptions;
    qint64 lastRead = -1;
    int rowAtStop = -1;
    qint64 stoppedAt = -1;
    const auto stop = [&] {
        if (stoppedAt >= 0)
            return;
        rowAtStop = listing->currentRow();
        stoppedAt = clock.elapsed();
        control<QToolButton>("FixToolButtonStop")->click();
    };
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (lastRead >= 0)
            gaps.push_back(now - lastRead);
        lastRead = now;
        EXPECT_EQ(highlightedRows(listing), QList<int>{window->editor().listing.selected});
        const QString description = control<QWidget>("PaintImage")->accessibleDescription();
        if (!descriptions.contains(description))
            descriptions << description;
        EXPECT_TRUE(control("FixToolButtonStop")->isEnabled());
        EXPECT_FALSE(control("FixToolButtonDo")->isEnabled());
        EXPECT_FALSE(action("NMainWork")->isEnabled());
        if (description.endsWith("(1, 0), направление: вверх"))
            stop();
    });
    after(20000, stop);  // should the turn never be told, the test ends all the same
    clock.start();
    reader.start();
    run("FixToolButtonDo");
    const qint64 ended = clock.elapsed();
    reader.stop();

    ASSERT_GE(stoppedAt, 0) << "the run ended before the stop button was pressed";
    EXPECT_LT(stoppedAt, 10000) << "the first turn was never told";
    // The slow speed waits half a second after each line: a window that slept through its pauses
    // would answer twice a second at best. It answers within 100 ms nearly always (a loaded
    // machine may hold a single answer back a little longer), and never waits a whole pause.
    ASSERT_GT(gaps.size(), 40u);
    std::sort(gaps.begin(), gaps.end());
    EXPECT_LT(gaps[gaps.size() * 9 / 10], 100) << "90% of the answers";
    EXPECT_LT(gaps.back(), 400) << "the slowest answer";
    // The field's description followed the executor: the jump, then the first turn.
    EXPECT_EQ(descriptions.mid(0, 3), (QStringList{"Шустрилка в клетке (0, 0), направление: вправо",
                                                    "Шустрилка в клетке (1, 0), направление: вправо",
                                                    "Шустрилка в клетке (1, 0), направление: вверх"}));
    // The stop ends the run at its next check point: the line in progress finishes (its frames and
    // its pause, 700 ms at most at this speed) and at most one more line is reached.
    int linesAfterStop = 0;
    for (const auto& [row, at] : shown)
        linesAfterStop += at > stoppedAt ? 1 : 0;
    EXPECT_LE(linesAfterStop, 1) << "stopped on line " << rowAtStop;
    EXPECT_LT(ended - stoppedAt, 1500);
    EXPECT_FALSE(window->interpreter().Running());
    EXPECT_TRUE(control("FixToolButtonDo")->isEnabled());
    EXPECT_TRUE(action("NMainWork")->isEnabled());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.information.isEmpty());
}

// While a run waits, only the stop button, the menu "Справка", closing the window and the jumping
// walls' timers are there for the pupil: keys and the other items do nothing.
TEST_F(LiveRunTest, WhileARunWaitsTheEditorAndTheStagesStayShut)
{
    toDevelopment();
    compose(JumpToAndFro);
    const QStringList before = window->editor().listing.lines;
    bool tried = false;
    after(300, [&] {
        for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F7, Qt::Key_Delete})
            press(key);
        action("NMainWork")->trigger();
        action("NMainBegin")->trigger();
        // Even a click that reached a speed button would start no second run.
        QMetaObject::invokeMethod(control<QToolButton>("FixToolButtonResult"), "clicked", Q_ARG(bool, false));
        EXPECT_EQ(window->stage(), Stage::Debugging);
        EXPECT_EQ(window->interpreter().delays, DelaysOf(Speed::Slow));
        EXPECT_FALSE(control("FixToolButtonResult")->isEnabled());
        EXPECT_TRUE(action("NMainHelp")->isEnabled());
        tried = true;
        control<QToolButton>("FixToolButtonStop")->click();
    });
    run("FixToolButtonDo");
    EXPECT_TRUE(tried);
    EXPECT_EQ(window->editor().listing.lines, before);
}

// Closing the window, or a termination signal, ends the pause in progress at once; the run then
// unwinds without waiting and the window closes, as if the pupil had pressed its close button.
TEST_F(LiveRunTest, ClosingOrATerminationSignalEndsThePauseAtOnce)
{
    BlockTerminationSignals();
    const TerminationWatcher termination([this](int) { window->CloseForTermination(); });
    const struct {
        const char* name;
        std::function<void()> end;
    } ways[] = {
        {"the close button", [this] { EXPECT_FALSE(window->close()); }},  // refused while the run unwinds
        {"SIGTERM", [] { std::raise(SIGTERM); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        window = MakeWindow();
        window->show();
        toDevelopment();
        compose(JumpToAndFro);
        QElapsedTimer clock;
        qint64 endedAt = -1;
        // 100 ms into the run, the half-second pause on the first header line is going on.
        after(100, [&] {
            endedAt = clock.elapsed();
            way.end();
        });
        clock.start();
        run("FixToolButtonDo");
        ASSERT_GE(endedAt, 0);
        EXPECT_LT(clock.elapsed() - endedAt, 200);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->interpreter().Running());
    }
}

// Message boxes like the real ones: modal, open until they are closed. `whileOpen` is called from
// the box's own event loop; a box still open after five seconds closes itself, so that a test that
// fails never hangs.
class ModalDialogs : public RecordingDialogs {
public:
    std::function<void()> whileOpen;

    void Error(const QString& text) override
    {
        RecordingDialogs::Error(text);
        QMessageBox box(QMessageBox::Critical, "Ошибка", text, QMessageBox::Ok);
        if (whileOpen)
            QTimer::singleShot(0, &box, whileOpen);
        QTimer::singleShot(5000, &box, &QMessageBox::accept);
        box.exec();
    }
};

class LiveRunWithBoxesTest : public LiveRunTest {
protected:
    ModalDialogs modalDialogs;
    std::unique_ptr<TfrmRoPupil> MakeWindow() override
    {
        return std::make_unique<TfrmRoPupil>(1024, modalDialogs, [](int) {});
    }
};

TEST_F(LiveRunWithBoxesTest, ATerminationSignalClosesTheCollisionBoxAndTheWindow)
{
    BlockTerminationSignals();
    const TerminationWatcher termination([this](int) { window->CloseForTermination(); });
    toDevelopment();
    compose("F4 F2");  // up into the top wall
    bool boxWasOpen = false;
    modalDialogs.whileOpen = [&] {
        boxWasOpen = QApplication::activeModalWidget() != nullptr;
        std::raise(SIGHUP);
    };
    QElapsedTimer clock;
    clock.start();
    run("FixToolButtonResult");
    EXPECT_TRUE(boxWasOpen);
    EXPECT_EQ(modalDialogs.errors.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_LT(clock.elapsed(), 2000);
}

// The listing's selection as assistive technology reads it: the rows of its selected cells.
QList<int> accessibleSelection(QListWidget* list)
{
    QList<int> rows;
    for (QAccessibleInterface* cell : QAccessible::queryAccessibleInterface(list)->tableInterface()->selectedCells())
        rows << cell->tableCellInterface()->rowIndex();
    return rows;
}

// What assistive technology reads of the window at each pause of a run, as it would ask for it
// (the offscreen platform sends no events to listen to; the states are what the events report).
class AccessibleRunTest : public MainWindowTest {
protected:
    struct Reading {
        int line;                // the line the run has reached
        QList<int> selection;    // the listing's accessible selection
        QString announcement;    // what the status element of the run says
        QAccessible::Role announcerRole;
        int errorsShown;
    };
    std::vector<Reading> readings;

    std::unique_ptr<TfrmRoPupil> MakeWindow() override
    {
        return std::make_unique<TfrmRoPupil>(1024, dialogs, [this](int) {
            QAccessibleInterface* announcer = QAccessible::queryAccessibleInterface(control("RunAnnouncer"));
            readings.push_back({window->editor().listing.selected, accessibleSelection(list("lstCom")),
                                announcer->text(QAccessible::Name), announcer->role(), int(dialogs.errors.size())});
        });
    }
    void waitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
};

TEST_F(AccessibleRunTest, TheCurrentLineTheCollisionAndTheExecutorAreTold)
{
    toDevelopment();
    QWidget* field = control("PaintImage");
    EXPECT_EQ(field->accessibleDescription(), "Шустрилка в клетке (0, 0), направление: вправо");
    for (int i = 0; i < 12; ++i)
        compose("F2");
    run("FixToolButtonDo");
    ASSERT_EQ(dialogs.errors.size(), 1);

    // At every pause the listing's accessible selection is the line the run has reached.
    ASSERT_GT(readings.size(), 40u);
    for (const Reading& r : readings)
        EXPECT_EQ(r.selection, QList<int>{r.line});

    // The collision is told by a status element of its own as soon as the executor meets the
    // wall: through all forty pauses of its blinking, before the message box.
    const auto firstTold = std::find_if(readings.begin(), readings.end(),
                                        [](const Reading& r) { return !r.announcement.isEmpty(); });
    ASSERT_NE(firstTold, readings.end());
    EXPECT_EQ(readings.end() - firstTold, 40);
    for (auto r = firstTold; r != readings.end(); ++r) {
        EXPECT_EQ(r->announcement, "НЕ МОГУ - СТЕНА !!!");
        EXPECT_EQ(r->announcerRole, QAccessible::StatusBar);
        EXPECT_EQ(r->errorsShown, 0);
    }
    // The status element takes no room on the screen.
    EXPECT_TRUE(control("RunAnnouncer")->geometry().isEmpty());

    // The field's description ends where the executor stands.
    waitFor([&] { return field->accessibleDescription() == "Шустрилка в клетке (11, 0), направление: вправо"; });
    EXPECT_EQ(field->accessibleDescription(), "Шустрилка в клетке (11, 0), направление: вправо");
}

TEST(FieldDescription, TellsTheCellAndTheHeading)
{
    EXPECT_EQ(DescribeExecutor({3, 0, HeadingUp}), "Шустрилка в клетке (3, 0), направление: вверх");
    EXPECT_EQ(DescribeExecutor({0, 11, HeadingLeft}), "Шустрилка в клетке (0, 11), направление: влево");
    EXPECT_EQ(DescribeExecutor({11, 11, HeadingDown}), "Шустрилка в клетке (11, 11), направление: вниз");
}

}  // namespace
