#pragma once
// Window services that confirm every modal window at once with its OK button, as a pupil who only
// reads would; the titles of the windows are kept. For tests, benchmarks and headless runs.

#include "trainer/display/value_windows.h"

#include <QPushButton>
#include <QStringList>

class ConfirmingServices : public WindowServices {
public:
    QStringList titles;

    void showModal(QDialog& dialog) override
    {
        titles << dialog.windowTitle();
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "OK" && !button->isHidden()) {
                button->click();
                return;
            }
        dialog.reject();
    }
    void movePointer(const QPoint&) override {}
};
