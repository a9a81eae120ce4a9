// The main window offscreen: sizes, the start-up (once), the phases of its controls, a whole run
// by its buttons with every modal window answered, the procedures menu and the close.

#include "../confirming_services.h"
#include "trainer/base/termination_signals.h"
#include "trainer/run/example_tasks.h"
#include "trainer/scheme/work_files.h"
#include "trainer/shell/help_form.h"
#include "trainer/shell/trainer_program.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }



struct Window {
    RecordingSink sink;
    ConfirmingServices services;
    THelpFormBS form;

    explicit Window(const ExampleTask& task = GcdExample(), QSize screen = {1024, 768})
        : form(task, screen, sink, services)
    {
        form.show();
        QCoreApplication::processEvents();
    }
};

bool Live(QToolButton* button) { return button->isEnabled(); }

TEST(HelpForm, SizesFromTheScreen)
{
    Window large(GcdExample(), {1280, 1024});
    EXPECT_EQ(large.form.Layout().Window, QSize(1220, 964));
    EXPECT_EQ(large.form.PanelL->geometry(), large.form.Layout().PanelL);
    EXPECT_EQ(large.form.Painter().schemeBitmap().size(), QSize(1220 - 85, 964 - 206));

    Window small(GcdExample(), {800, 600});
    EXPECT_EQ(small.form.PanelL->size(), QSize(548, 348));
    EXPECT_EQ(small.form.PanelLT->height(), 366);
    EXPECT_EQ(small.form.VertScrollBar->height(), 366);
    EXPECT_EQ(small.form.HelpREdit->width(), 770 - 57);
    EXPECT_EQ(small.form.HorizScrollBar->geometry().top(), 105 + 348 + 1);
}

TEST(HelpForm, StartsUpOnceWithTheTask)
{
    Window w;
    EXPECT_EQ(w.form.StartUps(), 1);
    EXPECT_EQ(w.form.windowTitle(), Q("  Схемы алгоритмов с циклами \"ПОКА\""));
    EXPECT_TRUE(w.form.ProblREdit->toPlainText().startsWith(Q("Задача:")));
    EXPECT_TRUE(w.form.ProblREdit->toPlainText().contains(Q("Евклида")));
    EXPECT_EQ(w.form.HelpREdit->toPlainText(),
              Q("Прочитайте и уясните условие задачи.\nДля продолжения щёлкните по пункту меню \"Начать\"."));
    EXPECT_EQ(w.form.Context().Scheme.LastBlRow, 10);
    QTextCursor help(w.form.HelpREdit->document());
    help.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(help.charFormat().foreground().color(), QColor(128, 0, 0));
    EXPECT_TRUE(help.charFormat().font().bold());
    EXPECT_TRUE(w.form.StartOpt->isEnabled());
    EXPECT_FALSE(Live(w.form.RunBtn) || Live(w.form.NextBlBtn) || w.form.ReadyBtn->isEnabled());
    EXPECT_FALSE(w.form.ProcOpt->isVisible());
    EXPECT_FALSE(w.form.BlockButtons[ProcBl]->property("toolAction").value<QAction*>()->isVisible());
    EXPECT_EQ(w.form.RunBtn->accessibleName(), Q("Исполнить алгоритм"));
    EXPECT_TRUE(w.sink.messages.empty());

    // A modal window closing, or activation for any other reason, does not start it up again.
    w.form.StartOpt->trigger();
    w.form.hide();
    w.form.show();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w.form, &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.form.StartUps(), 1);
    EXPECT_FALSE(w.form.StartOpt->isEnabled());
    EXPECT_EQ(w.form.Context().Scheme.LastBlRow, 10);
}

TEST(HelpForm, RunByTheButtons)
{
    Window w;
    w.form.StartOpt->trigger();
    EXPECT_TRUE(Live(w.form.RunBtn));
    EXPECT_TRUE(w.form.HelpREdit->toPlainText().contains(Q("Исполнить алгоритм")));
    w.form.RunBtn->click();
    EXPECT_FALSE(Live(w.form.RunBtn));
    EXPECT_TRUE(Live(w.form.NextBlBtn) && Live(w.form.ToEndBtn) && Live(w.form.AbortBtn));
    EXPECT_EQ(w.form.HelpREdit->toPlainText(),
              Q("Для продолжения исполнения алгоритма щёлкните по кнопке \"Исполнить следующий блок\"."));
    w.form.NextBlBtn->click();  // the declaration
    EXPECT_EQ(w.services.titles.size(), 1u);
    w.form.NextBlBtn->click();  // the input of M and N
    ASSERT_EQ(w.services.titles.size(), 3u);
    EXPECT_EQ(w.services.titles[1], Q("   Ввод данных"));
    int steps = 0;
    while (Live(w.form.NextBlBtn) && steps++ < 100)
        w.form.NextBlBtn->click();
    const TrainerContext& ctx = w.form.Context();
    EXPECT_EQ(ctx.Store.Vars[3].Value, 33);
    EXPECT_FALSE(ctx.Flags.RunActive);
    EXPECT_TRUE(Live(w.form.RunBtn));
    EXPECT_FALSE(Live(w.form.AbortBtn));
    EXPECT_TRUE(w.form.HelpREdit->toPlainText().startsWith(Q("Демонстрация завершена.")));
    EXPECT_TRUE(w.sink.messages.empty());
    // The trace picture holds the last values: its band of row 9 is not plain background.
    const QImage& trace = w.form.Painter().traceBitmap();
    bool written = false;
    for (int y = 70 * 8; y < 70 * 9 && !written; ++y)
        for (int x = 0; x < 141 && !written; ++x)
            written = trace.pixelColor(x, y) == QColor(128, 0, 0);
    EXPECT_TRUE(written);
}

TEST(HelpForm, AbortDuringARunToTheEnd)
{
    Window w(SortExample());
    w.form.StartOpt->trigger();
    w.form.RunBtn->click();
    // AbortBtn pressed while the run to the end processes pending events.
    QMetaObject::invokeMethod(w.form.AbortBtn, "click", Qt::QueuedConnection);
    w.form.ToEndBtn->click();
    EXPECT_FALSE(w.form.Context().Flags.RunActive);
    EXPECT_TRUE(Live(w.form.RunBtn));
    EXPECT_FALSE(Live(w.form.AbortBtn));
    EXPECT_TRUE(w.form.HelpREdit->toPlainText().startsWith(Q("Исполнение алгоритма прервано.")));
}

TEST(HelpForm, ClosingDuringARunToTheEndStopsIt)
{
    Window w(SortExample());
    w.form.StartOpt->trigger();
    w.form.RunBtn->click();
    QMetaObject::invokeMethod(&w.form, "close", Qt::QueuedConnection);
    w.form.ToEndBtn->click();  // returns at the first pending events, long before the sort is done
    EXPECT_FALSE(w.form.isVisible());
    EXPECT_FALSE(w.form.Context().Flags.RunActive);
    EXPECT_LT(w.form.Context().Scheme.CurRow, 5);
    EXPECT_FALSE(QFile::exists(MainSchemeFile(QDir(w.form.WorkFolder()))));
}

ExampleTask ProcedureTask()
{
    ExampleTask task = GcdExample();
    task.TaskLevel = 7;
    task.TestLine = Q("A(цел) = 21; -> R(цел) = 42");
    task.SchemeLines = QStringList{
        "#LastBlRow = 5", "#LastBlCol = 1", Q("1\\ \\ 0\\ 0\\\\"), Q("7\\ Цел A, R;\\ 0\\ 0\\\\"),
        Q("3\\ A\\ 0\\ 0\\\\"), Q("8\\ Dbl(Вход: Цел A; Выход: Цел R)\\ 0\\ 0\\\\"), Q("2\\ \\ 0\\ 0\\\\"),
        "#LastBlRow = 3", "#LastBlCol = 1", Q("17\\ Dbl(Вход: Цел X; Выход: Цел Y)\\ 0\\ 0\\\\"),
        Q("5\\ Y := 2 * X\\ 0\\ 0\\\\"), Q("18\\ \\ 0\\ 0\\\\"), "!"};
    return task;
}

TEST(HelpForm, ProceduresMenuAndReturn)
{
    const ExampleTask task = ProcedureTask();
    Window w(task);
    ASSERT_TRUE(w.sink.messages.empty()) << w.sink.messages.front().text.toStdString();
    EXPECT_TRUE(w.form.ProcOpt->isVisible());
    EXPECT_TRUE(w.form.Procedures[1]->isVisible());
    EXPECT_EQ(w.form.Procedures[1]->text(), "Dbl");
    EXPECT_FALSE(w.form.Procedures[2]->isVisible());

    w.form.Procedures[1]->trigger();
    EXPECT_TRUE(w.form.Context().Flags.InProcedure);
    EXPECT_TRUE(w.form.Procedures[1]->isChecked());
    EXPECT_EQ(w.form.ReturnOpt->text(), Q("Возврат в главный алгоритм"));
    EXPECT_FALSE(w.form.StartOpt->isVisible());
    w.form.ReturnOpt->trigger();
    EXPECT_FALSE(w.form.Context().Flags.InProcedure);
    EXPECT_TRUE(w.form.isVisible());
    EXPECT_EQ(w.form.ReturnOpt->text(), Q("Выход"));
    EXPECT_EQ(w.form.Context().Scheme.LastBlRow, 5);
    EXPECT_TRUE(Live(w.form.RunBtn));

    // A run through the call.
    w.form.RunBtn->click();
    int steps = 0;
    while (Live(w.form.NextBlBtn) && steps++ < 50)
        w.form.NextBlBtn->click();
    EXPECT_EQ(w.form.Context().Store.Vars[2].Value, 42);
    EXPECT_TRUE(w.services.titles.contains(Q(" Входные параметры процедуры ")));
    EXPECT_TRUE(w.sink.messages.empty());
}

TEST(HelpForm, CloseRemovesTheWorkFiles)
{
    auto w = std::make_unique<Window>(SortExample());
    const QDir folder(w->form.WorkFolder());
    EXPECT_TRUE(QFile::exists(MainSchemeFile(folder)));
    EXPECT_TRUE(QFile::exists(ExampleTableFile(folder)));
    // A file the program did not write stays.
    QFile own(folder.filePath("pupil.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    w->form.ReturnOpt->trigger();  // " Выход " in the main algorithm closes
    EXPECT_FALSE(w->form.isVisible());
    EXPECT_FALSE(QFile::exists(MainSchemeFile(folder)));
    EXPECT_FALSE(QFile::exists(ExampleSchemeFile(folder)));
    EXPECT_FALSE(QFile::exists(ExampleTableFile(folder)));
    EXPECT_TRUE(QFile::exists(folder.filePath("pupil.txt")));
    w.reset();
    EXPECT_FALSE(folder.exists());
}

// Presses Escape in every input window, as a pupil who wants out would, and then OK in whatever is
// still open; every other window is confirmed.
class EscapingServices : public ConfirmingServices {
public:
    struct Input {
        QString label;
        bool readOnly;
        bool openAfterEscape;
    };
    std::vector<Input> inputs;

    void showModal(QDialog& dialog) override
    {
        if (auto* input = dynamic_cast<TInputForm*>(&dialog)) {
            dialog.show();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog.focusWidget() ? dialog.focusWidget() : &dialog, &escape);
            inputs.push_back({input->LabVar1->text(), input->EditVar->isReadOnly(), dialog.isVisible()});
            if (!dialog.isVisible())
                return;
        }
        ConfirmingServices::showModal(dialog);
    }
};

// X comes from the test line and is only confirmed; Z has no test value and is typed.
ExampleTask ConfirmedAndTypedInput()
{
    ExampleTask task = GcdExample();
    task.TestLine = Q("X(цел) = 4; -> X(цел) = 4");
    task.SchemeLines = QStringList{"#LastBlRow = 5", "#LastBlCol = 1", Q("1\\ \\ 0\\ 0\\\\"),
                                   Q("7\\ Цел X, Z;  Вещ  ;\\ 0\\ 0\\\\"), Q("3\\ X, Z\\ 0\\ 0\\\\"),
                                   Q("4\\ X\\ 0\\ 0\\\\"), Q("2\\ \\ 0\\ 0\\\\"), "!"};
    return task;
}

// A window whose only way out is "OK" stays open on Escape, and the run goes on with the value it
// confirms; a window that takes a typed value is cancelled by Escape, and the rest of the input
// list is skipped, as the run has always done.
TEST(HelpForm, EscapeInTheInputWindows)
{
    const ExampleTask task = ConfirmedAndTypedInput();
    RecordingSink sink;
    EscapingServices services;
    THelpFormBS form(task, {1024, 768}, sink, services);
    form.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();
    form.StartOpt->trigger();
    form.RunBtn->click();
    for (int steps = 0; Live(form.NextBlBtn) && steps < 10; ++steps)
        form.NextBlBtn->click();

    ASSERT_EQ(services.inputs.size(), 2u);
    EXPECT_EQ(services.inputs[0].label, Q("Введите значение переменной X:"));
    EXPECT_TRUE(services.inputs[0].readOnly);
    EXPECT_TRUE(services.inputs[0].openAfterEscape);
    EXPECT_EQ(services.inputs[1].label, Q("Введите значение переменной Z:"));
    EXPECT_FALSE(services.inputs[1].readOnly);
    EXPECT_FALSE(services.inputs[1].openAfterEscape);

    const TrainerContext& ctx = form.Context();
    EXPECT_EQ(ctx.Store.Vars[1].Value, 4);
    EXPECT_EQ(ctx.Store.Vars[2].Value, UndefValue);
    EXPECT_FALSE(ctx.Flags.RunActive);
    EXPECT_TRUE(form.HelpREdit->toPlainText().startsWith(Q("Демонстрация завершена."))) << form.HelpREdit->toPlainText().toStdString();
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();  // X was output
}

// Shows every window in its own modal loop; when the input window is up, a signal comes.
class SignalledServices : public ConfirmingServices {
public:
    int shown = 0;
    void showModal(QDialog& dialog) override
    {
        ++shown;
        if (!dynamic_cast<TInputForm*>(&dialog)) {
            ConfirmingServices::showModal(dialog);
            return;
        }
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        dialog.exec();
    }
};

// SIGTERM while a run to the end waits in an input window: the input window and the main window
// close as the pupil would close them, the run stops, the work files are deleted.
TEST(HelpForm, ASignalDuringARunEndsItAsIfClosed)
{
    TerminationSignals termination;
    termination.WhenReceived(EndAsIfClosed);
    RecordingSink sink;
    SignalledServices services;
    THelpFormBS form(GcdExample(), {1024, 768}, sink, services);
    form.show();
    QCoreApplication::processEvents();
    form.StartOpt->trigger();
    form.RunBtn->click();
    form.ToEndBtn->click();  // the memory window after the declaration, then the input of M
    EXPECT_EQ(termination.Received(), SIGTERM);
    EXPECT_EQ(services.shown, 2);  // N's input window never opened
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(form.Context().Flags.RunActive);
    EXPECT_FALSE(QFile::exists(MainSchemeFile(QDir(form.WorkFolder()))));
    EXPECT_FALSE(QFile::exists(ExampleSchemeFile(QDir(form.WorkFolder()))));
}

TEST(HelpForm, TwoProgramsKeepTheirOwnWorkFiles)
{
    Window first;
    Window second;
    EXPECT_NE(first.form.WorkFolder(), second.form.WorkFolder());
    second.form.close();
    EXPECT_TRUE(QFile::exists(MainSchemeFile(QDir(first.form.WorkFolder()))));
}

}  // namespace
