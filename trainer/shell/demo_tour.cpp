/*
 * Plays a scripted demonstration in which a small linear scheme is built, filled and run before
 * the user. A click starts a handler that plays a whole scene within one call: it shows help,
 * glides the pointer and waits in Pause, which lets events through, so other handlers run nested
 * inside it. busy_ keeps a second scene from starting meanwhile. demoStopped_ ends the waits,
 * whereupon the helpers return false and their callers unwind. The scenes are chained by the
 * controls they enable: introduction, tour of the window, task, construction, test run, and the
 * start item again for a repeat.
 */
#include "trainer/shell/demo_tour.h"

#include "trainer/base/number_format.h"
#include "trainer/display/help_edit.h"
#include "trainer/display/trainer_fonts.h"
#include "trainer/expr/declarations.h"
#include "trainer/scheme/grid_edit.h"
#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/run/task_startup.h"
#include "trainer/shell/trainer_program.h"
#include "trainer/statements/block_statements.h"
#include "trainer/statements/dialog_texts.h"
#include "trainer/statements/dialogs/enter_ass_dlg.h"
#include "trainer/statements/dialogs/enter_io_dlg.h"
#include "trainer/statements/dialogs/enter_var_decl_dlg.h"
#include "trainer/statements/dialogs/message_box_sink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

// Notes a click on a button from its making on (or from the click another watch notes), so that a
// wait after an animation also sees a click made during the animation.
class ClickWatch {
public:
    // With `after` given, a click counts when that other watch has already noted one, which puts
    // two clicks in order. Once noted, a click stays noted. The other watch is kept by address and
    // must outlive this one.
    explicit ClickWatch(QAbstractButton& button, const ClickWatch* after = nullptr)
        : connection_(QObject::connect(&button, &QAbstractButton::clicked, [this, after] {
              clicked_ = clicked_ || after == nullptr || after->Clicked();
          }))
    {
    }
    // The connected function holds this object's address, so a copy would not be told of clicks,
    // and its destructor would cut the connection of the first.
    ClickWatch(const ClickWatch&) = delete;
    ClickWatch& operator=(const ClickWatch&) = delete;
    // The button lives longer than the watch; a later click would otherwise write into a destroyed
    // object.
    ~ClickWatch() { QObject::disconnect(connection_); }

    bool Clicked() const { return clicked_; }

private:
    bool clicked_ = false;
    QMetaObject::Connection connection_;
};

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// A line of an introduction page: its text and its place on a small and on another screen.
using IntroLine = std::pair<QString, std::array<QPoint, 2>>;

QList<IntroLine> FirstPage()
{
    // The points are the left end and the top of a line in the scheme bitmap. The first line of a
    // paragraph stands 25 pixels further right than the others: 40 against 15, or 140 against 115.
    return {
        {Q("Вам демонстрируется пример построения схемы"), {QPoint(40, 50), QPoint(140, 100)}},
        {Q("алгоритма."), {QPoint(15, 75), QPoint(115, 125)}},
        {Q("Контекстно-зависимый пояснительный текст"), {QPoint(40, 125), QPoint(140, 190)}},
        {Q("и указания для Вас выводятся в информационное"), {QPoint(15, 150), QPoint(115, 215)}},
        {Q("поле."), {QPoint(15, 175), QPoint(115, 240)}},
    };
}

const IntroLine& PressNextLine()
{
    // Kept apart from the first page because it is drawn after the information field has flashed.
    static const IntroLine line{Q("Нажмите клавишу \"Далее >\"."), {QPoint(40, 225), QPoint(140, 305)}};
    return line;
}

QList<IntroLine> SecondPage()
{
    return {
        {Q("Внимательно читайте этот текст и аккуратно"), {QPoint(50, 50), QPoint(140, 100)}},
        {Q("действуйте в соответствии с предписаниями."), {QPoint(20, 75), QPoint(115, 125)}},
        {Q("В любой момент времени Вы можете завершить"), {QPoint(50, 125), QPoint(140, 190)}},
        {Q("демонстрацию примера, щелкнув левой кнопкой"), {QPoint(20, 150), QPoint(115, 215)}},
        {Q("мыши пункт меню \"Выход\"."), {QPoint(20, 175), QPoint(115, 240)}},
        {Q("Если Вам все понятно, нажмите клавишу \"Далее >\","), {QPoint(20, 225), QPoint(115, 305)}},
        {Q("иначе обратитесь за помощью к преподавателю."), {QPoint(20, 250), QPoint(115, 330)}},
    };
}

const QColor InfoTipColour() { return QApplication::palette().color(QPalette::ToolTipBase); }

void SetBase(QTextEdit& field, const QColor& colour)
{
    // The field's own palette is the starting point, so its text and selection colours stay as
    // they are.
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, colour);
    field.setPalette(palette);
}

// The arrow the drawn pointer shows, its tip at (0, 0).
class PointerPicture : public QWidget {
public:
    explicit PointerPicture(QWidget* host) : QWidget(host)
    {
        setObjectName("drawnPointer");
        // Clicks pass through to what lies below; otherwise the arrow resting on a "Далее >"
        // button would catch the click meant for the button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The arrow begins at 0.5 and reaches x = 12.5 and y = 20.5, so its outline, one pixel
        // wide, fits without being cut.
        setFixedSize(14, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(0.5, 0.5);
        arrow.lineTo(0.5, 17);
        arrow.lineTo(4.5, 13);
        arrow.lineTo(7.5, 20.5);
        arrow.lineTo(10, 19.5);
        arrow.lineTo(7, 12.5);
        arrow.lineTo(12.5, 12.5);
        arrow.closeSubpath();
        p.fillPath(arrow, Qt::white);
        p.strokePath(arrow, QPen(Qt::black, 1));
    }
};

QFont RemarkFont(int pixels)
{
    // The 15 passed here has no effect on the result, since setPixelSize replaces the font's size.
    QFont font = TrainerFont(TimesFamily, 15, true);
    font.setPixelSize(pixels);
    return font;
}

// The window shown once at the end of construction: how blocks are edited and deleted.
class TRemarkForm : public QDialog {
public:
    TRemarkForm(WindowServices& services, QWidget* parent) : QDialog(parent), services_(services)
    {
        setWindowTitle(Q("   Сообщение"));
        setFixedSize(368, 230);
        // CustomizeWindowHint drops the default title-bar buttons, and just the title is asked for
        // again.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        // Sizes 15 and 16 are the heights of the characters in pixels, as in the block dialogs:
        // the rows stand 18 pixels apart and "контекстного меню:" follows its line at x = 192.
        setFont(RemarkFont(15));
        auto* heading = new QLabel(Q("Замечание."), this);
        heading->setFont(RemarkFont(16));
        heading->setStyleSheet("color: rgb(128, 0, 0)");
        // The label must first take the size of its text, because the centring uses its width.
        heading->adjustSize();
        heading->move((width() - heading->width()) / 2, 12);
        addLine(Q("Редактирование  и  удаление  блоков  можно"), 22, 46, false);
        addLine(Q("выполнить с помощью"), 22, 64, false);
        addLine(Q("контекстного меню:"), 192, 64, true);
        addLine(Q("на выделенном блоке щёлкните"), 70, 94, false);
        addLine(Q("правой  кнопкой  мыши"), 70, 112, true);
        addLine(Q("и выберите нужную команду."), 70, 130, false);
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
        frame->setGeometry(35, 160, 287, 2);
        OkBtn = new QPushButton("OK", this);
        OkBtn->setGeometry(146, 170, 75, 25);
        OkBtn->setDefault(true);
        connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    }

    QPushButton* OkBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        OkBtn->setFocus();
        // Put off until the event loop runs again, after the show event is dealt with. With the
        // dialog as context, the call is dropped if the dialog is gone by then.
        QTimer::singleShot(0, this, [this] { services_.movePointer(PointerTargetOnButton(*this, *OkBtn)); });
    }

private:
    void addLine(const QString& text, int x, int y, bool underlined)
    {
        auto* label = new QLabel(text, this);
        // The font is inherited from the form, which is why the constructor sets its own font
        // before it adds lines: adjustSize measures with it.
        QFont font = label->font();
        font.setUnderline(underlined);
        label->setFont(font);
        label->adjustSize();
        label->move(x, y);
    }

    WindowServices& services_;
};

QPushButton* NextButton(QWidget* parent)
{
    auto* button = new QPushButton(Q("Далее >"), parent);
    button->setFont(TrainerFont(TimesFamily, 13, true));
    button->resize(75, 25);
    QPalette palette = button->palette();
    // The disabled group keeps its own colour, so the user can see when the button does not react.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, Qt::red);
    button->setPalette(palette);
    return button;
}

}  // namespace

// ---- The built-in task ----

const ExampleTask& LinearExample()
{
    // Below the two size lines stand seven block lines, as many as #LastBlRow says, in the order
    // in which the run walks them. The control test agrees with them: X = -2 and Y = 5.5 give Z =
    // 3.5.
    static const ExampleTask task{
        1,
        Q("Разработайте  схему  алгоритма для ввода значения величины X целого типа,  присваивания величине Y "
          "действительного типа значения 5.5,  вычисления значения величины  Z=X+Y  и  вывода значения величины Z."),
        Q("X(цел) = -2; Y(вещ) = 5.5; -> Z(вещ) = 3.5"),
        {
            "#LastBlRow = 7",
            "#LastBlCol = 1",
            "1\\ \\ 0\\ 0\\\\",
            Q("7\\ Цел X;  Вещ  Y, Z;\\ 0\\ 0\\\\"),
            "3\\ X\\ 0\\ 0\\\\",
            "5\\ Y := 5.5\\ 0\\ 0\\\\",
            "5\\ Z := X+Y\\ 0\\ 0\\\\",
            "4\\ Z\\ 0\\ 0\\\\",
            "2\\ \\ 0\\ 0\\\\",
        },
        false,
        0,
        false,
    };
    return task;
}

QString DemoCaption() { return Q("  Пример  -  Построение схемы линейного алгоритма"); }

QList<QPoint> GlidePath(QPoint from, QPoint to, int step)
{
    QList<QPoint> path;
    // A step of 0 would divide by zero below.
    if (step <= 0)
        return path;
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    // With |dx| under two steps a walk along x would have one point at most, so the walk goes
    // along y instead.
    const bool vertical = std::abs(dx) < 2 * step;
    const int along = vertical ? dy : dx;
    const int across = vertical ? dx : dy;
    // Whole steps alone are counted, so the end may be missed by less than a step. If the distance
    // along is 0, so is the count, and the division in the loop is not reached.
    const int count = std::abs(along) / step;
    const int sign = along < 0 ? -1 : 1;
    for (int i = 1; i <= count; ++i) {
        const int moved = sign * i * step;
        // The other coordinate follows in proportion. From (0, 0) to (10, 4) with step 4 the walk
        // goes along x with two points: 4 * 4 / 10 = 1.6 gives (4, 2), and 4 * 8 / 10 = 3.2 gives
        // (8, 3).
        const int side = int(std::nearbyint(double(across) * i * step / std::abs(along)));
        path << (vertical ? QPoint(from.x() + side, from.y() + moved) : QPoint(from.x() + moved, from.y() + side));
    }
    return path;
}

// ---- The pointer ----

void TourServices::movePointer(const QPoint& screenPoint)
{
    // The real pointer is tried first and its position read back. If it did not arrive, drawn_ is
    // set and later calls go straight to drawing.
    if (!drawn_) {
        QCursor::setPos(screenPoint);
        if (QCursor::pos() == screenPoint)
            return;
        drawn_ = true;  // the platform keeps the pointer where the user put it
    }
    drawPointer(screenPoint);
}

void TourServices::drawPointer(const QPoint& screenPoint)
{
    // The picture is a child widget and cannot be seen outside its window, so it has to belong to
    // the modal dialog while one is open, else to the active window, else to the window at the
    // point.
    QWidget* host = QApplication::activeModalWidget();
    if (host == nullptr)
        host = QApplication::activeWindow();
    if (host == nullptr)
        host = QApplication::topLevelAt(screenPoint);
    if (host == nullptr)
        return;
    // A destroyed host takes the picture along as its child; picture_ then reads null and a new
    // one is made. A picture on another living window is deleted first, so there is at most one.
    if (picture_.isNull() || picture_->parentWidget() != host) {
        delete picture_.data();
        picture_ = new PointerPicture(host);
    }
    // The arrow's tip is the picture's corner, so no offset is needed. It is raised again at each
    // move because the host may have gained other children since.
    picture_->move(host->mapFromGlobal(screenPoint));
    picture_->raise();
    picture_->show();
}

// ---- The window ----

TDemoForm::TDemoForm(QSize screen, MessageSink& sink, WindowServices& services, QWidget* parent)
    : THelpFormBS(LinearExample(), screen, sink, services, parent, true), screen_(screen)
{
    BeginDemo = new QAction(Q(" Начать демонстрацию "), this);
    menuBar()->insertAction(StartOpt, BeginDemo);
    // Two buttons with the same text serve different waits: OkFBitB turns the introduction pages,
    // HlpFBtn ends WaitNext. ShowUnderTrace puts one of them in the common place and takes the
    // other away.
    OkFBitB = NextButton(centralWidget());
    HlpFBtn = NextButton(centralWidget());
    // The visible texts are equal, so the accessible names have to tell the two apart.
    OkFBitB->setAccessibleName(Q("Далее (страницы)"));
    HlpFBtn->setAccessibleName(Q("Далее"));
    painter_.setCellSet(CellSet::Simple);
    painter_.setFieldOffset(0);
    connect(BeginDemo, &QAction::triggered, this, &TDemoForm::BeginDemoClick);
    connect(OkFBitB, &QPushButton::clicked, this, &TDemoForm::OkFBitBClick);
    connect(HlpFBtn, &QPushButton::clicked, this, &TDemoForm::HlpFBtnClick);
    connect(DesignOpt, &QAction::triggered, this, &TDemoForm::DesignOptClick);
    connect(DebugOpt, &QAction::triggered, this, &TDemoForm::DebugOptClick);
    connect(ReadyBtn, &QPushButton::clicked, this, &TDemoForm::ReadyBtnClick);
    // " Начать " of this build is its own: the shared handler is replaced.
    disconnect(StartOpt, &QAction::triggered, nullptr, nullptr);
    connect(StartOpt, &QAction::triggered, this, &TDemoForm::StartOptClick);
}

void TDemoForm::FormActivate()
{
    RunFlags& flags = context_.Flags;
    flags.DemoMode = true;
    flags.ExampleMode = false;
    setWindowTitle(DemoCaption());
    painter_.setBackColor(DemoBackColor);
    SetBase(*ProblREdit, Qt::white);
    if (!SetUpTask(executor_, context_, example_, QDir(WorkFolder())))
        context_.Sink.error(Q("Ошибка в строке задания."));
    executor_.EnterPhase(ControlPhase::DemoStart);
    BeginDemo->setEnabled(true);
    BeginDemo->setVisible(true);
    ShowUnderTrace(OkFBitB, HlpFBtn);
    OkFBitB->setEnabled(false);
    HlpFBtn->setEnabled(false);
    // Both fields start empty: the first help text comes with BeginDemoClick, the problem text
    // with StartOptClick.
    ProblREdit->clear();
    HelpREdit->clear();
}

// ---- Introduction ----

void TDemoForm::BeginDemoClick()
{
    if (busy_ || demoStopped_)
        return;
    // Set before the first pause and cleared at the end on stopped paths as well; if it stayed
    // set, later clicks would be turned away.
    busy_ = true;
    executor_.EnterPhase(ControlPhase::DemoBegun);
    BeginDemo->setEnabled(false);
    BeginDemo->setVisible(false);
    ShowUnderTrace(OkFBitB, HlpFBtn);
    OkFBitB->setEnabled(false);
    VertScrollBar->setEnabled(false);

    ShowIntroPage(FirstPage());
    if (!demoStopped_) {
        executor_.Help(HelpMessage::ThisIsInfoField);
        FlashHelpField();
    }
    if (!demoStopped_)
        ShowIntroPage({PressNextLine()});
    if (!demoStopped_) {
        OkFBitB->setEnabled(true);
        OkFBitB->setFocus();
        PutPointer(OnButton(*OkFBitB));
        // From here on OkFBitBClick responds: 1 leads to the second page and 2 to the tour, while
        // 0 means that no page is waiting for a click.
        demoPage_ = 1;
        SetExitEnabled(true);
    }
    busy_ = false;
}

void TDemoForm::ShowIntroPage(const QList<IntroLine>& lines)
{
    const int place = SmallScreen() ? 0 : 1;
    for (const IntroLine& line : lines)
        if (!DrawInitString(line.second[place], line.first))
            return;
}

void TDemoForm::OkFBitBClick()
{
    if (demoPage_ == 0 || busy_ || demoStopped_)
        return;
    busy_ = true;
    OkFBitB->setEnabled(false);
    if (demoPage_ == 1) {
        // Back to 0 while the next page is being drawn; it becomes 2 once that page is complete.
        demoPage_ = 0;
        ClearSchemeField();
        ShowIntroPage(SecondPage());
        if (!demoStopped_) {
            OkFBitB->setEnabled(true);
            OkFBitB->setFocus();
            PutPointer(OnButton(*OkFBitB));
            demoPage_ = 2;
        }
    } else {
        demoPage_ = 0;
        TourOfWindow();
    }
    busy_ = false;
}

// ---- The tour of the window ----

// One item of the tour: the message, the pointer along the path, the pause and the wait for "Далее >".
bool TDemoForm::TourStep(HelpMessage message, std::initializer_list<QPoint> path, int pauseMs)
{
    executor_.Help(message);
    // The path needs at least one point; a single one places the pointer without a glide.
    QPoint from = *path.begin();
    PutPointer(from);
    for (auto to = path.begin() + 1; to != path.end(); ++to) {
        if (!GlidePointer(from, *to))
            return false;
        from = *to;
    }
    // False comes from a stopped demonstration alone, so callers can simply return.
    return Pause(pauseMs) && WaitNext();
}

void TDemoForm::TourOfWindow()
{
    ClearSchemeField();
    SetExitEnabled(false);
    ShowUnderTrace(HlpFBtn, OkFBitB);

    // The menu is live while the pointer shows it; " Справка " is live all along.
    const auto menu = {ControlId::StartOpt, ControlId::DesignOpt, ControlId::DebugOpt, ControlId::ReturnOpt};
    // ReturnOpt is one of the group, so the exit can also be used during this glide.
    executor_.SetEnabled(menu, true);
    executor_.Help(HelpMessage::ThisIsMenu);
    // This start is counted from the corner of the screen, the other points from the corner of the
    // window.
    PutPointer(QPoint(300, 300));
    const bool menuShown = GlidePointer(QPoint(300, 300), Corner(10, 36)) && GlidePointer(Corner(10, 36), Corner(300, 36));
    // Switched off before the result is looked at, so that a stopped glide does not leave the menu
    // live.
    executor_.SetEnabled(menu, false);
    if (!menuShown || !Pause(1000) || !WaitNext())
        return;

    // Each group of buttons is live as a whole for its own step, then one button at a time.
    struct TourButton {
        ControlId Id;
        HelpMessage Message;
        QPoint Target;  // where the pointer goes, from the window's corner
    };
    const auto tourGroup = [&](std::initializer_list<ControlId> group, HelpMessage groupMessage,
                               std::initializer_list<QPoint> groupPath, std::initializer_list<TourButton> buttons,
                               QPoint from) {
        executor_.SetEnabled(group, true);
        if (!TourStep(groupMessage, groupPath, 1000))
            return false;
        for (const TourButton& button : buttons) {
            // Switching off the whole group also clears the button shown before this one. The
            // glide to each button starts afresh from the same point `from`.
            executor_.SetEnabled(group, false);
            executor_.SetEnabled({button.Id}, true);
            if (!TourStep(button.Message, {Corner(from.x(), from.y()), Corner(button.Target.x(), button.Target.y())}, 1500))
                return false;
        }
        executor_.SetEnabled(group, false);
        return true;
    };
    // The targets are constants, not read from the widgets: those of the block buttons, for
    // instance, run from y = 170 to 258 in steps of 22. Moving a button means changing its target
    // too. If the first group is stopped, the || skips the second.
    if (!tourGroup({ControlId::DeleteBtn, ControlId::EditBtn, ControlId::RunBtn, ControlId::NextBlBtn,
                    ControlId::ToEndBtn, ControlId::AbortBtn},
                   HelpMessage::ThisIsToolBar, {Corner(30, 75), Corner(290, 75)},
                   {{ControlId::DeleteBtn, HelpMessage::ThisIsDeleteButton, {67, 60}},
                    {ControlId::EditBtn, HelpMessage::ThisIsEditButton, {93, 60}},
                    {ControlId::RunBtn, HelpMessage::ThisIsRunButton, {180, 60}},
                    {ControlId::NextBlBtn, HelpMessage::ThisIsNextBlockButton, {207, 60}},
                    {ControlId::ToEndBtn, HelpMessage::ThisIsToEndButton, {234, 60}},
                    {ControlId::AbortBtn, HelpMessage::ThisIsAbortButton, {261, 60}}},
                   {200, 150}) ||
        !tourGroup({ControlId::BeginBl, ControlId::VarDeclBl, ControlId::InputBl, ControlId::OutputBl,
                    ControlId::AssignBl},
                   HelpMessage::ThisIsBlockBar, {Corner(130, 200), Corner(30, 150), Corner(30, 280)},
                   {{ControlId::BeginBl, HelpMessage::ThisIsBeginButton, {20, 170}},
                    {ControlId::VarDeclBl, HelpMessage::ThisIsVarDeclButton, {20, 192}},
                    {ControlId::InputBl, HelpMessage::ThisIsInputButton, {20, 214}},
                    {ControlId::OutputBl, HelpMessage::ThisIsOutputButton, {20, 236}},
                    {ControlId::AssignBl, HelpMessage::ThisIsAssignButton, {20, 258}}},
                   {150, 250}))
        return;

    // A larger step gives fewer points with the same delay for each, hence a quicker glide. The 4
    // set further down is what the later scenes start from.
    glideStep_ = SmallScreen() ? 5 : 6;
    if (!TourStep(HelpMessage::ThisIsProblemField, {Corner(100, 120), Corner(ProblREdit->width() + 15, 120)}, 1000) ||
        !TourStep(HelpMessage::ThisIsSchemeField, {Corner(70, 300), Corner(PanelL->width() + 10, 300)}, 1000))
        return;
    const int traceX = PanelLT->x() + 70;
    if (!TourStep(HelpMessage::ThisIsTraceField, {Corner(traceX, 180), Corner(traceX, PanelLT->height() + 125)}, 1000))
        return;

    glideStep_ = 4;
    // A click during the glide is still turned away by busy_; after the return it leads to
    // StartOptClick.
    executor_.SetEnabled({ControlId::StartOpt}, true);
    executor_.Help(HelpMessage::ClickStart);
    PutPointer(Corner(180, 226));
    if (!GlidePointer(Corner(180, 226), OnMenuItem(StartOpt)))
        return;
    demoPage_ = 0;
    ShowUnderTrace(HlpFBtn, OkFBitB);
    SetExitEnabled(true);
}

// ---- The task and the construction ----

void TDemoForm::StartOptClick()
{
    if (busy_ || demoStopped_)
        return;
    busy_ = true;
    // This handler also starts a repeat after a finished run, so the fields are cleared and the
    // problem field, which the run recolours, is made white again.
    painter_.setBackColor(MainBackColor);
    ClearSchemeField();
    TraceCleared();
    SetBase(*ProblREdit, Qt::white);
    executor_.ShowProblem(ProblemPart::Task);
    executor_.SetEnabled({ControlId::DesignOpt}, true);
    SetExitEnabled(false);
    executor_.Help(HelpMessage::StartDesign);
    PutPointer(QPoint(300, 300));
    GlidePointer(QPoint(300, 300), OnMenuItem(DesignOpt));
    painter_.ClearBitmap(painter_.schemeBitmap());
    painter_.ClearBitmap(painter_.traceBitmap());
    RepaintBoxes();
    executor_.SetEnabled({ControlId::StartOpt}, false);
    SetExitEnabled(true);
    busy_ = false;
}

void TDemoForm::DesignOptClick()
{
    if (busy_ || demoStopped_)
        return;
    busy_ = true;
    // BuildLinearExample enables DebugOpt after the first block already, long before the scheme is
    // complete; this flag, like busy_, makes DebugOptClick turn such an early click away.
    designRunning_ = true;
    setWindowTitle(DemoCaption() + Q("  -  Разработка"));
    HlpFBtn->setEnabled(true);
    BuildLinearExample();
    if (!demoStopped_) {
        SetExitEnabled(false);
        executor_.Help(HelpMessage::StartDebug);
        PutPointer(QPoint(300, 300));
        GlidePointer(QPoint(300, 300), OnMenuItem(DebugOpt));
        SetExitEnabled(true);
    }
    designRunning_ = false;
    busy_ = false;
}

void TDemoForm::BuildLinearExample()
{
    SchemeState& scheme = context_.Scheme;
    HlpFBtn->setEnabled(true);
    ProblREdit->clear();
    executor_.InitQuesPrbParam();
    ReadExampleScheme(example_, QDir(WorkFolder()), scheme, context_.Sink);
    executor_.ShowProblem(ProblemPart::Task);
    executor_.SetEnabled({ControlId::DesignOpt}, false);
    executor_.Help(HelpMessage::BuildTheScheme);
    if (!WaitNext())
        return;

    VertScrollBar->setEnabled(true);
    insertCol_ = 1;
    insertRow_ = 0;
    // The scheme just read becomes the template: its blocks and its row count, 7 here, are put
    // aside. LastBlRow = 0 then empties the working scheme, into which the steps below insert the
    // blocks one at a time.
    scheme.SavedBlocks = scheme.Blocks;
    templateRows_ = scheme.LastBlRow;
    scheme.LastBlRow = 0;
    scheme.SelRow = scheme.SelCol = 0;

    if (!SetHelpBlock(scheme.SavedBlocks(1, 1).Kind))
        return;
    executor_.SetEnabled({ControlId::DebugOpt}, true);
    if (!WaitNext())
        return;
    // With 7 template rows this places rows 2 to 6, each after the row above it, hence r - 1. The
    // last template row is not placed by this loop.
    for (int r = 2; r <= templateRows_ - 1; ++r) {
        insertRow_ = r - 1;
        if (!SetHelpBlock(scheme.SavedBlocks(r, 1).Kind))
            return;
        PositionBlockE(scheme.LastBlRow);
        if (!WaitNext())
            return;
    }

    insertRow_ = insertCol_ = 1;
    PositionBlockE(1);
    executor_.Help(HelpMessage::FillTheBlocks);
    if (!WaitNext())
        return;
    // The first and last rows are left out, as the template gives them no text.
    for (int r = 2; r <= scheme.LastBlRow - 1; ++r)
        if (!FillHelpBlock(r, scheme.SavedBlocks(r, 1).Text))
            return;

    insertRow_ = insertCol_ = 1;
    PositionBlockE(1);
    executor_.Help(HelpMessage::PressOkInDialog);
    ShowRemark();
    executor_.Help(HelpMessage::PressNext);
    // The result is not needed, because the caller looks at demoStopped_ itself.
    WaitNext();
}

int TDemoForm::BlockButtonOfKind(int kind) const
{
    // The result is an index into BlockButtons. Kinds without a button, such as BkEnd, give -1,
    // which must be tested before the array is used.
    switch (kind) {
    case BkBegin: return BeginBl;
    case BkInput: return InputBl;
    case BkOutput: return OutputBl;
    case BkAssign: return AssignBl;
    case BkVarDecl: return VarDeclBl;
    default: return -1;
    }
}

bool TDemoForm::SetHelpBlock(int kind)
{
    executor_.Help(HelpMessage::TakeBlock, false, kind);
    const SchemeState& scheme = context_.Scheme;
    const int x = WindowCorner().x() + PanelL->x();
    // Positions are on the screen: the band of the row the new block will take, less the vertical
    // scroll. x and y are bases from which the fixed offsets below lead to the block button and to
    // the place in the scheme.
    const int y = WindowCorner().y() + PanelL->y() + trace_layout::BandTop(insertRow_ + 1) - scheme.ScrollY + 37;
    const int button = BlockButtonOfKind(kind);
    const int buttonTop = button >= 0 ? BlockButtons[button]->y() : 0;
    const int b = WindowCorner().y() + PanelL->y() + 60 + buttonTop;

    PutPointer(QPoint(x + 188, y + 35));
    if (!GlidePointer(QPoint(x + 188, y + 35), QPoint(x - 11, b)))
        return false;
    // setDown merely shows the button pressed and emits no click, so nothing connected to the
    // click is started.
    if (button >= 0)
        BlockButtons[button]->setDown(true);
    // The result is kept so that the button comes up again before a stop is acted on; the cursor
    // below is treated in the same way.
    const bool pressed = Pause(500);
    if (button >= 0)
        BlockButtons[button]->setDown(false);
    if (!pressed)
        return false;

    executor_.Help(HelpMessage::PutBlock, true, kind);
    PaintBoxL->setCursor(Qt::CrossCursor);
    // For the first block, with insertRow_ 0, the pointer goes 40 pixels lower.
    const QPoint place(x + 98, insertRow_ != 0 ? y : y + 40);
    const bool placed = GlidePointer(QPoint(x - 11, b), place) && Pause(500);
    PaintBoxL->unsetCursor();
    if (!placed)
        return false;

    // The scheme changes after the whole animation, so a stop on the way leaves it without the
    // block.
    insertRow_ = InsertBlock(context_.Scheme, context_.Sink, kind, insertRow_, insertCol_, false);
    SchemeChanged();
    return true;
}

bool TDemoForm::FillHelpBlock(int row, const QString& text)
{
    SchemeState& scheme = context_.Scheme;
    insertCol_ = 1;
    insertRow_ = row;
    const int kind = scheme.Blocks(row, 1).Kind;
    executor_.Help(HelpMessage::SelectBlock, false, kind);
    // Scrolled before the places are worked out, since y depends on ScrollY.
    PositionBlockE(row + 1);

    const int x = WindowCorner().x() + PanelL->x();
    const int y = WindowCorner().y() + PanelL->y() + trace_layout::BandTop(row + 1) - scheme.ScrollY + 7;
    PutPointer(QPoint(x + 188, y + 35));
    if (!GlidePointer(QPoint(x + 188, y + 35), QPoint(x + 98, y)) || !Pause(500))
        return false;
    // The block is marked as selected when the pointer has reached it; deleting and editing become
    // available with the selection and are taken back with it at the end.
    scheme.SelRow = row;
    scheme.SelCol = 1;
    SchemeChanged();
    executor_.SetEnabled({ControlId::DeleteBtn, ControlId::EditBtn}, true);
    if (!Pause(500))
        return false;

    const int fullStep = glideStep_;
    // Half the step gives about twice as many points, so this glide is slower: 4 becomes 2. The
    // full step is restored before the result is tested, or a stop would leave it halved.
    glideStep_ = fullStep / 2;
    const bool reached = GlidePointer(QPoint(x + 98, y), Corner(OptToolBarH->x() + 60, 55));
    glideStep_ = fullStep;
    if (!reached)
        return false;
    EditBtn->setDown(true);
    const bool pressed = Pause(500);
    EditBtn->setDown(false);
    if (!pressed || !WaitNext())
        return false;

    executor_.Help(HelpMessage::EnterBlockText, false, kind);
    executor_.Help(HelpMessage::PressOk, true);
    EnterBlockText(row, text);
    // Reached however the dialog was left, so the selection and the buttons are also taken back
    // after a stop.
    scheme.SelRow = scheme.SelCol = 0;
    SchemeChanged();
    executor_.SetEnabled({ControlId::DeleteBtn, ControlId::EditBtn}, false);
    return !demoStopped_;
}

// The block's dialog, created for this showing, pre-filled and read-only; the block takes its text.
void TDemoForm::EnterBlockText(int row, const QString& text)
{
    // This reference is used again after the dialog closes, so the scheme's blocks must not be
    // moved or replaced while the dialog's event loop runs; busy_ holds off the scenes that would
    // do that.
    BlockElem& block = context_.Scheme.Blocks(row, 1);
    const auto show = [this](BlockDialog& dialog) {
        // The dialog moves the pointer through the same services as the window, so both use the
        // real pointer or both the drawn one.
        dialog.setPointerMover([this](const QPoint& point) { services_.movePointer(point); });
        CentreOnScreen(dialog);
        services_.showModal(dialog);
    };
    if (block.Kind == BkInput || block.Kind == BkOutput) {
        TEnterIODlg dialog(context_, this);
        dialog.IOText = text;
        show(dialog);
        block.Text = dialog.IOText;
    } else if (block.Kind == BkAssign) {
        TEnterAssDlg dialog(context_, this);
        dialog.AssignText = text;
        show(dialog);
        block.Text = dialog.AssignText;
    } else if (block.Kind == BkVarDecl) {
        TEnterVarDeclDlg dialog(context_, this);
        dialog.DeclText = text;
        show(dialog);
        block.Text = dialog.DeclText;
        // The names are declared as leaving the dialog's lists declares them, whatever the focus did,
        // so that the checks of the following blocks' dialogs find them.
        const TypedLists parts = SplitDeclaration(block.Text);
        DeclareDialogLists(context_, parts.IntList, parts.RealList);
    }
}

void TDemoForm::ShowRemark()
{
    TRemarkForm remark(services_, this);
    CentreOnScreen(remark);
    services_.showModal(remark);
}

// ---- Testing and the run ----

void TDemoForm::DebugOptClick()
{
    if (designRunning_ || busy_ || demoStopped_)
        return;
    busy_ = true;
    setWindowTitle(DemoCaption() + Q("  -  Отладка"));
    executor_.Help(HelpMessage::TestTheScheme);
    // Both buttons are live at once; the click watches in RunLinearExample see to it that the
    // control test comes before the run.
    executor_.SetEnabled({ControlId::RunBtn, ControlId::ReadyBtn}, true);
    RunLinearExample();
    if (!demoStopped_) {
        executor_.SetEnabled({ControlId::StartOpt}, true);
        // The renamed item still calls StartOptClick, so a repeat begins with the task and skips
        // the introduction and the tour.
        StartOpt->setText(Q("Повторить"));
        setWindowTitle(DemoCaption());
    }
    busy_ = false;
}

void TDemoForm::ReadyBtnClick()
{
    // Runs nested inside the waits of RunLinearExample, while busy_ is set, and therefore does not
    // test it. The same click is noted by the controlTest watch.
    context_.Flags.ControlTest = true;
    setWindowTitle(DemoCaption() + Q("  -  Контрольный тест"));
    executor_.ShowProblem(ProblemPart::ControlTest);
    executor_.EnterPhase(ControlPhase::DemoControlTest);
}

void TDemoForm::RunLinearExample()
{
    executor_.SetEnabled({ControlId::DebugOpt, ControlId::DesignOpt}, false);
    SetExitEnabled(false);
    // Declared first and so destroyed last, because the second watch keeps its address.
    const ClickWatch controlTest(*ReadyBtn);
    const ClickWatch run(*RunBtn, &controlTest);  // RunBtn counts once the control test is taken
    PutPointer(QPoint(300, 300));
    if (!GlidePointer(QPoint(300, 300), Corner(ReadyBtn->x() + 40, 55)))
        return;
    executor_.Help(HelpMessage::PressControlTest, true);
    ReadyBtn->setFocus();
    SetExitEnabled(true);
    if (!WaitUntilClicked(controlTest))
        return;

    SetBase(*ProblREdit, InfoTipColour());
    SetExitEnabled(false);
    PutPointer(QPoint(300, 300));
    if (!GlidePointer(QPoint(300, 300), Corner(ExecToolBarH->x() + 25, 55)))
        return;
    executor_.Help(HelpMessage::PressRun);
    SetExitEnabled(true);
    if (!WaitUntilClicked(run))
        return;

    executor_.EnterPhase(ControlPhase::DemoRunning);
    TraceCleared();
    ClearStore(context_.Store);  // the run declares the variables afresh
    SchemeState& scheme = context_.Scheme;
    scheme.CurRow = scheme.CurCol = 1;
    ShowCurrentBlock();
    // Visiting the rows in order is enough, since a linear scheme has no branches. RunHelpBlock
    // gives no result, so a stop is looked for in demoStopped_ before the wait for the next block.
    for (int i = 1; i <= scheme.LastBlRow; ++i) {
        scheme.CurRow = i;
        scheme.CurCol = 1;
        RunHelpBlock();
        if (demoStopped_ || !WaitNext())
            return;
    }

    executor_.Step(StepText::AllClear);
    // Rows and columns count from 1, so 0 leaves no block as the current one.
    scheme.CurRow = scheme.CurCol = 0;
    insertRow_ = insertCol_ = 1;
    PositionBlockE(1);
    executor_.EnterPhase(ControlPhase::DemoRunDone);
    context_.Flags.RunActive = false;
    SetExitEnabled(true);
}

// The demonstration's own walk down the first column: the block at (CurRow, 1), the input, output
// and assignment blocks carried out by the executor's statement steps.
void TDemoForm::RunHelpBlock()
{
    const SchemeState& scheme = context_.Scheme;
    const BlockElem& block = scheme.Blocks(scheme.CurRow, 1);
    ShowCurrentBlock();
    SchemeChanged();
    switch (block.Kind) {
    case BkBegin:
        executor_.Step(StepText::Begin);
        break;
    case BkVarDecl:
        // The store was cleared before the walk, so the variables must be declared here before the
        // input and assignment blocks use them.
        DeclareVariables(block.Text, context_.Store, context_.Sink);
        // This text is fixed and repeats the declaration of the built-in task; if the names or
        // types there change, it must change too.
        executor_.Step(StepText::Allocated, Q(": Цел X; Вещ Y, Z"));
        executor_.Help(HelpMessage::PressOk, true);
        executor_.ShowVariables(false);
        executor_.Help(HelpMessage::PressNext);
        break;
    case BkInput:
        executor_.ExecuteInput(block.Text);
        executor_.Help(HelpMessage::PressNext);
        break;
    case BkAssign:
        executor_.ExecuteAssign(block.Text);
        break;
    case BkOutput:
        executor_.ExecuteOutput(block.Text);
        break;
    case BkEnd:
        executor_.Step(StepText::MemoryAfterRun);
        executor_.Help(HelpMessage::PressOk, true);
        if (context_.Store.VarCount > 0)
            executor_.ShowVariables(true);
        executor_.Step(StepText::End);
        break;
    default:
        break;
    }
}

// ---- Waits and animations ----

bool TDemoForm::Pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // A timeScale_ of 0.5 turns 500 ms into 250. Even with a span of 0 the loop body runs once, so
    // waiting events still get through.
    const qint64 span = qint64(ms * timeScale_);
    do {
        QCoreApplication::processEvents();
        // Asked right after the events, since it is a handler run there that can stop the
        // demonstration.
        if (demoStopped_)
            return false;
        if (clock.elapsed() < span)
            QThread::msleep(1);
    } while (clock.elapsed() < span);
    return true;
}

bool TDemoForm::DrawInitString(QPoint at, const QString& text)
{
    const QFont font = TrainerFont(TimesFamily, 16, true);
    const QFontMetrics metrics(font);
    int x = at.x();
    for (const QChar c : text) {
        {
            // The painter ends with this inner block. The pause below lets the scheme box paint
            // and other handlers run, which must not find a painter still active on the bitmap.
            QPainter p(&painter_.schemeBitmap());
            p.setFont(font);
            p.setPen(Qt::black);
            // drawText wants the baseline, so the ascent is added and `at` means the top of the
            // line.
            p.drawText(x, at.y() + metrics.ascent(), QString(c));
        }
        PaintBoxL->update();
        if (!Pause(30))
            return false;
        // Advancing by the width of each character makes the text appear letter by letter, about
        // 30 ms apart.
        x += metrics.horizontalAdvance(c);
    }
    return true;
}

bool TDemoForm::GlidePointer(QPoint from, QPoint to)
{
    // The pointer may stop less than a step short of `to`: a distance of 190 with step 4 gives 47
    // points and ends at 188. A path without points still succeeds unless the demonstration was
    // stopped.
    for (const QPoint& point : GlidePath(from, to, glideStep_)) {
        PutPointer(point);
        if (!Pause(glideDelay_))
            return false;
    }
    return !demoStopped_;
}

bool TDemoForm::WaitNext()
{
    // Cleared first, so that a press left from earlier does not end this wait.
    nextPressed_ = false;
    HlpFBtn->setEnabled(true);
    HlpFBtn->setText(Q("Далее >"));
    HlpFBtn->setFocus();
    // The exit is opened for the wait, as the animations before it mostly run with the exit shut.
    SetExitEnabled(true);
    PutPointer(OnButton(*HlpFBtn));
    bool capitals = false;
    while (!nextPressed_ && Pause(500)) {
        // The press arrives during the pause, so it is tested again before the caption changes. It
        // takes effect when the running pause ends.
        if (nextPressed_)
            break;
        capitals = !capitals;
        HlpFBtn->setText(capitals ? Q("ДАЛЕЕ >") : Q("Далее >"));
    }
    HlpFBtn->setText(Q("Далее >"));
    HlpFBtn->setEnabled(false);
    nextPressed_ = false;
    // After a stop the exit stays enabled; otherwise it is shut again for the animation that
    // follows.
    if (demoStopped_)
        return false;
    SetExitEnabled(false);
    return true;
}

bool TDemoForm::WaitUntilClicked(const ClickWatch& watch)
{
    // The watch is asked before the first pause, so a click made earlier returns at once. The body
    // is empty because Pause both waits and lets the click through.
    while (!watch.Clicked() && Pause(50)) {
    }
    // A stop outweighs a click that came with it.
    return watch.Clicked() && !demoStopped_;
}

bool TDemoForm::FlashHelpField()
{
    const QColor infoTip = InfoTipColour();
    // Odd rounds are yellow and even ones have the tip colour, which makes four flashes in about 4
    // seconds.
    for (int i = 1; i <= 8; ++i) {
        SetBase(*HelpREdit, i % 2 == 1 ? QColor(Qt::yellow) : infoTip);
        HelpREdit->repaint();
        if (!Pause(500))
            break;
    }
    // A stop can fall in a yellow round, so the colour is set once more after the loop.
    SetBase(*HelpREdit, infoTip);
    return !demoStopped_;
}

// ---- Helpers ----

// The window's corner as the demonstration's positions count it: the client area lies 4 pixels in
// from it and 42 below it (border, caption and menu bar), whatever frame the desktop draws; so the
// pointer lands on the same parts of the window with any window manager or none.
QPoint TDemoForm::WindowCorner() const { return centralWidget()->mapToGlobal(QPoint(0, 0)) - QPoint(4, 42); }

// The middle of a main menu item on the screen, where the menu bar really shows it (whatever frame
// the window has, whatever the menu's fonts make of the items' widths).
QPoint TDemoForm::OnMenuItem(QAction* item) const
{
    return menuBar()->mapToGlobal(menuBar()->actionGeometry(item).center());
}

// The place on a "Далее >" button the pointer is put on.
QPoint TDemoForm::OnButton(const QWidget& button) const { return Corner(button.x() + 40, button.y() + 55); }

void TDemoForm::PutPointer(QPoint screenPoint) { services_.movePointer(screenPoint); }

void TDemoForm::ShowUnderTrace(QPushButton* shown, QPushButton* hidden)
{
    // right() and bottom() name the last pixel inside a rectangle, so 1 is added to reach the edge
    // before the gaps of 21 and 10 pixels.
    const QPoint place(HelpREdit->geometry().right() + 1 + 21, PanelLT->geometry().bottom() + 1 + 10);
    shown->move(place);
    shown->show();
    hidden->move(place.x(), 2000);
    hidden->hide();
}

void TDemoForm::ClearSchemeField()
{
    painter_.ClearBitmap(painter_.schemeBitmap());
    PaintBoxL->update();
}

void TDemoForm::PositionBlockE(int row)
{
    painter_.setPlacesHidden(true);
    // insertCol_ supplies the column, so callers set it beforehand. The scroll bars are set
    // afterwards from the scheme's scroll position, to agree with the painter.
    painter_.ScrollToCell(context_.Scheme, row, insertCol_);
    SetScrollBars(context_.Scheme.ScrollX, context_.Scheme.ScrollY);
}

void TDemoForm::SetExitEnabled(bool enabled)
{
    executor_.SetEnabled({ControlId::ReturnOpt}, enabled);
}

// ---- The program ----

int RunDemoProgram(int argc, char** argv)
{
    // The window is given references to both objects, so they must live until RunTrainerProgram
    // returns. A function that makes the window is passed, not a window, because a widget cannot
    // be made before the application object exists and the screen size is needed.
    MessageBoxSink sink;
    TourServices services;
    return RunTrainerProgram(argc, argv, [&](QSize screen) { return std::make_unique<TDemoForm>(screen, sink, services); });
}
