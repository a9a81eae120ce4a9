/*
 * Builds the window that asks for a pupil's name and mark, and the one that shows a single lesson
 * message. Both constructors make their labels and buttons through the same local helpers, so
 * fonts and colours agree, and the widgets belong to the dialog and are destroyed with it. The
 * buttons only close the window through accept or reject; the caller shows it, looks at the result
 * and reads the name and the mark while the dialog object still exists.
 */
#include "trainer/shell/lesson_dialogs.h"

#include "trainer/display/trainer_fonts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor Maroon(0x80, 0x00, 0x00);

QLabel* MaroonLabel(const QString& text, QWidget* parent, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setFont(TrainerFont(TimesFamily, 12, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Maroon);
    label->setPalette(palette);
    return label;
}

QPushButton* DialogButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFont(TrainerFont(TimesFamily, 10, true));
    button->setMinimumSize(75, 25);
    return button;
}

// The buttons in a row at the right, under the window's fields.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    // Made without a parent: the addLayout call in the dialog's constructor takes it over. The
    // stretch goes in first and so pushes the buttons to the right edge.
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

}  // namespace

// CustomizeWindowHint switches off the default title bar hints, so just the title and the close
// button are asked for.
TPupilDlg::TPupilDlg(const QString& taskFile, const std::vector<int>& marks, const QString& pupil, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("   Начало урока");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MaroonLabel("Файл заданий:  " + QFileInfo(taskFile).fileName(), this, false));

    QLabel* pupilLabel = MaroonLabel("&Фамилия и имя ученика:", this, true);
    EditPupil = new QLineEdit(pupil, this);
    EditPupil->setFont(TrainerFont(TimesFamily, 12));
    EditPupil->setMinimumWidth(320);
    EditPupil->setMaxLength(60);
    EditPupil->setAccessibleName("Фамилия и имя ученика");
    // The ampersand in the label's text makes a shortcut only when the label has a buddy: Alt+Ф
    // then moves the focus to this field.
    pupilLabel->setBuddy(EditPupil);
    layout->addWidget(pupilLabel);
    layout->addWidget(EditPupil);

    QLabel* markLabel = MaroonLabel("&Оценка, на которую выполняется работа:", this, true);
    MarkBox = new QComboBox(this);
    MarkBox->setFont(TrainerFont(TimesFamily, 12, true));
    // Each mark is stored twice, as the text shown and as the item's data. Mark() reads the data,
    // so it needs no parsing; with an empty list there is no current item and it returns 0.
    for (const int mark : marks)
        MarkBox->addItem(QString::number(mark), mark);
    MarkBox->setAccessibleName("Оценка");
    markLabel->setBuddy(MarkBox);
    auto* markRow = new QHBoxLayout;
    markRow->addWidget(markLabel);
    markRow->addWidget(MarkBox);
    markRow->addStretch();
    layout->addLayout(markRow);

    OKBtn = DialogButton("OK", this);
    OKBtn->setDefault(true);
    CancelBtn = DialogButton("Отмена", this);
    layout->addLayout(ButtonRow({OKBtn, CancelBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    EditPupil->setFocus();
}

QString TPupilDlg::Pupil() const { return EditPupil->text(); }

int TPupilDlg::Mark() const { return MarkBox->currentData().toInt(); }

QString NoticeCaption(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::CheckFailed: return "   Проверка схемы";
    case NoticeKind::Correct:
    case NoticeKind::Unchecked:
    case NoticeKind::Unreadable: return "   Вопрос окончен";
    case NoticeKind::PaceThird:
    case NoticeKind::PaceTenth: return "   До конца задания";
    case NoticeKind::TimeOver: return "   Время истекло";
    case NoticeKind::Mark:
    case NoticeKind::QuestionsExhausted:
    case NoticeKind::EndedEarly: return "   Оценка";
    }
    // Reached only by a value outside the cases above. With no default label, the compiler can
    // warn when a new kind has no caption.
    return QString();
}

TLessonMessageDlg::TLessonMessageDlg(const LessonNotice& notice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(NoticeCaption(notice.Kind));
    auto* layout = new QVBoxLayout(this);
    // A copy, because replace changes the string in place and the notice is const. The message
    // parts its lines with '\r', while the label breaks them at '\n'.
    QString text = notice.Text;
    MessageLabel = MaroonLabel(text.replace('\r', '\n'), this, true);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    MessageLabel->setAccessibleName(windowTitle().trimmed());
    MessageLabel->setMinimumWidth(360);
    MessageLabel->setMargin(8);
    layout->addWidget(MessageLabel);
    OKBtn = DialogButton("OK", this);
    OKBtn->setDefault(true);
    // The focus starts on this button, so a screen reader that reads descriptions can speak the
    // message without the pupil moving to the label.
    OKBtn->setAccessibleDescription(MessageLabel->text());
    layout->addLayout(ButtonRow({OKBtn}));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    OKBtn->setFocus();
}
