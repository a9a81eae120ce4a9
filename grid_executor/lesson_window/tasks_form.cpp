/*
 * Builds the window in which a teacher writes a lesson file: marks hold questions, questions hold
 * tasks, and a task has its field, its conditions and a reference listing. lesson_ holds the whole
 * file, and mark_, question_ and task_ are indexes into it, -1 where nothing is chosen at that
 * level. A change of structure runs through taskChanged and showTree to selectionChanged and
 * showTask, which fill the controls from the lesson. Edits in the controls, the listing or the
 * field go straight back into the current mark or task. While controls are being filled showing_
 * is set, so that their signals are not taken for edits.
 */
#include "grid_executor/lesson_window/tasks_form.h"

#include "grid_executor/lesson/task_editing.h"
#include "grid_executor/tasks/prepared_task.h"
#include "grid_executor/tasks/shipped_tasks.h"
#include "grid_executor/tasks/task_file.h"
#include "grid_executor/window/controls.h"
#include "grid_executor/window/main_window.h"
#include "grid_executor/window/window_pictures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Every tree item carries all three indexes, with -1 for the levels below its own: the second
// question of the first mark has 0, 1, -1. selectionChanged copies them back as they are, so an
// item's kind is told by which of them are negative.
constexpr int MarkRole = Qt::UserRole, QuestionRole = Qt::UserRole + 1, TaskRole = Qt::UserRole + 2;
// Б without a heading to end in; А always has one (right when none is chosen).
constexpr int AnyHeading = -1;

QPushButton* Button(const QString& text, const char* name, const QString& hint)
{
    auto* button = Named(new QPushButton(text), name);
    SetHint(button, hint);
    return button;
}

// A label that names the control it stands before, for the keyboard and for screen readers.
QLabel* LabelFor(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    // The accessible name is the label without its shortcut mark and colon: "Оц&енка:" is read out
    // as "Оценка". The text is copied first because remove changes the string it is called on.
    buddy->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    return label;
}

// The starting task wherever one is added. NewFile, AddMark and AddQuestion each put one in at
// once, so a new mark or question starts with a task that can be shown and edited.
VertoTask NewTask(int number)
{
    VertoTask task;
    task.Number = number;
    task.Text = {QStringLiteral("Текст задачи.")};
    return task;
}

}  // namespace

// Builds the three columns (tree, workplace, task panel) and ends with an empty lesson. The order
// matters: NewFile fills the tree, and through it the task controls and the workplace, so all of
// them must exist before it is called.
TVertoTasksForm::TVertoTasksForm(int screenWidth, LessonDialogs& dialogs, PauseFunction pause, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs)
{
    setWindowIcon(MakeWindowIcon());
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(createTree());
    // On a screen 1920 wide the workplace is given 1152.
    const int width = screenWidth * 3 / 5;  // the tree and the task panel take the rest
    // An empty pause is not passed on: the shorter constructor is used then, and the workplace
    // keeps its own way of waiting.
    workplace_ = pause ? new TfrmRoPupil(width, dialogs, std::move(pause), central) : new TfrmRoPupil(width, dialogs, central);
    // The workplace is a window in its own right; with plain widget flags it is laid out inside
    // this one. Its size is then fixed at what its constructor chose, so that the layout does not
    // stretch it.
    workplace_->setWindowFlags(Qt::Widget);
    workplace_->setFixedSize(workplace_->size());
    layout->addWidget(workplace_, 0, Qt::AlignTop);
    layout->addWidget(createTaskPanel(), 1);
    setCentralWidget(central);
    createMenu();
    connect(workplace_, &TfrmRoPupil::listingEdited, this, &TVertoTasksForm::listingEdited);
    // Presses on the workplace's field come to eventFilter first, where they edit the task. The
    // field is found by its object name, so renaming it there would quietly switch off editing by
    // mouse.
    if (QWidget* field = workplace_->findChild<QWidget*>(QStringLiteral("PaintImage")))
        field->installEventFilter(this);
    // Shows the workplace's menu items for saving and loading a listing, also found by name; a
    // name that is not found is skipped.
    for (const char* name : {"FileItemsSeparator", "SaveListingItem", "LoadListingItem"})
        if (QAction* item = workplace_->findChild<QAction*>(QString::fromLatin1(name)))
            item->setVisible(true);
    NewFile();
}

TVertoTasksForm::~TVertoTasksForm() = default;

void TVertoTasksForm::createMenu()
{
    QMenu* menu = Named(menuBar()->addMenu(QStringLiteral("&Файл")), "FileMenu");
    // The handler may be a lambda or a member function, since connect takes both with this window
    // as the receiver.
    const auto item = [this, menu](const char* name, const QString& text, QKeySequence keys, auto handler) {
        QAction* action = Named(menu->addAction(text), name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
    };
    // NewFile drops the lesson without asking, so the question about unsaved changes is put here.
    // OpenFileDialog asks for itself, and leaving the program is covered by closeEvent.
    item("NewFileAction", QStringLiteral("Новый файл заданий"), QKeySequence::New, [this] {
        if (askToSave())
            NewFile();
    });
    item("OpenFileAction", QStringLiteral("Открыть файл заданий..."), QKeySequence::Open, &TVertoTasksForm::OpenFileDialog);
    item("SaveFileAction", QStringLiteral("Сохранить"), QKeySequence::Save, &TVertoTasksForm::Save);
    item("SaveAsAction", QStringLiteral("Сохранить как..."), QKeySequence::SaveAs, &TVertoTasksForm::SaveAs);
    menu->addSeparator();
    item("QuitAction", QStringLiteral("Выход"), QKeySequence::Quit, &QWidget::close);
}

QWidget* TVertoTasksForm::createTree()
{
    auto* panel = Named(new QWidget, "LessonTreePanel");
    panel->setFixedWidth(180);
    auto* column = new QVBoxLayout(panel);
    TaskTree = Named(new QTreeWidget, "TaskTree");
    TaskTree->setHeaderHidden(true);
    TaskTree->setAccessibleName(QStringLiteral("Оценки, вопросы и задачи"));
    connect(TaskTree, &QTreeWidget::currentItemChanged, this, &TVertoTasksForm::selectionChanged);
    column->addWidget(TaskTree, 1);
    AddMarkBtn = Button(QStringLiteral("+ &оценка"), "AddMarkBtn", QStringLiteral("Добавить блок оценки"));
    AddQuestionBtn = Button(QStringLiteral("+ &вопрос"), "AddQuestionBtn", QStringLiteral("Добавить вопрос к оценке"));
    AddTaskBtn = Button(QStringLiteral("+ &задача"), "AddTaskBtn", QStringLiteral("Добавить задачу к вопросу"));
    RemoveBtn = Button(QStringLiteral("&Удалить"), "RemoveBtn", QStringLiteral("Удалить выбранное"));
    connect(AddMarkBtn, &QPushButton::clicked, this, &TVertoTasksForm::AddMark);
    connect(AddQuestionBtn, &QPushButton::clicked, this, &TVertoTasksForm::AddQuestion);
    connect(AddTaskBtn, &QPushButton::clicked, this, &TVertoTasksForm::AddTask);
    connect(RemoveBtn, &QPushButton::clicked, this, &TVertoTasksForm::RemoveSelected);
    for (QPushButton* button : {AddMarkBtn, AddQuestionBtn, AddTaskBtn, RemoveBtn})
        column->addWidget(button);

    auto* form = new QFormLayout;
    MarkSpin = Named(new QSpinBox, "MarkSpin");
    MarkSpin->setRange(0, 9);
    TimeEdit = Named(new QTimeEdit, "TimeEdit");
    TimeEdit->setDisplayFormat(QStringLiteral("mm:ss"));
    NeededSpin = Named(new QSpinBox, "NeededSpin");
    NeededSpin->setRange(1, MaxLessonQuestions);
    form->addRow(LabelFor(QStringLiteral("Оц&енка:"), MarkSpin), MarkSpin);
    form->addRow(LabelFor(QStringLiteral("&Время:"), TimeEdit), TimeEdit);
    form->addRow(LabelFor(QStringLiteral("Ну&жно верных:"), NeededSpin), NeededSpin);
    column->addLayout(form);
    // Connected only after the ranges are set: a range starting at 1 moves the spin box from 0 to
    // 1, and that change would otherwise already count as an edit of the mark.
    connect(MarkSpin, &QSpinBox::valueChanged, this, &TVertoTasksForm::markEdited);
    connect(TimeEdit, &QTimeEdit::timeChanged, this, &TVertoTasksForm::markEdited);
    connect(NeededSpin, &QSpinBox::valueChanged, this, &TVertoTasksForm::markEdited);
    return panel;
}

QWidget* TVertoTasksForm::createTaskPanel()
{
    auto* panel = Named(new QWidget, "TaskPanel");
    auto* column = new QVBoxLayout(panel);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    NumberSpin = Named(new QSpinBox, "NumberSpin");
    NumberSpin->setRange(0, MaxNumberInFile);
    GoalBox = Named(new QComboBox, "GoalBox");
    // The goal travels as item data, and showTask finds the row by that data, so these rows may be
    // reordered freely.
    GoalBox->addItem(QStringLiteral("воспроизвести образец"), int(TaskGoal::Pattern));
    GoalBox->addItem(QStringLiteral("прийти в точку Б"), int(TaskGoal::ReachEnd));
    GoalBox->addItem(QStringLiteral("образец и точка Б"), int(TaskGoal::Both));
    ClickBox = Named(new QComboBox, "ClickBox");
    // These rows carry no data: ClickField casts the row number itself to FieldClick, so their
    // order must stay that of the enumeration.
    for (const QString& mode : {QStringLiteral("стена"), QStringLiteral("прыгающая стенка: положение 1"),
                                QStringLiteral("прыгающая стенка: положение 2"), QStringLiteral("точка А"),
                                QStringLiteral("точка Б")})
        ClickBox->addItem(mode);
    HeadingBox = Named(new QComboBox, "HeadingBox");
    for (const std::int16_t heading : {HeadingRight, HeadingUp, HeadingLeft, HeadingDown})
        HeadingBox->addItem(HeadingWord(heading), heading);
    HeadingBox->addItem(QStringLiteral("любое (для Б)"), AnyHeading);
    form->addRow(LabelFor(QStringLiteral("&Номер задачи:"), NumberSpin), NumberSpin);
    form->addRow(LabelFor(QStringLiteral("&Цель:"), GoalBox), GoalBox);
    form->addRow(LabelFor(QStringLiteral("&Щелчок по полю:"), ClickBox), ClickBox);
    form->addRow(LabelFor(QStringLiteral("Нап&равление:"), HeadingBox), HeadingBox);
    column->addLayout(form);
    PaperBox = Named(new QCheckBox(QStringLiteral("Образец на &бумаге")), "PaperBox");
    column->addWidget(PaperBox);
    TaskTextEdit = Named(new QPlainTextEdit, "TaskTextEdit");
    column->addWidget(LabelFor(QStringLiteral("&Текст задачи:"), TaskTextEdit));
    column->addWidget(TaskTextEdit, 1);
    StatementsEdit = Named(new QPlainTextEdit, "StatementsEdit");
    StatementsEdit->setPlaceholderText(QStringLiteral("ГОР 2..5 7\nПРЫГ ГОР 3 3 ВЕРТ 5 5\nПОЛЕ коридор\nПУСТЬ L = 3..10\n"
                                                      "ВЕРТ L 0..0\nКОНЕЦ ПОЛЯ"));
    column->addWidget(LabelFor(QStringLiteral("&Строки постановки:"), StatementsEdit));
    column->addWidget(StatementsEdit, 1);
    AddStatementsBtn = Button(QStringLiteral("&Добавить строки"), "AddStatementsBtn",
                              QStringLiteral("Добавить к задаче стены, прыгающие стенки и поля, записанные строками файла"));
    column->addWidget(AddStatementsBtn);
    RemoveJumpingBtn = Button(QStringLiteral("Убрать прыгающую стенку"), "RemoveJumpingBtn",
                              QStringLiteral("Убрать последнюю прыгающую стенку задачи"));
    RemoveBlockBtn = Button(QStringLiteral("Убрать блок полей"), "RemoveBlockBtn",
                            QStringLiteral("Убрать последний блок полей задачи"));
    auto* removals = new QHBoxLayout;
    removals->addWidget(RemoveJumpingBtn);
    removals->addWidget(RemoveBlockBtn);
    column->addLayout(removals);
    // Jumping walls and blocks of fields are taken away one at a time from the end, the last one
    // added going first.
    connect(RemoveJumpingBtn, &QPushButton::clicked, this, [this] { removeLast(&VertoTask::JumpingWalls); });
    connect(RemoveBlockBtn, &QPushButton::clicked, this, [this] { removeLast(&VertoTask::Fields); });
    PreviewList = Named(new QListWidget, "PreviewList");
    column->addWidget(LabelFor(QStringLiteral("&Поля задачи:"), PreviewList));
    column->addWidget(PreviewList, 1);
    CheckTaskBtn = Button(QStringLiteral("Про&верить задание"), "CheckTaskBtn",
                          QStringLiteral("Проверить задание | Исполнить эталон на всех полях и при всех положениях стенок"));
    column->addWidget(CheckTaskBtn);
    FindingsList = Named(new QListWidget, "FindingsList");
    FindingsList->setAccessibleName(QStringLiteral("Что нашла проверка"));
    FindingsList->setWordWrap(true);
    column->addWidget(FindingsList, 1);

    connect(NumberSpin, &QSpinBox::valueChanged, this, &TVertoTasksForm::taskEdited);
    connect(GoalBox, &QComboBox::currentIndexChanged, this, &TVertoTasksForm::taskEdited);
    connect(PaperBox, &QCheckBox::toggled, this, &TVertoTasksForm::taskEdited);
    connect(TaskTextEdit, &QPlainTextEdit::textChanged, this, &TVertoTasksForm::taskEdited);
    connect(AddStatementsBtn, &QPushButton::clicked, this, &TVertoTasksForm::AddTypedStatements);
    connect(CheckTaskBtn, &QPushButton::clicked, this, &TVertoTasksForm::CheckTask);
    // A row of the list is the index of its field in preview_, with the task's own field at row 0.
    // showing_ keeps out the row changes made while showPreview clears and refills the list, and
    // row -1 means that nothing is chosen.
    connect(PreviewList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_ && row >= 0 && row < int(preview_.size()))
            showField(preview_[row].Setup);
    });
    return panel;
}

// Starts a lesson of one mark with one question and one task, and selects that task: all three
// indexes are 0. Unsaved changes are dropped here, so callers ask beforehand.
void TVertoTasksForm::NewFile()
{
    VertoMark mark;
    mark.Questions = {VertoQuestion{{NewTask(1)}}};
    lesson_ = VertoLesson{{mark}};
    fileName_.clear();
    modified_ = false;
    mark_ = question_ = task_ = 0;
    showTree();
}

bool TVertoTasksForm::OpenFile(const QString& path)
{
    // A file that cannot be read leaves the lesson, its name and the modified flag as they were;
    // they are replaced only once a whole lesson has been read.
    const LessonRead read = ReadLessonFile(path);
    if (!read.Lesson) {
        dialogs_.Error(read.MessagesText());
        return false;
    }
    lesson_ = *read.Lesson;
    fileName_ = path;
    modified_ = false;
    mark_ = question_ = task_ = 0;
    showTree();
    return true;
}

void TVertoTasksForm::OpenFileDialog()
{
    // The question comes before the file dialog, so a cancelled or failed save ends the command
    // with the present lesson still open.
    if (!askToSave())
        return;
    const QString path = dialogs_.OpenFileName({QStringLiteral("Открыть файл заданий"),
                                                QStringLiteral("задания Шустрилки (*.") + TaskFileExtension + u')',
                                                TaskFileExtension, QString(), ShippedTaskFolder()});
    if (!path.isEmpty())
        OpenFile(path);
}

bool TVertoTasksForm::Save()
{
    // Without a name SaveAs asks for one and calls Save again, which then takes the path below.
    // The flag is cleared only by a successful write, so for askToSave, which comes here only with
    // changes, a flag still set means the dialog was cancelled or the write failed.
    if (fileName_.isEmpty()) {
        SaveAs();
        return !modified_;
    }
    const QString failure = WriteLessonFile(fileName_, lesson_);
    if (!failure.isEmpty()) {
        dialogs_.Error(failure);
        return false;
    }
    modified_ = false;
    // Rebuilds the title without the asterisk; the tree and the task are shown again along with
    // it.
    showTree();
    return true;
}

void TVertoTasksForm::SaveAs()
{
    const QString path = dialogs_.SaveFileName({QStringLiteral("Сохранить файл заданий"),
                                                QStringLiteral("задания Шустрилки (*.") + TaskFileExtension + u')',
                                                TaskFileExtension, QStringLiteral("урок.") + TaskFileExtension});
    if (path.isEmpty())
        return;
    fileName_ = path;
    Save();
}

// Returns true when the caller may go on: there is nothing to save, the teacher declined to save,
// or the save succeeded. False means that saving was wanted but did not happen, and the caller
// must then leave the lesson alone.
bool TVertoTasksForm::askToSave()
{
    if (!modified_ || !dialogs_.Question(QStringLiteral("Сохранить изменения в файле заданий?")))
        return true;
    return Save();
}

void TVertoTasksForm::closeEvent(QCloseEvent* event)
{
    // While a listing is running the window stays open, and this is tested first so that no
    // question about saving appears in the middle of a run.
    if (workplace_->interpreter().Running() || !askToSave())
        event->ignore();
    else
        event->accept();
}

// ---- The tree ----

void TVertoTasksForm::showTree()
{
    setWindowTitle(QStringLiteral("Шустрилка: задания - ") +
                   (fileName_.isEmpty() ? QStringLiteral("новый файл") : QFileInfo(fileName_).fileName()) +
                   (modified_ ? QStringLiteral(" *") : QString()));
    // Clearing the tree changes its current item and so calls selectionChanged. Without the flag
    // that would set the indexes to -1 before the loops below could look for the item to select.
    showing_ = true;
    TaskTree->clear();
    QTreeWidgetItem* current = nullptr;
    for (int m = 0; m < int(lesson_.Marks.size()); ++m) {
        const VertoMark& mark = lesson_.Marks[m];
        auto* markItem = new QTreeWidgetItem(TaskTree, {QStringLiteral("Оценка %1").arg(mark.Mark)});
        markItem->setData(0, MarkRole, m);
        markItem->setData(0, QuestionRole, -1);
        markItem->setData(0, TaskRole, -1);
        // An item is the current one only if its level matches too: with question_ at -1 it is the
        // mark itself, with task_ at -1 the question, otherwise the task.
        if (m == mark_ && question_ < 0)
            current = markItem;
        for (int q = 0; q < int(mark.Questions.size()); ++q) {
            auto* questionItem = new QTreeWidgetItem(markItem, {QStringLiteral("Вопрос %1").arg(q + 1)});
            questionItem->setData(0, MarkRole, m);
            questionItem->setData(0, QuestionRole, q);
            questionItem->setData(0, TaskRole, -1);
            for (int t = 0; t < int(mark.Questions[q].Tasks.size()); ++t) {
                auto* taskItem = new QTreeWidgetItem(
                    questionItem, {QStringLiteral("Задача № %1").arg(mark.Questions[q].Tasks[t].Number)});
                taskItem->setData(0, MarkRole, m);
                taskItem->setData(0, QuestionRole, q);
                taskItem->setData(0, TaskRole, t);
                if (m == mark_ && q == question_ && t == task_)
                    current = taskItem;
            }
            if (m == mark_ && q == question_ && task_ < 0)
                current = questionItem;
        }
    }
    TaskTree->expandAll();
    showing_ = false;
    // Selecting the item fires selectionChanged, which fills the panels. When the indexes match no
    // item, as after the last mark is removed, it is called directly so that the indexes become -1
    // and the controls are disabled.
    if (current)
        TaskTree->setCurrentItem(current);
    else
        selectionChanged();
}

void TVertoTasksForm::selectionChanged()
{
    if (showing_)
        return;
    // The tree's current item is the source of the three indexes; with no item they all become -1.
    const QTreeWidgetItem* item = TaskTree->currentItem();
    mark_ = item ? item->data(0, MarkRole).toInt() : -1;
    question_ = item ? item->data(0, QuestionRole).toInt() : -1;
    task_ = item ? item->data(0, TaskRole).toInt() : -1;
    // Setting MarkSpin would call markEdited, which reads all three controls at once and would
    // write the previous mark's time and question count into the newly chosen mark. The flag
    // prevents that.
    showing_ = true;
    if (const VertoMark* mark = currentMark()) {
        MarkSpin->setValue(mark->Mark);
        TimeEdit->setTime(mark->TimeForTask);
        NeededSpin->setValue(mark->QuestionsNeeded);
    }
    showing_ = false;
    // A question or task also has its mark's index, so these controls stay enabled inside a mark
    // and change the whole mark.
    for (QWidget* control : std::initializer_list<QWidget*>{MarkSpin, TimeEdit, NeededSpin, AddQuestionBtn})
        control->setEnabled(currentMark() != nullptr);
    AddTaskBtn->setEnabled(question_ >= 0);
    RemoveBtn->setEnabled(mark_ >= 0);
    showTask();
}

// The pointer leads into a vector of lesson_ and is good only until marks are added or removed or
// the lesson is replaced; callers fetch it anew each time. The same holds for currentTask.
VertoMark* TVertoTasksForm::currentMark()
{
    return mark_ >= 0 && mark_ < int(lesson_.Marks.size()) ? &lesson_.Marks[mark_] : nullptr;
}

// Null also when a mark or a question is selected, because task_ is -1 then. Methods that edit a
// task rely on this to do nothing in that case.
VertoTask* TVertoTasksForm::currentTask()
{
    VertoMark* mark = currentMark();
    if (!mark || question_ < 0 || question_ >= int(mark->Questions.size()))
        return nullptr;
    std::vector<VertoTask>& tasks = mark->Questions[question_].Tasks;
    return task_ >= 0 && task_ < int(tasks.size()) ? &tasks[task_] : nullptr;
}

void TVertoTasksForm::AddMark()
{
    VertoMark mark;
    // The first mark is 5 and each further one is one lower than the last in the list, stopping at
    // 0: after 3 comes 2, after 0 another 0.
    mark.Mark = lesson_.Marks.empty() ? 5 : std::max(0, lesson_.Marks.back().Mark - 1);
    mark.Questions = {VertoQuestion{{NewTask(1)}}};
    lesson_.Marks.push_back(mark);
    mark_ = int(lesson_.Marks.size()) - 1;
    question_ = task_ = 0;
    taskChanged();
}

void TVertoTasksForm::AddQuestion()
{
    VertoMark* mark = currentMark();
    if (!mark)
        return;
    // The limit counts the questions of this mark alone, and is the same as the upper bound of
    // NeededSpin.
    if (int(mark->Questions.size()) >= MaxLessonQuestions) {
        dialogs_.Information(QStringLiteral("Вопросов может быть не больше %1.").arg(MaxLessonQuestions));
        return;
    }
    mark->Questions.push_back(VertoQuestion{{NewTask(1)}});
    question_ = int(mark->Questions.size()) - 1;
    task_ = 0;
    taskChanged();
}

void TVertoTasksForm::AddTask()
{
    VertoMark* mark = currentMark();
    if (!mark || question_ < 0)
        return;
    std::vector<VertoTask>& tasks = mark->Questions[question_].Tasks;
    // The number comes from the count of tasks in the question: with two there, the new one is 3.
    // It can be changed in NumberSpin.
    tasks.push_back(NewTask(int(tasks.size()) + 1));
    task_ = int(tasks.size()) - 1;
    taskChanged();
}

void TVertoTasksForm::RemoveSelected()
{
    VertoMark* mark = currentMark();
    if (!mark || !dialogs_.Question(QStringLiteral("Удалить выбранное со всем, что в нём?")))
        return;
    // The deepest level chosen decides what goes: a mark with all its questions, a question with
    // all its tasks, or a single task.
    if (question_ < 0)
        lesson_.Marks.erase(lesson_.Marks.begin() + mark_);
    else if (task_ < 0)
        mark->Questions.erase(mark->Questions.begin() + question_);
    else
        mark->Questions[question_].Tasks.erase(mark->Questions[question_].Tasks.begin() + task_);
    // The selection falls back to a mark. Removing the last of three marks gives min(2, 1) = 1,
    // its neighbour; removing the only one gives min(0, -1) = -1, no selection. After a question
    // or task is removed, its own mark is selected.
    mark_ = std::min(mark_, int(lesson_.Marks.size()) - 1);
    question_ = task_ = -1;
    taskChanged();
}

// ---- The task ----

void TVertoTasksForm::showTask()
{
    // Fills the controls first, then the preview, then the workplace with the field and the
    // reference listing. With no task chosen the controls and the workplace are only disabled and
    // keep what they showed.
    const VertoTask* task = currentTask();
    showing_ = true;
    for (QWidget* control : std::initializer_list<QWidget*>{NumberSpin, GoalBox, PaperBox, TaskTextEdit, ClickBox,
                                                            HeadingBox, StatementsEdit, AddStatementsBtn,
                                                            RemoveJumpingBtn, RemoveBlockBtn, PreviewList,
                                                            CheckTaskBtn, workplace_})
        control->setEnabled(task != nullptr);
    if (task) {
        NumberSpin->setValue(task->Number);
        GoalBox->setCurrentIndex(GoalBox->findData(int(task->Goal)));
        PaperBox->setChecked(task->PatternOnPaper);
        // The text is replaced only if it differs, because setPlainText resets the cursor and the
        // undo history even for equal text.
        if (TaskTextEdit->toPlainText() != task->Text.join(u'\n'))
            TaskTextEdit->setPlainText(task->Text.join(u'\n'));
    }
    showing_ = false;
    if (!task)
        return;
    // Must come before showing_ is set again below: showPreview clears the flag when it ends,
    // since the flag is a plain bool and does not count nested uses.
    showPreview();
    // The reference in the editor: the teacher builds it as a pupil builds a listing.
    Session& session = workplace_->session();
    showing_ = true;  // the listing shown is the task's own, no edit of it
    session.GiveTask(OwnField(*task).Setup);
    if (session.stage() == Stage::Created)
        session.Begin();
    // A task without a reference gets an emptied listing body, so that the previous task's listing
    // does not remain and become this task's reference at the first edit.
    if (task->HasReference())
        LoadListing(session.editor(), task->Reference);
    else
        DeleteBody(session.editor(), session.field().Task);
    workplace_->ShowEdited(true);
    showing_ = false;
    session.Work();
}

// Puts a field into the workplace for viewing. Unlike showTask it loads no reference listing, and
// it writes nothing to the lesson.
void TVertoTasksForm::showField(const TaskSetup& setup)
{
    workplace_->session().GiveTask(setup);
    workplace_->session().Work();
}

void TVertoTasksForm::showPreview()
{
    const VertoTask* task = currentTask();
    showing_ = true;
    PreviewList->clear();
    preview_.clear();
    if (task) {
        // preview_ and the rows of the list are filled in the same order, and choosing a row
        // depends on it. The own field comes first, then the fields of each block: a block that
        // expands to 8 fields gives 9 rows, and row 3 shows preview_[3].
        preview_.push_back(OwnField(*task));
        for (const FieldBlock& block : task->Fields) {
            const FieldsExpansion expansion = ExpandBlock(*task, block);
            preview_.insert(preview_.end(), expansion.Fields.begin(), expansion.Fields.end());
        }
        PreviewList->addItem(QStringLiteral("поле задачи"));
        for (size_t i = 1; i < preview_.size(); ++i)
            PreviewList->addItem(preview_[i].Name);
    }
    showing_ = false;
}

// The tree and the task shown again after a change of the lesson's structure.
void TVertoTasksForm::taskChanged()
{
    modified_ = true;
    showTree();
}

void TVertoTasksForm::markEdited()
{
    VertoMark* mark = currentMark();
    if (showing_ || !mark)
        return;
    // All three values are written whichever control changed, which is right only while the
    // controls show this same mark.
    mark->Mark = MarkSpin->value();
    mark->TimeForTask = TimeEdit->time();
    mark->QuestionsNeeded = NeededSpin->value();
    modified_ = true;
    // Only a mark's own item carries the mark in its text; when a question or task is selected,
    // its item must keep its wording.
    if (QTreeWidgetItem* item = TaskTree->currentItem(); item && question_ < 0)
        item->setText(0, QStringLiteral("Оценка %1").arg(mark->Mark));
}

void TVertoTasksForm::taskEdited()
{
    VertoTask* task = currentTask();
    if (showing_ || !task)
        return;
    task->Number = NumberSpin->value();
    task->Goal = TaskGoal(GoalBox->currentData().toInt());
    task->PatternOnPaper = PaperBox->isChecked();
    // One string for each line of the editor. An emptied editor gives a list of one empty line,
    // not an empty list, and showTask joins it back to an empty text.
    task->Text = TaskTextEdit->toPlainText().split(u'\n');
    modified_ = true;
    // The item is renamed in place. Calling showTree for each typed character would rebuild the
    // tree and reload the listing and the field.
    if (QTreeWidgetItem* item = TaskTree->currentItem(); item && task_ >= 0)
        item->setText(0, QStringLiteral("Задача № %1").arg(task->Number));
}

void TVertoTasksForm::listingEdited()
{
    VertoTask* task = currentTask();
    if (showing_ || !task)
        return;
    // The whole listing becomes the reference after each edit, so there is no separate step to
    // accept it. Listings that showTask loads are kept out by showing_.
    task->Reference = workplace_->editor().listing.lines;
    modified_ = true;
}

bool TVertoTasksForm::eventFilter(QObject* watched, QEvent* event)
{
    // With a task chosen and nothing running, a press of any mouse button edits the task and is
    // swallowed, so the field's own handling does not see it. During a run, or without a task,
    // presses go through as usual.
    if (event->type() == QEvent::MouseButtonPress && currentTask() && !workplace_->interpreter().Running()) {
        ClickField(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TVertoTasksForm::ClickField(QPoint pixel)
{
    VertoTask* task = currentTask();
    if (!task)
        return;
    const FieldGeometry& geometry = workplace_->painter().geometry();
    const FieldClick mode = FieldClick(ClickBox->currentIndex());
    const int heading = HeadingBox->currentData().toInt();
    if (mode == FieldClick::Start || mode == FieldClick::End) {
        // Points А and Б need a cell and the walls below need an edge; a press that hits neither
        // changes nothing.
        const std::optional<QPoint> cell = CellAt(geometry, pixel);
        if (!cell)
            return;
        TaskPlace place{std::int16_t(cell->x()), std::int16_t(cell->y()), std::nullopt};
        if (heading != AnyHeading)
            place.Heading = std::int16_t(heading);
        if (mode == FieldClick::Start) {
            // А must have a heading, so "any" becomes right for it, while Б keeps the empty value,
            // which stands for any heading.
            place.Heading = place.Heading.value_or(HeadingRight);
            task->Start = place;
        } else {
            task->End = place;
        }
    } else {
        const std::optional<Wall> edge = EdgeAt(geometry, pixel);
        if (!edge)
            return;
        if (mode == FieldClick::Wall) {
            ToggleWall(*task, *edge);
        } else if (mode == FieldClick::JumpingFirst) {
            // The first position is only remembered, and the box moves on so that the next press
            // gives the second. The task is still unchanged, so the method returns before the
            // modified flag is set.
            jumpingFirst_ = edge;
            ClickBox->setCurrentIndex(int(FieldClick::JumpingSecond));
            return;
        } else if (!jumpingFirst_) {
            // Reached when the second position is chosen in the box by hand with no first one
            // given.
            dialogs_.Information(QStringLiteral("Сначала укажите положение 1 прыгающей стенки."));
            return;
        } else {
            const QString refusal = AddJumpingWall(*task, *jumpingFirst_, *edge);
            // Whether the wall was accepted or refused, the remembered position is dropped and the
            // box returns to position 1, so the next pair starts afresh. A refusal is shown, and
            // the lesson is not marked as modified.
            jumpingFirst_.reset();
            ClickBox->setCurrentIndex(int(FieldClick::JumpingFirst));
            if (!refusal.isEmpty()) {
                dialogs_.Information(refusal);
                return;
            }
        }
    }
    // Only a press that changed the task gets here. The preview is rebuilt because blocks are
    // expanded from the task itself, and the workplace goes back to the task's own field even if
    // another one was being viewed.
    modified_ = true;
    showPreview();
    showField(OwnField(*task).Setup);
}

// Takes a pointer to a member, so one body serves both jumping walls and field blocks. An empty
// list is left alone without marking the lesson as modified.
template <typename Items>
void TVertoTasksForm::removeLast(Items VertoTask::*items)
{
    VertoTask* task = currentTask();
    if (!task || (task->*items).empty())
        return;
    (task->*items).pop_back();
    modified_ = true;
    showPreview();
    showField(OwnField(*task).Setup);
}

void TVertoTasksForm::AddTypedStatements()
{
    VertoTask* task = currentTask();
    const QStringList statements = StatementsEdit->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    if (!task || statements.isEmpty())
        return;
    // The statements are taken all together or not at all: the result is a whole new task that
    // replaces the current one only on success. On a mistake the messages are shown, and both the
    // task and the typed lines stay for correction.
    const TaskRead read = AddStatements(*task, statements, QStringLiteral("строки постановки"));
    if (!read.Task) {
        QStringList messages;
        for (const TaskFileMessage& message : read.Messages)
            messages << message.ToText();
        dialogs_.Error(messages.join(u'\r'));
        return;
    }
    *task = *read.Task;
    StatementsEdit->clear();
    modified_ = true;
    showPreview();
    showField(OwnField(*task).Setup);
}

void TVertoTasksForm::CheckTask()
{
    const VertoTask* task = currentTask();
    if (!task || workplace_->interpreter().Running())
        return;
    // The callback below runs the event loop during the check, so that the window keeps
    // repainting. Disabling the central widget stops clicks and typing in the tree, the panel and
    // the workplace from changing the task meanwhile or starting a second check.
    centralWidget()->setEnabled(false);
    const TaskPreparation preparation = PrepareTask(*task, DefaultStepBudget, [](int, int) {
        QCoreApplication::processEvents();
        return true;
    });
    centralWidget()->setEnabled(true);
    FindingsList->clear();
    const PreparedTask& prepared = preparation.Prepared;
    if (preparation.Ready())
        FindingsList->addItem(QStringLiteral("Задание можно проверить: полей %1, запусков %2.")
                                  .arg(prepared.Fields.size())
                                  .arg(prepared.RunCount()));
    // These lines and the problems are listed whether or not the task is ready, so a block with
    // few valid combinations can be noticed even when the check can go ahead.
    for (const BlockExpansion& block : preparation.Expansion.Blocks)
        FindingsList->addItem(QStringLiteral("Поля «%1»: годных %2 из %3 сочетаний, взято %4.")
                                  .arg(block.Name)
                                  .arg(block.Valid)
                                  .arg(block.Combinations)
                                  .arg(block.Taken));
    FindingsList->addItems(preparation.Problems);
}
