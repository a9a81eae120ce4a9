#pragma once
// The variable-declaration block: a list of integer and a list of real variable names.

#include "trainer/statements/dialogs/block_dialog.h"

class QGroupBox;

class TEnterVarDeclDlg : public BlockDialog {
    Q_OBJECT

public:
    explicit TEnterVarDeclDlg(TrainerContext& context, QWidget* parent = nullptr);

    QString DeclText;  // "Цел  " list ";  Вещ  " list ";"

    QGroupBox* VariabBox = nullptr;
    QLineEdit* EditInt = nullptr;
    QLineEdit* EditReal = nullptr;

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override { return {EditInt, EditReal}; }
    QLineEdit* fieldAfterHelp() const override { return LastField == 2 ? EditReal : EditInt; }
    QString helpText() const override;
    void enterPressed(QLineEdit* field) override;
    void fieldLeft(QLineEdit* field, QWidget* towards) override;
    void storeFields() override;

private:
    bool listChecks(QLineEdit* field);
    void VariabBoxExit();
};
