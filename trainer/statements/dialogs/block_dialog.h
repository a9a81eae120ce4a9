#pragma once
// What the three block edit dialogs share: the OK, Отмена and Справка buttons, the fixed fonts and
// colours, the check of a field when Enter is pressed in it or when it is left, the pre-filled and
// read-only showing of a demonstration (the focus on OK), or else the focus in the first field so
// that the pupil types at once, help in a small window of its own, and one seam for showing
// modally. A test shows a dialog without exec(), drives it and reads its exchange text.

#include "trainer/statements/trainer_context.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Moves the mouse pointer to a point of the screen; the demonstration points at OK with it.
using PointerMover = std::function<void(const QPoint&)>;

class BlockDialog : public QDialog {
    Q_OBJECT

public:
    bool DialogCancelled = false;  // left with Отмена
    int LastField = 1;             // the field entered last: 1 the first, 2 the second

    // Shows the dialog modally, centred on the screen; QDialog::Accepted after OK.
    int showModal();

    void setPointerMover(PointerMover mover) { movePointer_ = std::move(mover); }
    // The point the demonstration puts the pointer on: inside OK.
    QPoint okPointerPoint() const;

    QPushButton* okButton() const { return OKBtn; }
    QPushButton* cancelButton() const { return CancelBtn; }
    QPushButton* helpButton() const { return HelpBtn; }
    // The help window once Справка has been pressed, else nullptr.
    QWidget* helpWindow() const { return helpWindow_; }

protected:
    // The three buttons stand in one row at `buttonsY`, at the left edges `buttonsX`.
    BlockDialog(TrainerContext& context, const QString& caption, QSize clientSize, std::array<int, 3> buttonsX,
                int buttonsY, QWidget* parent);

    // Puts the exchange text into the fields (part of showing the dialog).
    virtual void fillFields() = 0;
    virtual QList<QLineEdit*> editFields() const = 0;
    // The field that gets the focus back after help.
    virtual QLineEdit* fieldAfterHelp() const = 0;
    virtual QString helpText() const = 0;
    // Enter in a field; and a field left for `towards` (never Отмена or Справка).
    virtual void enterPressed(QLineEdit* field) = 0;
    virtual void fieldLeft(QLineEdit* field, QWidget* towards) = 0;
    // The OK button: store the fields into the exchange text, once the fields have passed (a
    // dialog that refuses a faulty field on OK says no, with its message and the focus on it).
    virtual bool fieldsPass() { return true; }
    virtual void storeFields() = 0;

    enum class LabelStyle { Plain, Heading, BoldBlack, Bold };
    QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, LabelStyle style);
    QLineEdit* addEdit(QWidget* parent, int x, int y, int width);
    // Gives the focus to a field after a fault without checking the field it comes from.
    void focusBack(QWidget* field);
    void FormActivate();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TrainerContext& context_;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void centreOnScreen();
    QWidget* makeHelpWindow();

    PointerMover movePointer_;
    QWidget* helpWindow_ = nullptr;
    bool quiet_ = false;  // no field checks while the focus is put back after a fault
};
