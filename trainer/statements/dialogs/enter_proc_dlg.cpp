/*
 * Edits either a whole procedure header or a procedure's name alone, through the same single
 * field. The part given to the constructor picks the title, the prompts, the help and, in
 * checkedFields, the check; filling and storing are the same for both. ProcText therefore holds a
 * header or a name depending on the part, and the caller must read it accordingly.
 */
#include "trainer/statements/dialogs/enter_proc_dlg.h"

#include "trainer/base/text_pos.h"
#include "trainer/statements/dialog_fields.h"

#include <QLineEdit>
#include <QPushButton>

// The title is chosen from the parameter, because part_ is not yet initialised while the base
// class is being built.
TEnterProcDlg::TEnterProcDlg(TrainerContext& context, Part part, QWidget* parent)
    : CheckedDialog(context, part == Part::Header ? "   Блок  \"Начало процедуры\"" : "   Имя процедуры", {356, 133},
                    {63, 144, 225}, 104, parent),
      part_(part)
{
    if (part == Part::Header) {
        addLabel(this, "Заголовок процедуры:", 14, 6, LabelStyle::Heading);
        addLabel(this, "<имя>(Вход: Цел <список>; Вещ <список>;", 14, 20, LabelStyle::Plain);
        addLabel(this, "Выход: Цел <список>; Вещ <список>)", 50, 34, LabelStyle::Plain);
        addLabel(this, "Введите заголовок процедуры:", 14, 54, LabelStyle::BoldBlack);
    } else {
        addLabel(this, "Имя процедуры:", 14, 6, LabelStyle::Heading);
        addLabel(this, "<буква> <буквы и цифры>, не больше 8 знаков;", 14, 20, LabelStyle::Plain);
        addLabel(this, "вызовы процедуры получат новое имя", 14, 34, LabelStyle::Plain);
        addLabel(this, "Введите новое имя процедуры:", 14, 54, LabelStyle::BoldBlack);
    }
    // Both sets of labels end at the same height, so the field and its place are common to the two
    // parts.
    EditProc = addEdit(this, 14, 70, 330);
    EditProc->setAccessibleName(part == Part::Header ? "Заголовок процедуры" : "Имя процедуры");
    setTabOrder(EditProc, OKBtn);
}

void TEnterProcDlg::fillFields() { EditProc->setText(ProcText); }

std::vector<CheckedDialog::CheckedField> TEnterProcDlg::checkedFields() const
{
    // The header is trimmed before the check just as storeFields trims it, so the text checked is
    // the text kept. Only the presence of a result matters here; the parsed header itself is
    // dropped, and faults go to context_.Sink.
    if (part_ == Part::Header)
        return {{EditProc, [this] { return CheckProcHeader(text::Trim(EditProc->text()), context_.Sink).has_value(); }}};
    return {{EditProc, [this] {
                 // CheckProcName gets a local copy, and nothing is written back: the field keeps
                 // the name as typed even when the check passes.
                 QString name = EditProc->text();
                 return CheckProcName(context_, name);
             }}};
}

void TEnterProcDlg::storeFields() { ProcText = text::Trim(EditProc->text()); }

QString TEnterProcDlg::helpText() const
{
    if (part_ == Part::Name)
        return "Имя процедуры начинается с буквы, за ней идут буквы и цифры, всего не больше 8 знаков. "
               "Все блоки «Вызов процедуры», которые её вызывают, получают новое имя.\n\n"
               "Клавиша Enter проверяет имя.";
    return "Блок «Начало процедуры» несёт её заголовок: имя процедуры и в скобках её параметры. "
           "За словом «Вход:» идут входные параметры, за словом «Выход:» — выходные; в каждой группе "
           "после «Цел» перечисляются параметры целого типа, после «Вещ» — вещественного, например "
           "Sum(Вход: Цел N; Выход: Цел S). Процедура без параметров — одно имя.\n\n"
           "Клавиша Enter проверяет заголовок.";
}
