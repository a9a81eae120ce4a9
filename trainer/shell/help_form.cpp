/*
 * Lays out the trainer's main window, passes the user's clicks to the step executor and draws what
 * the executor reports back. The constructor builds the controls and readies the painter; the
 * first show then queues FormActivate, which starts the example task. Clicks go to executor_,
 * whose view calls make painter_ draw into its bitmaps, and the paint boxes copy those bitmaps at
 * the next repaint. Window and executor share context_, so positions and flags must be up to date
 * there before a view call. Closing stops the executor first and deletes the work files after.
 */
#include "trainer/shell/help_form.h"

#include "trainer/display/help_edit.h"
#include "trainer/display/trainer_fonts.h"
#include "trainer/scheme/work_files.h"
#include "trainer/run/task_startup.h"
#include "trainer/shell/help_pages_form.h"
#include "trainer/shell/tool_icons.h"
#include "trainer/shell/trainer_program.h"
#include "trainer/statements/dialogs/message_box_sink.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {

// A paint box: its paint event only copies a picture to the screen.
class PictureBox : public QWidget {
public:
    // The callback is kept as long as the box, so whatever it captures must be valid whenever the
    // box can be painted.
    PictureBox(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Qt lets a painter open on a widget only inside its paint event, which is why the rest of
        // the code draws into bitmaps and calls update().
        QPainter p(this);
        paint_(p);
    }

private:
    std::function<void(QPainter&)> paint_;
};

constexpr int ToolButtonSide = 26;

// The bar is a plain child placed by hand, not docked in the main window's tool bar area, so its
// length has to be worked out here.
QToolBar* MakeToolBar(QWidget* parent, Qt::Orientation orientation, QPoint place, int buttons)
{
    auto* bar = new QToolBar(parent);
    bar->setOrientation(orientation);
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(false);
    // Two pixels of spacing per button and eight for the ends: 4 buttons give 4 * 28 + 8 = 120.
    const int length = buttons * (ToolButtonSide + 2) + 8;
    bar->setGeometry(QRect(place, orientation == Qt::Horizontal ? QSize(length, 32) : QSize(30, length)));
    return bar;
}

// The action that addWidget returns is kept in the "toolAction" property, where Apply looks it up.
QToolButton* MakeToolButton(QToolBar* bar, ToolGlyph glyph, const QString& hint)
{
    auto* button = new QToolButton(bar);
    button->setIcon(ToolIcon(glyph));
    button->setFixedSize(ToolButtonSide, ToolButtonSide);
    button->setToolTip(hint);
    button->setAccessibleName(hint);  // the name a screen reader and a test driver find it by
    // A widget in a tool bar is shown and hidden through its action.
    button->setProperty("toolAction", QVariant::fromValue(bar->addWidget(button)));
    return button;
}

// A widget without the "toolAction" property, such as ReadyBtn, yields a null action and is shown
// or hidden directly.
void Apply(QWidget* widget, const ControlState& state)
{
    widget->setEnabled(state.Enabled);
    if (auto* action = widget->property("toolAction").value<QAction*>())
        action->setVisible(state.Visible);
    else
        widget->setVisible(state.Visible);
}

void Apply(QAction* action, const ControlState& state)
{
    action->setEnabled(state.Enabled);
    action->setVisible(state.Visible);
}

QFrame* LoweredPanel(QWidget* parent, const QColor& colour)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    // Without this the panel would not paint the Window colour set in its palette below.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

QTextEdit* RichField(QWidget* parent, const QColor& background, const QColor& text)
{
    auto* edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    // The text area is the viewport, a widget with its own cursor, so the arrow must be set there
    // to replace the text cursor.
    edit->viewport()->setCursor(Qt::ArrowCursor);
    edit->setFont(TrainerFont(TimesFamily, 12, true));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    edit->setPalette(palette);
    return edit;
}

}  // namespace

// The example, the sink and the services are held by reference and must outlive the window.
// context_ has to be declared before executor_, which is built on it. The controls are bare
// pointers until FormCreate runs, so the executor must make no view call before then.
THelpFormBS::THelpFormBS(const ExampleTask& example, QSize screen, MessageSink& sink, WindowServices& services,
                         QWidget* parent, bool demonstration)
    : QMainWindow(parent), HelpPagesFolder(FindHelpPages(QCoreApplication::applicationDirPath())),
      example_(example), sink_(sink), services_(services), context_(sink), executor_(context_, *this)
{
    FormCreate(screen, demonstration);
}

THelpFormBS::~THelpFormBS() = default;

// ---- Creation: controls, sizes from the screen, pictures ----

void THelpFormBS::FormCreate(QSize screen, bool demonstration)
{
    // The order matters: the layout supplies the rectangles, and the central widget is the parent
    // that BuildToolBars and BuildFields ask for.
    layout_ = ComputeWindowLayout(screen, demonstration);
    setCentralWidget(new QWidget(this));
    BuildMenu();
    BuildToolBars();
    BuildFields(demonstration);
    // resize() counts the window without its outer frame, so the frame's share is taken off the
    // planned size.
    resize(layout_.Window - WindowFrame);
    // The bitmaps must exist before the executor's first event, which comes no earlier than
    // FormActivate.
    painter_.BitmapsCreate(layout_.Window);
    painter_.setFieldSize(layout_.PanelL.size());
    painter_.setBackColor(MainBackColor);
}

void THelpFormBS::BuildMenu()
{
    QMenuBar* bar = menuBar();
    StartOpt = bar->addAction(" Начать ");
    DesignOpt = bar->addAction(" Разработка ");
    DebugOpt = bar->addAction(" Отладка ");
    ProcMenu = bar->addMenu(" Процедуры ");
    // A menu is enabled and hidden through its action in the bar, so this action is kept for
    // Apply.
    ProcOpt = ProcMenu->menuAction();
    NewProc = ProcMenu->addAction("Новая процедура ");
    FileProc = ProcMenu->addAction("Процедура из файла");
    ProcMenu->addSeparator();
    SaveProc = ProcMenu->addAction("Сохранить процедуру");
    DeleteProc = ProcMenu->addAction("Удалить процедуру");
    ProcSeparator = ProcMenu->addSeparator();
    // An action group is exclusive by default, so checking one procedure unchecks the previous
    // one.
    auto* group = new QActionGroup(this);
    // Numbers start at 1, so Procedures[0] stays null and loops over the array must skip it. The
    // captions set here last until ControlsChanged brings others.
    for (int n = 1; n <= MaxProcs; ++n) {
        Procedures[n] = ProcMenu->addAction(QString("Procedure%1").arg(n));
        Procedures[n]->setCheckable(true);
        group->addAction(Procedures[n]);
        // n is captured by value because the loop variable is gone when the click comes. The
        // triggered signal is not sent by setChecked, so the check marks set in ControlsChanged do
        // not open a procedure.
        connect(Procedures[n], &QAction::triggered, this, [this, n] { ProcedureChosen(n); });
    }
    HelpOptH = bar->addAction(" Справка ");
    HelpOptH->setShortcut(QKeySequence::HelpContents);
    connect(HelpOptH, &QAction::triggered, this, [this] { ShowHelpPages(); });
    ReturnOpt = bar->addAction(" Выход ");
    connect(StartOpt, &QAction::triggered, this, [this] { executor_.StartOptClick(); });
    connect(ReturnOpt, &QAction::triggered, this, [this] { ReturnOptClicked(); });
}

void THelpFormBS::BuildToolBars()
{
    QWidget* central = centralWidget();
    OptToolBarH = MakeToolBar(central, Qt::Horizontal, {40, 0}, 2);
    DeleteBtn = MakeToolButton(OptToolBarH, ToolGlyph::Delete, "Удалить блок");
    EditBtn = MakeToolButton(OptToolBarH, ToolGlyph::Edit, "Редактировать блок");

    ExecToolBarH = MakeToolBar(central, Qt::Horizontal, {150, 0}, 4);
    RunBtn = MakeToolButton(ExecToolBarH, ToolGlyph::Run, "Исполнить алгоритм");
    NextBlBtn = MakeToolButton(ExecToolBarH, ToolGlyph::NextBlock, "Исполнить следующий блок");
    ToEndBtn = MakeToolButton(ExecToolBarH, ToolGlyph::ToEnd, "Исполнить до конца");
    AbortBtn = MakeToolButton(ExecToolBarH, ToolGlyph::Abort, "Прервать исполнение");
    // The four run buttons go through the virtual RunCommand instead of calling executor_
    // directly, so a derived build can act before or after each command.
    connect(RunBtn, &QToolButton::clicked, this, [this] { RunCommand(&StepExecutor::RunProgram); });
    connect(NextBlBtn, &QToolButton::clicked, this, [this] { RunCommand(&StepExecutor::NextBlockCommand); });
    connect(ToEndBtn, &QToolButton::clicked, this, [this] { RunCommand(&StepExecutor::ToEndCommand); });
    connect(AbortBtn, &QToolButton::clicked, this, [this] { RunCommand(&StepExecutor::AbortCommand); });

    DrawToolBarH = MakeToolBar(central, Qt::Vertical, {0, 104}, BlockButtonCount);
    // The position in this table is the button's index, and ControlsChanged applies
    // controls.BlockButtons by the same index. Reordering the rows alone would give buttons each
    // other's state.
    const std::array<std::pair<ToolGlyph, const char*>, BlockButtonCount> blocks{{
        {ToolGlyph::Begin, "Начало схемы алгоритма"},
        {ToolGlyph::ProcBegin, "Начало процедуры"},
        {ToolGlyph::VarDecl, "Описание переменных"},
        {ToolGlyph::TableDecl, "Описание таблиц"},
        {ToolGlyph::Input, "Ввод данных"},
        {ToolGlyph::Output, "Вывод данных"},
        {ToolGlyph::Assign, "Присваивание"},
        {ToolGlyph::Fork, "Ветвление"},
        {ToolGlyph::Loop, "Цикл"},
        {ToolGlyph::Call, "Вызов процедуры"},
    }};
    for (int b = 0; b < BlockButtonCount; ++b)
        BlockButtons[b] = MakeToolButton(DrawToolBarH, blocks[b].first, QString::fromUtf8(blocks[b].second));

    ReadyBtn = new QPushButton("Контрольный тест", central);
    // The font is set before the width is measured from it. A caption 100 pixels wide needs 112
    // and gets 120; one of 130 gets 142.
    ReadyBtn->setFont(TrainerFont(TimesFamily, 13, true));
    // 120 pixels wide as designed, or as wide as its caption needs in this font.
    ReadyBtn->setGeometry(418, 4, std::max(120, ReadyBtn->fontMetrics().horizontalAdvance(ReadyBtn->text()) + 12), 25);
    QPalette palette = ReadyBtn->palette();
    // Only the active and inactive groups turn red; the disabled group keeps its own colour, so a
    // disabled button still looks disabled.
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::red);
    ReadyBtn->setPalette(palette);
}

void THelpFormBS::BuildFields(bool demonstration)
{
    QWidget* central = centralWidget();
    const QColor infoTip = QApplication::palette().color(QPalette::ToolTipBase);
    ProblREdit = RichField(central, infoTip, Qt::black);
    ProblREdit->setGeometry(layout_.ProblREdit);
    ProblREdit->setAccessibleName("Условие задачи");
    HelpREdit = RichField(central, infoTip, QColor(128, 0, 0));
    HelpREdit->setGeometry(layout_.HelpREdit);
    HelpREdit->setAccessibleName("Информационное поле");

    PanelL = LoweredPanel(central, MainBackColor);
    PanelL->setGeometry(layout_.PanelL);
    // The bitmap is fetched at each paint, so a repaint shows its latest content. It is copied at
    // the origin, unlike the trace below, which is shifted while copying.
    PaintBoxL = new PictureBox(PanelL, [this](QPainter& p) { p.drawImage(0, 0, painter_.schemeBitmap()); });
    PaintBoxL->setGeometry(PanelL->contentsRect());
    PaintBoxL->setAccessibleName("Поле схемы алгоритма");

    PanelLT = LoweredPanel(central, MainBackColor);
    PanelLT->setGeometry(layout_.PanelLT);
    // The trace follows the vertical scroll by its offset alone: with ScrollY at 200, bitmap row
    // 200 lands on the top edge of the box. A scroll therefore needs a repaint here but no
    // redrawing of the trace.
    PaintBoxLT = new PictureBox(PanelLT, [this](QPainter& p) {
        p.drawImage(0, -context_.Scheme.ScrollY, painter_.traceBitmap());
    });
    PaintBoxLT->setGeometry(PanelLT->contentsRect());
    PaintBoxLT->setAccessibleName("Поле трассировки");

    VertScrollBar = new QScrollBar(Qt::Vertical, central);
    VertScrollBar->setGeometry(layout_.VertScrollBar);
    VertScrollBar->setAccessibleName("Прокрутка по вертикали");
    HorizScrollBar = new QScrollBar(Qt::Horizontal, central);
    HorizScrollBar->setGeometry(layout_.HorizScrollBar);
    HorizScrollBar->setAccessibleName("Прокрутка по горизонтали");
    VertScrollBar->setRange(0, VertScrollMax);
    VertScrollBar->setSingleStep(1);
    VertScrollBar->setPageStep(70);
    HorizScrollBar->setRange(0, HorizScrollMax);
    HorizScrollBar->setSingleStep(1);
    HorizScrollBar->setPageStep(180);
    // The bars still exist and SetScrollBars still moves them, but dragging them has no effect on
    // the picture.
    if (demonstration)
        return;  // there only PositionBlock scrolls the view
    // Both boxes are repainted because the trace offset also reads the scheme's ScrollY. Positions
    // set by the program arrive through SetScrollBars, which blocks this signal.
    connect(VertScrollBar, &QScrollBar::valueChanged, this, [this](int position) {
        painter_.VertScrollBarOnChange(context_.Scheme, position);
        RepaintBoxes();
    });
    connect(HorizScrollBar, &QScrollBar::valueChanged, this, [this](int position) {
        painter_.HorizScrollBarOnChange(context_.Scheme, position);
        RepaintBoxes();
    });
}

THelpPagesForm* THelpFormBS::ShowHelpPages()
{
    // The help window deletes itself when closed, and the QPointer then turns null, so the next
    // call builds a new window instead of using a dead one.
    if (!helpPages_)
        helpPages_ = new THelpPagesForm(HelpPagesFolder,
                                        FirstHelpPage(HelpPagesFolder, QCoreApplication::applicationName()), this);
    helpPages_->show();
    // show() does nothing for a window that is already visible but covered, so it is also raised
    // and given the focus.
    helpPages_->raise();
    helpPages_->activateWindow();
    return helpPages_;
}

// ---- Start-up, once ----

void THelpFormBS::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window may be shown again after being hidden. The count goes up before the timer is set,
    // so a second show cannot queue another start-up.
    if (startUps_ == 0) {
        ++startUps_;
        // After the window is on the screen, so that the boxes of the start-up have a parent to stand on.
        QTimer::singleShot(0, this, &THelpFormBS::FormActivate);
    }
}

// The timer's call is virtual, so a derived build's own start-up runs in place of this one. Here
// the field offset is set before the task starts, because starting it may already draw.
void THelpFormBS::FormActivate()
{
    setWindowTitle("  " + LevelTitle(example_.TaskLevel));
    painter_.setFieldOffset(FieldOffset(example_, PanelL->width()));
    StartExampleTask(executor_, context_, example_, QDir(workDir_.path()));
}

// The executor decides what the command means now; with any result but CloseWindow the window
// stays open.
void THelpFormBS::ReturnOptClicked()
{
    if (executor_.ReturnOptClick() == ReturnResult::CloseWindow)
        close();
}

void THelpFormBS::closeEvent(QCloseEvent* event)
{
    // The hook of the derived build comes first, then the executor is stopped, and only then are
    // the files removed, so that nothing is running on them.
    BeforeClose();
    executor_.StopForClose();  // a run to the end returns before the window goes
    // A window can receive more than one close event; the flag keeps the deletion to the first.
    if (!closed_) {
        closed_ = true;
        DeleteWorkFiles(QDir(workDir_.path()));
    }
    event->accept();
}

// ---- The scheme and the trace ----

void THelpFormBS::RepaintBoxes()
{
    // update() only queues a paint event, and several calls before the next one are merged, so
    // calling this often is cheap.
    PaintBoxL->update();
    PaintBoxLT->update();
}

// The argument is not used: the current cell is taken from context_.Scheme.
void THelpFormBS::BlockReached(const BlockAt&) { ShowCurrentBlock(); }

// The current block in view, the selection cleared, the scheme redrawn.
void THelpFormBS::ShowCurrentBlock()
{
    // Set before PositionBlock, so that its redraw already uses the new setting.
    painter_.setPlacesHidden(context_.Flags.RunActive || context_.Flags.DemoInput);
    painter_.PositionBlock(context_.Scheme);
    // Read after PositionBlock, which may have moved the scroll position to bring the block into
    // view.
    SetScrollBars(context_.Scheme.ScrollX, context_.Scheme.ScrollY);
}

// Redraws in place without scrolling, and leaves the trace box alone because its bitmap has not
// changed.
void THelpFormBS::SchemeChanged()
{
    painter_.setPlacesHidden(context_.Flags.RunActive || context_.Flags.DemoInput);
    painter_.DrawWholeSchemeH(context_.Scheme);
    PaintBoxL->update();
}

// The old trace belongs to the previous scheme, so it is wiped too. SetScrollBars repaints both
// boxes, so no separate update is needed.
void THelpFormBS::SchemeOpened()
{
    painter_.DrawWholeSchemeH(context_.Scheme);
    painter_.ClearBitmap(painter_.traceBitmap());
    SetScrollBars(0, 0);
}

// The first cell in view, then the scheme without a current block.
void THelpFormBS::RunAborted()
{
    // Cells are counted from 1, so zero in both stands for no current block. It is cleared before
    // ScrollToCell so that no block is marked as current afterwards.
    context_.Scheme.SelRow = context_.Scheme.SelCol = 0;
    painter_.setPlacesHidden(context_.Flags.RunActive || context_.Flags.DemoInput);
    painter_.ScrollToCell(context_.Scheme, 1, 1);
    SetScrollBars(context_.Scheme.ScrollX, context_.Scheme.ScrollY);
}

// Moves the bars to match a position the painter has already drawn; it does not change the
// scheme's own ScrollX and ScrollY. Unblocked, setValue would run the scroll handlers and have the
// painter scroll again. Those handlers also do the repainting, so it is done here instead.
void THelpFormBS::SetScrollBars(int scrollX, int scrollY)
{
    const QSignalBlocker vertical(VertScrollBar);
    const QSignalBlocker horizontal(HorizScrollBar);
    HorizScrollBar->setValue(scrollX);
    VertScrollBar->setValue(scrollY);
    RepaintBoxes();
}

void THelpFormBS::TraceCleared()
{
    painter_.ClearBitmap(painter_.traceBitmap());
    PaintBoxLT->update();
}

void THelpFormBS::BandCleared(int row)
{
    painter_.ClearTraceRow(row);
    PaintBoxLT->update();
}

void THelpFormBS::Traced(const TraceLine& line)
{
    painter_.Trace(line);
    PaintBoxLT->update();
}

void THelpFormBS::ProcedureEntered(int, const QString&)
{
    painter_.EnterProcedure();
    PaintBoxLT->update();
}

// Unlike on entry, the bars are set again from context_.Scheme, so they agree with the scheme the
// context holds after the return.
void THelpFormBS::ProcedureLeft()
{
    painter_.LeaveProcedure();
    SetScrollBars(context_.Scheme.ScrollX, context_.Scheme.ScrollY);
}

// ---- The text fields ----

// The information field writes in maroon, whatever colour the texts' runs carry.
void THelpFormBS::ShowInformation()
{
    // The colour is merged after the text is in place, since the palette's colour gives way to one
    // carried by the text itself. Merging only the foreground keeps fonts and bold type.
    ShowHelpField(*HelpREdit, helpField_);
    QTextCursor all(HelpREdit->document());
    all.select(QTextCursor::Document);
    QTextCharFormat maroon;
    maroon.setForeground(QColor(128, 0, 0));
    all.mergeCharFormat(maroon);
}

// Guidance and step explanations share helpField_, which keeps its content between calls, so each
// works on what the other left there.
void THelpFormBS::GuidanceShown(const Guidance& guidance)
{
    ::ShowHelp(helpField_, guidance.Append, int(guidance.Message), guidance.BlockKind, guidance.Context);
    ShowInformation();
}

void THelpFormBS::StepExplained(const Explanation& explanation)
{
    ::ShowStepText(helpField_, int(explanation.Kind), explanation.Value, explanation.Context);
    ShowInformation();
}

// The problem has a field of its own and skips the maroon pass, so its text keeps its colours.
void THelpFormBS::ProblemShown(const Problem& problem)
{
    ::ShowProblem(problemField_, int(problem.Part), problem.TaskNo, problem.TaskText, problem.TestText);
    ShowHelpField(*ProblREdit, problemField_);
}

// ---- The value windows ----

std::optional<Real> THelpFormBS::InputWanted(const InputPrompt& prompt)
{
    if (!prompt.IndicesOk)
        return Real(0);  // the indices' fault has been shown; nothing is stored
    const RunFlags& flags = context_.Flags;
    // The request points into the executor's live list instead of copying it, so it must be used
    // only while the modal window below is open.
    InputRequest request{&executor_.state().IOList, prompt.Item, prompt.ReadOnly, flags.InProcedure,
                         flags.ControlTest, prompt.Offered};
    TInputForm form(context_.Eval, request, controlProtocol_, this);
    form.showModal(services_);
    // An empty result tells the executor that the window was left without accepting, which is
    // different from entering zero.
    if (form.result() != QDialog::Accepted)
        return std::nullopt;
    // The value is read back from the store, not from the window. If 5 was offered and 7 was
    // stored, 7 is returned; if the item cannot be found, the offered value is.
    const Real* stored = ItemValue(context_.Store, prompt.Target, prompt.At);
    return stored ? *stored : prompt.Offered;
}

void THelpFormBS::ValuesShown(const WindowOfValues& window)
{
    const bool demoInput = context_.Flags.DemoInput;
    // Each window lives in its own braces and is destroyed as soon as its modal run ends. All of
    // them get demoInput, read once before the switch.
    switch (window.Kind) {
    case ValueWindowKind::Variables: {
        TOutVarForm form(context_.Store, window.Memory, this);
        form.showModal(services_, demoInput);
        break;
    }
    case ValueWindowKind::Table: {
        TOutTablForm form(context_.Store, window.Table, window.Memory, this);
        form.showModal(services_, demoInput);
        break;
    }
    case ValueWindowKind::ListTable: {
        TOutPutForm form(context_.Store, window.Table, window.CaptionPrefix, false, services_, sink_, this);
        form.showModal(services_, demoInput);
        break;
    }
    case ValueWindowKind::Parameters: {
        TOutProcParForm form(window.InputSide, window.Parameters, this);
        form.showModal(services_, demoInput);
        break;
    }
    }
}

// ---- Controls and events ----

void THelpFormBS::ControlsChanged(const Controls& controls)
{
    // The whole state is applied every time, without comparing it to the last, so the executor's
    // Controls alone decide what can be pressed.
    Apply(DeleteBtn, controls.DeleteBtn);
    Apply(EditBtn, controls.EditBtn);
    Apply(RunBtn, controls.RunBtn);
    Apply(NextBlBtn, controls.NextBlBtn);
    Apply(ToEndBtn, controls.ToEndBtn);
    Apply(AbortBtn, controls.AbortBtn);
    Apply(ReadyBtn, controls.ReadyBtn);
    for (int b = 0; b < BlockButtonCount; ++b)
        Apply(BlockButtons[b], controls.BlockButtons[b]);
    // The hint of this button varies, and the accessible name must follow it or screen readers
    // would announce the old command.
    RunBtn->setToolTip(controls.RunBtnHint);
    RunBtn->setAccessibleName(controls.RunBtnHint);

    Apply(StartOpt, controls.StartOpt);
    Apply(DesignOpt, controls.DesignOpt);
    Apply(DebugOpt, controls.DebugOpt);
    Apply(ProcOpt, controls.ProcOpt);
    Apply(HelpOptH, controls.HelpOptH);
    Apply(NewProc, controls.NewProc);
    Apply(FileProc, controls.FileProc);
    Apply(SaveProc, controls.SaveProc);
    Apply(DeleteProc, controls.DeleteProc);
    Apply(ProcSeparator, controls.ProcSeparator);
    for (int n = 1; n <= MaxProcs; ++n) {
        Apply(Procedures[n], controls.Procedures[n].State);
        Procedures[n]->setChecked(controls.Procedures[n].Checked);
        // An empty caption means no change, so the entry keeps its last text, such as
        // "Procedure3".
        if (!controls.Procedures[n].Caption.isEmpty())
            Procedures[n]->setText(controls.Procedures[n].Caption);
    }
    Apply(ReturnOpt, controls.ReturnOpt);
    ReturnOpt->setText(controls.ReturnCaption);
}

// Handles waiting clicks, scrolling and even a close event in the middle of the executor's work,
// so its state may have changed when this returns.
void THelpFormBS::ProcessPendingEvents() { QCoreApplication::processEvents(); }

// ---- The program ----

int RunExampleProgram(int argc, char** argv, const ExampleTask& example)
{
    // Both are declared before the program runs because the window keeps references to them and
    // must be gone before they are.
    MessageBoxSink sink;
    WindowServices services;
    return RunTrainerProgram(argc, argv, [&](QSize screen) {
        return std::make_unique<THelpFormBS>(example, screen, sink, services);
    });
}
