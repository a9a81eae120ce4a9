// Qt's own texts of the file dialog verto_free shows, once Qt's Russian translation is loaded.
#include "../test_app.h"
#include "grid_executor/qt_translations.h"
#include "grid_executor/window/window_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <memory>

namespace {

// The look-in label and the visible buttons of the open dialog, which is then cancelled.
QStringList ShownOpenDialog()
{
    // The timer's lambda and this function share one list through the pointer, so what the lambda
    // writes is still here to return.
    auto seen = std::make_shared<QStringList>();
    // Queued before the dialog opens, because OpenFileName below holds this function until the
    // dialog closes. The zero timer fires once an event loop runs, and by then the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (const auto* label = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            *seen << label->text();
        QStringList buttons;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible())
                buttons << button->text();
        // Sorting frees the result from the order of the child widgets. '&' comes before letters,
        // so "&Open" precedes "Cancel".
        buttons.sort();
        *seen << buttons;
        // Without this the call below would wait for a user. Cancelling also yields the empty file
        // name it expects.
        dialog->reject();
    });
    QtWindowDialogs dialogs;
    EXPECT_EQ(dialogs.OpenFileName({QString::fromUtf8("Открыть алгоритм"), QString::fromUtf8("текстовые (*.txt)"),
                                    QStringLiteral("txt"), QString()}),
              QString());
    return *seen;
}

TEST(QtRussian, OpenDialogSpeaksRussianOnceLoadedAndEnglishWithout)
{
    QApplication& app = TestApp<QApplication>();
    const QTemporaryDir empty;
    EXPECT_FALSE(LoadQtRussian(app, empty.path()));
    EXPECT_EQ(ShownOpenDialog(), (QStringList{QStringLiteral("Look in:"), QStringLiteral("&Open"),
                                              QStringLiteral("Cancel")}));

    ASSERT_TRUE(LoadQtRussian(app)) << "qt6-translations-l10n is not installed";
    const QStringList russian = ShownOpenDialog();
    // Takes the translators out again, so that later tests in the same process see English texts.
    // The texts were already captured above, and findChildren returns a separate list, so deleting
    // inside the loop does not disturb it.
    for (QTranslator* translator : app.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(russian, (QStringList{QString::fromUtf8("Перейти к:"), QString::fromUtf8("&Открыть"),
                                    QString::fromUtf8("Отмена")}));
}

}  // namespace
