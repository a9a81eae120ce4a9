#pragma once
// The loop block: its kind (ПОКА, ДО, ДЛЯ), its name, and the condition of a while or until loop,
// or the parameter, start, end and step of a for loop. The dialog shows the fields of the kind
// chosen; the head and the end of a loop carry the text it makes.

#include "trainer/statements/dialogs/checked_dialog.h"

class QGroupBox;
class QLabel;
class QRadioButton;

class TEnterLoopDlg : public CheckedDialog {
    Q_OBJECT

public:
    explicit TEnterLoopDlg(TrainerContext& context, QWidget* parent = nullptr);

    QString LoopText;  // the loop-head text "1;C1;M <> N" or "3;Cycle1;k;1;16;1"; a new loop's "1;"

    // The kind chosen: LoopWhile, LoopUntil or LoopFor.
    int loopKind() const;
    void setLoopKind(int kind);

    QGroupBox* KindBox = nullptr;
    QRadioButton* WhileRadio = nullptr;
    QRadioButton* UntilRadio = nullptr;
    QRadioButton* ForRadio = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* LabCond = nullptr;
    QLineEdit* EditCond = nullptr;
    QLineEdit* EditParam = nullptr;
    QLineEdit* EditFrom = nullptr;
    QLineEdit* EditTo = nullptr;
    QLineEdit* EditStep = nullptr;

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override { return {EditName, EditCond, EditParam, EditFrom, EditTo, EditStep}; }
    std::vector<CheckedField> checkedFields() const override;
    QString helpText() const override;
    void storeFields() override;
    void fieldLeft(QLineEdit* field, QWidget* towards) override;

private:
    void showFieldsOfKind();
    bool conditionChecks() const;

    QList<QWidget*> conditionWidgets_;
    QList<QWidget*> forWidgets_;
};
