/*
 * Edits the head of a loop: its kind, its name and either one condition or the four parts of a
 * counted loop. fillFields splits LoopText into the widgets and storeFields joins them again. The
 * radio buttons drive showFieldsOfKind, which swaps two groups of widgets that share the same
 * place in the window. checkedFields follows the chosen kind as well, so it lists just the fields
 * that are visible for it.
 */
#include "trainer/statements/dialogs/enter_loop_dlg.h"

#include "trainer/base/text_pos.h"
#include "trainer/statements/block_statements.h"
#include "trainer/statements/dialog_fields.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const WhileConditionMissing = "Ошибка!\r\rНе задано условие продолжения\rв операторе цикла.";

// "C1", "C2", ...: the first name no loop of the scheme shown has.
QString FreeLoopName(const SchemeState& scheme)
{
    // Names are trimmed before they are compared, so a blank around a stored name does not make it
    // look free. Only loop heads are read.
    QStringList taken;
    for (int row = 1; row <= scheme.LastBlRow; ++row)
        for (int column = 1; column <= scheme.LastBlCol; ++column)
            if (scheme.Blocks(row, column).Kind == BkLoopHead)
                taken << SplitLoopHead(scheme.Blocks(row, column).Text).LoopName.trimmed();
    // Gaps are filled: with C1 and C3 taken the result is C2. The search ends because the list of
    // taken names is finite.
    for (int number = 1;; ++number)
        if (const QString name = "C" + QString::number(number); !taken.contains(name))
            return name;
}

}  // namespace

TEnterLoopDlg::TEnterLoopDlg(TrainerContext& context, QWidget* parent)
    : CheckedDialog(context, "   Блок  \"Цикл\"", {356, 235}, {63, 144, 225}, 206, parent)
{
    addLabel(this, "Цикл:", 14, 6, LabelStyle::Heading);
    addLabel(this, "ПОКА <условие>,   ДО <условие>   или", 14, 20, LabelStyle::Plain);
    addLabel(this, "ДЛЯ <параметр> ОТ <начало> ДО <конец> ШАГ <шаг>", 14, 34, LabelStyle::Plain);

    KindBox = new QGroupBox(" Вид цикла: ", this);
    KindBox->setGeometry(14, 52, 330, 44);
    // Addresses of the members, so that the loop below can create each button and store it in its
    // own field.
    QRadioButton** radios[] = {&WhileRadio, &UntilRadio, &ForRadio};
    const char* kinds[] = {"ПОКА", "ДО", "ДЛЯ"};
    const char* names[] = {"Цикл ПОКА", "Цикл ДО", "Цикл ДЛЯ"};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* radio = new QRadioButton(kinds[i], KindBox);
        QFont bold = font();
        bold.setBold(true);
        radio->setFont(bold);
        radio->move(16 + 104 * i, 18);
        radio->adjustSize();
        radio->setAccessibleName(names[i]);
        // Changing the kind toggles two buttons, one off and one on. Reacting only to the one
        // switched on refreshes the fields once, when loopKind already gives the new kind.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showFieldsOfKind();
        });
        *radios[i] = radio;
    }

    addLabel(this, "Введите имя цикла:", 14, 104, LabelStyle::BoldBlack);
    EditName = addEdit(this, 14, 120, 330);
    EditName->setAccessibleName("Имя цикла");

    LabCond = addLabel(this, "Введите условие завершения цикла:", 14, 150, LabelStyle::BoldBlack);
    EditCond = addEdit(this, 14, 166, 330);
    // The condition pair and the four short fields below occupy the same rows, at y 150 and 166,
    // so showFieldsOfKind must keep one of the two groups hidden.
    conditionWidgets_ = {LabCond, EditCond};

    const struct {
        const char* label;
        const char* name;
        QLineEdit** edit;
    } forFields[] = {{"Параметр:", "Параметр цикла", &EditParam},
                     {"Начало:", "Начальное значение параметра", &EditFrom},
                     {"Конец:", "Конечное значение параметра", &EditTo},
                     {"Шаг:", "Шаг параметра", &EditStep}};
    for (int i = 0; i < 4; ++i) {
        // The columns start at 14, 99, 184 and 269. The last field ends at 269 + 75 = 344, level
        // with the right edge of the wide fields (14 + 330).
        const int x = 14 + 85 * i;
        forWidgets_ << addLabel(this, forFields[i].label, x, 150, LabelStyle::BoldBlack);
        *forFields[i].edit = addEdit(this, x, 166, 75);
        (*forFields[i].edit)->setAccessibleName(forFields[i].name);
        forWidgets_ << *forFields[i].edit;
    }
    // One chain serves all kinds, since Qt passes over hidden widgets when tabbing: a condition
    // loop goes from the name to the condition and then to OK.
    setTabOrder(EditName, EditCond);
    setTabOrder(EditCond, EditParam);
    setTabOrder(EditParam, EditFrom);
    setTabOrder(EditFrom, EditTo);
    setTabOrder(EditTo, EditStep);
    setTabOrder(EditStep, OKBtn);
    // This fires the toggled handler, which uses both widget lists, LabCond and EditCond, so it
    // has to stay after all of them are created.
    WhileRadio->setChecked(true);
}

// Answers LoopWhile when neither of the other two buttons is checked.
int TEnterLoopDlg::loopKind() const { return ForRadio->isChecked() ? LoopFor : UntilRadio->isChecked() ? LoopUntil : LoopWhile; }

// A kind other than LoopFor and LoopUntil selects the while loop.
void TEnterLoopDlg::setLoopKind(int kind)
{
    (kind == LoopFor ? ForRadio : kind == LoopUntil ? UntilRadio : WhileRadio)->setChecked(true);
    // Checking a button that is already checked emits no toggled signal, so the fields are
    // refreshed here explicitly.
    showFieldsOfKind();
}

void TEnterLoopDlg::showFieldsOfKind()
{
    const bool forLoop = loopKind() == LoopFor;
    for (QWidget* widget : conditionWidgets_)
        widget->setVisible(!forLoop);
    for (QWidget* widget : forWidgets_)
        widget->setVisible(forLoop);
    // The condition of a while loop says when to go on, that of an until loop when to stop, so the
    // label and the accessible name change with the kind.
    LabCond->setText(loopKind() == LoopWhile ? "Введите условие продолжения цикла:" : "Введите условие завершения цикла:");
    LabCond->adjustSize();
    EditCond->setAccessibleName(loopKind() == LoopWhile ? "Условие продолжения цикла" : "Условие завершения цикла");
}

void TEnterLoopDlg::fillFields()
{
    // Text for the parts of both groups is filled in, hidden or not; the kind is set first and
    // decides which of them show.
    const LoopHead head = SplitLoopHead(LoopText);
    setLoopKind(head.LoopKind);
    EditName->setText(head.LoopName);
    EditCond->setText(head.LoopCond);
    EditParam->setText(head.LoopParam);
    EditFrom->setText(head.LoopFrom);
    EditTo->setText(head.LoopTo);
    EditStep->setText(head.LoopStep);
    // In demo input the kind cannot be changed by hand; setLoopKind still works because it sets
    // the button from code.
    KindBox->setEnabled(!context_.Flags.DemoInput);
}

// The checks are closures that read the fields when they run, not when this list is built, so they
// see the latest text. The list itself depends on the kind chosen at the time of the call.
std::vector<CheckedDialog::CheckedField> TEnterLoopDlg::checkedFields() const
{
    const CheckedField name{EditName, [this] {
                                // A loop the pupil gives no name gets one of its own: the scheme
                                // shows no loop's name.
                                if (text::Trim(EditName->text()).isEmpty())
                                    EditName->setText(FreeLoopName(context_.Scheme));
                                // CheckLoopName gets a copy that it may alter; the field takes the
                                // result only after the check has passed.
                                QString checked = EditName->text();
                                if (!CheckLoopName(context_, checked))
                                    return false;
                                EditName->setText(checked);
                                return true;
                            }};
    if (loopKind() != LoopFor)
        return {name, {EditCond, [this] { return conditionChecks(); }}};
    // The inner closure copies edit and which, because it outlives this call of the helper.
    const auto field = [this](QLineEdit* edit, ForLoopField which) {
        return CheckedField{edit, [this, edit, which] { return ForLoopFieldTranslates(context_, which, edit->text()); }};
    };
    // A result of 0 from LoopParameter counts as a failed check.
    return {name, {EditParam, [this] { return LoopParameter(context_, EditParam->text()) != 0; }},
            field(EditFrom, ForLoopField::Start), field(EditTo, ForLoopField::End), field(EditStep, ForLoopField::Step)};
}

// The condition's message names it as its label does: a while loop's condition is the one to go
// on, an until loop's the one to end.
bool TEnterLoopDlg::conditionChecks() const
{
    // Only the while loop has its own message for a blank condition; a blank until condition goes
    // on to LoopConditionTranslates.
    if (loopKind() == LoopWhile && text::Trim(EditCond->text()).isEmpty()) {
        context_.Sink.error(WhileConditionMissing);
        return false;
    }
    return LoopConditionTranslates(context_, EditCond->text());
}

// Choosing the kind checks nothing: the fields are checked once they are filled, on OK at the
// latest.
void TEnterLoopDlg::fieldLeft(QLineEdit* field, QWidget* towards)
{
    if (!KindBox->isAncestorOf(towards))
        CheckedDialog::fieldLeft(field, towards);
}

// Fields of the kind not chosen are passed on too, since hiding a field does not clear it.
// JoinLoopHead receives the kind along with them.
void TEnterLoopDlg::storeFields()
{
    LoopHead head;
    head.LoopKind = loopKind();
    head.LoopName = text::Trim(EditName->text());
    head.LoopCond = text::Trim(EditCond->text());
    head.LoopParam = text::Trim(EditParam->text());
    head.LoopFrom = text::Trim(EditFrom->text());
    head.LoopTo = text::Trim(EditTo->text());
    head.LoopStep = text::Trim(EditStep->text());
    LoopText = JoinLoopHead(head);
}

QString TEnterLoopDlg::helpText() const
{
    return "Блок «Цикл» повторяет блоки своего тела.\n\n"
           "ПОКА <условие>: условие проверяется перед каждым повторением; тело повторяется, пока условие "
           "истинно.\n"
           "ДО <условие>: тело исполняется, затем проверяется условие; повторения заканчиваются, когда "
           "условие станет истинным.\n"
           "ДЛЯ <параметр> ОТ <начало> ДО <конец> ШАГ <шаг>: параметр — переменная целого типа; он получает "
           "начальное значение и после каждого повторения увеличивается на шаг, пока не превысит конечное.\n\n"
           "У каждого цикла своё имя, например C1. Клавиша Enter проверяет поле и переводит к следующему.";
}
