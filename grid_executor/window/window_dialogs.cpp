/*
 * Runs the modal dialogs with nested event loops and can dismiss them from outside. Two helpers do
 * the work for both kinds of message and both kinds of file request.
 */
#include "grid_executor/window/window_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

void showBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    // The text is copied first because replace changes the string in place.
    QMessageBox box(icon, title, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

QString runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, QString(), request.filter);
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists, while saving also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

}  // namespace

void QtWindowDialogs::Information(const QString& text)
{
    showBox(QMessageBox::Information, QStringLiteral("Информация"), text);
}

void QtWindowDialogs::Error(const QString& text)
{
    showBox(QMessageBox::Critical, QStringLiteral("Ошибка"), text);
}

QString QtWindowDialogs::OpenFileName(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtWindowDialogs::SaveFileName(const FileDialogRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

// Rejecting a dialog hides it, so the next turn finds the one beneath. The nested exec calls
// return only after control leaves this function.
void CloseModalDialogs()
{
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // A widget that stays visible would be found again on each turn, and the loop would not
        // end.
        if (modal->isVisible())
            break;
    }
}
