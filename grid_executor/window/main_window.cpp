/*
 * Builds the whole window in code, places it in units of the screen width and ties its widgets to
 * a session that gives access to the field, the editor and the interpreter. A user action changes
 * the editor's model first, and edited() then copies the model into the lists, with signals
 * blocked where a shown selection could pass for a choice. The run calls back into the window to
 * show the field and the current line. It goes on inside runAtSpeed while ProcessEvents lets
 * clicks, timers and a close request in. Keys for this window pass through eventFilter before the
 * focused control.
 */
#include "grid_executor/window/main_window.h"

#include "grid_executor/listing_file.h"
#include "grid_executor/window/menu_bar_style.h"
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
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStaticText>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace help {
const QString AboutResource = QStringLiteral(
    "Этот цифровой образовательный ресурс (ЦОР) - очень небольшой демонстрационный фрагмент "
    "интегрированной системы \"Шустрилка\", которая входит в одноимённый учебно-методический комплекс.\r"
    "Он иллюстрирует основные понятия алгоритмизации базового курса информатики: исполнитель, "
    "система команд исполнителя, алгоритм, ветвление, цикл, процедура.");
const QString AboutExecutor = QStringLiteral(
    "\"Шустрилка\" - графический исполнитель (ГрИс).\r"
    "Его среда - поле, разлинованное на клетки и ограниченное стенами. На поле могут стоять и внутренние "
    "стены, и так называемые прыгающие стены: их положение остаётся альтернативным (одно из двух), "
    "пока алгоритм не запущен.\r"
    "Команды исполнителя: ШАГ, ПРЫЖОК и ПОВОРОТ (на 90 градусов против часовой стрелки).\r"
    "Алгоритмы записываются в нотации школьного алгоритмического языка.\r"
    "От похожих исполнителей \"Шустрилку\" отличают внутренние и прыгающие стены, которые расширяют "
    "класс алгоритмов, и автоматическая проверка алгоритмов учеников.");
const QString AboutKit = QStringLiteral(
    "Учебно-методический комплекс \"Шустрилка\" содержит две программы-интерпретатора.\r"
    "Первая - со встроенными уроками, задачником, в котором к каждой задаче дано оптимальное решение, "
    "автоматической проверкой решений и контролем времени урока.\r"
    "Вторая - эта программа для свободных задач: для контрольных работ, экзаменов и олимпиад.\r"
    "Обе позволяют разрабатывать, отлаживать и исполнять линейные, ветвящиеся и циклические алгоритмы "
    "(циклы с предусловием \"Пока\"), ветвления и циклы, вложенные друг в друга до трёх уровней, "
    "и алгоритмы с процедурами.\r"
    "Версия комплекса 0.9, поставляется на компакт-диске.");
}  // namespace help

// The image control of the field: it shows the field picture; ShowField repaints it at once.
class FieldView : public QWidget {
public:
    // The view keeps a reference, not a copy: what is drawn into the image later appears at the
    // next repaint, and the image has to exist for as long as the view paints.
    FieldView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture)
    {
        // Qt does not erase the background of such a widget, so paintEvent has to cover its whole
        // area with the picture.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The whole picture is offered each time; the painter is clipped to the rectangle asked
        // for in repaint, so a small change stays cheap.
        painter.drawImage(0, 0, picture_);
    }

private:
    const QImage& picture_;
};

namespace {

// List rows of a fixed height, as the list boxes of the layout have.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width still follows the text and the font; only the height is replaced.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

// The listing's rows: a plain line of text, selected or not. The text of each line is laid out
// once and kept, so that a run, which selects a line at every step, repaints quickly.
class ListingRowDelegate : public FixedRowDelegate {
public:
    using FixedRowDelegate::FixedRowDelegate;

    // Draws the ground and the text itself and never calls the base class, so a row gets no focus
    // frame, icon or check mark.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The listing is disabled whenever editing is off, so the disabled colours set in the
        // window's constructor are the ones seen then.
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const QStaticText& text = laidOut(index.data(Qt::DisplayRole).toString(), option.font);
        // Centres the text in the row: a 14-pixel text in a 16-pixel row starts one pixel down, a
        // 15-pixel one at the top, since the division rounds down.
        const int top = option.rect.top() + (option.rect.height() - int(text.size().height())) / 2;
        painter->drawStaticText(QPoint(option.rect.left() + 3, top), text);
    }

private:
    // The key is the line's text alone, so equal lines share one layout. The reference points into
    // the hash and is good only until the next call, which may insert or clear.
    const QStaticText& laidOut(const QString& line, const QFont& font) const
    {
        // This has to come before the lookup: clearing after it would destroy the layout about to
        // be returned.
        if (texts_.size() > 4096)
            texts_.clear();  // a loaded listing of many different lines
        auto found = texts_.find(line);
        if (found == texts_.end()) {
            found = texts_.insert(line, QStaticText(line));
            // A pupil's comment may hold "<" or "&"; as plain text it is drawn as typed and not
            // read as markup.
            found->setTextFormat(Qt::PlainText);
            found->prepare(QTransform(), font);
        }
        return *found;
    }

    // Mutable because paint is const in the base class, yet has to add layouts as it draws.
    mutable QHash<QString, QStaticText> texts_;
};

constexpr int ToolBarFrameHeight = 30;
// Besides setting the delegate's row height, this turns the listing's pixel height into a number
// of rows for the editor's halfPage.
constexpr int ListingRowHeight = 16;
constexpr int StatisticsRowHeight = 13;

// A hint is "short part | long part": the short part is the tooltip, the long one the status line.
// A hint without the bar is both.
struct Hint {
    QString brief, full;
};

Hint splitHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // Only the first bar splits, and the spaces around it are trimmed: "A | B | C" gives "A" and
    // "B | C". Without a bar indexOf returns -1 and both parts are the whole text.
    return {(bar < 0 ? hint : hint.left(bar)).trimmed(), (bar < 0 ? hint : hint.mid(bar + 1)).trimmed()};
}

template <typename Control>  // a widget or a menu action
void setHint(Control* control, const QString& hint)
{
    const Hint parts = splitHint(hint);
    control->setToolTip(parts.brief);
    control->setStatusTip(parts.full);
}

// A hint whose two parts are the same text.
QString sameHint(const QString& text)
{
    return text + QStringLiteral(" | ") + text;
}

// For a control that shows no text of its own: the hint, and a name for screen readers.
void setHint(QWidget* widget, const QString& hint, const QString& accessibleName)
{
    setHint(widget, hint);
    widget->setAccessibleName(accessibleName);
}

QFont fontOfPoints(const QString& family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// The largest font of `family` whose line height is at most `height` pixels.
QFont fontOfLineHeight(const QString& family, int height)
{
    QFont font(family);
    // Counts down from height, so the first size that fits is the largest. If none fits, size 2
    // stays; for a height below 2 the loop never runs and the font keeps its default size.
    for (int size = height; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= height)
            break;
    }
    return font;
}

template <typename T>
T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

}  // namespace

// The session receives this window while the window is still being built, and the references to
// field, editor, painter and interpreter come out of the session, so session_ has to be
// initialised before them. No control exists at this point; starting the session is therefore left
// to the end of the body.
TfrmRoPupil::TfrmRoPupil(int screenWidth, WindowDialogs& dialogs, PauseFunction pause, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      session_(screenWidth, *this, std::move(pause)),
      field_(session_.field()),
      editor_(session_.editor()),
      painter_(session_.painter()),
      interpreter_(session_.interpreter()),
      menuStyle_(std::make_unique<MenuBarStyle>())
{
    setWindowTitle(QStringLiteral("Исполнитель \"Шустрилка\". Постановка задачи и образец - на бумаге"));
    setWindowIcon(MakeWindowIcon());
    setFont(fontOfPoints(QStringLiteral("MS Sans Serif"), 8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colours::BtnFace);
    palette.setColor(QPalette::Button, colours::BtnFace);
    // Disabled lists keep a white ground and grey text; the line a run has reached stays marked.
    const QColor greyText(0x80, 0x80, 0x80);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Highlight})
        palette.setColor(QPalette::Disabled, role, greyText);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, Qt::white);
    setPalette(palette);

    // The frames and lists created below take the central widget as their parent, so it has to be
    // set first.
    setCentralWidget(new QWidget(this));
    createMenu();
    createToolBar();
    createCommandPanel();
    createListing();
    createFieldFrame();
    createChoicePanels();
    createContextMenu();
    createTimers();
    statusBar()->setSizeGripEnabled(false);
    // Placing reads sizes and positions of controls made by all the create functions above, so it
    // comes after them.
    placeControls();

    // Needs the height that placeControls has just set. With m = 10 the listing is 560 pixels
    // high, which is 35 rows of 16, and halfPage becomes 17.
    editor_.halfPage = (lstCom->height() / ListingRowHeight) / 2;
    // The session was given this window to show its state in, so it starts only once the controls
    // exist.
    session_.Start();
    // Installed after the controls are made, because eventFilter reads ListBoxProc for events of
    // other objects too.
    qApp->installEventFilter(this);  // the window sees every key before the focused control
}

TfrmRoPupil::~TfrmRoPupil()
{
    // From here on no event may reach eventFilter, since the members it reads are about to go.
    qApp->removeEventFilter(this);
    menuBar()->setStyle(nullptr);  // the menu bar outlives our style object
}

// ---- Building the window ----

void TfrmRoPupil::createMenu()
{
    QMenuBar* bar = menuBar();
    bar->setStyle(menuStyle_.get());
    bar->setFont(MenuCaptionFont());
    // The images come in pairs: an item's index gives its normal picture and the index after it
    // the disabled one, so the four items use 0, 2, 4 and 6.
    const std::array<QImage, 8> images = MakeMenuImages();
    const auto addItem = [&](const char* name, const QString& caption, const QKeySequence& key, int image,
                             const QString& hint) {
        QAction* action = named(new QAction(caption, this), name);
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(images[image]), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(images[image + 1]), QIcon::Disabled);
        action->setIcon(icon);
        action->setShortcut(key);
        setHint(action, hint);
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
    helpMenu_ = named(new QMenu(bar), "NMainHelpMenu");
    NMainHelp->setMenu(helpMenu_);
    named(helpMenu_->addAction(QStringLiteral("О ЦОРе")), "NMainHelpCor");
    named(helpMenu_->addAction(QStringLiteral("ГрИс \"Шустрилка\"")), "NMainHelpVerto");
    named(helpMenu_->addAction(QStringLiteral("УМК \"Шустрилка\"")), "NMainHelpUmk");
    // Paired by index with the three actions added just above; a change in the order of one has to
    // be made in the other.
    const QString texts[] = {help::AboutResource, help::AboutExecutor, help::AboutKit};
    for (int i = 0; i < 3; ++i)
        connect(helpMenu_->actions()[i], &QAction::triggered, this, [this, text = texts[i]] { dialogs_.Information(text); });

    connect(NMainBegin, &QAction::triggered, this, &TfrmRoPupil::NMainBeginClick);
    connect(NMainWork, &QAction::triggered, this, &TfrmRoPupil::NMainWorkClick);
    connect(NMainDebug, &QAction::triggered, this, &TfrmRoPupil::NMainDebugClick);
    // The shortcut of an item with a submenu opens the submenu.
    connect(NMainHelp, &QAction::triggered, this, [this] {
        if (NMainHelp->isEnabled())
            menuBar()->setActiveAction(NMainHelp);
    });
    // Shows the long part of the hint while the pointer or the keyboard moves along the menu bar;
    // it stays until another message replaces it.
    connect(bar, &QMenuBar::hovered, this, [this](QAction* action) { statusBar()->showMessage(action->statusTip()); });
}

void TfrmRoPupil::createToolBar()
{
    toolBarFrame_ = named(new QFrame(centralWidget()), "ToolBarAlgFrame");
    toolBarFrame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QToolBar* toolBar = named(new QToolBar(toolBarFrame_), "ToolBarAlg");
    toolBar->setIconSize(QSize(PictureSize, PictureSize));
    toolBar->setMovable(false);
    // The tool bar is a child of a plain frame and not of the window's tool bar area, so it is
    // placed by hand; two pixels on each side keep the frame's edge visible.
    toolBar->setGeometry(2, 2, 200, ToolBarFrameHeight - 4);
    const std::array<QImage, 4> images = MakeToolBarImages();
    const auto addButton = [&](const char* name, int image, const QString& hint) {
        QToolButton* button = named(new QToolButton(toolBar), name);
        button->setIcon(QIcon(QPixmap::fromImage(images[image])));
        // The button shows only a picture, so the short part of its hint also serves as its name
        // for screen readers.
        setHint(button, hint, splitHint(hint).brief);
        toolBar->addWidget(button);
        return button;
    };
    FixToolButtonDo = addButton("FixToolButtonDo", 0,
                                QStringLiteral("Выполнять медленно | Исполнять алгоритм с малой скоростью"));
    toolBar->addSeparator();
    FixToolButtonQuick = addButton("FixToolButtonQuick", 1,
                                   QStringLiteral("Выполнять быстро | Исполнять алгоритм со средней скоростью"));
    FixToolButtonResult = addButton("FixToolButtonResult", 2,
                                    QStringLiteral("Выполнять очень быстро | Исполнять алгоритм с высокой скоростью"));
    toolBar->addSeparator();
    // This hint has no bar, so the same text becomes tooltip, status text and accessible name.
    FixToolButtonStop = addButton("FixToolButtonStop", 3, QStringLiteral("Прервать выполнение"));
    toolBar->addSeparator();
    connect(FixToolButtonDo, &QToolButton::clicked, this, [this] { runAtSpeed(Speed::Slow); });
    connect(FixToolButtonQuick, &QToolButton::clicked, this, [this] { runAtSpeed(Speed::Medium); });
    connect(FixToolButtonResult, &QToolButton::clicked, this, [this] { runAtSpeed(Speed::High); });
    // Clicked while runAtSpeed is still on the stack: the click arrives through ProcessEvents and
    // only leaves a request for the interpreter, which ends the run from its own code.
    connect(FixToolButtonStop, &QToolButton::clicked, this, [this] { interpreter_.RequestStop(); });
}

void TfrmRoPupil::createCommandPanel()
{
    PPPanelSystCom = named(new QFrame(centralWidget()), "PPPanelSystCom");
    PPPanelSystCom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PPPanelSystCom->setAutoFillBackground(true);
    // Children inherit this palette, which makes the labels' ground white too; the buttons are
    // given the window's own palette back in the loop below.
    QPalette white = PPPanelSystCom->palette();
    white.setColor(QPalette::Window, Qt::white);
    PPPanelSystCom->setPalette(white);

    // The labels and buttons from top to bottom; an entry without a button is a label.
    const struct {
        // The address of the window's member that is to receive the new button; the loop writes
        // through it.
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* hint;  // both parts of the hint are this text
    } items[] = {
        {nullptr, nullptr, "Система ", nullptr},
        {nullptr, nullptr, "команд", nullptr},
        {&PPButtonStep, "PPButtonStep", "ШАГ            F2",
         "ШАГ – перемещение \"Шустрилки\" на один шаг вперёд с рисованием следа"},
        {&PPButtonJump, "PPButtonJump", "ПРЫЖОК   F3",
         "ПРЫЖОК – перемещение Шустрилки на один шаг вперёд без рисования следа"},
        {&PPButtonTurn, "PPButtonTurn", "ПОВОРОТ   F4", "ПОВОРОТ – поворот на 90 градусов против часовой стрелки"},
        {nullptr, nullptr, "Процедуры", nullptr},
        {&PPButtonProc, "PPButtonProc", "ОПИСАНИЕ F5", "Вставить в алгоритм описание процедуры"},
        {&PPButtonDoProc, "PPButtonDoProc", "ВЫЗОВ        F6", "Вставить в алгоритм вызов процедуры"},
        {nullptr, nullptr, "Управляющие ", nullptr},
        {nullptr, nullptr, "структуры", nullptr},
        {&PPButtonIf, "PPButtonIf", "ВЕТВЛЕНИЕ  F7", "Вставить в алгоритм управляющую структуру \"Ветвление\""},
        {&PPButtonWhile, "PPButtonWhile", "ЦИКЛ            F8", "Вставить в алгоритм управляющую структуру \"Цикл\""},
    };
    for (const auto& item : items) {
        if (!item.button) {
            QLabel* label = new QLabel(QString::fromUtf8(item.caption), PPPanelSystCom);
            label->setAlignment(Qt::AlignHCenter);
            // placeControls finds the labels by their position in this list: 0 and 1 for the first
            // heading, 2 for the second, 3 and 4 for the third. A label added to the table shifts
            // the later numbers.
            commandLabels_ << label;
            continue;
        }
        QPushButton* button = named(new QPushButton(QString::fromUtf8(item.caption), PPPanelSystCom), item.name);
        button->setPalette(palette());
        button->setAutoDefault(true);  // Enter clicks the focused button
        setHint(button, sameHint(QString::fromUtf8(item.hint)));
        *item.button = button;
    }

    // Makes a click handler for a command that needs no further choice. The command is captured by
    // value, because the handler runs long after this function has returned.
    const auto edit = [this](const QString& command) {
        return [this, command] {
            InsertCommand(editor_, command);
            edited();
        };
    };
    connect(PPButtonStep, &QPushButton::clicked, this, edit(kw::Step));
    connect(PPButtonJump, &QPushButton::clicked, this, edit(kw::Jump));
    connect(PPButtonTurn, &QPushButton::clicked, this, edit(kw::Turn));
    connect(PPButtonProc, &QPushButton::clicked, this, &TfrmRoPupil::PPButtonProcClick);
    connect(PPButtonDoProc, &QPushButton::clicked, this, &TfrmRoPupil::PPButtonDoProcClick);
    connect(PPButtonIf, &QPushButton::clicked, this, &TfrmRoPupil::PPButtonIfClick);
    connect(PPButtonWhile, &QPushButton::clicked, this, &TfrmRoPupil::PPButtonWhileClick);
}

void TfrmRoPupil::createListing()
{
    lstCom = named(new QListWidget(centralWidget()), "lstCom");
    QFont arial(QStringLiteral("Arial"));
    // Set in pixels, not points, so the text keeps its proportion to the rows, whose height is
    // fixed in pixels as well.
    arial.setPixelSize(13);
    lstCom->setFont(arial);
    lstCom->setItemDelegate(new ListingRowDelegate(ListingRowHeight, lstCom));
    // Lets the view measure one row and use that height for the rest, which holds because the
    // delegate gives each row the same height.
    lstCom->setUniformItemSizes(true);
    // The scroll bar then counts rows and not pixels, which is what allows showListing to set it
    // to a line number.
    lstCom->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lstCom->setFrameStyle(QFrame::Box | QFrame::Plain);
    lstCom->setContextMenuPolicy(Qt::CustomContextMenu);
    setHint(lstCom,
            QStringLiteral("Алгоритм редактируется добавлением и удалением команд и управляющих структур целиком | "
                           "Щелкните правой кнопкой на нужной строке алгоритма для вызова контекстного меню его "
                           "редактирования"),
            QStringLiteral("Алгоритм"));
    // This signal also comes from changes made by code, so each place that shows the model's
    // selection in the list has to block signals first.
    connect(lstCom, &QListWidget::currentRowChanged, this, &TfrmRoPupil::lstComClick);

    ListStatist = named(new QListWidget(centralWidget()), "ListStatist");
    ListStatist->setItemDelegate(new FixedRowDelegate(StatisticsRowHeight, ListStatist));
    ListStatist->setUniformItemSizes(true);
    // The statistics are for reading only: no selection, no focus and no scroll bars. Rows beyond
    // the height set in placeControls would therefore be out of reach.
    ListStatist->setSelectionMode(QAbstractItemView::NoSelection);
    ListStatist->setFocusPolicy(Qt::NoFocus);
    ListStatist->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListStatist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListStatist->setTextElideMode(Qt::ElideNone);
    setHint(ListStatist,
            QStringLiteral("Статистика | Подсчет числа команд и управляющих структур в вашем алгоритме"),
            QStringLiteral("Статистика"));
}

void TfrmRoPupil::createFieldFrame()
{
    const QString hint =
        QStringLiteral("Рабочее поле для Шустрилки | Рабочее поле для Шустрилки имеет размер 12х12 клеток");
    FieldFrame = named(new QFrame(centralWidget()), "FieldFrame");
    FieldFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlMain = named(new QWidget(FieldFrame), "pnlMain");
    pnlMain->setAutoFillBackground(true);
    QPalette scrollBar = pnlMain->palette();
    scrollBar.setColor(QPalette::Window, colours::ScrollBar);
    pnlMain->setPalette(scrollBar);
    // The view draws from the painter's own bitmap, so what the painter draws needs no copying;
    // ShowField has only to ask for a repaint.
    PaintImage = named(new FieldView(painter_.FieldBitmap(), pnlMain), "PaintImage");
    // The same hint goes to all three nested widgets, so it shows over the frame's edge as well as
    // over the picture.
    setHint(FieldFrame, hint);
    setHint(pnlMain, hint);
    setHint(PaintImage, hint, QStringLiteral("Рабочее поле для Шустрилки"));
}

void TfrmRoPupil::createChoicePanels()
{
    const auto panel = [this](const char* name) {
        QFrame* frame = named(new QFrame(centralWidget()), name);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setAutoFillBackground(true);
        frame->hide();
        return frame;
    };
    const auto button = [](QFrame* parent, const char* name, const QString& caption, const QString& hint) {
        QPushButton* b = named(new QPushButton(caption, parent), name);
        b->setAutoDefault(true);  // Enter clicks the focused button
        setHint(b, hint);
        return b;
    };
    const QString ifHint = QStringLiteral("Вставить в алгоритм управляющую структуру \"Ветвление\" с проверкой условия ");
    const QString whileHint = QStringLiteral("Вставить в алгоритм управляющую структуру \"Цикл\" с проверкой условия ");

    PanelIf = panel("PanelIf");
    PanelIf->setAccessibleName(QStringLiteral("Выбор условия ветвления"));
    ButtonIf = button(PanelIf, "ButtonIf", QStringLiteral("ЕСЛИ впереди стена  "), sameHint(ifHint + "\"впереди стена\""));
    ButtonIfNot = button(PanelIf, "ButtonIfNot", QStringLiteral("ЕСЛИ впереди не стена "),
                         sameHint(ifHint + "\"впереди НЕ стена\""));
    // The two buttons differ only in the head line they pass on; the handler inserts the branch
    // and closes the panel.
    connect(ButtonIf, &QPushButton::clicked, this, [this] { ButtonIfClick(kw::IfWall); });
    connect(ButtonIfNot, &QPushButton::clicked, this, [this] { ButtonIfClick(kw::IfNoWall); });

    PanelWhile = panel("PanelWhile");
    PanelWhile->setAccessibleName(QStringLiteral("Выбор условия цикла"));
    ButtonWhile = button(PanelWhile, "ButtonWhile", QStringLiteral("ПОКА впереди стена"),
                         sameHint(whileHint + "\"впереди стена\""));
    ButtonWhileNot = button(PanelWhile, "ButtonWhileNot", QStringLiteral("ПОКА впереди не стена"),
                            sameHint(whileHint + "\"впереди НЕ стена\""));
    connect(ButtonWhile, &QPushButton::clicked, this, [this] { ButtonWhileClick(kw::WhileWall); });
    connect(ButtonWhileNot, &QPushButton::clicked, this, [this] { ButtonWhileClick(kw::WhileNoWall); });

    PanelProc = panel("PanelProc");
    setHint(PanelProc, sameHint(QStringLiteral("<Esc> - закрыть данную панель без выбора имени процедуры")),
            QStringLiteral("Выбор имени процедуры"));
    // The three labels of this panel have no names. placeControls takes them by the order of their
    // creation, so they must be made from top to bottom as here.
    new QLabel(QStringLiteral("Выбрать из списка"), PanelProc);
    ListBoxProc = named(new QListWidget(PanelProc), "ListBoxProc");
    setHint(ListBoxProc,
            QStringLiteral("Если имени процедуры нет в списке, введите его  в нижнем поле ввода | Имя процедуры "
                           "вводится только один раз, а затем всегда выбирается из списка"),
            QStringLiteral("Список имён процедур"));
    new QLabel(QStringLiteral("Ввести имя "), PanelProc);
    new QLabel(QStringLiteral("новой процедуры"), PanelProc);
    EditNewProc = named(new QLineEdit(PanelProc), "EditNewProc");
    setHint(EditNewProc,
            QStringLiteral("Если имени процедуры нет в верхнем списке, введите его и нажмите <Enter>  | Имя "
                           "процедуры вводится только один раз, а затем всегда выбирается из списка"),
            QStringLiteral("Имя новой процедуры"));
    // The current row changes as soon as the mouse goes down, while the click is still going on.
    // eventFilter sets procMousePressed_ before the list sees the press, so such a change is
    // passed over here and itemClicked makes the choice. A change with the button up is treated as
    // a choice at once.
    connect(ListBoxProc, &QListWidget::currentRowChanged, this, [this](int row) {
        if (procMousePressed_)
            return;  // a mouse selection counts as a click, when the button is released
        editor_.procSelected = row;
        ListBoxProcClick();
    });
    // Also covers a click on the row that is already current, for which the other signal never
    // comes.
    connect(ListBoxProc, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        editor_.procSelected = ListBoxProc->row(item);
        ListBoxProcClick();
    });
    connect(EditNewProc, &QLineEdit::returnPressed, this, &TfrmRoPupil::EditNewProcKeyPress);

    PanelComment = panel("PanelComment");
    setHint(PanelComment, QStringLiteral("Введите любой текст."), QStringLiteral("Комментарий"));
    // placeControls looks this label up by its object name, so the two have to agree.
    named(new QLabel(QStringLiteral("Введите текст комментария:"), PanelComment), "Label1");
    EditComment = named(new QLineEdit(PanelComment), "EditComment");
    setHint(EditComment, QStringLiteral("Введите любой текст в эту строчку."), QStringLiteral("Текст комментария"));
    connect(EditComment, &QLineEdit::returnPressed, this, &TfrmRoPupil::EditCommentKeyPress);
}

void TfrmRoPupil::createContextMenu()
{
    ComMenu = named(new QMenu(lstCom), "ComMenu");
    // Each editing item carries its kind as data, by which ComMenuPopup decides whether it is
    // enabled. The handler may be a lambda or a member function, hence the auto parameter.
    const auto item = [this](const char* name, ListingAction kind, const QString& caption, auto handler) {
        QAction* action = named(ComMenu->addAction(caption), name);
        action->setData(int(kind));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("DeleteLineItem", ListingAction::DeleteLine, menu::DeleteLine, [this] {
        // The editor changes its own model first and the lists are refreshed after it. With false
        // the listing is not scrolled to the editor's topLine; only showing the current row may
        // move it, as with the other items of this menu.
        DeleteLine(editor_);
        edited(false);
    });
    item("DeleteConstructItem", ListingAction::DeleteConstruct, menu::DeleteConstruct, [this] {
        DeleteConstruct(editor_);
        edited(false);
    });
    item("DeleteElseItem", ListingAction::DeleteElse, menu::DeleteElse, [this] {
        DeleteElseBranch(editor_);
        edited(false);
    });
    item("DeleteProcedureItem", ListingAction::DeleteProcedure, menu::DeleteProcedure, [this] {
        DeleteProcedure(editor_, dialogs_);
        edited(false);
    });
    item("DeleteBodyItem", ListingAction::DeleteBody, menu::DeleteBody, [this] {
        DeleteBody(editor_, field_.Task);
        edited(false);
    });
    named(ComMenu->addSeparator(), "EditItemsSeparator");
    item("InsertEmptyLineItem", ListingAction::InsertEmptyLine, menu::InsertEmptyLine, [this] {
        InsertEmptyLine(editor_);
        edited(false);
    });
    item("InsertCommentItem", ListingAction::InsertComment, menu::InsertComment, &TfrmRoPupil::openCommentPanel);
    // Saving and loading listings stay hidden in this program.
    named(ComMenu->addSeparator(), "FileItemsSeparator")->setVisible(false);
    // These items get no kind, so ComMenuPopup leaves them enabled whatever line is selected.
    const auto fileItem = [this](const char* name, const QString& caption, auto handler) {
        QAction* action = named(ComMenu->addAction(caption), name);
        connect(action, &QAction::triggered, this, handler);
        action->setVisible(false);
    };
    fileItem("SaveListingItem", QStringLiteral("Сохранить алгоритм в файле"), &TfrmRoPupil::SaveListingToFile);
    fileItem("LoadListingItem", QStringLiteral("Загрузить алгоритм из файла"), &TfrmRoPupil::LoadListingFromFile);

    // The enabled state is worked out anew at each opening, so selecting a line need not touch the
    // menu.
    connect(ComMenu, &QMenu::aboutToShow, this, &TfrmRoPupil::ComMenuPopup);
    // For a scrolling view Qt gives this position in the coordinates of the viewport, so the
    // viewport has to map it to the screen.
    connect(lstCom, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ComMenu->popup(lstCom->viewport()->mapToGlobal(at)); });
}

void TfrmRoPupil::createTimers()
{
    // The timers are made with their interval but not started; EnableJumpingTimer does that.
    const auto timer = [this](const char* name, int interval) {
        QTimer* t = named(new QTimer(this), name);
        t->setInterval(interval);
        return t;
    };
    // The unequal periods keep the walls from moving in step: timers 1 and 2 started together fire
    // 50 ms apart the first time and 500 ms apart the tenth.
    JumpingWallTimer1 = timer("JumpingWallTimer1", 5000);
    JumpingWallTimer2 = timer("JumpingWallTimer2", 5050);
    JumpingWallTimer3 = timer("JumpingWallTimer3", 5100);
    connect(JumpingWallTimer1, &QTimer::timeout, this, [this] { interpreter_.ToggleJumpingWall(0); });
    connect(JumpingWallTimer2, &QTimer::timeout, this, [this] { interpreter_.ToggleJumpingWall(1); });
    connect(JumpingWallTimer3, &QTimer::timeout, this, [this] { interpreter_.ToggleJumpingWall(2); });
}

// Everything is placed in units of m, the screen width div 100.
void TfrmRoPupil::placeControls()
{
    const FieldGeometry& g = painter_.geometry();
    const int m = g.m;
    const int top = ToolBarFrameHeight + m;
    const int commandWidth = 12 * m;
    toolBarFrame_->setGeometry(0, 0, 100 * m + 2 * m, ToolBarFrameHeight);

    // The command panel: labels over their buttons, in three groups.
    const int buttonHeight = 2 * m + m / 2, labelHeight = 14, inset = m / 2;
    // The running height inside the command panel. Both lambdas below advance it, so they must be
    // called in the order in which the controls stand from top to bottom.
    int y = inset;
    const auto placeLabel = [&](int index) {
        commandLabels_[index]->setGeometry(0, y, commandWidth, labelHeight);
        y += labelHeight;
    };
    const auto placeButton = [&](QPushButton* button) {
        // Two pixels above and two below the button: at m = 10 a button of 25 takes up 29.
        y += 2;
        button->setGeometry(inset, y, commandWidth - 2 * inset, buttonHeight);
        y += buttonHeight + 2;
    };
    placeLabel(0);
    placeLabel(1);
    for (QPushButton* b : {PPButtonStep, PPButtonJump, PPButtonTurn})
        placeButton(b);
    y += m;
    placeLabel(2);
    for (QPushButton* b : {PPButtonProc, PPButtonDoProc})
        placeButton(b);
    y += m;
    placeLabel(3);
    placeLabel(4);
    for (QPushButton* b : {PPButtonIf, PPButtonWhile})
        placeButton(b);
    // Only now is the height known. At m = 10 there are five labels of 14, seven buttons of 29,
    // two gaps of 10 and an inset of 5 at each end, 303 in all.
    PPPanelSystCom->setGeometry(m, top, commandWidth, y + inset);

    // QRect::right() is the last pixel inside, hence the + 1. At m = 10 the command panel covers x
    // 10 to 129, so the listing starts at 140 and the field frame at 450.
    lstCom->setGeometry(PPPanelSystCom->geometry().right() + 1 + m, top, 30 * m, 56 * m);
    FieldFrame->setGeometry(lstCom->geometry().right() + 1 + m, top, 56 * m, 56 * m);
    // The offset by m leaves a strip along the top and the left of the frame for the axis numbers.
    pnlMain->setGeometry(m, m, g.W, g.W);
    PaintImage->setGeometry(0, 0, g.W, g.W);
    // Needs the height of pnlMain set just above. It also creates its widgets, so placeControls is
    // meant to run once only.
    BuildAxisLabels();

    // Room for nine rows and the frame: 9 * 13 = 117 pixels plus the frame's width at the top and
    // at the bottom.
    const int statisticsHeight = 9 * StatisticsRowHeight + 2 * ListStatist->frameWidth();
    // Reckoned upwards from the listing's lower edge, so that both lists end on the same line.
    ListStatist->setGeometry(m, lstCom->geometry().bottom() + 1 - statisticsHeight, commandWidth, statisticsHeight);

    // The choice panels open to the right of the command panel, at the height of their button.
    const int panelLeft = PPPanelSystCom->geometry().right() + 1;
    const int panelTop = PPPanelSystCom->y();
    const int panelWidth = 19 * m;
    const auto placeTwoButtons = [&](QFrame* panel, QPushButton* first, QPushButton* second, QPushButton* opener) {
        // The opener's y is relative to the command panel, while the choice panel lies in the
        // central widget, so panelTop is added. With buttonHeight = 25 and inset = 5 the panel is
        // 65 high.
        panel->setGeometry(panelLeft, panelTop + opener->y(), panelWidth, 2 * buttonHeight + 3 * inset);
        first->setGeometry(inset, inset, panelWidth - 2 * inset, buttonHeight);
        second->setGeometry(inset, 2 * inset + buttonHeight, panelWidth - 2 * inset, buttonHeight);
    };
    placeTwoButtons(PanelIf, ButtonIf, ButtonIfNot, PPButtonIf);
    placeTwoButtons(PanelWhile, ButtonWhile, ButtonWhileNot, PPButtonWhile);

    // Comes in the order of creation: first the heading of the list, then the two lines above the
    // input field.
    const QList<QLabel*> procLabels = PanelProc->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    int py = inset;
    procLabels[0]->setGeometry(inset, py, panelWidth - 2 * inset, labelHeight);
    py += labelHeight;
    ListBoxProc->setGeometry(inset, py, panelWidth - 2 * inset, 12 * m);
    py += 12 * m + inset;
    procLabels[1]->setGeometry(inset, py, panelWidth - 2 * inset, labelHeight);
    py += labelHeight;
    procLabels[2]->setGeometry(inset, py, panelWidth - 2 * inset, labelHeight);
    py += labelHeight;
    EditNewProc->setGeometry(inset, py, panelWidth - 2 * inset, 2 * m + 2);
    py += 2 * m + 2 + inset;
    // Set last, because py has by now added up the contents: at m = 10 it runs 5, 19, 144, 158,
    // 172 and ends at 199.
    PanelProc->setGeometry(panelLeft, panelTop + PPButtonProc->y(), panelWidth, py);

    PanelComment->setGeometry(lstCom->x(), lstCom->y() + m, 30 * m, 5 * m);
    PanelComment->findChild<QLabel*>(QStringLiteral("Label1"))->setGeometry(inset, inset, 30 * m - 2 * inset, labelHeight);
    EditComment->setGeometry(inset, inset + labelHeight + 2, 30 * m - 2 * inset, 2 * m + 2);

    // The client area: 1012 × 684 for a 1024-pixel screen, larger when the layout needs more.
    const int clientWidth = std::max(1012, FieldFrame->geometry().right() + 1 + 2);
    const int clientHeight = std::max(684, FieldFrame->geometry().bottom() + 1 + 85);
    // resize covers the menu bar as well, so its height is added; the size hint is used because
    // the bar may not have been laid out yet.
    resize(clientWidth, menuBar()->sizeHint().height() + clientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // The lower bound of 0 keeps the left edge on the screen when the window is wider than the
        // work area.
        move(work.left() + std::max(0, (work.width() - width()) / 2), work.top());
    }
}

void TfrmRoPupil::BuildAxisLabels()
{
    const FieldGeometry& g = painter_.geometry();
    const int m = g.m;
    PanelX = named(new QWidget(FieldFrame), "PanelX");
    PanelY = named(new QWidget(FieldFrame), "PanelY");
    PanelX->setGeometry(2, 2, g.W + 2 * m, m - 2);
    PanelY->setGeometry(2, 2, m - 2, pnlMain->height());
    // Derived from m, so the numbers grow with the strip they stand in.
    const QFont font = fontOfLineHeight(QStringLiteral("Arial"), m);
    for (QWidget* panel : {PanelX, PanelY}) {
        panel->setFont(font);
        for (int i = 0; i < FieldSize; ++i) {
            QLabel* label = new QLabel(QString::number(i), panel);
            // No layout manages these labels, so each has to take the size of its own text.
            label->adjustSize();
            // Neighbouring numbers stand one cell apart, and the same distance serves for x in one
            // panel and for y in the other.
            const int along = 2 * m + g.halfCell + i * g.c;
            label->move(panel == PanelX ? QPoint(along, 0) : QPoint(0, along));
        }
    }
}

// ---- Stages ----

void TfrmRoPupil::ShowStage(Stage stage)
{
    // A panel left open would let its choice change the listing in a stage that may not allow
    // editing.
    hideChoicePanels();
    const StageControls on = ControlsOf(stage);
    NMainBegin->setEnabled(on.begin);
    NMainWork->setEnabled(on.work);
    NMainDebug->setEnabled(on.debug);
    NMainHelp->setEnabled(on.help);
    for (QToolButton* b : {FixToolButtonDo, FixToolButtonQuick, FixToolButtonResult, FixToolButtonStop})
        b->setEnabled(on.run);
    for (QLabel* label : commandLabels_)
        label->setEnabled(on.editing);
    // Also puts right PPButtonProc and PPButtonDoProc, one of which is off while the procedure
    // panel is open; hideChoicePanels does not restore them.
    for (QPushButton* b : {PPButtonStep, PPButtonJump, PPButtonTurn, PPButtonProc, PPButtonDoProc, PPButtonIf, PPButtonWhile})
        b->setEnabled(on.editing);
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
    // A disabled list cannot take the focus, so the stage is entered first.
    lstCom->setFocus();
}

void TfrmRoPupil::NMainDebugClick()
{
    session_.Debug();
}

// Keys seen by the window before the focused control; true when the key is used up here.
bool TfrmRoPupil::FormKeyDown(int key)
{
    // Indexed by the key's distance from F2, so the order matters: F7 gives 5, which is
    // PPButtonIf.
    QPushButton* const buttons[] = {PPButtonStep, PPButtonJump, PPButtonTurn, PPButtonProc,
                                    PPButtonDoProc, PPButtonIf, PPButtonWhile};
    if (key >= Qt::Key_F2 && key <= Qt::Key_F8) {
        QPushButton* button = buttons[key - Qt::Key_F2];
        if (button->isEnabled())
            button->click();
        // The key is used up even when its button is disabled, so a list never gets to act on it.
        return true;
    }
    if (key == Qt::Key_Escape) {
        // hideProcPanel and not a plain hide(), since the button that was turned off at opening
        // has to come back on.
        if (PanelProc->isVisible())
            hideProcPanel();
        PanelIf->hide();
        PanelWhile->hide();
    }
    // Escape is not used up here: the caller goes on and puts the focus back where a procedure
    // control had it.
    return false;
}

// A speed button: the run, with the speed buttons off while it goes on.
void TfrmRoPupil::runAtSpeed(Speed speed)
{
    // The stop button is left out on purpose of this list, as it has to work during the run.
    QToolButton* const speeds[] = {FixToolButtonDo, FixToolButtonQuick, FixToolButtonResult};
    for (QToolButton* b : speeds)
        b->setEnabled(false);
    interpreter_.SetSpeed(speed);
    // Returns only when the run is over. Until then other handlers of this window run from inside
    // this call, through ProcessEvents.
    interpreter_.RunAlgorithm();
    // A close request during the run was refused and noted in closeEvent. With the run over,
    // closing is asked for again, and the speed buttons are no longer touched.
    if (closeAfterRun_) {
        close();
        return;
    }
    for (QToolButton* b : speeds)
        b->setEnabled(true);
}

void TfrmRoPupil::hideChoicePanels()
{
    for (QFrame* panel : {PanelIf, PanelWhile, PanelProc, PanelComment})
        panel->hide();
}

// ---- Editing ----

// A choice panel comes up above the listing with the focus on `focus`.
void TfrmRoPupil::openPanel(QFrame* panel, QWidget* focus)
{
    panel->show();
    // Siblings created later would otherwise lie over the panel.
    panel->raise();
    focus->setFocus();
}

void TfrmRoPupil::PPButtonIfClick()
{
    // With the focus on the first button, Enter alone takes the first condition.
    openPanel(PanelIf, ButtonIf);
}

void TfrmRoPupil::PPButtonWhileClick()
{
    openPanel(PanelWhile, ButtonWhile);
}

void TfrmRoPupil::ButtonIfClick(const QString& head)
{
    PanelIf->hide();
    InsertBranch(editor_, head);
    edited();
    // The button that had the focus has just been hidden with its panel, so the focus goes back to
    // the opener, ready for the next command.
    PPButtonIf->setFocus();
}

void TfrmRoPupil::ButtonWhileClick(const QString& head)
{
    PanelWhile->hide();
    InsertLoop(editor_, head);
    edited();
    PPButtonWhile->setFocus();
}

void TfrmRoPupil::PPButtonProcClick()
{
    // Both openers share one panel and one procPurpose_. With the other one off, the purpose
    // cannot change while the panel is open; hideProcPanel turns both on again.
    PPButtonDoProc->setEnabled(false);
    procPurpose_ = ProcPurpose::Description;
    showProcPanel();
}

void TfrmRoPupil::PPButtonDoProcClick()
{
    PPButtonProc->setEnabled(false);
    procPurpose_ = ProcPurpose::Call;
    showProcPanel();
}

void TfrmRoPupil::showProcPanel()
{
    // Starts each opening with the flag down, so that arrow keys pressed in an earlier use of the
    // panel have no effect on the first choice.
    editor_.procListKeyNav = false;
    EditNewProc->clear();
    // With no names to choose from, the focus goes straight to the field for a new one. The cast
    // gives both branches one common pointer type.
    openPanel(PanelProc, ListBoxProc->count() > 0 ? static_cast<QWidget*>(ListBoxProc) : EditNewProc);
}

// The panel goes away and both buttons that open it are usable again.
void TfrmRoPupil::hideProcPanel()
{
    // Leaves the focus alone, which suits Escape in FormKeyDown; closeProcPanel adds the move of
    // the focus.
    PanelProc->hide();
    PPButtonProc->setEnabled(true);
    PPButtonDoProc->setEnabled(true);
}

void TfrmRoPupil::closeProcPanel(QPushButton* focus)
{
    hideProcPanel();
    focus->setFocus();
}

// A name was chosen: the panel closes and the button that opened it gets the focus back.
void TfrmRoPupil::procedureChosen()
{
    edited();
    // procPurpose_ still tells which button opened the panel.
    closeProcPanel(procPurpose_ == ProcPurpose::Description ? PPButtonProc : PPButtonDoProc);
}

void TfrmRoPupil::ListBoxProcClick()
{
    if (!ChooseProcedure(editor_, procPurpose_, dialogs_))
        return;  // the panel stays open
    procedureChosen();
}

// Enter in the list. Unlike a click, it closes the panel whether or not the choice was accepted,
// and the focus goes to PPButtonDoProc for either purpose.
void TfrmRoPupil::ListBoxProcKeyPress()
{
    // Cleared before the choice, so that this Enter counts as one even right after arrow keys.
    editor_.procListKeyNav = false;
    editor_.procSelected = ListBoxProc->currentRow();
    if (ChooseProcedure(editor_, procPurpose_, dialogs_))
        edited();
    closeProcPanel(PPButtonDoProc);
}

void TfrmRoPupil::ListBoxProcKeyDown(int key)
{
    // eventFilter keeps the arrow keys from the list, so the row moves only here: first in the
    // editor, then in the list, which follows it.
    MoveProcSelection(editor_, key == Qt::Key_Down ? +1 : -1);
    // The list reports the change as a selection; the editor ignores it as a choice.
    ListBoxProc->setCurrentRow(editor_.procSelected);
}

void TfrmRoPupil::EditNewProcKeyPress()
{
    const bool done = EnterNewProcedure(editor_, EditNewProc->text(), procPurpose_, dialogs_);
    // Done for a refusal too, so the list agrees with the editor's names and selection before the
    // panel closes or stays.
    showProcNames();
    if (!done)
        return;  // refused: the panel stays open
    procedureChosen();
}

void TfrmRoPupil::openCommentPanel()
{
    EditComment->clear();
    openPanel(PanelComment, EditComment);
}

void TfrmRoPupil::EditCommentKeyPress()
{
    // The text has to be in the model before the focus moves: leaving the field hides the panel
    // and inserts nothing.
    InsertComment(editor_, EditComment->text());
    edited();
    PanelComment->hide();
    lstCom->setFocus();
}

// The guard may move the selection off the chosen line. The list view is still handling the click
// or key that chose it and would select the chosen row again afterwards, so the highlight follows
// the guard once the view has finished.
void TfrmRoPupil::lstComClick(int row)
{
    // The guard works on the model, so the row is stored first and compared afterwards. If row 4
    // is chosen and the guard settles on 5, the list still marks 4 until the queued call.
    editor_.listing.selected = row;
    GuardSelection(editor_.listing);
    if (editor_.listing.selected != row)
        QMetaObject::invokeMethod(this, &TfrmRoPupil::showSelectedLine, Qt::QueuedConnection);
}

void TfrmRoPupil::showSelectedLine()
{
    // Without this the new row would come back to lstComClick as a fresh choice.
    const QSignalBlocker quiet(lstCom);
    // Reads the selection when the queued call runs, so several quick changes end on the latest
    // one.
    lstCom->setCurrentRow(editor_.listing.selected);
}

bool TfrmRoPupil::lstComKeyDown(int key)
{
    // Other keys are left to the list, which moves its own selection.
    if (key != Qt::Key_Delete)
        return false;
    if (DeleteLineByKey(editor_))
        edited(false);
    // Delete is used up even when the editor refused to remove the line.
    return true;
}

void TfrmRoPupil::ComMenuPopup()
{
    // Without a valid selection an empty text is asked about, which avoids reading outside the
    // lines.
    const QList<ListingAction> disabled = DisabledMenuItems(
        editor_.listing.valid(editor_.listing.selected) ? editor_.listing.lines[editor_.listing.selected] : QString());
    for (QAction* action : ComMenu->actions()) {
        const QVariant kind = action->data();
        // Separators and file items carry no kind and stay enabled.
        action->setEnabled(!kind.isValid() || !disabled.contains(ListingAction(kind.toInt())));
    }
}

void TfrmRoPupil::SaveListingToFile()
{
    const QString path = dialogs_.SaveFileName({QStringLiteral("Сохранить алгоритм в файле"),
                                                QStringLiteral("текстовый (*.txt)"), QStringLiteral("txt"),
                                                QStringLiteral("NoName")});
    if (path.isEmpty())
        return;
    // An empty result means success; otherwise it is the message to show.
    const QString failure = WriteListingFile(path, editor_.listing.lines);
    if (!failure.isEmpty())
        dialogs_.Error(failure);
}

void TfrmRoPupil::LoadListingFromFile()
{
    const QString path = dialogs_.OpenFileName({QStringLiteral("Укажите имя открываемого файла"),
                                                QStringLiteral("текстовые (*.txt)"), QStringLiteral("txt"), QString()});
    if (path.isEmpty())
        return;
    // Read into a list of its own, so a failed read leaves the current algorithm as it was.
    QStringList lines;
    const QString failure = ReadListingFile(path, lines);
    if (!failure.isEmpty()) {
        dialogs_.Error(failure);
        return;
    }
    LoadListing(editor_, lines);
    // Loading goes through no stage change, so the item is enabled directly.
    NMainDebug->setEnabled(true);
    edited();
}

// ---- Showing the model ----

void TfrmRoPupil::showListing(bool scroll)
{
    const Listing& listing = editor_.listing;
    // Clearing and refilling would report row changes to lstComClick, which writes to the very
    // selection read below, and the model's own choice would be lost.
    const QSignalBlocker quiet(lstCom);
    // The items are rebuilt only when a text differs; the comparison stops at the first
    // difference. A mere change of selection keeps the existing items.
    bool same = lstCom->count() == listing.size();
    for (int i = 0; same && i < listing.size(); ++i)
        same = lstCom->item(i)->text() == listing.lines[i];
    if (!same) {
        lstCom->clear();
        lstCom->addItems(listing.lines);
    }
    lstCom->setCurrentRow(listing.selected);
    // Comes after setCurrentRow, which may scroll by itself, so that the editor's topLine has the
    // last word; a negative one counts as 0.
    if (scroll)
        lstCom->verticalScrollBar()->setValue(std::max(0, editor_.topLine));
}

void TfrmRoPupil::showProcNames()
{
    // A row change reported from here would reach ListBoxProcClick and count as choosing a
    // procedure.
    const QSignalBlocker quiet(ListBoxProc);
    QStringList shown;
    for (int i = 0; i < ListBoxProc->count(); ++i)
        shown << ListBoxProc->item(i)->text();
    if (shown != editor_.procNames) {
        ListBoxProc->clear();
        ListBoxProc->addItems(editor_.procNames);
    }
    ListBoxProc->setCurrentRow(editor_.procSelected);
}

void TfrmRoPupil::showStatistics()
{
    ListStatist->clear();
    ListStatist->addItems(editor_.statistics);
}

void TfrmRoPupil::ShowEdited(bool scroll)
{
    edited(scroll);
}

// The way from the model to the lists: to be called after each change of the editor, or the window
// goes on showing the old state.
void TfrmRoPupil::edited(bool scroll)
{
    showListing(scroll);
    showProcNames();
    showStatistics();
}

// ---- RunView ----

void TfrmRoPupil::SelectLine(int i)
{
    editor_.listing.selected = i;
    // With signals on, lstComClick would run the guard, which may move the selection off the line
    // that the run has reached.
    const QSignalBlocker quiet(lstCom);
    lstCom->setCurrentRow(i);
}

void TfrmRoPupil::ProcessEvents()
{
    // Called from within a run. It delivers clicks on the stop button, timer ticks and close
    // requests, so handlers in this class can be entered while RunAlgorithm is on the stack.
    QCoreApplication::processEvents();
}

// Only the part drawn since the last showing is copied: the screen then holds the whole picture.
void TfrmRoPupil::ShowField()
{
    // repaint paints before it returns, while update would wait for the event loop, which a run
    // does not return to between its steps.
    PaintImage->repaint(painter_.TakeChangedRect());
}

void TfrmRoPupil::ShowInformation(const QString& text) { dialogs_.Information(text); }
void TfrmRoPupil::ShowError(const QString& text) { dialogs_.Error(text); }

void TfrmRoPupil::EnableDevelopment(bool enabled)
{
    NMainWork->setEnabled(enabled);
}

void TfrmRoPupil::EnableJumpingTimer(int k, bool enabled)
{
    QTimer* timers[] = {JumpingWallTimer1, JumpingWallTimer2, JumpingWallTimer3};
    // Any other number is ignored, so the array is never read out of range.
    if (k < 0 || k >= 3)
        return;
    // Starting a timer that already runs begins its interval anew.
    if (enabled)
        timers[k]->start();
    else
        timers[k]->stop();
}

// ---- Window life and keys ----

// Closing during a run ends the run first; the window closes once the run has unwound.
void TfrmRoPupil::closeEvent(QCloseEvent* event)
{
    if (!interpreter_.Running()) {
        event->accept();
        return;
    }
    // The window cannot go while RunAlgorithm is using it. The flag makes runAtSpeed call close()
    // once the run has returned, and that second request is accepted above.
    closeAfterRun_ = true;
    interpreter_.RequestAbort();
    event->ignore();
}


bool TfrmRoPupil::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sits on the application, so it also sees keys for dialogs and menus, which
        // are windows of their own, and for objects that are not widgets; those pass untouched.
        if (!widget || widget->window() != this)
            return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        // Shifted function keys are the menu's shortcuts, not the command buttons'.
        if (keyEvent->modifiers() == Qt::NoModifier && FormKeyDown(key))
            return true;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Comes after FormKeyDown, so function keys work with the focus in the list as well.
        if (watched == lstCom)
            return lstComKeyDown(key);
        if (watched == ListBoxProc) {
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                ListBoxProcKeyDown(key);
            else if (enter)
                ListBoxProcKeyPress();
            else if (key == Qt::Key_Escape)
                closeProcPanel(PPButtonDoProc);
            // These keys are kept from the list, which would otherwise move or choose a second
            // time. For Escape, FormKeyDown has already hidden the panel and the call above moves
            // the focus.
            return key == Qt::Key_Up || key == Qt::Key_Down || enter || key == Qt::Key_Escape;
        }
        if (watched == EditNewProc && key == Qt::Key_Escape) {
            closeProcPanel(PPButtonDoProc);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == EditComment) {
        PanelComment->hide();  // leaving the field inserts nothing
    } else if (watched == ListBoxProc->viewport()) {
        // Mouse events go to the viewport, not to the list itself. The filter runs before the list
        // reacts, so the flag is already up when the press changes the current row, and down again
        // when itemClicked comes.
        if (event->type() == QEvent::MouseButtonPress)
            procMousePressed_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            procMousePressed_ = false;
    }
    // Whatever was not used up goes on to the control it was meant for.
    return false;
}
