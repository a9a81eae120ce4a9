/*
 * Builds the main window and connects its controls to the session's editor, painter and
 * interpreter. A click or key reaches a handler that changes the editor model through a function
 * such as InsertCommand, and edited() then copies the model into the lists. ShowStage applies the
 * set of usable controls for a stage. A run takes place inside runAtSpeed while the window goes on
 * receiving events, so closing is put off until the run has returned. Key presses pass through
 * eventFilter before the focused control sees them.
 */
#include "grid_executor/window/main_window.h"

#include "grid_executor/window/announcer.h"
#include "grid_executor/window/command_panel.h"
#include "grid_executor/window/comment_panel.h"
#include "grid_executor/window/condition_panel.h"
#include "grid_executor/window/controls.h"
#include "grid_executor/window/field_view.h"
#include "grid_executor/window/help_menu.h"
#include "grid_executor/window/list_delegates.h"
#include "grid_executor/window/list_rows.h"
#include "grid_executor/window/listing_file_items.h"
#include "grid_executor/window/listing_menu.h"
#include "grid_executor/window/menu_bar_style.h"
#include "grid_executor/window/procedure_panel.h"
#include "grid_executor/window/run_tool_bar.h"
#include "grid_executor/window/window_pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Used both for the delegate's rows and for working out how many rows fit the listing, so the two
// stay in step.
constexpr int ListingRowHeight = 16;
constexpr int StatisticsRowHeight = 13;
constexpr int LabelHeight = 14;

}  // namespace

// The empty pause function selects the window's own pause, and the empty rectangle makes
// placeWindow look up the primary screen.
TfrmRoPupil::TfrmRoPupil(int layoutWidth, WindowDialogs& dialogs, QWidget* parent)
    : TfrmRoPupil(layoutWidth, QRect(), dialogs, PauseFunction(), parent)
{
}

TfrmRoPupil::TfrmRoPupil(int layoutWidth, WindowDialogs& dialogs, PauseFunction pause, QWidget* parent)
    : TfrmRoPupil(layoutWidth, QRect(), dialogs, std::move(pause), parent)
{
}

// The layout width is derived from the size of the given screen area, and the same rectangle later
// positions the window.
TfrmRoPupil::TfrmRoPupil(const QRect& screen, WindowDialogs& dialogs, PauseFunction pause, QWidget* parent)
    : TfrmRoPupil(FieldGeometry::LayoutWidth(screen.size()), screen, dialogs, std::move(pause), parent)
{
}

// The other constructors end here. The references to field, editor, painter and interpreter are
// taken out of session_, so session_ has to be initialised before them. Without a pause function
// from the caller, waits go through pause_, which closeEvent can interrupt.
TfrmRoPupil::TfrmRoPupil(int layoutWidth, const QRect& screen, WindowDialogs& dialogs, PauseFunction pause,
                         QWidget* parent)
    : QMainWindow(parent),
      WindowRunView(dialogs),
      dialogs_(dialogs),
      screen_(screen),
      session_(layoutWidth, *this, pause ? std::move(pause) : [this](int ms) { pause_.Wait(ms); }),
      field_(session_.field()),
      editor_(session_.editor()),
      painter_(session_.painter()),
      interpreter_(session_.interpreter()),
      menuStyle_(std::make_unique<MenuBarStyle>())
{
    setWindowTitle(QStringLiteral("Исполнитель \"Шустрилка\". Постановка задачи и образец - на бумаге"));
    setWindowIcon(MakeWindowIcon());
    setFont(FontOfPoints(QStringLiteral("MS Sans Serif"), 8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colours::BtnFace);
    palette.setColor(QPalette::Button, colours::BtnFace);
    // Disabled lists keep a white ground and grey text; the line a run has reached stays marked.
    const QColor greyText(0x80, 0x80, 0x80);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Highlight})
        palette.setColor(QPalette::Disabled, role, greyText);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, Qt::white);
    // Set before the controls are built, because createCommandPanel hands this palette on to the
    // command panel.
    setPalette(palette);

    // The panels are children of the central widget, so it comes first. The order below matters
    // too: the context menu needs lstCom, and placeControls needs all the controls to exist.
    setCentralWidget(new QWidget(this));
    createMenu();
    createToolBar();
    createCommandPanel();
    createListing();
    createFieldFrame();
    createChoicePanels();
    createContextMenu();
    ShowRunsIn(session_, {lstCom, PaintImage, announcer_, NMainWork}, this);
    statusBar()->setSizeGripEnabled(false);
    placeControls();
    placeWindow();

    // Needs the height set by placeControls. With m = 10 the listing is 560 pixels high, which
    // gives 560 / 16 = 35 rows and a half page of 17.
    editor_.halfPage = (lstCom->height() / ListingRowHeight) / 2;
    session_.Start();
    qApp->installEventFilter(this);  // the window sees every key before the focused control
}

TfrmRoPupil::~TfrmRoPupil()
{
    // Removed first, so that eventFilter is not called while the members it reads are being
    // destroyed.
    qApp->removeEventFilter(this);
    menuBar()->setStyle(nullptr);  // the menu bar outlives our style object
}

// ---- Building the window ----

void TfrmRoPupil::createMenu()
{
    QMenuBar* bar = menuBar();
    bar->setStyle(menuStyle_.get());
    bar->setFont(MenuCaptionFont());
    // The images come in pairs, the normal one at an even index and the disabled one right after
    // it. Eight images therefore serve four items, which pass 0, 2, 4 and 6.
    const std::array<QImage, 8> images = MakeMenuImages();
    const auto addItem = [&](const char* name, const QString& caption, const QKeySequence& key, int image,
                             const QString& hint) {
        QAction* action = Named(new QAction(caption, this), name);
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(images[image]), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(images[image + 1]), QIcon::Disabled);
        action->setIcon(icon);
        action->setShortcut(key);
        SetHint(action, hint);
        bar->addAction(action);
        return action;
    };
    NMainBegin = addItem("NMainBegin", QStringLiteral("Начать           "), QKeySequence(Qt::SHIFT | Qt::Key_F1), 0,
                         QStringLiteral("\"Начать\" - первый этап решения задачи | На  этапе \"Начать\" откроется "
                                        "постановка задачи и, если необходимо, образец рисунка для воспроизведения"));
    NMainWork = addItem("NMainWork", QStringLiteral("Разработка           "), QKeySequence(Qt::SHIFT | Qt::Key_F2), 2,
                        QStringLiteral("\"Разработка\" - этап редактирования алгоритма | Этап \"Разработка\" "
                                       "чередуется с этапом \"Отладка\", пока не будет составлен верный алгоритм"));
    NMainDebug = addItem("NMainDebug", QStringLiteral("Отладка              "), QKeySequence(Qt::SHIFT | Qt::Key_F3), 4,
                         QStringLiteral("\"Отладка\" - этап проверки правильности исполнения алгоритма | На этапе "
                                        "\"Отладка\" запустите алгоритм на исполнение с выбранной скоростью"));
    NMainHelp = addItem("NMainHelp", QStringLiteral("Справка                "), QKeySequence(Qt::SHIFT | Qt::Key_F5), 6,
                        QStringLiteral("Справка | Кнопка \"Справка\""));
    // An action does not own its submenu, so the menu bar is passed as the parent that deletes it.
    NMainHelp->setMenu(MakeHelpMenu(bar, dialogs_));

    connect(NMainBegin, &QAction::triggered, this, &TfrmRoPupil::NMainBeginClick);
    connect(NMainWork, &QAction::triggered, this, &TfrmRoPupil::NMainWorkClick);
    connect(NMainDebug, &QAction::triggered, this, &TfrmRoPupil::NMainDebugClick);
    // The shortcut of an item with a submenu opens the submenu.
    connect(NMainHelp, &QAction::triggered, this, [this] {
        if (NMainHelp->isEnabled())
            menuBar()->setActiveAction(NMainHelp);
    });
    connect(bar, &QMenuBar::hovered, this, [this](QAction* action) { statusBar()->showMessage(action->statusTip()); });
}

void TfrmRoPupil::createToolBar()
{
    toolBarFrame_ = new RunToolBar(centralWidget());
    // These point to the tool bar's own buttons; ShowStage switches the buttons through them,
    // while runAtSpeed goes through speedButtons().
    FixToolButtonDo = toolBarFrame_->FixToolButtonDo;
    FixToolButtonQuick = toolBarFrame_->FixToolButtonQuick;
    FixToolButtonResult = toolBarFrame_->FixToolButtonResult;
    FixToolButtonStop = toolBarFrame_->FixToolButtonStop;
    connect(FixToolButtonDo, &QToolButton::clicked, this, [this] { runAtSpeed(Speed::Slow); });
    connect(FixToolButtonQuick, &QToolButton::clicked, this, [this] { runAtSpeed(Speed::Medium); });
    connect(FixToolButtonResult, &QToolButton::clicked, this, [this] { runAtSpeed(Speed::High); });
    // During a run this click is handled while runAtSpeed is still on the stack, so it only asks
    // the interpreter to stop and returns.
    connect(FixToolButtonStop, &QToolButton::clicked, this, [this] { interpreter_.RequestStop(); });
}

void TfrmRoPupil::createCommandPanel()
{
    PPPanelSystCom = new CommandPanel(palette(), centralWidget());
    // Makes the click handler of a plain command. The inner lambda holds its own copy of the
    // command text, because it runs long after this call.
    const auto edit = [this](const QString& command) {
        return [this, command] {
            InsertCommand(editor_, command);
            edited();
        };
    };
    connect(PPPanelSystCom->PPButtonStep, &QPushButton::clicked, this, edit(kw::Step));
    connect(PPPanelSystCom->PPButtonJump, &QPushButton::clicked, this, edit(kw::Jump));
    connect(PPPanelSystCom->PPButtonTurn, &QPushButton::clicked, this, edit(kw::Turn));
    connect(PPPanelSystCom->PPButtonProc, &QPushButton::clicked, this, &TfrmRoPupil::PPButtonProcClick);
    connect(PPPanelSystCom->PPButtonDoProc, &QPushButton::clicked, this, &TfrmRoPupil::PPButtonDoProcClick);
    // PanelIf is created later, in createChoicePanels. The lambda reads the member at the click,
    // so it must capture this and not the pointer, which is not set yet; the same holds for
    // PanelWhile below.
    connect(PPPanelSystCom->PPButtonIf, &QPushButton::clicked, this,
            [this] { PanelIf->Open(PanelIf->wallButton); });
    connect(PPPanelSystCom->PPButtonWhile, &QPushButton::clicked, this,
            [this] { PanelWhile->Open(PanelWhile->wallButton); });
}

void TfrmRoPupil::createListing()
{
    lstCom = Named(new QListWidget(centralWidget()), "lstCom");
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    lstCom->setFont(arial);
    // A view does not own its delegate, so the list is also passed as the delegate's parent.
    lstCom->setItemDelegate(new ListingRowDelegate(ListingRowHeight, lstCom));
    lstCom->setUniformItemSizes(true);
    // Scrolling by item makes the scroll bar's value a row number, which showListing relies on
    // when it sets topLine.
    lstCom->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lstCom->setFrameStyle(QFrame::Box | QFrame::Plain);
    lstCom->setContextMenuPolicy(Qt::CustomContextMenu);
    SetHint(lstCom,
            QStringLiteral("Алгоритм редактируется добавлением и удалением команд и управляющих структур целиком | "
                           "Щелкните правой кнопкой на нужной строке алгоритма для вызова контекстного меню его "
                           "редактирования"),
            QStringLiteral("Алгоритм"));
    // This also fires for moves by keyboard. ShowRows and showSelectedLine block the list's
    // signals, so their own changes do not come back as a choice.
    connect(lstCom, &QListWidget::currentRowChanged, this, &TfrmRoPupil::lstComClick);

    ListStatist = Named(new QListWidget(centralWidget()), "ListStatist");
    ListStatist->setItemDelegate(new FixedRowDelegate(StatisticsRowHeight, ListStatist));
    ListStatist->setUniformItemSizes(true);
    // The list is only read: it takes no selection and no focus, and it needs no scroll bars
    // because placeControls gives it the height of nine rows.
    ListStatist->setSelectionMode(QAbstractItemView::NoSelection);
    ListStatist->setFocusPolicy(Qt::NoFocus);
    ListStatist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListStatist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListStatist->setTextElideMode(Qt::ElideNone);
    SetHint(ListStatist,
            QStringLiteral("Статистика | Подсчет числа команд и управляющих структур в вашем алгоритме"),
            QStringLiteral("Статистика"));
}

void TfrmRoPupil::createFieldFrame()
{
    const QString hint =
        QStringLiteral("Рабочее поле для Шустрилки | Рабочее поле для Шустрилки имеет размер 12х12 клеток");
    FieldFrame = Named(new QFrame(centralWidget()), "FieldFrame");
    FieldFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlMain = Named(new QWidget(FieldFrame), "pnlMain");
    pnlMain->setAutoFillBackground(true);
    QPalette scrollBar = pnlMain->palette();
    scrollBar.setColor(QPalette::Window, colours::ScrollBar);
    pnlMain->setPalette(scrollBar);
    // The view keeps a reference to the picture and no copy, so FieldBitmap has to go on naming
    // the same image for as long as the view paints.
    PaintImage = Named(new FieldView(painter_.FieldBitmap(), pnlMain), "PaintImage");
    SetHint(FieldFrame, hint);
    SetHint(pnlMain, hint);
    SetHint(PaintImage, hint, QStringLiteral("Рабочее поле для Шустрилки"));
    announcer_ = new Announcer(centralWidget());
}

void TfrmRoPupil::createChoicePanels()
{
    // Both texts end in a space because the quoted condition is appended to them below.
    const QString ifHint = QStringLiteral("Вставить в алгоритм управляющую структуру \"Ветвление\" с проверкой условия ");
    const QString whileHint = QStringLiteral("Вставить в алгоритм управляющую структуру \"Цикл\" с проверкой условия ");
    const QString wall = QStringLiteral("\"впереди стена\"");
    const QString noWall = QStringLiteral("\"впереди НЕ стена\"");

    PanelIf = new ConditionPanel("PanelIf", QStringLiteral("Выбор условия ветвления"),
                                 {"ButtonIf", QStringLiteral("ЕСЛИ впереди стена  "), SameHint(ifHint + wall)},
                                 {"ButtonIfNot", QStringLiteral("ЕСЛИ впереди не стена "), SameHint(ifHint + noWall)},
                                 centralWidget());
    connect(PanelIf->wallButton, &QPushButton::clicked, this, [this] { ButtonIfClick(kw::IfWall); });
    connect(PanelIf->noWallButton, &QPushButton::clicked, this, [this] { ButtonIfClick(kw::IfNoWall); });

    PanelWhile = new ConditionPanel("PanelWhile", QStringLiteral("Выбор условия цикла"),
                                    {"ButtonWhile", QStringLiteral("ПОКА впереди стена"), SameHint(whileHint + wall)},
                                    {"ButtonWhileNot", QStringLiteral("ПОКА впереди не стена"),
                                     SameHint(whileHint + noWall)},
                                    centralWidget());
    connect(PanelWhile->wallButton, &QPushButton::clicked, this, [this] { ButtonWhileClick(kw::WhileWall); });
    connect(PanelWhile->noWallButton, &QPushButton::clicked, this, [this] { ButtonWhileClick(kw::WhileNoWall); });

    PanelProc = new ProcedurePanel(centralWidget());
    QListWidget* names = PanelProc->ListBoxProc;
    // A move made by ListBoxProcKeyDown lands here as well and goes on to ChooseProcedure, which
    // must refuse it for the panel to stay open.
    connect(names, &QListWidget::currentRowChanged, this, [this](int row) {
        if (procMousePressed_)
            return;  // a mouse selection counts as a click, when the button is released
        editor_.procSelected = row;
        ListBoxProcClick();
    });
    // Handles the mouse choice, including a click on the row that is already current, for which
    // currentRowChanged does not fire.
    connect(names, &QListWidget::itemClicked, this, [this, names](QListWidgetItem* item) {
        editor_.procSelected = names->row(item);
        ListBoxProcClick();
    });
    connect(PanelProc->EditNewProc, &QLineEdit::returnPressed, this, &TfrmRoPupil::EditNewProcKeyPress);

    PanelComment = new CommentPanel(centralWidget());
    connect(PanelComment->EditComment, &QLineEdit::returnPressed, this, &TfrmRoPupil::EditCommentKeyPress);
}

void TfrmRoPupil::createContextMenu()
{
    // The menu keeps references to the editor, the task and the dialogs, so it sees their later
    // changes and they must outlive its use.
    ComMenu = new ListingMenu(editor_, field_.Task, dialogs_, lstCom);
    // With false, showListing does not move the listing to topLine, so the position is left to the
    // view.
    ComMenu->onEdited = [this] { edited(false); };
    ComMenu->onComment = [this] { openCommentPanel(); };
    ComMenu->onSaveListing = [this] { SaveListingToFile(); };
    ComMenu->onLoadListing = [this] { LoadListingFromFile(); };
    // For a scrolling view the requested point is in viewport coordinates, so it is mapped through
    // the viewport and not through the list.
    connect(lstCom, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ComMenu->popup(lstCom->viewport()->mapToGlobal(at)); });
}

// Everything is placed in units of m, the layout width div 100.
void TfrmRoPupil::placeControls()
{
    const FieldGeometry& g = painter_.geometry();
    const int m = g.m;
    const int top = RunToolBar::Height + m;
    toolBarFrame_->setGeometry(0, 0, 100 * m + 2 * m, RunToolBar::Height);
    PPPanelSystCom->Place(m, top);
    const QRect commands = PPPanelSystCom->geometry();

    // QRect::right() is the last pixel inside the rectangle, so + 1 gives the first free one and m
    // adds the gap. With m = 10, a command panel whose last pixel is 199 puts the listing at 210.
    lstCom->setGeometry(commands.right() + 1 + m, top, 30 * m, 56 * m);
    FieldFrame->setGeometry(lstCom->geometry().right() + 1 + m, top, 56 * m, 56 * m);
    pnlMain->setGeometry(m, m, g.W, g.W);
    PaintImage->setGeometry(0, 0, g.W, g.W);
    BuildAxisLabels();

    // Nine rows of 13 pixels make 117, plus the frame at the top and bottom. The top edge is then
    // counted back from the listing, so that both lists end on the same pixel.
    const int statisticsHeight = 9 * StatisticsRowHeight + 2 * ListStatist->frameWidth();
    ListStatist->setGeometry(m, lstCom->geometry().bottom() + 1 - statisticsHeight, commands.width(), statisticsHeight);

    // The choice panels open to the right of the command panel, at the height of their button.
    const int buttonHeight = 2 * m + m / 2;
    const int panelWidth = 19 * m;
    // The button's y counts from the top of the command panel, so the panel's own top is added.
    // The command panel must therefore have been placed already.
    const auto besideButton = [&](const QPushButton* opener) {
        return QPoint(commands.right() + 1, commands.top() + opener->y());
    };
    PanelIf->Place(besideButton(PPPanelSystCom->PPButtonIf), panelWidth, buttonHeight, m / 2);
    PanelWhile->Place(besideButton(PPPanelSystCom->PPButtonWhile), panelWidth, buttonHeight, m / 2);
    PanelProc->Place(besideButton(PPPanelSystCom->PPButtonProc), panelWidth, m, LabelHeight);
    PanelComment->Place(QPoint(lstCom->x(), lstCom->y() + m), 30 * m, 5 * m, m, LabelHeight);

    // The client area: 1012 × 684 from a layout width of 1024 on, larger when the layout needs more;
    // on a smaller work area (m below 10) what the layout needs, so that it still fits.
    const QSize design = m >= 10 ? QSize(1012, 684) : QSize(0, 0);
    // The frame's last pixel + 1 is the width used so far, and 2 more pixels stay free on the
    // right. Below the frame 85 are kept: with m = 10 the height needed is the tool bar's height +
    // 10 + 560 + 85.
    const int clientWidth = std::max(design.width(), FieldFrame->geometry().right() + 1 + 2);
    const int clientHeight = std::max(design.height(), FieldFrame->geometry().bottom() + 1 + 85);
    // The client height does not include the menu bar, so its height is added for the whole
    // window.
    resize(clientWidth, menuBar()->sizeHint().height() + clientHeight);
}

// At the top of the screen's work area, in its middle.
void TfrmRoPupil::placeWindow()
{
    QRect work = screen_;
    // An empty rectangle means that the caller gave no screen area. Without a primary screen
    // either, the window stays where it is.
    if (work.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        work = screen->availableGeometry();
    }
    // The maximum keeps the left edge inside a work area narrower than the window: 800 against
    // 1012 would give an offset of -106, and 0 is used.
    move(work.left() + std::max(0, (work.width() - width()) / 2), work.top());
}

void TfrmRoPupil::BuildAxisLabels()
{
    const FieldGeometry& g = painter_.geometry();
    const int m = g.m;
    PanelX = Named(new QWidget(FieldFrame), "PanelX");
    PanelY = Named(new QWidget(FieldFrame), "PanelY");
    PanelX->setGeometry(2, 2, g.W + 2 * m, m - 2);
    // Reads the height of pnlMain, so placeControls has to set that geometry before it calls this
    // method.
    PanelY->setGeometry(2, 2, m - 2, pnlMain->height());
    const QFont font = FontOfLineHeight(QStringLiteral("Arial"), m);
    for (QWidget* panel : {PanelX, PanelY}) {
        panel->setFont(font);
        for (int i = 0; i < FieldSize; ++i) {
            QLabel* label = new QLabel(QString::number(i), panel);
            label->adjustSize();
            // Neighbouring labels are one cell, g.c, apart. If m is 10, halfCell 20 and c 40,
            // label 3 goes to 20 + 20 + 120 = 160. The same distance serves both axes.
            const int along = 2 * m + g.halfCell + i * g.c;
            label->move(panel == PanelX ? QPoint(along, 0) : QPoint(0, along));
        }
    }
}

// ---- Stages ----

void TfrmRoPupil::ShowStage(Stage stage)
{
    hideChoicePanels();
    // ControlsOf decides what a stage allows; this method only applies the answer, so a rule for a
    // stage belongs there.
    const StageControls on = ControlsOf(stage);
    NMainBegin->setEnabled(on.begin);
    NMainWork->setEnabled(on.work);
    NMainDebug->setEnabled(on.debug);
    NMainHelp->setEnabled(on.help);
    for (QToolButton* b : {FixToolButtonDo, FixToolButtonQuick, FixToolButtonResult, FixToolButtonStop})
        b->setEnabled(on.run);
    PPPanelSystCom->SetEditingEnabled(on.editing);
    lstCom->setEnabled(on.editing);
    ListStatist->setVisible(on.statisticsShown);
    ListStatist->setEnabled(on.statisticsEnabled);
}

void TfrmRoPupil::NMainBeginClick()
{
    session_.Begin();
}

void TfrmRoPupil::NMainWorkClick()
{
    session_.Work();
    // Comes after the stage change, because a disabled list cannot take the focus.
    lstCom->setFocus();
}

void TfrmRoPupil::NMainDebugClick()
{
    session_.Debug();
}

// Keys seen by the window before the focused control; true when the key is used up here.
bool TfrmRoPupil::FormKeyDown(int key)
{
    // F2 to F8 stand for buttons 0 to 6, so F5 clicks buttons()[3], and the order of that array
    // fixes the keys. The key is used up even when its button is disabled.
    if (key >= Qt::Key_F2 && key <= Qt::Key_F8) {
        QPushButton* button = PPPanelSystCom->buttons()[key - Qt::Key_F2];
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // hideProcPanel also enables both procedure buttons, so it is called only for an open
        // panel; otherwise Escape would enable them in a stage that has them off. Escape is not
        // used up here, so eventFilter can still move the focus.
        if (PanelProc->isVisible())
            hideProcPanel();
        PanelIf->hide();
        PanelWhile->hide();
    }
    return false;
}

// A speed button: the run, with the speed buttons off while it goes on. While a run waits, nothing
// but what a run allows is enabled; should a click reach a speed button all the same, it starts
// nothing.
void TfrmRoPupil::runAtSpeed(Speed speed)
{
    // Events are handled during a run, so this method could be entered a second time while the
    // first call is still waiting.
    if (interpreter_.Running())
        return;
    const auto speeds = toolBarFrame_->speedButtons();
    for (QToolButton* b : speeds)
        b->setEnabled(false);
    interpreter_.SetSpeed(speed);
    // Returns when the run is over. Requests to stop or to close arrive while this call is in
    // progress.
    interpreter_.RunAlgorithm();
    // closeEvent refused to close during the run and left this flag. The run has returned by now,
    // so the window can be closed, and the buttons need no restoring.
    if (closeAfterRun_) {
        close();
        return;
    }
    for (QToolButton* b : speeds)
        b->setEnabled(true);
}

void TfrmRoPupil::hideChoicePanels()
{
    // The panels have different classes, so the list names their common base; a bare braced list
    // would give the loop no single type.
    for (QFrame* panel : std::initializer_list<QFrame*>{PanelIf, PanelWhile, PanelProc, PanelComment})
        panel->hide();
}

// ---- Editing ----

void TfrmRoPupil::ButtonIfClick(const QString& head)
{
    PanelIf->hide();
    InsertBranch(editor_, head);
    edited();
    // The button that was clicked is hidden with its panel, so the focus returns to the one that
    // opened it.
    PPPanelSystCom->PPButtonIf->setFocus();
}

void TfrmRoPupil::ButtonWhileClick(const QString& head)
{
    PanelWhile->hide();
    InsertLoop(editor_, head);
    edited();
    PPPanelSystCom->PPButtonWhile->setFocus();
}

void TfrmRoPupil::PPButtonProcClick()
{
    // Both buttons open the same panel, and procPurpose_ records which one a chosen name is meant
    // for. The other button stays off until hideProcPanel enables both, so the purpose cannot
    // change while the panel is open.
    PPPanelSystCom->PPButtonDoProc->setEnabled(false);
    procPurpose_ = ProcPurpose::Description;
    showProcPanel();
}

void TfrmRoPupil::PPButtonDoProcClick()
{
    PPPanelSystCom->PPButtonProc->setEnabled(false);
    procPurpose_ = ProcPurpose::Call;
    showProcPanel();
}

void TfrmRoPupil::showProcPanel()
{
    // Cleared so that arrow key moves from an earlier opening have no effect on this one.
    editor_.procListKeyNav = false;
    PanelProc->EditNewProc->clear();
    // With no names to choose from, the focus goes to the field for a new one. The cast gives both
    // branches of the conditional the type QWidget*.
    PanelProc->Open(PanelProc->ListBoxProc->count() > 0 ? static_cast<QWidget*>(PanelProc->ListBoxProc)
                                                        : PanelProc->EditNewProc);
}

// The panel goes away and both buttons that open it are usable again.
void TfrmRoPupil::hideProcPanel()
{
    PanelProc->hide();
    PPPanelSystCom->PPButtonProc->setEnabled(true);
    PPPanelSystCom->PPButtonDoProc->setEnabled(true);
}

void TfrmRoPupil::closeProcPanel(QPushButton* focus)
{
    // Comes before the focus change, because one of the two buttons is disabled while the panel is
    // open and could not take the focus.
    hideProcPanel();
    focus->setFocus();
}

// A name was chosen: the panel closes and the button that opened it gets the focus back.
void TfrmRoPupil::procedureChosen()
{
    edited();
    const CommandPanel& panel = *PPPanelSystCom;
    closeProcPanel(procPurpose_ == ProcPurpose::Description ? panel.PPButtonProc : panel.PPButtonDoProc);
}

// Works on editor_.procSelected, which the caller must have set to the chosen row.
void TfrmRoPupil::ListBoxProcClick()
{
    if (!ChooseProcedure(editor_, procPurpose_, dialogs_))
        return;  // the panel stays open
    procedureChosen();
}

void TfrmRoPupil::ListBoxProcKeyPress()
{
    // Enter turns the row reached with the arrow keys into a choice, so the mark of a key move is
    // cleared before ChooseProcedure is asked. Unlike after a click, the panel closes even when
    // the choice is refused.
    editor_.procListKeyNav = false;
    editor_.procSelected = PanelProc->ListBoxProc->currentRow();
    if (ChooseProcedure(editor_, procPurpose_, dialogs_))
        edited();
    closeProcPanel(PPPanelSystCom->PPButtonDoProc);
}

void TfrmRoPupil::ListBoxProcKeyDown(int key)
{
    // The editor moves its selection first and the list is then set from it, so the two stay
    // equal.
    MoveProcSelection(editor_, key == Qt::Key_Down ? +1 : -1);
    // The list reports the change as a selection; the editor ignores it as a choice.
    PanelProc->ListBoxProc->setCurrentRow(editor_.procSelected);
}

void TfrmRoPupil::EditNewProcKeyPress()
{
    const bool done = EnterNewProcedure(editor_, PanelProc->EditNewProc->text(), procPurpose_, dialogs_);
    // Done before the outcome is looked at, so the names agree with the editor even when the panel
    // stays open.
    showProcNames();
    if (!done)
        return;  // refused: the panel stays open
    procedureChosen();
}

void TfrmRoPupil::openCommentPanel()
{
    PanelComment->EditComment->clear();
    PanelComment->Open(PanelComment->EditComment);
}

void TfrmRoPupil::EditCommentKeyPress()
{
    InsertComment(editor_, PanelComment->EditComment->text());
    edited();
    // Hiding takes the focus from the field, and the FocusOut branch of eventFilter may hide the
    // panel once more, which changes nothing. The text has been read by then.
    PanelComment->hide();
    lstCom->setFocus();
}

// The guard may move the selection off the chosen line. The list view is still handling the click
// or key that chose it and would select the chosen row again afterwards, so the highlight follows
// the guard once the view has finished.
void TfrmRoPupil::lstComClick(int row)
{
    // The row goes into the model first, because GuardSelection works on the listing's own
    // selection and corrects it there.
    editor_.listing.selected = row;
    GuardSelection(editor_.listing);
    if (editor_.listing.selected != row)
        QMetaObject::invokeMethod(this, &TfrmRoPupil::showSelectedLine, Qt::QueuedConnection);
}

void TfrmRoPupil::showSelectedLine()
{
    // Keeps lstComClick from taking this correction for a new choice.
    const QSignalBlocker quiet(lstCom);
    lstCom->setCurrentRow(editor_.listing.selected);
}

bool TfrmRoPupil::lstComKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return false;
    // Delete is used up even when no line was deleted, so the list does not act on it itself.
    if (DeleteLineByKey(editor_))
        edited(false);
    return true;
}

void TfrmRoPupil::ComMenuPopup()
{
    ComMenu->EnableForSelectedLine();
}

void TfrmRoPupil::SaveListingToFile()
{
    SaveListingToChosenFile(editor_.listing, dialogs_);
}

void TfrmRoPupil::LoadListingFromFile()
{
    // False means that the dialog was cancelled or the read failed. The listing is unchanged in
    // both cases, so nothing is shown again.
    if (!LoadListingFromChosenFile(editor_, dialogs_))
        return;
    NMainDebug->setEnabled(true);
    edited();
}

// ---- Showing the model ----

void TfrmRoPupil::showListing(bool scroll)
{
    ShowRows(lstCom, editor_.listing.lines, editor_.listing.selected);
    // Set after ShowRows, since filling the list and changing the current row can scroll the view.
    // A negative topLine becomes 0.
    if (scroll)
        lstCom->verticalScrollBar()->setValue(std::max(0, editor_.topLine));
}

void TfrmRoPupil::showProcNames()
{
    ShowRows(PanelProc->ListBoxProc, editor_.procNames, editor_.procSelected);
}

void TfrmRoPupil::showStatistics()
{
    // Rebuilt at each call, as this list has no selection or scroll position to keep.
    ListStatist->clear();
    ListStatist->addItems(editor_.statistics);
}

void TfrmRoPupil::ShowEdited(bool scroll)
{
    edited(scroll);
}

void TfrmRoPupil::edited(bool scroll)
{
    // The three lists are refreshed together, so a caller need not know which of them its edit
    // concerns.
    showListing(scroll);
    showProcNames();
    showStatistics();
}

// ---- Window life and keys ----

// Closing during a run ends the run first: a pause in progress ends at once, the run unwinds
// without drawing or waiting, and the window closes once the run has returned.
void TfrmRoPupil::closeEvent(QCloseEvent* event)
{
    if (!interpreter_.Running()) {
        event->accept();
        return;
    }
    // runAtSpeed reads this flag once the run has returned and then calls close() again. The abort
    // is requested before the pause is interrupted, so that the run finds the request when it
    // wakes.
    closeAfterRun_ = true;
    interpreter_.RequestAbort();
    pause_.Interrupt();
    // The window has to stay alive here, because the run is still on the stack and uses its
    // members.
    event->ignore();
}

void TfrmRoPupil::CloseForTermination()
{
    CloseModalDialogs();  // a modal dialog blocks the window's own close
    // This goes through closeEvent, so a run in progress is still ended first.
    close();
}


// The filter sits on the application, so events of its other objects arrive here too. Returning
// true uses an event up, and false lets it go on to its receiver.
bool TfrmRoPupil::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Key events also reach the QWindow behind the widgets, which is no QWidget and is
        // skipped, as are widgets of other windows such as dialogs.
        if (!widget || widget->window() != this)
            return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        // Shifted function keys are the menu's shortcuts, not the command buttons'.
        if (keyEvent->modifiers() == Qt::NoModifier && FormKeyDown(key))
            return true;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == lstCom)
            return lstComKeyDown(key);
        if (watched == PanelProc->ListBoxProc) {
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                ListBoxProcKeyDown(key);
            else if (enter)
                ListBoxProcKeyPress();
            else if (key == Qt::Key_Escape)
                closeProcPanel(PPPanelSystCom->PPButtonDoProc);
            // The keys handled above are used up, so the list does not move its current row a
            // second time. Other keys go on to the list.
            return key == Qt::Key_Up || key == Qt::Key_Down || enter || key == Qt::Key_Escape;
        }
        // Only Escape is dealt with here; Enter in this field arrives through returnPressed.
        if (watched == PanelProc->EditNewProc && key == Qt::Key_Escape) {
            closeProcPanel(PPPanelSystCom->PPButtonDoProc);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == PanelComment->EditComment) {
        PanelComment->hide();  // leaving the field inserts nothing
    } else if (watched == PanelProc->ListBoxProc->viewport()) {
        // A list receives mouse events through its viewport. The flag is set before the view
        // handles the press and changes the current row, so that change is passed over, and
        // itemClicked makes the choice at the release.
        if (event->type() == QEvent::MouseButtonPress)
            procMousePressed_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            procMousePressed_ = false;
    }
    return false;
}
