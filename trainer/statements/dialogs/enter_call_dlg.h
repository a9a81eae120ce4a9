#pragma once
// The procedure-call block: the procedure's name and the actual input and output parameters, each
// direction in an integer and a real list.

#include "trainer/statements/dialogs/checked_dialog.h"

class QComboBox;
class QGroupBox;

class TEnterCallDlg : public CheckedDialog {
    Q_OBJECT

public:
    explicit TEnterCallDlg(TrainerContext& context, QWidget* parent = nullptr);

    QString CallText;  // «Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)»

    QComboBox* NameBox = nullptr;  // the scheme's procedures, and a name typed in its field
    QLineEdit* EditName = nullptr;
    QGroupBox* InBox = nullptr;
    QLineEdit* EditInInt = nullptr;
    QLineEdit* EditInReal = nullptr;
    QGroupBox* OutBox = nullptr;
    QLineEdit* EditOutInt = nullptr;
    QLineEdit* EditOutReal = nullptr;

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override
    {
        return {EditName, EditInInt, EditInReal, EditOutInt, EditOutReal};
    }
    std::vector<CheckedField> checkedFields() const override;
    QString helpText() const override;
    void storeFields() override;

private:
    // A group of an integer and a real list at `y`; its two fields come back through the pointers.
    QGroupBox* addListGroup(const QString& title, const QString& direction, int y, QLineEdit** intEdit,
                            QLineEdit** realEdit);
};
