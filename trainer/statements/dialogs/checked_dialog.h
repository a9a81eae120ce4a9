#pragma once
// What the dialogs of the branch, loop, table-declaration and call blocks share beyond the look of
// every block dialog: each field has its check; Enter checks the field and moves on to the next
// field shown (the last one to OK); leaving a field for another checks it; OK checks every field
// shown in order and stays open, with the focus on the first faulty field and the pupil's text kept.

#include "trainer/statements/dialogs/block_dialog.h"

#include <functional>
#include <vector>

class CheckedDialog : public BlockDialog {
    Q_OBJECT

protected:
    using BlockDialog::BlockDialog;

    struct CheckedField {
        QLineEdit* Edit = nullptr;
        std::function<bool()> Check;  // reports its fault itself
    };
    // The fields shown, in their order.
    virtual std::vector<CheckedField> checkedFields() const = 0;

    QLineEdit* fieldAfterHelp() const override { return editFields().value(LastField - 1); }
    void enterPressed(QLineEdit* field) override;
    void fieldLeft(QLineEdit* field, QWidget* towards) override;
    bool fieldsPass() override;

private:
    // The field's check; true for a field that is not shown.
    bool passes(QLineEdit* field) const;
};
