#pragma once
// The modal dialogs of the main window behind one seam: message boxes with an OK button and the
// file dialogs of the hidden file items. The window shows real ones; tests answer them.

#include "grid_executor/editor.h"

#include <QString>

struct FileDialogRequest {
    QString title;
    QString filter;         // e.g. "текстовые (*.txt)"
    QString defaultSuffix;  // added to a name typed without one
    QString fileName;       // the name the dialog starts with
};

class WindowDialogs : public EditorMessages {
public:
    virtual void Error(const QString& text) = 0;
    // The chosen file, or an empty string when the pupil cancels.
    virtual QString OpenFileName(const FileDialogRequest& request) = 0;
    virtual QString SaveFileName(const FileDialogRequest& request) = 0;
};

// Real message boxes and file dialogs over the active window. "\r" in a text breaks the line.
class QtWindowDialogs : public WindowDialogs {
public:
    void Information(const QString& text) override;
    void Error(const QString& text) override;
    QString OpenFileName(const FileDialogRequest& request) override;
    QString SaveFileName(const FileDialogRequest& request) override;
};

// Closes every modal dialog open, the innermost first; stops at one that will not go, so that
// nobody waits for it for ever.
void CloseModalDialogs();
