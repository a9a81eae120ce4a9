#pragma once
// The main window of verto_free shown under the offscreen platform, its dialogs answered, and the
// pupil's ways of driving it: keys to the focused control, clicks on list rows, menu items.

#include "grid_executor/window/main_window.h"

#include "tests/grid_executor/test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <vector>

// Answers every dialog of the window: messages are recorded, file dialogs return `fileName`.
class RecordingDialogs : public WindowDialogs {
public:
    QStringList information, errors;
    QString fileName;
    FileDialogRequest lastFileDialog;

    void Information(const QString& text) override { information << text; }
    void Error(const QString& text) override { errors << text; }
    QString OpenFileName(const FileDialogRequest& request) override
    {
        lastFileDialog = request;
        return fileName;
    }
    QString SaveFileName(const FileDialogRequest& request) override
    {
        lastFileDialog = request;
        return fileName;
    }
};

const QStringList Skeleton = {"АЛГОРИТМ ПУТЬ_0", "    Дано: Исполнитель в т.А", "    Надо: Воспроизвести образец",
                              "НАЧ", "КОН"};

// The rows the list view shows highlighted.
inline QList<int> highlightedRows(QListWidget* list)
{
    QList<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
        rows << index.row();
    return rows;
}

// The window shown, and what a pupil does with it. By default a run's pauses return at once and
// are recorded; a test of the window's own pauses makes the window without a pause function.
class MainWindowTest : public ::testing::Test {
protected:
    RecordingDialogs dialogs;
    std::vector<int> pauses;  // the run's pauses, which return at once
    std::unique_ptr<TfrmRoPupil> window;

    virtual std::unique_ptr<TfrmRoPupil> MakeWindow()
    {
        return std::make_unique<TfrmRoPupil>(1024, dialogs, [this](int ms) { pauses.push_back(ms); });
    }

    void SetUp() override
    {
        TestApp<QApplication>();
        window = MakeWindow();
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
    }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const { return control<QAction>(name); }
    // An item of the listing's context menu, as the menu opens over the selected line.
    QAction* menuItem(const char* name) const
    {
        window->ComMenuPopup();
        return action(name);
    }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QListWidget* list(const char* name) const { return control<QListWidget>(name); }
    const QStringList& lines() const { return window->editor().listing.lines; }
    int selected() const { return window->editor().listing.selected; }

    // A key as the pupil presses it: to the focused control, seen first by the window.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
        QCoreApplication::processEvents();
    }
    void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        press(Qt::Key_Return);
    }
    // A mouse click on row `row` of a list; the click gives the list the focus.
    void click(QListWidget* widget, int row)
    {
        widget->setFocus();
        const QPoint at = widget->visualItemRect(widget->item(row)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, widget->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget->viewport(), &event);
        }
        QCoreApplication::processEvents();
    }
    void toDevelopment()
    {
        action("NMainBegin")->trigger();
        action("NMainWork")->trigger();
    }
    // The field as the window shows it.
    QImage shownField() const { return control("PaintImage")->grab().toImage(); }

    // Presses the function keys of `keys` in the stage "Разработка", e.g. "F8 2 F2 F4" where a
    // digit chooses the button of an open choice panel (1: "стена", 2: "не стена").
    void compose(const QString& keys)
    {
        for (const QString& key : keys.split(u' ')) {
            if (key == "1" || key == "2") {
                const bool ifPanel = control("PanelIf")->isVisible();
                button(ifPanel ? (key == "1" ? "ButtonIf" : "ButtonIfNot")
                               : (key == "1" ? "ButtonWhile" : "ButtonWhileNot"))
                    ->click();
            } else {
                press(Qt::Key_F1 + key.mid(1).toInt() - 1);
            }
        }
    }
    void run(const char* speedButton = "FixToolButtonResult")
    {
        action("NMainDebug")->trigger();
        control<QToolButton>(speedButton)->click();
    }
    QPoint executor() const { return {window->field().Exec.ExecX, window->field().Exec.ExecY}; }
};

