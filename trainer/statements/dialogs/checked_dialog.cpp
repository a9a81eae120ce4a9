#include "trainer/statements/dialogs/checked_dialog.h"

#include <QLineEdit>
#include <QPushButton>

bool CheckedDialog::passes(QLineEdit* field) const
{
    for (const CheckedField& checked : checkedFields())
        if (checked.Edit == field)
            return checked.Check();
    return true;
}

void CheckedDialog::enterPressed(QLineEdit* field)
{
    if (!passes(field))
        return;
    const std::vector<CheckedField> fields = checkedFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].Edit == field) {
            // With five fields, i = 4 gives i + 1 = 5, which is not below 5, so the focus goes to
            // OKBtn.
            QWidget* next = i + 1 < fields.size() ? static_cast<QWidget*>(fields[i + 1].Edit) : OKBtn;
            next->setFocus();
            return;
        }
}

// Towards OK nothing is checked: OK checks every field itself, and a field checked on the way
// would show its fault twice for one click.
void CheckedDialog::fieldLeft(QLineEdit* field, QWidget* towards)
{
    if (towards != OKBtn && !passes(field))
        focusBack(field);
}

bool CheckedDialog::fieldsPass()
{
    for (const CheckedField& field : checkedFields())
        if (!field.Check()) {
            focusBack(field.Edit);
            return false;
        }
    return true;
}
