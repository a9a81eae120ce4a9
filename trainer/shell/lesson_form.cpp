#include "trainer/shell/lesson_form.h"

#include "trainer/display/help_edit.h"
#include "trainer/display/trainer_fonts.h"
#include "trainer/run/lesson_engine_check.h"
#include "trainer/scheme/work_files.h"
#include "trainer/shell/lesson_dialogs.h"
#include "trainer/shell/trainer_program.h"
#include "trainer/statements/dialogs/message_box_sink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

namespace {

const char* const TaskFilter = "Файлы заданий (*.prb *.cod *.PRB *.COD);;Все файлы (*)";
constexpr int ClockPeriod = 250;  // milliseconds
const QColor Maroon(0x80, 0x00, 0x00);

// Where the task file dialog opens: in the sample lessons when they are installed, so that a
// teacher trying the program finds a lesson at once; otherwise in the current folder.
QString TaskDialogFolder()
{
    const QString samples = SampleLessonsFolder(QCoreApplication::applicationDirPath());
    return samples.isEmpty() ? QDir::currentPath() : samples;
}

QString LessonEndedText(int mark) { return "Урок окончен.  Ваша оценка: " + QString::number(mark) + "."; }

}  // namespace

TLessonFormBS::TLessonFormBS(QSize screen, MessageSink& sink, WindowServices& services, const LessonClock& clock,
                             SchemeChecker checker, const QString& taskFile, QWidget* parent)
    : TFreeFormBS(screen, sink, services, QString(), parent),
      lesson_({sink, clock, std::move(checker), [this] { return SchemeAsLeft(); }}), startTask_(taskFile)
{
    BuildLessonControls();
}

void TLessonFormBS::BuildLessonControls()
{
    LessonMenu = new QMenu(" Урок ", this);
    menuBar()->insertMenu(FileMenu->menuAction(), LessonMenu);
    CheckOpt = LessonMenu->addAction("Проверить", QKeySequence(Qt::Key_F5), this, [this] { CheckScheme(); });
    LessonMenu->addSeparator();
    NewLessonOpt =
        LessonMenu->addAction("Новый урок...", QKeySequence(Qt::CTRL | Qt::Key_L), this, [this] { BeginLesson(); });

    // «Проверить» stands where the free build has its control test, in its look.
    CheckBtn = new QPushButton("Проверить", centralWidget());
    CheckBtn->setFont(ReadyBtn->font());
    CheckBtn->setPalette(ReadyBtn->palette());
    CheckBtn->setGeometry(ReadyBtn->geometry());
    CheckBtn->setToolTip("Проверить схему на тестах задания (F5)");
    connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckScheme(); });

    ClockLabel = new QLabel(centralWidget());
    ClockLabel->setFont(TrainerFont(TimesFamily, 13, true));
    ClockLabel->setGeometry(CheckBtn->geometry().right() + 30, 4, 260, 25);
    ClockLabel->setAccessibleName(LessonClockCaption());

    // Two timers: a message window that the lesson's timer opens holds that timer until it is
    // closed, while the clock goes on.
    ClockTimer = new QTimer(this);
    ClockTimer->setInterval(ClockPeriod);
    connect(ClockTimer, &QTimer::timeout, this, [this] { ShowClock(); });
    LessonTimer = new QTimer(this);
    LessonTimer->setInterval(ClockPeriod);
    connect(LessonTimer, &QTimer::timeout, this, [this] { ClockTick(); });
    ShowClock();
}

// ---- Start-up: the task file, the pupil ----

void TLessonFormBS::FormActivate()
{
    TFreeFormBS::FormActivate();
    UpdateLessonControls();
    if (!OpenTask(startTask_) || !BeginLesson()) {
        close();
        return;
    }
    ClockTimer->start();
    LessonTimer->start();
}

bool TLessonFormBS::OpenTask(const QString& fileName)
{
    QString name = fileName;
    for (;;) {
        if (name.isEmpty())
            name = services_.openFileName(this, "Открыть файл заданий", TaskDialogFolder(), TaskFilter);
        if (name.isEmpty())
            return false;
        if (lesson_.Open(name))  // a file that does not read has shown its messages
            break;
        name.clear();
    }
    ShowEditing();
    UpdateLessonControls();
    return true;
}

bool TLessonFormBS::BeginLesson()
{
    QString pupil;
    for (;;) {
        const LessonPhase before = lesson_.Phase();
        if (before != LessonPhase::Ready && before != LessonPhase::Ended)
            return false;
        TPupilDlg dialog(lesson_.TaskFileName(), lesson_.Marks(), pupil, this);
        dialog.adjustSize();
        CentreOnScreen(dialog);
        services_.showModal(dialog);
        if (dialog.result() != QDialog::Accepted)
            return false;
        pupil = dialog.Pupil();
        LessonNotices notices = lesson_.Start(pupil, dialog.Mark());
        if (lesson_.Phase() != before || !notices.empty()) {
            ShowLessonNotices(std::move(notices), true);
            return true;
        }
        // Refused, with its message: asked again, the name as it was typed.
    }
}

// ---- The lesson's course ----

bool TLessonFormBS::QuestionOn() const
{
    return lesson_.Phase() == LessonPhase::Working || lesson_.Phase() == LessonPhase::QuestionDone;
}

// A run stands between two of its test lines while «Исполнить алгоритм» may go on with the next.
bool TLessonFormBS::RunGoing() const { return context_.Flags.RunActive && !RunBtn->isEnabled(); }

void TLessonFormBS::CheckScheme()
{
    if (lesson_.Phase() != LessonPhase::Working || RunGoing())
        return;
    if (context_.Flags.RunActive)
        RunCommand(&StepExecutor::AbortCommand);  // the rest of the test lines given up
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LessonNotices notices = lesson_.Check();
    QApplication::restoreOverrideCursor();
    ShowLessonNotices(std::move(notices));
}

void TLessonFormBS::ClockTick()
{
    ShowClock();
    if (inCommand_ || QApplication::activeModalWidget() != nullptr || lesson_.Phase() != LessonPhase::Working)
        return;
    ShowLessonNotices(lesson_.Tick());
}

void TLessonFormBS::ShowLessonNotices(LessonNotices notices, bool fresh)
{
    for (;;) {
        ShowClock();
        UpdateLessonControls();
        for (const LessonNotice& notice : notices)
            ShowNotice(notice);
        if (lesson_.Phase() != LessonPhase::QuestionDone)
            break;
        // The pupil has read how the question ended; OK brings the next one.
        notices = lesson_.NextQuestion();
        fresh = true;
    }
    // A run the pupil left between steps ends with its question.
    const bool ended = fresh || lesson_.Phase() == LessonPhase::Ended;
    if (ended && context_.Flags.RunActive)
        RunCommand(&StepExecutor::AbortCommand);
    if (fresh && lesson_.Phase() == LessonPhase::Working)
        StartNewScheme();
    else if (lesson_.Phase() == LessonPhase::Ended)
        ShowEditing();  // the problem field tells the end
    ShowClock();
    UpdateLessonControls();
    // The last message stays in the information field while the pupil works on, its lines run on.
    if (!notices.empty()) {
        helpField_.Paragraphs.clear();
        for (const LessonNotice& notice : notices)
            helpField_.Paragraphs << HelpLine(QString(notice.Text).replace("\r\r", "  ").replace('\r', ' '));
        ShowInformation();
    }
    activateWindow();  // back from the message windows to the scheme
}

void TLessonFormBS::ShowNotice(const LessonNotice& notice)
{
    TLessonMessageDlg dialog(notice, this);
    dialog.adjustSize();
    CentreOnScreen(dialog);
    services_.showModal(dialog);
}

// ---- What the window shows ----

TaskInfo TLessonFormBS::TaskToBuild() const
{
    TaskInfo task = TFreeFormBS::TaskToBuild();
    task.TestLines.clear();
    if (QuestionOn()) {
        const LessonQuestion& question = lesson_.Question();
        task.TaskText = question.ProblemText.trimmed();
        for (const int n : question.CheckedLines)
            task.TestLines << question.TestLines[n - 1];
    } else if (lesson_.Phase() == LessonPhase::Ended) {
        task.TaskText = LessonEndedText(lesson_.MarkSoFar());
    } else if (lesson_.Phase() == LessonPhase::Ready) {
        task.TaskText = "Урок по файлу заданий " + QFileInfo(lesson_.TaskFileName()).fileName() + ".";
    }
    return task;
}

// A lesson, and its pupil once it has begun.
QString TLessonFormBS::TitleCaption() const
{
    return "  Урок  -  " + (lesson_.Pupil().isEmpty() ? QString() : lesson_.Pupil() + "  -  ");
}

QDir TLessonFormBS::TaskArrayFolder() const
{
    if (lesson_.TaskFileName().isEmpty())
        return TFreeFormBS::TaskArrayFolder();
    return QDir(ArrayFolder(QFileInfo(lesson_.TaskFileName()).absoluteDir()));
}

// The problem field under the question's number and what the pupil works for.
void TLessonFormBS::ProblemShown(const Problem& problem)
{
    TFreeFormBS::ProblemShown(problem);
    if (!QuestionOn())
        return;
    const TaskHeader& header = lesson_.Header();
    TextRun caption = HelpRun(QuestionCaption(lesson_.Question().Number, header.QuestionCount) + ".", 10);
    caption.Underline = true;
    const QString sought = MarkSoughtText(lesson_.Mark(), header.QuestionCount, header.QuestionsForMark);
    problemField_.Paragraphs.prepend({{caption, HelpRun("     " + sought, 10)}, 0, 0});
    ShowHelpField(*ProblREdit, problemField_);
}

void TLessonFormBS::ShowClock()
{
    const bool shown = lesson_.Phase() != LessonPhase::Closed && lesson_.Phase() != LessonPhase::Ready;
    const qint64 left = lesson_.TimeLeft();
    ClockLabel->setText(LessonClockCaption() + ":   " + (shown ? TimeLeftText(left) : QString("-:--")));
    // The last third of the time in red.
    const qint64 time = lesson_.Header().TimeForTask.msecsSinceStartOfDay();
    QPalette palette = ClockLabel->palette();
    palette.setColor(QPalette::WindowText, shown && left * 3 <= time ? QColor(Qt::red) : Maroon);
    ClockLabel->setPalette(palette);
    ClockLabel->setAccessibleDescription(ClockLabel->text());
}

void TLessonFormBS::ControlsChanged(const Controls& controls)
{
    TFreeFormBS::ControlsChanged(controls);
    UpdateLessonControls();
}

void TLessonFormBS::UpdateLessonControls()
{
    if (CheckBtn == nullptr)
        return;  // the free window's start-up, before the lesson's controls are made
    ReadyBtn->hide();
    TestOpt->setVisible(false);
    OpenSchemeOpt->setVisible(false);
    const bool idle = !context_.Flags.RunActive;
    const bool working = lesson_.Phase() == LessonPhase::Working;
    CheckBtn->setEnabled(working && !RunGoing());
    CheckOpt->setEnabled(working && !RunGoing());
    NewLessonOpt->setEnabled(idle && (lesson_.Phase() == LessonPhase::Ready || lesson_.Phase() == LessonPhase::Ended));
}

// ---- Runs and leaving ----

void TLessonFormBS::RunCommand(void (StepExecutor::*command)())
{
    const QScopedValueRollback<bool> underWay(inCommand_, true);
    TFreeFormBS::RunCommand(command);
}

// The pupil is asked before a lesson under way is left; its end (the mark) is shown. The scheme
// needs no saving: the lesson keeps it with the results. A close on a termination signal asks and
// shows nothing, and still writes the results.
void TLessonFormBS::closeEvent(QCloseEvent* event)
{
    const bool asking = !property(ProgramEnding).toBool();
    if (QuestionOn()) {
        if (asking && !sink_.askYesNo(StopQuestionText())) {
            event->ignore();
            return;
        }
        const LessonNotices notices = lesson_.Stop();
        if (asking)
            for (const LessonNotice& notice : notices)
                ShowNotice(notice);
    }
    ClockTimer->stop();
    LessonTimer->stop();
    THelpFormBS::closeEvent(event);
}

QString SampleLessonsFolder(const QString& programFolder)
{
    const QFileInfo folder(QDir(programFolder).filePath(QStringLiteral(SAMPLE_LESSONS_FROM_PROGRAM)));
    return folder.isDir() ? QDir::cleanPath(folder.absoluteFilePath()) : QString();
}

int RunLessonProgram(int argc, char** argv)
{
    MessageBoxSink sink;
    WindowServices services;
    const SystemLessonClock clock;
    return RunTrainerProgram(argc, argv, [&](QSize screen) {
        return std::make_unique<TLessonFormBS>(screen, sink, services, clock, EngineSchemeChecker(),
                                               QCoreApplication::arguments().value(1));
    });
}
