#pragma once
// The assignment block: a target (variable or table element) and an arithmetic expression.

#include "trainer/statements/dialogs/block_dialog.h"

class TEnterAssDlg : public BlockDialog {
    Q_OBJECT

public:
    explicit TEnterAssDlg(TrainerContext& context, QWidget* parent = nullptr);

    QString AssignText;  // target " := " expression, set before showing and read after OK

    QLineEdit* EditVar = nullptr;
    QLineEdit* EditExp = nullptr;

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override { return {EditVar, EditExp}; }
    QLineEdit* fieldAfterHelp() const override { return LastField == 2 ? EditExp : EditVar; }
    QString helpText() const override;
    void enterPressed(QLineEdit* field) override;
    void fieldLeft(QLineEdit* field, QWidget* towards) override;
    void storeFields() override;

private:
    bool targetChecks();
    bool expressionChecks();
};
