/*
 * Asks a real modal question and answers it from a zero-delay timer, which fires inside the box's
 * own event loop. The timer's callback copies what the box showed into a shared record and clicks
 * a button, which lets askYesNo return. The test then compares the answer, the caption, the text
 * and the button texts.
 */
#include "trainer/statements/dialogs/message_box_sink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a message box showed: its caption, its text and its buttons' texts.
struct ShownBox {
    QString caption, text;
    QStringList buttons;
};

}  // namespace

// The question's buttons speak Russian whatever translations the machine has.
TEST(MessageBoxSinkTest, AsksWithDaAndNet)
{
    MessageBoxSink sink(nullptr);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        auto seen = std::make_shared<ShownBox>();
        // Queued before askYesNo, which does not return until the box is closed.
        QTimer::singleShot(0, [seen, yes] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen->caption = box->windowTitle();
            seen->text = box->text();
            for (QAbstractButton* button : box->buttons())
                seen->buttons << button->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(sink.askYesNo(QString::fromUtf8("Прервать урок?\rОтвет не засчитан.")), yes);
        EXPECT_EQ(seen->caption, QString::fromUtf8("Подтверждение"));
        EXPECT_EQ(seen->text, QString::fromUtf8("Прервать урок?\nОтвет не засчитан."));
        // Sorted because the order of the buttons depends on the platform's style.
        seen->buttons.sort();
        EXPECT_EQ(seen->buttons, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет")}));
    }
}
