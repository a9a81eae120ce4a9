#pragma once
// The control test of a pupil's scheme: up to three lines of test data, each in the notation of a
// task's test line «M(цел) = 165; N(цел) = 66; -> NOD(цел) = 33;», each checked as a test is read.

#include "trainer/statements/dialogs/checked_dialog.h"

#include <QStringList>
#include <array>

class TTestLinesDlg : public CheckedDialog {
    Q_OBJECT

public:
    // `checkLine` checks one line and reports its fault.
    TTestLinesDlg(TrainerContext& context, std::function<bool(const QString&)> checkLine, QWidget* parent = nullptr);

    QStringList TestLines;  // set before showing and read after OK: the lines given, in order

    std::array<QLineEdit*, 3> EditTests{};

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override { return {EditTests[0], EditTests[1], EditTests[2]}; }
    std::vector<CheckedField> checkedFields() const override;
    QString helpText() const override;
    void storeFields() override;

private:
    std::function<bool(const QString&)> checkLine_;
};
