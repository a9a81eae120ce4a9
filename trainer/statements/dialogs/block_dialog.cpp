/*
 * Builds the common frame of the block edit dialogs and runs their course from showing to closing.
 * Each show event refills the fields through the derived class and places the focus. An event
 * filter on the buttons and edits then turns Enter and focus changes into the derived class's
 * checks, and OK stores the fields only once they pass. editFields must list at least one field,
 * since the first is focused without a test, and its order gives the numbers in LastField.
 */
#include "trainer/statements/dialogs/block_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

const QColor Maroon(0x80, 0x00, 0x00);
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int EditHeight = 23;

// Size 13 is the height of the characters in pixels: the label rows of the dialogs stand 14 pixels
// apart.
QFont FormFont()
{
    QFont font("Times New Roman");
    font.setPixelSize(13);
    return font;
}

}  // namespace

BlockDialog::BlockDialog(TrainerContext& context, const QString& caption, QSize clientSize,
                         std::array<int, 3> buttonsX, int buttonsY, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context), movePointer_([](const QPoint& point) { QCursor::setPos(point); })
{
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setFont(FormFont());
    const QString texts[] = {"OK", "Отмена", "Справка"};
    // Pointers to the members let one loop fill them; texts, buttonsX and this array must keep the
    // same order.
    QPushButton** buttons[] = {&OKBtn, &CancelBtn, &HelpBtn};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = new QPushButton(texts[i], this);
        button->setGeometry(buttonsX[i], buttonsY, ButtonWidth, ButtonHeight);
        QFont bold = font();
        bold.setBold(true);
        button->setFont(bold);
        // A push button in a QDialog is auto-default from the start, so without this Enter in an
        // edit could press one.
        button->setAutoDefault(false);
        button->installEventFilter(this);
        *buttons[i] = button;
    }
    connect(OKBtn, &QPushButton::clicked, this, &BlockDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &BlockDialog::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &BlockDialog::HelpBtnClick);
}

QLabel* BlockDialog::addLabel(QWidget* parent, const QString& text, int x, int y, LabelStyle style)
{
    QLabel* label = new QLabel(text, parent);
    QFont font = this->font();
    font.setBold(style != LabelStyle::Plain);
    font.setItalic(style == LabelStyle::Heading);
    font.setUnderline(style == LabelStyle::Heading);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style == LabelStyle::BoldBlack ? QColor(Qt::black) : Maroon);
    label->setPalette(palette);
    label->move(x, y);
    // Comes after the font is set, because the size depends on it.
    label->adjustSize();
    return label;
}

QLineEdit* BlockDialog::addEdit(QWidget* parent, int x, int y, int width)
{
    QLineEdit* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, width, EditHeight);
    // The filter alone is not enough: eventFilter passes over an edit that editFields does not
    // list.
    edit->installEventFilter(this);
    return edit;
}

int BlockDialog::showModal()
{
    centreOnScreen();
    return exec();
}

void BlockDialog::centreOnScreen()
{
    // With an available area of 1920 by 1040 at the origin and a dialog of 400 by 200, the centres
    // are (959, 519) and (199, 99), so the dialog moves to (760, 420).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The frame starts above the title bar, while the button's position counts from the client area,
// so the 32 must also cover the title bar. With one of 20 pixels the pointer lands 12 below the
// button's upper edge, within its 25.
QPoint BlockDialog::okPointerPoint() const { return frameGeometry().topLeft() + OKBtn->pos() + QPoint(40, 32); }

void BlockDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void BlockDialog::FormActivate()
{
    DialogCancelled = false;
    LastField = 1;
    fillFields();
    if (!context_.Flags.DemoInput) {
        editFields().front()->setFocus();  // the pupil types at once
        return;
    }
    CancelBtn->setEnabled(false);
    for (QLineEdit* field : editFields())
        field->setReadOnly(true);
    OKBtn->setFocus();
    // An empty mover may have been set; the pointer then stays where it is.
    if (movePointer_)
        movePointer_(okPointerPoint());
}

void BlockDialog::focusBack(QWidget* field)
{
    // setFocus delivers the FocusOut of the field being left before it returns. The flag keeps
    // eventFilter from checking that field, which could raise a second fault while the first is
    // being answered.
    quiet_ = true;
    field->setFocus();
    quiet_ = false;
}

bool BlockDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a button that has the focus presses it, as the space bar does: after the last field
    // Enter has put the focus on OK, one more Enter closes the dialog. No button is the dialog's
    // default, so Enter anywhere else never presses one.
    if (auto* button = qobject_cast<QPushButton*>(watched); button != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            button->click();
            return true;
        }
    }
    QLineEdit* field = qobject_cast<QLineEdit*>(watched);
    if (field == nullptr || !editFields().contains(field))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Counted from 1, so the second field in the list gives 2.
        LastField = int(editFields().indexOf(field)) + 1;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed(field);
            return true;  // Enter checks the field; it never presses a button
        }
    } else if (event->type() == QEvent::FocusOut && !quiet_) {
        // The focus leaving the window (a message box, the help, another program, the dialog closing)
        // is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Qt has already switched the focus widget when FocusOut arrives, so this is the receiver;
        // it is null when no widget of the program takes the focus.
        QWidget* towards = QApplication::focusWidget();
        const bool withinWindow = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                                  towards != nullptr && towards->window() == this;
        // Giving up or asking for help must work from a faulty field too. Moving to OK does count
        // as leaving and is checked.
        if (withinWindow && towards != CancelBtn && towards != HelpBtn)
            fieldLeft(field, towards);
    }
    // The event still goes on to the edit, which needs it for its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void BlockDialog::OKBtnClick()
{
    // A refusal leaves the dialog open and the exchange text unchanged. Storing precedes accept,
    // so the text is ready when exec returns to the caller.
    if (!fieldsPass())
        return;
    storeFields();
    accept();
}

void BlockDialog::CancelBtnClick()
{
    DialogCancelled = true;
    reject();
}

void BlockDialog::HelpBtnClick()
{
    // Built at the first press and shown again afterwards, so helpText is read once. The dialog is
    // its parent and deletes it.
    if (helpWindow_ == nullptr)
        helpWindow_ = makeHelpWindow();
    helpWindow_->show();
    // Showing the help can take the activation away; the dialog takes it back, and focusBack
    // returns to the field without a check.
    activateWindow();
    focusBack(fieldAfterHelp());
}

QWidget* BlockDialog::makeHelpWindow()
{
    constexpr int HelpWidth = 340;
    QWidget* window = new QWidget(this, Qt::Tool);
    window->setWindowTitle("Справка");
    QLabel* text = new QLabel(helpText(), window);
    text->setWordWrap(true);
    text->setFont(font());
    text->setMargin(10);
    text->setFixedWidth(HelpWidth);
    // The height depends on the wrapping, font, margin and width, so all four are set before it.
    text->setFixedHeight(text->heightForWidth(HelpWidth));
    window->setFixedSize(text->size());
    // Beside the dialog, on the side where the screen has room, never over the dialog's fields.
    const QRect dialog = frameGeometry();
    QPoint place = dialog.topRight() + QPoint(8, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // With the dialog spanning 1301 to 1700 and the room ending at 1919, the place is 1708;
        // 1708 + 340 goes beyond the room, so the window moves to 1301 - 8 - 340 = 953.
        if (place.x() + window->width() > room.right())
            place.setX(std::max(room.left(), dialog.left() - 8 - window->width()));
        // std::clamp needs its lower bound no greater than the upper; the inner max ensures that
        // when the help is taller than the room.
        place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - window->height())));
    }
    window->move(place);
    return window;
}

void BlockDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is Отмена, and does nothing while Отмена is disabled.
    if (event->key() == Qt::Key_Escape) {
        // Going through the button sets DialogCancelled. QDialog's own handling of Escape would
        // reject directly, even in a demonstration, so the key is not passed on.
        if (CancelBtn->isEnabled())
            CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
