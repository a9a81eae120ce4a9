#pragma once
// The modal dialogs of a lesson's window: those of verto_free's window and a question with the
// buttons «Да» and «Нет». The window shows real ones; tests answer them.

#include "grid_executor/window/window_dialogs.h"

class LessonDialogs : public WindowDialogs {
public:
    virtual bool Question(const QString& text) = 0;
};

class QtLessonDialogs : public LessonDialogs {
public:
    void Information(const QString& text) override { dialogs_.Information(text); }
    void Error(const QString& text) override { dialogs_.Error(text); }
    QString OpenFileName(const FileDialogRequest& request) override { return dialogs_.OpenFileName(request); }
    QString SaveFileName(const FileDialogRequest& request) override { return dialogs_.SaveFileName(request); }
    bool Question(const QString& text) override;

private:
    QtWindowDialogs dialogs_;
};
