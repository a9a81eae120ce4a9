#pragma once
// The procedure's begin block: its header, the name with the formal parameters
// «Sum(Вход: Цел N; Выход: Цел S)»; or, to rename a procedure, its name alone.

#include "trainer/statements/dialogs/checked_dialog.h"

class TEnterProcDlg : public CheckedDialog {
    Q_OBJECT

public:
    enum class Part { Header, Name };
    TEnterProcDlg(TrainerContext& context, Part part, QWidget* parent = nullptr);

    QString ProcText;  // the header or the name, set before showing and read after OK

    QLineEdit* EditProc = nullptr;

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override { return {EditProc}; }
    std::vector<CheckedField> checkedFields() const override;
    QString helpText() const override;
    void storeFields() override;

private:
    Part part_;
};
