#pragma once
// A trainer context with a recording sink and a few declared names; a dialog is shown without
// exec(), made the active window and driven by key clicks.

#include "trainer/expr/declarations.h"
#include "trainer/statements/dialogs/block_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

class DialogTest : public ::testing::Test {
protected:
    RecordingSink sink;
    TrainerContext context{sink};
    std::vector<QPoint> pointerMoves;

    DialogTest()
    {
        DeclareVariables(Q("Цел i, X; Вещ Y, Z"), context.Store, sink);
        DeclareTables(Q("Цел B[1..16]"), context.Store, sink);
    }

    // Shows the dialog as the pupil would see it, without a modal loop.
    void Show(BlockDialog& dialog)
    {
        dialog.setPointerMover([this](const QPoint& point) { pointerMoves.push_back(point); });
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    static void Enter(QWidget* field) { QTest::keyClick(field, Qt::Key_Return); }

    // Types the text key by key, Russian letters too, as a keyboard would.
    static void Type(QWidget* field, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
        }
    }

    // The label showing `text`, or nullptr.
    static QLabel* Label(const QWidget& dialog, const QString& text)
    {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }
};
