#pragma once
// The input and the output block: a list of variables, tables and table elements. The dialog takes
// its words from the kind of the selected block when it is created, so it is created per showing.

#include "trainer/statements/dialogs/block_dialog.h"

class TEnterIODlg : public BlockDialog {
    Q_OBJECT

public:
    explicit TEnterIODlg(TrainerContext& context, QWidget* parent = nullptr);

    QString IOText;  // the element list

    QLineEdit* EditIO = nullptr;
    bool isInput() const { return input_; }

protected:
    void fillFields() override;
    QList<QLineEdit*> editFields() const override { return {EditIO}; }
    QLineEdit* fieldAfterHelp() const override { return EditIO; }
    QString helpText() const override;
    void enterPressed(QLineEdit* field) override;
    void fieldLeft(QLineEdit* field, QWidget* towards) override;
    void storeFields() override;

private:
    bool input_;
};
