#pragma once
// The window «Программа»: the scheme being edited, with its procedures, as the program text of the
// language chosen (Python, Pascal, C++ or the school algorithmic language), to read, copy and save.
// A scheme whose block does not translate shows the trainer's message naming the block and no text.

#include "trainer/display/value_windows.h"
#include "trainer/program_text/program_text.h"
#include "trainer/statements/edit_session.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TProgramForm : public QDialog {
public:
    // `fileName` is the scheme's file, from which the saved program's name is suggested.
    TProgramForm(const SchemeDocument& document, const QString& fileName, MessageSink& sink, WindowServices& services,
                 QWidget* parent = nullptr);

    QComboBox* LanguageBox = nullptr;
    QPlainTextEdit* CodeEdit = nullptr;
    QLabel* LanguageLabel = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    // The commands, as the list and the buttons call them.
    void ShowLanguage(CodeLanguage language);
    void CopyProgram();
    bool SaveProgram();

private:
    SchemeDocument document_;
    QString fileName_;
    MessageSink& sink_;
    WindowServices& services_;
    CodeLanguage language_ = CodeLanguage::Python;
};

// Opens the window modally for the scheme being edited.
void ShowProgramWindow(QWidget* parent, const SchemeDocument& document, const QString& fileName, MessageSink& sink,
                       WindowServices& services);
