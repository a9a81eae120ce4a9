/*
 * Puts a lesson's panel beside the workplace where the pupil writes a listing, and drives a
 * TaskLesson from both. Buttons, menu items and a timer call the lesson; the notices it returns go
 * to showNotices, which shows them and moves on to the next question. showLessonState then sets
 * labels and enabled states from the lesson's phase, so it is called after whatever may change
 * them. Edits flow from the workplace into history_, and Undo and Redo put them back through
 * restore. Checks keep the event loop turning, so handlers ask busy() before they act.
 */
#include "grid_executor/lesson_window/lesson_form.h"

#include "grid_executor/lesson/task_lesson_texts.h"
#include "grid_executor/tasks/shipped_tasks.h"
#include "grid_executor/tasks/task_file.h"
#include "grid_executor/window/controls.h"
#include "grid_executor/window/main_window.h"
#include "grid_executor/window/window_pictures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The workplace takes three quarters of the screen's width, the lesson's panel the rest.
int WorkplaceWidth(int screenWidth) { return screenWidth * 3 / 4; }

// The button is made without a parent; it gets one, and with it an owner, from the layout it is
// put into.
QPushButton* Button(const QString& text, const char* name, const QString& hint)
{
    auto* button = Named(new QPushButton(text), name);
    SetHint(button, hint);
    return button;
}

}  // namespace

TVertoLessonForm::TVertoLessonForm(int screenWidth, LessonDialogs& dialogs, const LessonClock& clock,
                                   PauseFunction pause, const QString& resultsFolder, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      clock_(clock),
      resultsFolder_(resultsFolder),
      lesson_({clock, [this](const QString& text) { dialogs_.Error(text); },
               [this](int, int) {
                   // Called before each run of a check. Handling events here keeps the window
                   // alive and lets closeEvent set stopCheck_; the false returned then ends the
                   // check.
                   QCoreApplication::processEvents();
                   return !stopCheck_;
               }})
{
    setWindowTitle(QStringLiteral("Шустрилка: урок"));
    setWindowIcon(MakeWindowIcon());
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 4, 0);
    // An empty `pause` selects the constructor without one, which leaves the workplace its own way
    // of pausing.
    workplace_ = pause ? new TfrmRoPupil(WorkplaceWidth(screenWidth), dialogs, std::move(pause), central)
                       : new TfrmRoPupil(WorkplaceWidth(screenWidth), dialogs, central);
    // Qt::Widget makes the workplace a part of this form's layout, even if its class is by nature
    // a window.
    workplace_->setWindowFlags(Qt::Widget);
    workplace_->setFixedSize(workplace_->size());  // its layout is its own, made for its size
    layout->addWidget(workplace_, 0, Qt::AlignTop);
    layout->addWidget(createLessonPanel(), 1);
    setCentralWidget(central);
    createMenu();

    connect(workplace_, &TfrmRoPupil::listingEdited, this, &TVertoLessonForm::listingEdited);
    // The workplace passes the text of the menu item chosen; anything but DeleteBody is asked
    // about as a whole procedure.
    workplace_->SetDeletionQuestion([this](const QString& item) {
        return dialogs_.Question(item == menu::DeleteBody ? QStringLiteral("Удалить всё тело алгоритма?")
                                                          : QStringLiteral("Удалить процедуру целиком?"));
    });
    // The listing's own file items, hidden in verto_free, serve the pupil here.
    for (const char* name : {"FileItemsSeparator", "SaveListingItem", "LoadListingItem"})
        if (QAction* item = workplace_->findChild<QAction*>(QString::fromLatin1(name)))
            item->setVisible(true);

    LessonTimer = Named(new QTimer(this), "LessonTimer");
    // Four ticks a second keep the seconds shown close to the clock. The time itself is reckoned
    // by the lesson, so a late or lost tick does not lengthen it.
    LessonTimer->setInterval(250);
    connect(LessonTimer, &QTimer::timeout, this, &TVertoLessonForm::Tick);
    LessonTimer->start();
    // With no file read yet this disables the workplace and the start controls and asks the pupil
    // to open a file.
    showLessonState();
}

TVertoLessonForm::~TVertoLessonForm() = default;

void TVertoLessonForm::createMenu()
{
    QMenu* menu = Named(menuBar()->addMenu(QStringLiteral("&Урок")), "LessonMenu");
    // `handler` is a template parameter, so that both member functions and lambdas can be given.
    // The action is returned for the items whose enabled state changes later.
    const auto item = [this, menu](const char* name, const QString& text, QKeySequence keys, auto handler) {
        QAction* action = Named(menu->addAction(text), name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    OpenTaskAction = item("OpenTaskAction", QStringLiteral("Открыть файл заданий..."), QKeySequence::Open,
                          &TVertoLessonForm::OpenTaskFileDialog);
    menu->addSeparator();
    UndoAction = item("UndoAction", QStringLiteral("Отменить"), QKeySequence::Undo, &TVertoLessonForm::Undo);
    RedoAction = item("RedoAction", QStringLiteral("Вернуть"), QKeySequence(QStringLiteral("Ctrl+Y")),
                      &TVertoLessonForm::Redo);
    SaveListingAction = item("SaveListingAction", QStringLiteral("Сохранить алгоритм в файле..."), QKeySequence::Save,
                             [this] { workplace_->SaveListingToFile(); });
    LoadListingAction = item("LoadListingAction", QStringLiteral("Загрузить алгоритм из файла..."),
                             QKeySequence(QStringLiteral("Ctrl+L")), [this] { workplace_->LoadListingFromFile(); });
    menu->addSeparator();
    item("QuitAction", QStringLiteral("Выход"), QKeySequence::Quit, &QWidget::close);
}

QWidget* TVertoLessonForm::createLessonPanel()
{
    auto* panel = Named(new QWidget, "LessonPanel");
    auto* column = new QVBoxLayout(panel);
    TaskFileLabel = Named(new QLabel, "TaskFileLabel");
    TaskFileLabel->setWordWrap(true);
    column->addWidget(TaskFileLabel);

    auto* form = new QFormLayout;
    PupilEdit = Named(new QLineEdit, "PupilEdit");
    PupilEdit->setMaxLength(MaxPupilName);
    SetHint(PupilEdit, QStringLiteral("Фамилия и имя ученика"), QStringLiteral("Фамилия и имя"));
    MarkBox = Named(new QComboBox, "MarkBox");
    SetHint(MarkBox, QStringLiteral("Оценка, на которую вы работаете"), QStringLiteral("Оценка"));
    auto* pupilLabel = new QLabel(QStringLiteral("&Фамилия и имя:"));
    // The buddy gets the focus when the letter marked with & in the label is pressed together with
    // Alt.
    pupilLabel->setBuddy(PupilEdit);
    auto* markLabel = new QLabel(QStringLiteral("О&ценка:"));
    markLabel->setBuddy(MarkBox);
    form->addRow(pupilLabel, PupilEdit);
    form->addRow(markLabel, MarkBox);
    column->addLayout(form);
    StartBtn = Button(QStringLiteral("&Начать урок"), "StartBtn",
                      QStringLiteral("Начать урок | Первый вопрос и время на задачу"));
    connect(StartBtn, &QPushButton::clicked, this, &TVertoLessonForm::StartLesson);
    // Enter in the name field goes through the button, so it does nothing while the button is
    // disabled.
    connect(PupilEdit, &QLineEdit::returnPressed, StartBtn, &QPushButton::click);
    column->addWidget(StartBtn);

    QuestionLabel = Named(new QLabel, "QuestionLabel");
    ClockLabel = Named(new QLabel, "ClockLabel");
    QFont bold = ClockLabel->font();
    bold.setBold(true);
    ClockLabel->setFont(bold);
    column->addWidget(QuestionLabel);
    column->addWidget(ClockLabel);
    TaskTextEdit = Named(new QPlainTextEdit, "TaskTextEdit");
    TaskTextEdit->setReadOnly(true);
    TaskTextEdit->setAccessibleName(QStringLiteral("Условие задачи"));
    // The stretch of 1 gives the task's text the height that the other rows do not need.
    column->addWidget(TaskTextEdit, 1);

    CheckBtn = Button(QStringLiteral("&Проверить   F9"), "CheckBtn",
                      QStringLiteral("Проверить | Проверить алгоритм на всех полях задачи"));
    // The key belongs to the button, so F9 is dead whenever showLessonState has disabled it.
    CheckBtn->setShortcut(Qt::Key_F9);
    FailedFieldBtn = Button(QStringLiteral("Поле &ошибки"), "FailedFieldBtn",
                            QStringLiteral("Поле ошибки | Открыть поле, на котором проверка нашла ошибку"));
    TaskFieldBtn = Button(QStringLiteral("Поле &задачи"), "TaskFieldBtn",
                          QStringLiteral("Поле задачи | Вернуться к полю задачи"));
    UndoBtn = Button(QStringLiteral("О&тменить"), "UndoBtn", QStringLiteral("Отменить последнее изменение (Ctrl+Z)"));
    RedoBtn = Button(QStringLiteral("&Вернуть"), "RedoBtn", QStringLiteral("Вернуть отменённое изменение (Ctrl+Y)"));
    connect(CheckBtn, &QPushButton::clicked, this, &TVertoLessonForm::CheckListing);
    connect(FailedFieldBtn, &QPushButton::clicked, this, &TVertoLessonForm::OpenFailedField);
    connect(TaskFieldBtn, &QPushButton::clicked, this, &TVertoLessonForm::OpenTaskField);
    connect(UndoBtn, &QPushButton::clicked, this, &TVertoLessonForm::Undo);
    connect(RedoBtn, &QPushButton::clicked, this, &TVertoLessonForm::Redo);
    column->addWidget(CheckBtn);
    auto* fields = new QHBoxLayout;
    fields->addWidget(FailedFieldBtn);
    fields->addWidget(TaskFieldBtn);
    column->addLayout(fields);
    auto* edits = new QHBoxLayout;
    edits->addWidget(UndoBtn);
    edits->addWidget(RedoBtn);
    column->addLayout(edits);
    MarkLabel = Named(new QLabel, "MarkLabel");
    MarkLabel->setWordWrap(true);
    column->addWidget(MarkLabel);
    return panel;
}

bool TVertoLessonForm::OpenTaskFile(const QString& path)
{
    // The lesson has already reported the reason through its Error service; the marks on show stay
    // as they were.
    if (!lesson_.Open(path, resultsFolder_))
        return false;
    MarkBox->clear();
    std::vector<int> marks = lesson_.Marks();
    // Sorting through reverse iterators puts the highest mark first, and the first item added
    // becomes the one chosen in the box.
    std::sort(marks.rbegin(), marks.rend());
    for (const int mark : marks)
        MarkBox->addItem(QString::number(mark), mark);
    showLessonState();
    PupilEdit->setFocus();
    return true;
}

void TVertoLessonForm::OpenTaskFileDialog()
{
    // The same two phases in which TaskLesson::Open refuses; tested here so that no file is asked
    // for in vain.
    if (lesson_.Phase() == TaskLessonPhase::Working || lesson_.Phase() == TaskLessonPhase::QuestionDone)
        return;
    const QString path = dialogs_.OpenFileName({QStringLiteral("Открыть файл заданий"),
                                                QStringLiteral("задания Шустрилки (*.") + TaskFileExtension + u')',
                                                TaskFileExtension, QString(), ShippedTaskFolder()});
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty())
        OpenTaskFile(path);
}

void TVertoLessonForm::StartLesson()
{
    const TaskNotices notices = lesson_.Start(PupilEdit->text(), MarkBox->currentData().toInt());
    // A first question whose task cannot be checked is over before Start returns. The phase is
    // then no longer Working, and showNotices takes the lesson on from there.
    if (lesson_.Phase() == TaskLessonPhase::Working)
        showQuestion();
    showNotices(notices);
}

// A new question: its task's own field, the bare skeleton, the history from there.
void TVertoLessonForm::showQuestion()
{
    const PreparedTask& task = lesson_.Task();
    QuestionLabel->setText(QStringLiteral("Вопрос %1 из %2, задача № %3")
                               .arg(lesson_.QuestionNumber())
                               .arg(lesson_.QuestionCount())
                               .arg(task.Task.Number));
    TaskTextEdit->setPlainText(task.Task.Text.join(u'\n'));
    // A question opens on the task's first field, with its jumping walls at their first
    // combination.
    showField(0, 0);
    workplace_->setEnabled(true);
    workplace_->session().Begin();
    workplace_->session().Work();
    const Listing& listing = workplace_->editor().listing;
    // Taken after the session has begun, so the history starts at the new question's listing and
    // Undo cannot reach back into the previous one.
    history_.Reset({listing.lines, listing.selected});
    // Comes after the reset, because the Undo and Redo buttons are set from history_.
    showLessonState();
    // The pupil goes on from the keyboard in the listing, where F2 ... F8 insert.
    if (auto* lstCom = workplace_->findChild<QWidget*>(QStringLiteral("lstCom")))
        lstCom->setFocus();
}

// Field `field` of the task at `combination` of its jumping walls, with what the pupil is to draw
// there unless the task keeps the pattern on paper or wants only the end reached.
void TVertoLessonForm::showField(int field, int combination)
{
    const PreparedTask& task = lesson_.Task();
    // Indices outside the task's fields leave the field on show untouched.
    if (field < 0 || field >= int(task.Fields.size()))
        return;
    // Stays empty when a condition below fails; it is handed to the painter all the same, in place
    // of the previous field's pattern.
    std::vector<std::pair<QPoint, QPoint>> pattern;
    if (!task.Task.PatternOnPaper && GoalWantsPattern(task.Task.Goal) && field < int(task.Expected.size()) &&
        combination < int(task.Expected[field].size()))
        for (const TraceSegment& segment : task.Expected[field][combination].Segments)
            pattern.emplace_back(segment.From, segment.To);
    workplace_->session().painter().SetPattern(std::move(pattern));
    workplace_->session().GiveTask(task.Fields[field].Setup);
}

void TVertoLessonForm::OpenFailedField()
{
    const std::optional<Verdict>& verdict = lesson_.LastVerdict();
    // A negative FieldIndex marks a verdict that points at no field.
    if (busy() || !verdict || verdict->FieldIndex < 0)
        return;
    // The combination can be negative as well, and then the first one is shown.
    showField(verdict->FieldIndex, std::max(verdict->Combination, 0));
    workplace_->session().Work();
    // This line stands in for the score until showLessonState writes the label again.
    MarkLabel->setText(QStringLiteral("Открыто поле ошибки: ") + verdict->Place);
}

void TVertoLessonForm::OpenTaskField()
{
    if (busy() || lesson_.Phase() != TaskLessonPhase::Working)
        return;
    showField(0, 0);
    workplace_->session().Work();
    // Brings the score back into MarkLabel, where OpenFailedField may have left its note.
    showLessonState();
}

// True during a check or a run of the listing. Events are still handled during a check, so a timer
// tick or a shortcut can arrive in the middle of it.
bool TVertoLessonForm::busy() const { return checking_ || workplace_->interpreter().Running(); }

void TVertoLessonForm::CheckListing()
{
    if (busy() || lesson_.Phase() != TaskLessonPhase::Working)
        return;
    // Raised before the check starts, because the progress callback handles events and the
    // handlers called from there must find busy() true.
    checking_ = true;
    stopCheck_ = false;
    // Keeps the pupil from editing the listing or pressing the panel's buttons while the check
    // runs.
    centralWidget()->setEnabled(false);
    ClockLabel->setText(QStringLiteral("Идёт проверка..."));
    const TaskNotices notices = lesson_.Check(workplace_->editor().listing.lines);
    centralWidget()->setEnabled(true);
    // Lowered before the notices are shown: a solved task leads from there to the next question,
    // where the handlers must work again.
    checking_ = false;
    showLessonState();
    showNotices(notices);
}

// Each notice in a message box; a question that has ended brings the next one once the pupil has
// read how it ended.
void TVertoLessonForm::showNotices(const TaskNotices& notices)
{
    // A message box runs its own event loop, in which a tick could open a second box over the
    // first. Stopping the timer does not stop the task's time, which the lesson reads from its
    // clock.
    LessonTimer->stop();
    for (const TaskNotice& notice : notices)
        dialogs_.Information(notice.Text);
    LessonTimer->start();
    // If question 2 is solved and question 3 cannot be checked, the call below shows the notice of
    // question 3 and goes on to question 4. The recursion is bounded by the number of questions.
    if (lesson_.Phase() == TaskLessonPhase::QuestionDone) {
        const TaskNotices next = lesson_.NextQuestion();
        // A question that ended as it began has nothing to work on, so its field is not shown.
        if (lesson_.Phase() == TaskLessonPhase::Working)
            showQuestion();
        showNotices(next);
        return;
    }
    showLessonState();
}

void TVertoLessonForm::showLessonState()
{
    const TaskLessonPhase phase = lesson_.Phase();
    const bool working = phase == TaskLessonPhase::Working;
    const bool canStart = phase == TaskLessonPhase::Ready || phase == TaskLessonPhase::Ended;
    TaskFileLabel->setText(lesson_.TaskFileName().isEmpty()
                               ? QStringLiteral("Откройте файл заданий (Ctrl+O).")
                               : QStringLiteral("Файл заданий: ") + QFileInfo(lesson_.TaskFileName()).fileName());
    PupilEdit->setEnabled(canStart);
    MarkBox->setEnabled(canStart);
    StartBtn->setEnabled(canStart);
    // Mirrors the phases in which TaskLesson::Open refuses a new file.
    OpenTaskAction->setEnabled(!working && phase != TaskLessonPhase::QuestionDone);
    CheckBtn->setEnabled(working);
    const std::optional<Verdict>& verdict = lesson_.LastVerdict();
    // The lesson drops its verdict when a question begins, so this button stays disabled until a
    // check of the current task has named a field.
    FailedFieldBtn->setEnabled(working && verdict && verdict->FieldIndex >= 0);
    TaskFieldBtn->setEnabled(working);
    UndoBtn->setEnabled(working && history_.CanUndo());
    RedoBtn->setEnabled(working && history_.CanRedo());
    // isEnabled() is also false when a parent widget is disabled. CheckListing therefore enables
    // the central widget again before it calls this method; otherwise both menu items would stay
    // disabled.
    UndoAction->setEnabled(UndoBtn->isEnabled());
    RedoAction->setEnabled(RedoBtn->isEnabled());
    SaveListingAction->setEnabled(working);
    LoadListingAction->setEnabled(working);
    workplace_->setEnabled(working);
    // In the remaining phases these labels keep their last text, so the outcome stays readable
    // between questions.
    if (phase == TaskLessonPhase::Ended) {
        QuestionLabel->setText(QStringLiteral("Урок окончен."));
        ClockLabel->setText(QString());
        MarkLabel->setText(QStringLiteral("%1: оценка %2, решено задач: %3 из %4.")
                               .arg(lesson_.Pupil())
                               .arg(lesson_.MarkSoFar())
                               .arg(lesson_.Answered())
                               .arg(lesson_.QuestionCount()));
    } else if (working) {
        ClockLabel->setText(QStringLiteral("До конца задачи: ") + MinutesText(lesson_.TimeLeft()));
        MarkLabel->setText(QStringLiteral("Решено задач: %1, нужно %2 для оценки %3.")
                               .arg(lesson_.Answered())
                               .arg(lesson_.QuestionsNeeded())
                               .arg(lesson_.Mark()));
    }
}

void TVertoLessonForm::Tick()
{
    // While a check or a run is on, pace warnings and the end of the time wait for the first tick
    // after it.
    if (busy() || lesson_.Phase() != TaskLessonPhase::Working)
        return;
    const TaskNotices notices = lesson_.Tick();
    if (!notices.empty())
        showNotices(notices);
    else
        ClockLabel->setText(QStringLiteral("До конца задачи: ") + MinutesText(lesson_.TimeLeft()));
}

void TVertoLessonForm::listingEdited()
{
    // Guards against an edit signal raised while restore shows a state; recording it would enter
    // the undone state as a new edit.
    if (restoring_)
        return;
    const Listing& listing = workplace_->editor().listing;
    history_.Record({listing.lines, listing.selected});
    showLessonState();
}

// Puts a state from the history into the editor. The history itself has already moved in Undo or
// Redo.
void TVertoLessonForm::restore(const ListingSnapshot& state)
{
    restoring_ = true;
    EditorState& editor = workplace_->session().editor();
    editor.listing.lines = state.Lines;
    editor.listing.selected = state.Selected;
    // The procedure names and the statistics follow from the lines, so they are brought up to date
    // after the lines are replaced and before the workplace shows them.
    RebuildProcNames(editor);
    UpdateStatistics(editor);
    workplace_->ShowEdited(true);
    restoring_ = false;
    showLessonState();
}

void TVertoLessonForm::Undo()
{
    // CanUndo is tested before Undo is called, so history_ is never asked here for a state it does
    // not have.
    if (!busy() && lesson_.Phase() == TaskLessonPhase::Working && history_.CanUndo())
        restore(history_.Undo());
}

void TVertoLessonForm::Redo()
{
    if (!busy() && lesson_.Phase() == TaskLessonPhase::Working && history_.CanRedo())
        restore(history_.Redo());
}

void TVertoLessonForm::closeEvent(QCloseEvent* event)
{
    // During a check this event is handled inside the progress callback, with CheckListing still
    // on the stack; accepting it would close the window under a check in progress.
    if (checking_ || workplace_->interpreter().Running()) {
        // The check or the run ends first (the workplace stops its run); then the window is closed
        // again.
        stopCheck_ = checking_;
        if (workplace_->interpreter().Running())
            workplace_->close();
        event->ignore();
        // The close is tried again after 50 ms, and again after that until neither a check nor a
        // run is on. By then the stack has unwound.
        QTimer::singleShot(50, this, &QWidget::close);
        return;
    }
    workplace_->show();  // a run stopped for the closing hid it
    const TaskLessonPhase phase = lesson_.Phase();
    if (phase == TaskLessonPhase::Working || phase == TaskLessonPhase::QuestionDone) {
        // A No leaves the lesson running just as it was; a close for termination does not ask.
        if (!terminating_ &&
            !dialogs_.Question(QStringLiteral("Завершить урок?\rНерешённые задачи не будут засчитаны."))) {
            event->ignore();
            return;
        }
        LessonTimer->stop();
        // Stop writes the open question and those to come into the results as unanswered. This
        // happens on termination too, where only the message boxes are left out.
        const TaskNotices end = lesson_.Stop();
        if (!terminating_)
            for (const TaskNotice& notice : end)
                dialogs_.Information(notice.Text);
    }
    event->accept();
}

void TVertoLessonForm::CloseForTermination()
{
    // Set before anything is closed, because closeEvent reads it, possibly only on a later try
    // from its timer, and must not wait for an answer then.
    terminating_ = true;
    workplace_->CloseForTermination();  // its dialogs and its run end first
    close();
}
