/*
 * Asks a yes-or-no question in a modal box; No is the default button, and closing the box counts
 * as No.
 */
#include "grid_executor/lesson_window/lesson_dialogs.h"

#include <QApplication>
#include <QMessageBox>

bool QtLessonDialogs::Question(const QString& text)
{
    // The texts break lines with "\r", which is turned into the "\n" that Qt expects.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"), QString(text).replace(u'\r', u'\n'),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
