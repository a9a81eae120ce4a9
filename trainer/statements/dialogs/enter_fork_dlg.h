#pragma once
// The branch block: its condition, a logical expression.

#include "trainer/statements/dialogs/checked_dialog.h"

class TEnterForkDlg : public CheckedDialog {
    Q_OBJECT

public:
    explicit TEnterForkDlg(TrainerContext& context, QWidget* parent = nullptr);

    QString CondText;  // the condition, set before showing and read after OK

    QLineEdit* EditCond = nullptr;

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override { return {EditCond}; }
    std::vector<CheckedField> checkedFields() const override;
    QString helpText() const override;
    void storeFields() override;
};
