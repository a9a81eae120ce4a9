// The window made for the work area of each of today's classroom screens: the whole of it fits,
// with room above for the title bar a window manager adds, every control lies inside the window
// and inside what holds it, and on a 4:3 screen the layout is the one m = width div 100 gives.

#include "main_window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenuBar>

namespace {

// What a window manager's title bar and borders take, at most, beyond the window itself.
constexpr int FrameAllowance = 30;

struct Screen {
    const char* name;
    QRect area;
    bool fourByThree;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class ScreenFitTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        TestApp<QApplication>();
        window = std::make_unique<TfrmRoPupil>(GetParam().area, dialogs, [](int) {});
        window->show();
        QCoreApplication::processEvents();
    }

    // Every control a pupil uses (buttons, lists, edit fields) and the field, the choice panels
    // opened.
    QList<QWidget*> controls() const
    {
        for (const char* panel : {"PanelIf", "PanelWhile", "PanelProc", "PanelComment"})
            control(panel)->show();
        QList<QWidget*> all{control("PaintImage")};
        for (QWidget* widget : window->findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                 qobject_cast<QLineEdit*>(widget)) &&
                widget->isVisibleTo(window.get()))
                all << widget;
        return all;
    }

    QWidget* control(const char* name) const
    {
        QWidget* found = window->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    RecordingDialogs dialogs;
    std::unique_ptr<TfrmRoPupil> window;
};

TEST_P(ScreenFitTest, TheWholeWindowFitsAndEveryControlIsInside)
{
    const QRect area = GetParam().area;
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE(frame.height() + FrameAllowance, area.height());
    EXPECT_EQ(frame.top(), area.top());
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 3) << frame.width();  // in the middle, give or take the frame

    const QList<QWidget*> all = controls();
    EXPECT_GE(all.size(), 20);
    for (QWidget* control : all) {
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
            << control->objectName().toStdString() << " of " << control->parentWidget()->objectName().toStdString();
        const QRect inWindow(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(window->centralWidget()->geometry().contains(inWindow)) << control->objectName().toStdString();
    }
    // The statistics below the command panel are whole.
    EXPECT_LE(control("ListStatist")->geometry().bottom(), window->centralWidget()->height());
    EXPECT_LT(control("PPPanelSystCom")->geometry().bottom(), control("ListStatist")->geometry().top());
    // Every item of the main menu lies on the menu bar.
    QMenuBar* bar = window->menuBar();
    for (QAction* item : bar->actions())
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(item))) << item->objectName().toStdString();
}

TEST_P(ScreenFitTest, OnFourByThreeScreensTheUnitIsAHundredthOfTheWidth)
{
    const int layoutWidth = FieldGeometry::LayoutWidth(GetParam().area.size());
    const int m = layoutWidth / 100;
    EXPECT_EQ(window->painter().geometry().m, m);
    if (GetParam().fourByThree) {
        EXPECT_EQ(m, GetParam().area.width() / 100);
    }
    // The whole layout follows m, as on the 1024-pixel screen.
    EXPECT_EQ(control("PPPanelSystCom")->geometry().left(), m);
    EXPECT_EQ(control("lstCom")->geometry().size(), QSize(30 * m, 56 * m));
    EXPECT_EQ(control("FieldFrame")->geometry().size(), QSize(56 * m, 56 * m));
    EXPECT_EQ(control("FieldFrame")->geometry().left(), control("lstCom")->geometry().right() + 1 + m);
    EXPECT_EQ(control("pnlMain")->geometry().topLeft(), QPoint(m, m));
    EXPECT_EQ(window->centralWidget()->width(), std::max(m >= 10 ? 1012 : 0, 101 * m + 2));
}

INSTANTIATE_TEST_SUITE_P(Classroom, ScreenFitTest,
                         ::testing::Values(Screen{"1024x768", {0, 0, 1024, 768}, true},
                                           Screen{"1280x1024", {0, 0, 1280, 1024}, false},
                                           Screen{"1366x768", {0, 0, 1366, 768}, false},
                                           Screen{"1600x900", {0, 0, 1600, 900}, false},
                                           Screen{"1920x1080", {0, 0, 1920, 1080}, false},
                                           // A work area beside a panel at the left and one at the bottom.
                                           Screen{"1366x768_panels", {48, 0, 1318, 728}, false}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
