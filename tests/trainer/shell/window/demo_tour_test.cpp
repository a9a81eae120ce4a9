// The demonstration window offscreen, driven as a pupil would drive it: the introduction pages, the
// tour of the window, the construction through the block dialogs, the control test and the run,
// "Повторить", and stopping it in the middle of a typed page, a pointer movement or a wait.

#include "trainer/shell/demo_tour.h"

#include "trainer/display/guidance_texts.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/text_file.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

}  // namespace

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

struct ShownWindow {
    QString Title;
    QStringList Fields;  // the texts of its edit fields
    bool ReadOnly = true;
    bool CancelEnabled = false;
    QStringList Overlaps;  // texts that run over each other or off the window
};

// Every text of the window inside it and clear of every other text.
QStringList Overlaps(const QDialog& dialog)
{
    QStringList found;
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QRect text = labels[i]->geometry();
        if (!dialog.rect().contains(text))
            found << labels[i]->text() + " runs off the window";
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            if (text.intersects(labels[j]->geometry()))
                found << labels[i]->text() + " / " + labels[j]->text();
    }
    return found;
}

// Records every pointer position and every modal window, and confirms each window with OK.
class TourRecorder : public WindowServices {
public:
    QList<QPoint> pointer;
    QList<ShownWindow> windows;

    void showModal(QDialog& dialog) override
    {
        dialog.show();  // the dialogs fill their fields when shown
        QCoreApplication::processEvents();
        ShownWindow shown{dialog.windowTitle(), {}, true, false, Overlaps(dialog)};
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
            shown.Fields << field->text();
            shown.ReadOnly = shown.ReadOnly && field->isReadOnly();
        }
        QPushButton* ok = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == Q("Отмена"))
                shown.CancelEnabled = button->isEnabled();
            if (button->text() == "OK")
                ok = button;
        }
        windows << shown;
        if (ok != nullptr)
            ok->click();
        else
            dialog.reject();
        dialog.hide();
    }
    void movePointer(const QPoint& point) override { pointer << point; }
};

// The demonstration has pointed at "Контрольный тест" and waits for it.
bool AsksForControlTest(TDemoForm& form)
{
    return form.ReadyBtn->isEnabled() && !form.Context().Flags.ControlTest &&
           form.HelpREdit->toPlainText().endsWith(QString::fromUtf8("Нажмите кнопку \"Контрольный тест\"."));
}

// The pupil: while the demonstration waits, does what it is asked, and notes the information field
// at every "Далее >".
class Pupil : public QObject {
public:
    explicit Pupil(TDemoForm& form) : form_(form)
    {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { act(); });
        timer_.start();
    }

    QStringList pages;  // the information field whenever "Далее >" was pressed
    std::function<void()> extra;  // one more action on every tick

private:
    void act()
    {
        if (extra)
            extra();
        if (form_.HlpFBtn->isVisible() && form_.HlpFBtn->isEnabled()) {
            pages << form_.HelpREdit->toPlainText();
            form_.HlpFBtn->click();
        } else if (AsksForControlTest(form_)) {
            form_.ReadyBtn->click();
        } else if (form_.RunBtn->isEnabled() && form_.Context().Flags.ControlTest && !form_.Context().Flags.RunActive) {
            form_.RunBtn->click();
        }
    }

    TDemoForm& form_;
    QTimer timer_;
};

struct Demo {
    RecordingSink sink;
    TourRecorder services;
    TDemoForm form;

    explicit Demo(QSize screen = {1024, 768}, double timeScale = 0) : form(screen, sink, services)
    {
        form.setTimeScale(timeScale);
        form.show();
        QCoreApplication::processEvents();
    }

    QString help() const { return form.HelpREdit->toPlainText(); }
    QString problem() const { return form.ProblREdit->toPlainText(); }

    // Through the two introduction pages and the tour, up to " Начать ".
    QStringList throughTour()
    {
        form.BeginDemo->trigger();
        form.OkFBitB->click();
        Pupil pupil(form);
        form.OkFBitB->click();
        return pupil.pages;
    }
};

bool Live(QAction* item) { return item->isVisible() && item->isEnabled(); }

// Whether the scheme picture has dark (typed) pixels in the rectangle.
bool Typed(const QImage& picture, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 80)
                return true;
    return false;
}

QString HelpText(int number, int kind = 0) { return HelpMessageText(number, kind, {}); }

TEST(DemoTour, GlidePathStepsAlongTheLongerAxis)
{
    // Horizontal: x in steps of 4, y interpolated and rounded; the end falls short by under a step.
    const QList<QPoint> across = GlidePath({0, 0}, {10, 5}, 4);
    EXPECT_EQ(across, (QList<QPoint>{{4, 2}, {8, 4}}));
    // Less than two steps across: vertical steps, x interpolated.
    const QList<QPoint> down = GlidePath({100, 100}, {106, 80}, 4);
    ASSERT_EQ(down.size(), 5);
    EXPECT_EQ(down.front(), QPoint(101, 96));
    EXPECT_EQ(down.back(), QPoint(106, 80));
    EXPECT_TRUE(GlidePath({5, 5}, {5, 5}, 4).isEmpty());
    EXPECT_EQ(GlidePath({300, 300}, {200, 300}, 6).size(), 16);
}

TEST(DemoTour, ThePointerMovesOrIsDrawnWhereItShouldBe)
{
    Demo d;
    TourServices services;
    const QPoint target = d.form.mapToGlobal(QPoint(200, 150));
    services.movePointer(target);
    if (!services.drawsPointer()) {
        EXPECT_EQ(QCursor::pos(), target);
        return;
    }
    const QWidget* picture = d.form.findChild<QWidget*>("drawnPointer");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->mapToGlobal(QPoint(0, 0)), target);
    services.movePointer(target + QPoint(8, 4));
    EXPECT_EQ(picture->mapToGlobal(QPoint(0, 0)), target + QPoint(8, 4));
}

TEST(DemoTour, StartsWithOnlyBeginDemo)
{
    Demo d;
    EXPECT_EQ(d.form.windowTitle(), Q("  Пример  -  Построение схемы линейного алгоритма"));
    EXPECT_TRUE(Live(d.form.BeginDemo));
    for (QAction* item : {d.form.StartOpt, d.form.DesignOpt, d.form.DebugOpt, d.form.ProcOpt, d.form.HelpOptH,
                          d.form.ReturnOpt})
        EXPECT_FALSE(item->isVisible()) << item->text().toStdString();
    EXPECT_TRUE(d.form.OkFBitB->isVisible());
    EXPECT_FALSE(d.form.OkFBitB->isEnabled());
    EXPECT_FALSE(d.form.HlpFBtn->isVisible());
    EXPECT_EQ(d.form.OkFBitB->y(), d.form.PanelLT->geometry().bottom() + 1 + 10);
    EXPECT_EQ(d.form.OkFBitB->x(), d.form.HelpREdit->geometry().right() + 1 + 21);
    EXPECT_EQ(d.form.HelpREdit->width(), d.form.Layout().Window.width() - 160);
    EXPECT_TRUE(d.problem().isEmpty());
    EXPECT_TRUE(d.help().isEmpty());
    // The built-in scheme has been read and the test line taken.
    EXPECT_EQ(d.form.Context().Scheme.LastBlRow, 7);
    EXPECT_TRUE(d.sink.messages.empty());
}

TEST(DemoTour, IntroductionPagesAndTheTourOfTheWindow)
{
    Demo d;
    d.form.BeginDemo->trigger();
    EXPECT_FALSE(d.form.BeginDemo->isVisible());
    EXPECT_TRUE(Live(d.form.ReturnOpt));
    EXPECT_TRUE(d.form.StartOpt->isVisible());
    EXPECT_FALSE(d.form.StartOpt->isEnabled());
    EXPECT_FALSE(d.form.VertScrollBar->isEnabled());
    EXPECT_EQ(d.help(), Q("Это информационное поле."));
    EXPECT_EQ(d.form.DemoPage(), 1);
    EXPECT_TRUE(d.form.OkFBitB->isEnabled());
    const QImage& page = d.form.Painter().schemeBitmap();
    EXPECT_TRUE(Typed(page, {140, 100, 60, 20}));  // "Вам демонстрируется..." on a large screen
    EXPECT_TRUE(Typed(page, {140, 305, 60, 20}));  // "Нажмите клавишу..."
    EXPECT_FALSE(Typed(page, {20, 40, 80, 100}));  // nothing at the small screen's places
    // The pointer rests on "Далее >".
    const QPoint corner = d.form.centralWidget()->mapToGlobal(QPoint(0, 0)) - QPoint(4, 42);
    EXPECT_EQ(d.services.pointer.back(), corner + d.form.OkFBitB->pos() + QPoint(40, 55));

    d.form.OkFBitB->click();
    EXPECT_EQ(d.form.DemoPage(), 2);
    EXPECT_TRUE(Typed(page, {115, 330, 60, 20}));  // "иначе обратитесь..."

    Pupil pupil(d.form);
    // Each block button, when introduced, has the pointer glide onto it: (L+20, T+y+150).
    const int introduced[] = {BeginBl, VarDeclBl, InputBl, OutputBl, AssignBl};
    const int glideEndY[] = {20, 42, 64, 86, 108};
    QList<std::pair<QPoint, QRect>> pointedAt;
    pupil.extra = [&] {
        if (!d.form.HlpFBtn->isVisible() || !d.form.HlpFBtn->isEnabled())
            return;
        for (int b = 0; b < 5; ++b)
            if (d.help() == HelpText(35 + b) && (pointedAt.isEmpty() || pointedAt.size() == b)) {
                const QPoint end = corner + QPoint(20, glideEndY[b] + 150);
                const QWidget* button = d.form.BlockButtons[introduced[b]];
                pointedAt.append({end, QRect(button->mapToGlobal(QPoint(0, 0)), button->size())});
            }
    };
    d.form.OkFBitB->click();
    // The tour's items, each ended by "Далее >".
    QStringList expected;
    for (int message : {18, 19, 29, 30, 31, 32, 33, 34, 20, 35, 36, 37, 38, 39, 21, 22, 23})
        expected << HelpText(message);
    EXPECT_EQ(pupil.pages, expected);
    ASSERT_EQ(pointedAt.size(), 5);
    for (const auto& [point, button] : pointedAt)
        EXPECT_TRUE(button.contains(point)) << point.y() << " outside " << button.top() << ".." << button.bottom();
    EXPECT_EQ(d.help(), HelpText(11));
    EXPECT_TRUE(Live(d.form.StartOpt));
    EXPECT_TRUE(Live(d.form.ReturnOpt));
    EXPECT_FALSE(d.form.DesignOpt->isEnabled() || d.form.DebugOpt->isEnabled());
    EXPECT_FALSE(d.form.RunBtn->isEnabled() || d.form.BlockButtons[BeginBl]->isEnabled());
    EXPECT_TRUE(d.form.HlpFBtn->isVisible());
    EXPECT_FALSE(d.form.OkFBitB->isVisible());
    EXPECT_EQ(d.form.DemoPage(), 0);
    // The last glide ends at " Начать ".
    const QRect start = d.form.menuBar()->actionGeometry(d.form.StartOpt);
    EXPECT_TRUE(QRect(d.form.menuBar()->mapToGlobal(start.topLeft()), start.size()).contains(d.services.pointer.back()));
}

TEST(DemoTour, SmallScreenTypesAtTheLeftHandPlaces)
{
    Demo d({800, 600});
    d.form.BeginDemo->trigger();
    const QImage& page = d.form.Painter().schemeBitmap();
    EXPECT_TRUE(Typed(page, {40, 50, 40, 20}));
    EXPECT_TRUE(Typed(page, {40, 225, 40, 20}));
    EXPECT_FALSE(Typed(page, {300, 290, 100, 40}));
    d.form.OkFBitB->click();
    EXPECT_TRUE(Typed(page, {20, 250, 40, 20}));
}

TEST(DemoTour, OkFBitBTwiceHasNoSecondEffect)
{
    Demo d;
    d.form.BeginDemo->trigger();
    int tries = 0;
    bool enabledWhileTyping = false;
    QTimer presser;
    presser.setInterval(0);
    QObject::connect(&presser, &QTimer::timeout, [&] {
        ++tries;
        enabledWhileTyping = enabledWhileTyping || d.form.OkFBitB->isEnabled();
        d.form.OkFBitB->click();
        d.form.OkFBitBClick();  // even a direct second call while the page is typed
    });
    presser.start();
    d.form.OkFBitB->click();
    presser.stop();
    EXPECT_GT(tries, 10);
    EXPECT_FALSE(enabledWhileTyping);
    EXPECT_EQ(d.form.DemoPage(), 2);  // the second page, not the tour
    EXPECT_TRUE(d.form.OkFBitB->isVisible());
    EXPECT_FALSE(d.form.HlpFBtn->isVisible());
}

struct Built : Demo {
    QStringList tour = throughTour();
    QStringList construction;
    QString debugTitleDuringConstruction;
    QPoint pointedAtDesign, pointedAtDebug;  // where the pointer rests for the pupil to click

    Built()
    {
        form.StartOpt->trigger();
        pointedAtDesign = services.pointer.back();
        Pupil pupil(form);
        pupil.extra = [this] {
            if (debugTitleDuringConstruction.isEmpty() && form.DebugOpt->isEnabled()) {
                form.DebugOpt->trigger();  // " Отладка " while construction runs
                debugTitleDuringConstruction = form.windowTitle();
            }
        };
        form.DesignOpt->trigger();
        pointedAtDebug = services.pointer.back();
        construction = pupil.pages;
    }

    // The menu item as it stands on the screen.
    QRect OnScreen(QAction* item) const
    {
        const QRect place = form.menuBar()->actionGeometry(item);
        return {form.menuBar()->mapToGlobal(place.topLeft()), place.size()};
    }
};

TEST(DemoTour, ConstructionBuildsTheLinearExampleThroughTheDialogs)
{
    Built d;
    EXPECT_EQ(d.debugTitleDuringConstruction,
              Q("  Пример  -  Построение схемы линейного алгоритма  -  Разработка"));
    EXPECT_TRUE(d.problem().contains(Q("Разработайте  схему  алгоритма")));
    EXPECT_EQ(d.help(), HelpText(16));
    EXPECT_EQ(d.form.windowTitle(), Q("  Пример  -  Построение схемы линейного алгоритма  -  Разработка"));
    EXPECT_TRUE(Live(d.form.DebugOpt));
    EXPECT_FALSE(d.form.DesignOpt->isEnabled());
    // The pointer rested on " Разработка " for the pupil to click, and now rests on " Отладка ".
    EXPECT_TRUE(d.OnScreen(d.form.DesignOpt).contains(d.pointedAtDesign)) << d.pointedAtDesign.x() << "," << d.pointedAtDesign.y();
    EXPECT_TRUE(d.OnScreen(d.form.DebugOpt).contains(d.pointedAtDebug)) << d.pointedAtDebug.x() << "," << d.pointedAtDebug.y();

    // The grid equals the built-in scheme, row by row.
    const SchemeState& scheme = d.form.Context().Scheme;
    const std::pair<int, const char*> rows[] = {
        {BkBegin, ""}, {BkVarDecl, "Цел X;  Вещ  Y, Z;"}, {BkInput, "X"}, {BkAssign, "Y := 5.5"},
        {BkAssign, "Z := X+Y"}, {BkOutput, "Z"}, {BkEnd, ""},
    };
    ASSERT_EQ(scheme.LastBlRow, 7);
    EXPECT_EQ(scheme.LastBlCol, 1);
    for (int r = 1; r <= 7; ++r) {
        EXPECT_EQ(scheme.Blocks(r, 1).Kind, rows[r - 1].first) << r;
        EXPECT_EQ(scheme.Blocks(r, 1).Text.simplified(), Q(rows[r - 1].second).simplified()) << r;
        EXPECT_EQ(scheme.Blocks(r, 1).Link, 0) << r;
        EXPECT_EQ(scheme.Blocks(r, 1).Level, 0) << r;
    }
    EXPECT_EQ(scheme.SelRow, 0);

    // Each block's dialog came up pre-filled and read-only, OK only; then the remark window.
    const QList<ShownWindow>& shown = d.services.windows;
    ASSERT_EQ(shown.size(), 6);
    const QStringList fields[] = {{"X", "Y, Z"}, {"X"}, {"Y", "5.5"}, {"Z", "X+Y"}, {"Z"}};
    for (int w = 0; w < 5; ++w) {
        QStringList trimmed;
        for (const QString& f : shown[w].Fields)
            trimmed << f.simplified();
        EXPECT_EQ(trimmed, fields[w]) << w;
        EXPECT_TRUE(shown[w].ReadOnly) << w;
        EXPECT_FALSE(shown[w].CancelEnabled) << w;
    }
    EXPECT_EQ(shown[5].Title, Q("   Сообщение"));
    EXPECT_EQ(shown[5].Overlaps, QStringList()) << shown[5].Overlaps.join("; ").toStdString();

    // What the pupil read at each "Далее >": taking blocks, then filling them.
    ASSERT_GE(d.construction.size(), 13);
    EXPECT_EQ(d.construction.front(), HelpText(1));
    EXPECT_EQ(d.construction[1], HelpText(2, BkBegin) + "\n" + HelpText(3, BkBegin));
    EXPECT_EQ(d.construction[2], HelpText(2, BkVarDecl) + "\n" + HelpText(3, BkVarDecl));
    EXPECT_EQ(d.construction[7], HelpText(4));
    EXPECT_EQ(d.construction[8], HelpText(5, BkVarDecl));
    EXPECT_EQ(d.construction.back(), HelpText(49));
    EXPECT_EQ(d.construction.size(), 1 + 6 + 1 + 5 + 1);
    for (const auto& message : d.sink.messages)
        ADD_FAILURE() << message.text.toStdString();
}

TEST(DemoTour, ControlTestAndRunThenRepeat)
{
    Built d;
    d.services.windows.clear();
    {
        Pupil pupil(d.form);
        d.form.DebugOpt->trigger();
        EXPECT_EQ(pupil.pages.size(), 7);  // one "Далее >" per block
        EXPECT_TRUE(pupil.pages.front().startsWith(Q("Начало схемы алгоритма")));
    }
    EXPECT_TRUE(d.form.Context().Flags.ControlTest);
    EXPECT_TRUE(d.problem().contains(Q("Контрольный тест")));
    EXPECT_TRUE(d.problem().contains(Q("Протестируйте схему с данными")));

    // The input window took X = -2, shown read-only; the memory windows before and after.
    const QList<ShownWindow>& shown = d.services.windows;
    ASSERT_GE(shown.size(), 3);
    bool inputSeen = false;
    for (const ShownWindow& w : shown)
        if (w.Fields.size() == 1 && w.Fields[0].contains("2")) {
            inputSeen = true;
            EXPECT_TRUE(w.ReadOnly);
        }
    EXPECT_TRUE(inputSeen);
    const ValueStore& store = d.form.Context().Store;
    ASSERT_EQ(store.VarCount, 3);
    EXPECT_EQ(double(store.Vars[1].Value), -2.0);
    EXPECT_EQ(double(store.Vars[2].Value), 5.5);
    EXPECT_EQ(double(store.Vars[3].Value), 3.5);

    // Maroon trace values in the bands of the two assignments.
    const QImage& trace = d.form.Painter().traceBitmap();
    const auto maroonIn = [&](int row) {
        for (int y = 70 * (row - 1); y < 70 * row; ++y)
            for (int x = 0; x < trace.width(); ++x)
                if (trace.pixelColor(x, y) == QColor(128, 0, 0))
                    return true;
        return false;
    };
    EXPECT_FALSE(maroonIn(1) || maroonIn(2));
    EXPECT_TRUE(maroonIn(4));
    EXPECT_TRUE(maroonIn(5));

    EXPECT_TRUE(d.help().startsWith(Q("Если все ясно, щёлкните по пункту меню \"Выход\"")));
    EXPECT_EQ(d.form.StartOpt->text(), Q("Повторить"));
    EXPECT_TRUE(Live(d.form.StartOpt));
    EXPECT_TRUE(Live(d.form.ReturnOpt));
    EXPECT_FALSE(d.form.RunBtn->isEnabled() || d.form.NextBlBtn->isEnabled());
    EXPECT_EQ(d.form.windowTitle(), Q("  Пример  -  Построение схемы линейного алгоритма"));

    // "Повторить" shows the task again and allows construction again.
    d.form.StartOpt->trigger();
    EXPECT_TRUE(d.problem().startsWith(Q("Задача:")));
    EXPECT_FALSE(d.problem().contains(Q("Контрольный тест")));
    EXPECT_EQ(d.help(), HelpText(15));
    EXPECT_TRUE(Live(d.form.DesignOpt));
    Pupil again(d.form);
    d.form.DesignOpt->trigger();
    EXPECT_EQ(d.form.Context().Scheme.LastBlRow, 7);
    Pupil runAgain(d.form);
    d.form.DebugOpt->trigger();
    EXPECT_EQ(double(d.form.Context().Store.Vars[3].Value), 3.5);
    for (const auto& message : d.sink.messages)
        ADD_FAILURE() << message.text.toStdString();
}

// Stops the demonstration from inside a running phase when `when` first holds, and tells how long
// the phase ran on afterwards.
struct Stopper {
    QTimer timer;
    QElapsedTimer sinceStop;
    bool stopped = false;

    Stopper(std::function<bool()> when, std::function<void()> stop)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, when, stop] {
            if (!stopped && when()) {
                stopped = true;
                sinceStop.start();
                stop();
            }
        });
        timer.start();
    }
};

TEST(DemoTour, ExitDuringATypedPageStopsAtOnceAndCloses)
{
    Demo d({1024, 768}, 1.0);  // real speed: the page alone takes seconds
    int ticks = 0;
    Stopper stopper([&] { return ++ticks == 20; }, [&] { d.form.ReturnOpt->trigger(); });
    QElapsedTimer clock;
    clock.start();
    d.form.BeginDemo->trigger();
    ASSERT_TRUE(stopper.stopped);
    EXPECT_LT(stopper.sinceStop.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_TRUE(d.form.DemoStopped());
    EXPECT_FALSE(d.form.isVisible());
    EXPECT_EQ(d.form.DemoPage(), 0);
    EXPECT_FALSE(d.form.Busy());
}

TEST(DemoTour, ExitDuringAPointerMovementStopsAtOnce)
{
    Demo d({1024, 768}, 1.0);
    d.form.setTimeScale(0);
    d.form.BeginDemo->trigger();
    d.form.OkFBitB->click();
    d.form.setTimeScale(1.0);
    // " Выход " is live while the pointer glides over the menu in the tour's first item.
    const int before = d.services.pointer.size();
    Stopper stopper([&] { return d.form.ReturnOpt->isEnabled() && d.services.pointer.size() > before + 5; },
                    [&] { d.form.ReturnOpt->trigger(); });
    d.form.OkFBitB->click();
    ASSERT_TRUE(stopper.stopped);
    EXPECT_LT(stopper.sinceStop.elapsed(), 300);
    EXPECT_LT(d.services.pointer.size(), before + 30);  // the glide did not go on
    EXPECT_FALSE(d.form.isVisible());
    EXPECT_TRUE(d.help() == HelpText(18));
}

TEST(DemoTour, ClosingTheWindowEndsEveryWait)
{
    // Closing while construction waits for "Далее >", and while the run waits for the control test.
    for (int phase : {0, 1}) {
        Built d;
        if (phase == 1)
            d.form.setTimeScale(1.0);
        Stopper stopper([&] { return phase == 0 ? d.form.HlpFBtn->isEnabled() : AsksForControlTest(d.form); },
                        [&] { d.form.close(); });
        if (phase == 0) {
            d.form.StartOpt->setEnabled(true);  // as after a run, to start construction again
            d.form.StartOptClick();
            d.form.DesignOptClick();
        } else {
            d.form.DebugOptClick();
        }
        ASSERT_TRUE(stopper.stopped) << phase;
        EXPECT_LT(stopper.sinceStop.elapsed(), 300) << phase;
        EXPECT_FALSE(d.form.Busy());
        // A stopped demonstration starts nothing more.
        d.form.BeginDemoClick();
        d.form.DesignOptClick();
        EXPECT_FALSE(d.form.Busy());
    }
}

}  // namespace
