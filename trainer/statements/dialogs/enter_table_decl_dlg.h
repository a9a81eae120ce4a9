#pragma once
// The table-declaration block: a list of integer and a list of real tables, «B[1..16], M[1..5,1..5]».

#include "trainer/statements/dialogs/checked_dialog.h"

class QGroupBox;

class TEnterTableDeclDlg : public CheckedDialog {
    Q_OBJECT

public:
    explicit TEnterTableDeclDlg(TrainerContext& context, QWidget* parent = nullptr);

    QString DeclText;  // "Цел  " list ";" and "Вещ  " list ";", each when given

    QGroupBox* TablesBox = nullptr;
    QLineEdit* EditInt = nullptr;
    QLineEdit* EditReal = nullptr;

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override { return {EditInt, EditReal}; }
    std::vector<CheckedField> checkedFields() const override;
    bool fieldsPass() override;
    QString helpText() const override;
    void storeFields() override;
};
