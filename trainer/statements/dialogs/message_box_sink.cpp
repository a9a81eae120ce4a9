#include "trainer/statements/dialogs/message_box_sink.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

// "\r" in a message is a line break of the box.
QString BoxText(const QString& text)
{
    QString lines = text;
    return lines.replace('\r', '\n');
}

}  // namespace

void MessageBoxSink::error(const QString& text) { QMessageBox::critical(parent_, "Ошибка", BoxText(text)); }
void MessageBoxSink::warning(const QString& text) { QMessageBox::warning(parent_, "Предупреждение", BoxText(text)); }
void MessageBoxSink::information(const QString& text)
{
    QMessageBox::information(parent_, "Информация", BoxText(text));
}
bool MessageBoxSink::askYesNo(const QString& text)
{
    // The buttons say «Да» and «Нет» whatever translations the machine has installed.
    QMessageBox box(QMessageBox::Warning, "Подтверждение", BoxText(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText("Да");
    box.button(QMessageBox::No)->setText("Нет");
    return box.exec() == QMessageBox::Yes;
}
