// Qt's own texts of the file dialogs the trainer shows, with and without Qt's Russian translation.
#include "trainer/base/qt_translations.h"
#include "trainer/display/value_windows.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The texts of the labels and buttons a file dialog showed, by the widget's object name for the
// labels; the dialog is then cancelled.
struct DialogTexts {
    QString lookIn, fileName, fileType;
    QStringList buttons;
    bool nativeDialog = true;
};

// Opens the save dialog of the value windows as the program does, and reads what it shows.
DialogTexts ShownSaveDialog()
{
    auto seen = std::make_shared<DialogTexts>();
    QTimer::singleShot(0, [seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen->nativeDialog = dialog->findChildren<QLabel*>().isEmpty();
        const auto label = [dialog](const char* name) {
            const auto* widget = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            return widget ? widget->text() : QString();
        };
        seen->lookIn = label("lookInLabel");
        seen->fileName = label("fileNameLabel");
        seen->fileType = label("fileTypeLabel");
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible())
                seen->buttons << button->text();
        seen->buttons.sort();
        dialog->reject();
    });
    WindowServices services;
    EXPECT_EQ(services.saveFileName(nullptr, QString::fromUtf8("Сохранить таблицу"), QString(),
                                    QString::fromUtf8("Таблицы (*.arr)")),
              QString());
    return *seen;
}

// Takes every translator the application holds away again, so that later tests see Qt's English.
void RemoveTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

TEST(QtRussian, FileDialogSpeaksRussianOnceLoaded)
{
    ASSERT_TRUE(LoadQtRussian(*qApp)) << "qt6-translations-l10n is not installed";
    const DialogTexts russian = ShownSaveDialog();
    RemoveTranslators();
    EXPECT_FALSE(russian.nativeDialog);
    EXPECT_EQ(russian.lookIn, QString::fromUtf8("Перейти к:"));
    EXPECT_EQ(russian.fileName, QString::fromUtf8("&Имя файла:"));
    EXPECT_EQ(russian.fileType, QString::fromUtf8("Типы файлов:"));
    EXPECT_EQ(russian.buttons, (QStringList{QString::fromUtf8("&Сохранить"), QString::fromUtf8("Отмена")}));
}

TEST(QtRussian, WithoutTheTranslationQtSpeaksEnglish)
{
    const QTemporaryDir empty;
    EXPECT_FALSE(LoadQtRussian(*qApp, empty.path()));
    const DialogTexts english = ShownSaveDialog();
    EXPECT_EQ(english.lookIn, QStringLiteral("Look in:"));
    EXPECT_EQ(english.buttons, (QStringList{QStringLiteral("&Save"), QStringLiteral("Cancel")}));
}

}  // namespace
