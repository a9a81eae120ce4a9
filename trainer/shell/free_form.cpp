/*
 * Runs the window in which a pupil builds, edits, tests and runs a scheme of their own. Menu
 * entries, buttons, mouse and keys lead to the same editing methods, which ask for text in a modal
 * dialog, hand the change to session_ and then call AfterChange to reload the tests and refresh
 * the problem, selection, controls and title. context_ is shared by session_ and the dialogs, and
 * its Flags.RunActive shuts editing off during a run. RunCommand starts a run from work files and,
 * once it is over, brings back the main scheme and the editing phase.
 */
#include "trainer/shell/free_form.h"

#include "trainer/shell/program_form.h"

#include "trainer/display/help_edit.h"
#include "trainer/run/lesson_texts.h"
#include "trainer/run/scheme_run.h"
#include "trainer/scheme/text_file.h"
#include "trainer/shell/trainer_program.h"
#include "trainer/statements/dialogs/enter_ass_dlg.h"
#include "trainer/statements/dialogs/enter_call_dlg.h"
#include "trainer/statements/dialogs/enter_fork_dlg.h"
#include "trainer/statements/dialogs/enter_io_dlg.h"
#include "trainer/statements/dialogs/enter_loop_dlg.h"
#include "trainer/statements/dialogs/enter_proc_dlg.h"
#include "trainer/statements/dialogs/enter_table_decl_dlg.h"
#include "trainer/statements/dialogs/enter_var_decl_dlg.h"
#include "trainer/statements/dialogs/message_box_sink.h"
#include "trainer/statements/dialogs/test_lines_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The palette's buttons and the kinds of block they put into the scheme.
constexpr std::array<std::pair<BlockButton, int>, 8> PaletteKinds{{
    {VarDeclBl, BkVarDecl},
    {DimArBl, BkTableDecl},
    {InputBl, BkInput},
    {OutputBl, BkOutput},
    {AssignBl, BkAssign},
    {ForkBl, BkFork},
    {WhileBl, BkLoopHead},
    {ProcBl, BkCall},
}};

const char* const SchemeFilter = "Схемы алгоритмов (*.txt);;Все файлы (*)";
const char* const Caption = "  Построение схемы алгоритма  -  ";
const char* const UnsavedQuestion = "Схема алгоритма изменена.\r\rСохранить изменения?";
const char* const WorkFilesMessage = "Невозможно записать рабочие файлы схемы!";

const char* const EditingGuidance =
    "Постройте схему алгоритма: выберите блок в панели блоков и щёлкните в поле схемы по блоку, после "
    "которого его надо вставить.  Двойной щелчок по блоку открывает его текст, клавиша Delete удаляет "
    "блок.  Для исполнения схемы щёлкните по кнопке \"Исполнить алгоритм\".";

const char* const DialogGuidance =
    "Введите текст блока в поля диалога: клавиша Enter проверяет поле и переводит к следующему, кнопка "
    "\"OK\" заносит текст в блок, кнопка \"Отмена\" отменяет изменение.";

QString ArmedGuidance(const QString& blockName)
{
    return "Щёлкните в поле схемы по блоку, после которого надо вставить блок \"" + blockName +
           "\" (или выберите его клавишами со стрелками и нажмите Enter).";
}

}  // namespace

// Built on the first call and kept for the life of the program, so a reference to it stays valid.
// Its level and text are read again by TaskToBuild; the test lines come from session_, not from
// here.
const ExampleTask& FreeTask()
{
    static const ExampleTask task{7, "Постройте схему алгоритма.", QString(), {}, false, 0, false};
    return task;
}

// The file name is only stored here. FormActivate opens the file later, when the task and the
// executor's phase have been set up.
TFreeFormBS::TFreeFormBS(QSize screen, MessageSink& sink, WindowServices& services, const QString& fileName,
                         QWidget* parent)
    : THelpFormBS(FreeTask(), screen, sink, services, parent), session_(context_), startFile_(fileName)
{
    BuildFreeMenus();
    WireSchemeField();
    for (const auto& [button, kind] : PaletteKinds) {
        // A click on a checkable button flips its look by itself. ArmBlock then sets the look of
        // all the palette buttons from armedKind_, which alone decides what is armed. setChecked
        // does not emit clicked, so this does not come back here. The init-capture copies kind
        // because a C++17 lambda cannot capture a structured binding by name.
        BlockButtons[button]->setCheckable(true);
        connect(BlockButtons[button], &QToolButton::clicked, this, [this, kind = kind] { ArmBlock(kind); });
    }
    connect(ReadyBtn, &QPushButton::clicked, this, [this] { EnterTests(); });
    connect(DeleteBtn, &QToolButton::clicked, this, [this] { DeleteBlock(context_.Scheme.SelRow, context_.Scheme.SelCol); });
    connect(EditBtn, &QToolButton::clicked, this, [this] { EditBlock(context_.Scheme.SelRow, context_.Scheme.SelCol); });
}

// ---- The window's parts ----

void TFreeFormBS::BuildFreeMenus()
{
    // The buttons and the menus of the base window must already exist here: the new menus are
    // placed relative to its actions and take their captions from its buttons' tooltips.
    FileMenu = new QMenu(" Файл ", this);
    menuBar()->insertMenu(StartOpt, FileMenu);
    NewSchemeOpt = FileMenu->addAction("Новая схема", QKeySequence::New, this, [this] { NewScheme(); });
    OpenSchemeOpt = FileMenu->addAction("Открыть схему...", QKeySequence::Open, this, [this] { OpenScheme(); });
    FileMenu->addSeparator();
    SaveSchemeOpt = FileMenu->addAction("Сохранить схему", QKeySequence::Save, this, [this] { SaveScheme(); });
    SaveAsSchemeOpt = FileMenu->addAction("Сохранить схему как...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                          this, [this] { SaveSchemeAs(); });
    FileMenu->addSeparator();
    ProgramOpt = FileMenu->addAction("Программа...", this, [this] {
        ShowProgramWindow(this, session_.document(), session_.fileName(), sink_, services_);
    });

    DesignMenu = new QMenu(" Разработка ", this);
    DesignOpt->setMenu(DesignMenu);
    UndoOpt = DesignMenu->addAction("Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z), this, [this] { Undo(); });
    RedoOpt = DesignMenu->addAction("Повторить", QKeySequence(Qt::CTRL | Qt::Key_Y), this, [this] { Redo(); });
    DesignMenu->addSeparator();
    InsertMenu = DesignMenu->addMenu("Вставить блок");
    // Entry i of InsertMenu belongs to PaletteKinds[i], and UpdateFreeControls relies on that
    // order, so another entry or a separator put among these would shift the pairs. The shortcuts
    // follow the same index: i = 0 gives Ctrl+1 and i = 7 gives Ctrl+8.
    for (int i = 0; i < int(PaletteKinds.size()); ++i) {
        QToolButton* button = BlockButtons[PaletteKinds[i].first];
        InsertMenu->addAction(button->toolTip(), QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), button,
                              &QToolButton::click);
    }
    EditBlockOpt = DesignMenu->addAction("Редактировать блок", this, [this] {
        EditBlock(context_.Scheme.SelRow, context_.Scheme.SelCol);
    });
    // The Delete key is handled by this shortcut and not by SchemeFieldKey, so it works only while
    // UpdateFreeControls keeps the action enabled.
    DeleteBlockOpt = DesignMenu->addAction("Удалить блок", QKeySequence::Delete, this, [this] {
        DeleteBlock(context_.Scheme.SelRow, context_.Scheme.SelCol);
    });

    DebugMenu = new QMenu(" Отладка ", this);
    DebugOpt->setMenu(DebugMenu);
    // The run entries click the buttons instead of calling the executor, so menu and button take
    // the same path, and a click on a disabled button does nothing.
    RunOpt = DebugMenu->addAction(RunBtn->toolTip(), QKeySequence(Qt::Key_F9), RunBtn, &QToolButton::click);
    NextBlOpt = DebugMenu->addAction(NextBlBtn->toolTip(), QKeySequence(Qt::Key_F8), NextBlBtn, &QToolButton::click);
    ToEndOpt = DebugMenu->addAction(ToEndBtn->toolTip(), QKeySequence(Qt::SHIFT | Qt::Key_F9), ToEndBtn,
                                    &QToolButton::click);
    AbortOpt = DebugMenu->addAction(AbortBtn->toolTip(), QKeySequence(Qt::CTRL | Qt::Key_F2), AbortBtn,
                                    &QToolButton::click);
    DebugMenu->addSeparator();
    TestOpt = DebugMenu->addAction("Контрольный тест...", QKeySequence(Qt::CTRL | Qt::Key_T), ReadyBtn,
                                   &QPushButton::click);

    RenameProc = new QAction("Переименовать процедуру", this);
    ProcMenu->insertAction(DeleteProc, RenameProc);
    MainProc = new QAction("Главный алгоритм", this);
    MainProc->setCheckable(true);
    // The main algorithm is scheme number 0 and stands above the procedures, whose actions are
    // numbered from 1.
    ProcMenu->insertAction(Procedures[1], MainProc);
    connect(NewProc, &QAction::triggered, this, [this] { NewProcedure(); });
    connect(RenameProc, &QAction::triggered, this, [this] { RenameProcedure(); });
    connect(DeleteProc, &QAction::triggered, this, [this] { DeleteProcedure(); });
    connect(MainProc, &QAction::triggered, this, [this] { ShowScheme(0); });
}

void TFreeFormBS::WireSchemeField()
{
    // Without a focus policy the field would get no key presses, and arrows, Enter and Escape
    // would not reach SchemeFieldKey. The filter brings the field's mouse and key events to
    // eventFilter.
    PaintBoxL->setFocusPolicy(Qt::StrongFocus);
    PaintBoxL->installEventFilter(this);
}

// ---- Start-up and the editing phase ----

void TFreeFormBS::FormActivate()
{
    // The order matters: OpenFile goes through AfterChange, which already uses the executor, so
    // the task and the set-up phase come before it. ShowEditing then enters the editing phase
    // whether a file was read, refused or not given at all.
    painter_.setFieldOffset(0);
    context_.Flags = RunFlags{};
    LoadTests();  // the task's level first: it decides the palette
    executor_.EnterPhase(ControlPhase::TaskSetUp);
    executor_.InitQuesPrbParam();
    if (!startFile_.isEmpty())
        OpenFile(startFile_);  // a file that does not read leaves the new scheme, after its messages
    ShowEditing();
    ShowGuidance(EditingGuidance);
}

void TFreeFormBS::ShowEditing()
{
    // The phase is entered before AfterChange, so that the states depending on the selection and
    // the history are set on top of those of the phase.
    session_.showScheme(session_.shownScheme());
    executor_.EnterPhase(ControlPhase::FreeEditing);
    AfterChange();
}

// Put together anew on each call, so it carries the test lines session_ holds at that moment. A
// stored copy would go stale after EnterTests, an undo or opening a file.
TaskInfo TFreeFormBS::TaskToBuild() const
{
    return {FreeTask().TaskLevel, 0, FreeTask().TaskText, session_.testLines(), 0};
}

void TFreeFormBS::LoadTests()
{
    // Tests are numbered from 1, and the first is loaded only when there is a line for it. With no
    // lines the stores are replaced by empty ones, so that values of tests since removed do not
    // stay behind.
    const TaskInfo task = TaskToBuild();
    executor_.SetTask(task, TaskArrayFolder());
    if (task.TestLines.isEmpty())
        context_.Tests = TestStores{};
    else
        executor_.LoadTest(1);
}

void TFreeFormBS::ShowFreeProblem()
{
    executor_.ShowProblem(TaskToBuild().TestLines.isEmpty() ? ProblemPart::Task : ProblemPart::Both);
}

void TFreeFormBS::ShowGuidance(const QString& text)
{
    // Replaces everything in the explanation field, whereas RunCommand appends its verdicts to
    // what is already there. Guidance shown after a run therefore wipes the verdicts.
    helpField_.Paragraphs = {HelpLine(text)};
    ShowInformation();
}

// After every change of the scheme, its tests or the scheme shown.
void TFreeFormBS::AfterChange()
{
    // Call this after session_ has taken the change, since the steps below read the new state from
    // it. The tests are loaded before the problem is shown, because the executor shows the task it
    // was last given. ShowSelection comes after the menu is rebuilt, so the last word on the
    // controls belongs to UpdateFreeControls. Skipping this call after a change leaves old tests,
    // an old trace and an old title on screen.
    LoadTests();
    ShowFreeProblem();
    painter_.setBackColor(session_.shownScheme() > 0 ? ProcedureBackColor : MainBackColor);
    TraceCleared();  // the trace of a run before the change no longer tells of this scheme
    executor_.RebuildProcMenu();  // the controls are shown with it
    ShowSelection();
    UpdateTitle();
}

// Another scheme shown: from its begin block.
void TFreeFormBS::ShowFromTop()
{
    // The scroll is reset before AfterChange, which may then move it again to bring the selected
    // cell into view.
    context_.Scheme.ScrollX = context_.Scheme.ScrollY = 0;
    SetScrollBars(0, 0);
    AfterChange();
}

QString TFreeFormBS::ShownSchemeName() const
{
    const int shown = session_.shownScheme();
    return shown == 0 ? QString("Главный алгоритм") : "Процедура " + session_.procedureName(shown);
}

// The scheme's file, and which of its schemes is edited once there is more than one.
void TFreeFormBS::UpdateTitle()
{
    const QString name = session_.fileName().isEmpty() ? "Новая схема" : QFileInfo(session_.fileName()).fileName();
    const QString scheme = session_.procedureCount() > 0 ? "  -  " + ShownSchemeName() : QString();
    // Qt replaces "[*]" with its mark for unsaved changes when setWindowModified is given true and
    // hides it otherwise. With the file Схема.txt, one procedure and the main scheme shown, the
    // caption is followed by "Схема.txt  -  Главный алгоритм".
    setWindowTitle(TitleCaption() + name + scheme + "[*]");
    setWindowModified(session_.modified());
}

QString TFreeFormBS::TitleCaption() const { return Caption; }

// Under the task, which scheme is edited once there is more than one.
void TFreeFormBS::ProblemShown(const Problem& problem)
{
    // The base call comes first because the extra line goes under the paragraphs it leaves in
    // problemField_. The field then has to be shown a second time for the line to appear.
    THelpFormBS::ProblemShown(problem);
    if (session_.procedureCount() == 0)
        return;
    TextRun scheme = HelpRun("Редактируется:  " + ShownSchemeName() + ".", 10);
    scheme.Colour = QColor(0x80, 0x00, 0x00);
    problemField_.Paragraphs.append({{scheme}, 0, 0});
    ShowHelpField(*ProblREdit, problemField_);
}

void TFreeFormBS::ControlsChanged(const Controls& controls)
{
    // The base call must come first: UpdateFreeControls copies the enabled state of the run and
    // palette buttons into the menus, so it has to read them after the executor's changes were
    // applied.
    THelpFormBS::ControlsChanged(controls);
    UpdateFreeControls();
}

// What the executor's phases do not know: the selection, the history, the scheme shown.
void TFreeFormBS::UpdateFreeControls()
{
    const bool editing = !context_.Flags.RunActive;
    const SchemeState& scheme = context_.Scheme;
    // The selection can lie outside the grid, for example after a click beside the blocks, so it
    // is checked before the reading is asked for that cell. Without a selection the role is None,
    // and both deleting and editing are off.
    const CellRole selected = BlockGrid::Contains(scheme.SelRow, scheme.SelCol)
                                  ? session_.reading().At(scheme.SelRow, scheme.SelCol).Role
                                  : CellRole::None;
    const bool deletable = editing && HoldsNode(selected);
    // A procedure's begin block holds its header, so it can be edited but not deleted. With scheme
    // 2 shown, selecting the begin cell enables EditBtn only; in the main scheme, number 0, it
    // enables neither button.
    const bool editable = deletable || (editing && selected == CellRole::Begin && session_.shownScheme() > 0);
    DeleteBtn->setEnabled(deletable);
    EditBtn->setEnabled(editable);
    DeleteBlockOpt->setEnabled(deletable);
    EditBlockOpt->setEnabled(editable);
    UndoOpt->setEnabled(editing && session_.canUndo());
    RedoOpt->setEnabled(editing && session_.canRedo());
    for (QAction* action : FileMenu->actions())
        action->setEnabled(editing);
    // Walks the palette by index to pair each button with its menu entry, in the order
    // BuildFreeMenus added them. The check mark follows armedKind_, while the enabled state is
    // only copied from the button.
    for (int i = 0; i < int(PaletteKinds.size()); ++i) {
        QToolButton* button = BlockButtons[PaletteKinds[i].first];
        button->setChecked(armedKind_ == PaletteKinds[i].second);
        InsertMenu->actions()[i]->setEnabled(button->isEnabled());
    }
    RunOpt->setEnabled(RunBtn->isEnabled());
    NextBlOpt->setEnabled(NextBlBtn->isEnabled());
    ToEndOpt->setEnabled(ToEndBtn->isEnabled());
    AbortOpt->setEnabled(AbortBtn->isEnabled());
    TestOpt->setEnabled(ReadyBtn->isEnabled());

    const int shown = session_.shownScheme();
    NewProc->setEnabled(editing && session_.procedureCount() < MaxProcs);
    RenameProc->setEnabled(editing && shown > 0);
    DeleteProc->setEnabled(editing && shown > 0);
    MainProc->setVisible(session_.procedureCount() > 0);
    MainProc->setEnabled(editing);
    MainProc->setChecked(shown == 0);
    // Procedures is indexed by scheme number, from 1 to MaxProcs. With two procedures and scheme 2
    // shown, entries 1 and 2 are enabled during editing, entry 2 is checked and the later ones are
    // off.
    for (int n = 1; n <= MaxProcs; ++n) {
        Procedures[n]->setChecked(n == shown);
        Procedures[n]->setEnabled(editing && n <= session_.procedureCount());
    }
    PaintBoxL->setCursor(armedKind_ != 0 ? Qt::CrossCursor : Qt::ArrowCursor);
}

// The selected block in view, and told to a screen reader.
void TFreeFormBS::ShowSelection()
{
    // An undo or a deletion can shorten the scheme and leave the remembered selection below the
    // last row. The scheme is then redrawn without scrolling to the cell and the description is
    // cleared, but SelRow and SelCol keep their values.
    SchemeState& scheme = context_.Scheme;
    if (BlockGrid::Contains(scheme.SelRow, scheme.SelCol) && scheme.SelRow <= scheme.LastBlRow) {
        painter_.ScrollToCell(scheme, scheme.SelRow, scheme.SelCol);
        SetScrollBars(scheme.ScrollX, scheme.ScrollY);
        const BlockElem& cell = scheme.Blocks(scheme.SelRow, scheme.SelCol);
        PaintBoxL->setAccessibleDescription("Выделен блок в ряду " + QString::number(scheme.SelRow) + ", столбце " +
                                            QString::number(scheme.SelCol) + ": " + cell.Text);
    } else {
        SchemeChanged();
        PaintBoxL->setAccessibleDescription(QString());
    }
    UpdateFreeControls();
}

// ---- The run ----

void TFreeFormBS::RunCommand(void (StepExecutor::*command)())
{
    RunFlags& flags = context_.Flags;
    // Only RunProgram given while no run is active prepares a new run. The same command during a
    // run, like the other commands, goes straight on to the base class and continues from where
    // the run stands.
    if (command == &StepExecutor::RunProgram && !flags.RunActive) {
        // A new run: the main scheme and the procedures as work files, the first test loaded.
        ArmBlock(0);
        // This has to happen before the run begins, because ShowScheme refuses to switch once
        // RunActive is set.
        if (session_.shownScheme() != 0)
            ShowScheme(0);
        // On failure the return comes before DemoInput and running_ are set, so the window stays
        // in editing, with the main scheme shown and nothing armed.
        if (!session_.writeWorkFiles(QDir(workDir_.path()))) {
            sink_.error(WorkFilesMessage);
            return;
        }
        LoadTests();
        ShowFreeProblem();
        flags.DemoInput = true;  // the test's values come read-only, as in the example builds
        running_ = true;
        linesEnded_ = 0;
    }
    // GuidanceShown fills this list during the base call, so clearing it limits the output to test
    // lines that end within this command. linesEnded_ is not cleared here: if one command ends the
    // first line and a later one the second, the later verdict is still numbered 2.
    verdicts_.clear();
    THelpFormBS::RunCommand(command);
    // What each test line that ended gave against its expected part, under the explanations.
    for (const QString& verdict : verdicts_)
        helpField_.Paragraphs << HelpLine(verdict);
    if (!verdicts_.isEmpty())
        ShowInformation();
    if (running_ && !flags.RunActive) {
        // The run is over: the scheme as it is edited (a run aborted in a procedure left that grid).
        running_ = false;
        flags.DemoInput = false;
        // session_ is called directly instead of through ShowScheme, because that would lead to
        // AfterChange, which clears the trace and reloads the tests just as the pupil is to read
        // the results.
        session_.showScheme(0);
        executor_.EnterPhase(ControlPhase::FreeEditing);
        SchemeChanged();
        UpdateTitle();
    } else if (flags.RunActive && RunBtn->isEnabled()) {
        executor_.SetEnabled({ControlId::AbortBtn}, true);  // between tests the series can be given up
    }
}

// The end block of a test line shows the memory the line's run left: held against the line's
// expected part as the lesson's check holds it.
void TFreeFormBS::GuidanceShown(const Guidance& guidance)
{
    THelpFormBS::GuidanceShown(guidance);
    if (!running_ || guidance.Message != HelpMessage::MemoryAfterRun)
        return;
    // Counted before the comparison, so that the number matches the line's place even when a line
    // gives no values to compare. If only the second of two lines has an expected part, its
    // verdict still reads "Тест 2".
    ++linesEnded_;
    const std::vector<ExpectedValue> values = CompareWithExpected(context_.Tests, context_.Store);
    if (!values.empty())
        verdicts_ << "Тест " + QString::number(linesEnded_) + ": " + ValuesVerdict(values, true) + ".";
}

// ---- The file ----

bool TFreeFormBS::ConfirmLosingChanges()
{
    if (!session_.modified())
        return true;
    // True means the caller may drop the present scheme. Choosing to save passes on SaveScheme's
    // result, so a failed write or a cancelled file dialog also stops the new scheme, the opening
    // or the closing that asked.
    switch (services_.askSaveChanges(this, UnsavedQuestion)) {
    case WindowServices::UnsavedAnswer::Save: return SaveScheme();
    case WindowServices::UnsavedAnswer::Discard: return true;
    case WindowServices::UnsavedAnswer::Cancel: break;
    }
    return false;
}

bool TFreeFormBS::NewScheme()
{
    if (!ConfirmLosingChanges())
        return false;
    StartNewScheme();
    return true;
}

// Asks nothing about unsaved changes, so a caller has to settle that first, as NewScheme does.
void TFreeFormBS::StartNewScheme()
{
    session_.newScheme();
    ShowFromTop();
    ShowGuidance(EditingGuidance);
}

bool TFreeFormBS::OpenScheme()
{
    // The question comes before the file dialog, so a pupil who cancels it is not asked for a
    // file. An empty name from the dialog means that no file was chosen, and the scheme stays.
    if (!ConfirmLosingChanges())
        return false;
    const QString folder = session_.fileName().isEmpty() ? QDir::currentPath() : QFileInfo(session_.fileName()).path();
    const QString fileName = services_.openFileName(this, "Открыть схему алгоритма", folder, SchemeFilter);
    return !fileName.isEmpty() && OpenFile(fileName);
}

bool TFreeFormBS::OpenFile(const QString& fileName)
{
    if (!session_.open(fileName))
        return false;  // its messages have been shown; the scheme is as it was
    ShowFromTop();
    ShowGuidance(EditingGuidance);
    return true;
}

bool TFreeFormBS::SaveScheme()
{
    if (session_.fileName().isEmpty())
        return SaveSchemeAs();
    const bool saved = session_.save();
    // Done after a failed save too, since the title takes the mark for unsaved changes from
    // session_ either way.
    UpdateTitle();
    return saved;
}

bool TFreeFormBS::SaveSchemeAs()
{
    const QString suggested =
        session_.fileName().isEmpty() ? QDir::current().filePath("Схема.txt") : session_.fileName();
    const QString fileName = services_.saveFileName(this, "Сохранить схему алгоритма", suggested, SchemeFilter);
    if (fileName.isEmpty())
        return false;
    // Absolute paths are compared, so a relative and a full name of the open file count as the
    // same one. Saving over the open file needs no question; overwriting a different existing file
    // does.
    const bool another = QFileInfo(fileName).absoluteFilePath() != QFileInfo(session_.fileName()).absoluteFilePath();
    if (another && QFileInfo::exists(fileName) && !ConfirmOverwrite(fileName, sink_))
        return false;
    if (!session_.saveAs(fileName))
        return false;
    AfterChange();  // the tables of the tests are now beside the new file
    return true;
}

// ---- Editing ----

void TFreeFormBS::ArmBlock(int kind)
{
    // During a run any request turns into disarming, so no block can be left waiting to be
    // inserted.
    if (context_.Flags.RunActive)
        kind = 0;
    // Asking for the armed kind again disarms it. With BkFork armed, BkFork gives 0 and BkInput
    // gives BkInput, while 0 disarms in either case.
    armedKind_ = kind == armedKind_ ? 0 : kind;
    // When nothing is armed the search finds no entry, and the general editing guidance is shown
    // instead of the one naming the block.
    const auto armed = std::find_if(PaletteKinds.begin(), PaletteKinds.end(),
                                    [this](const auto& entry) { return entry.second == armedKind_; });
    ShowGuidance(armed == PaletteKinds.end() ? QString(EditingGuidance)
                                             : ArmedGuidance(BlockButtons[armed->first]->toolTip()));
    UpdateFreeControls();
    // With the focus on the field the pupil can go on from the keyboard, choosing the place with
    // the arrows and inserting with Enter.
    if (armedKind_ != 0)
        PaintBoxL->setFocus();
}

bool TFreeFormBS::InsertAfter(int row, int column)
{
    // Copied because ArmBlock(0) below clears armedKind_, while the kind is still needed for the
    // dialog and for each later insertion.
    const int kind = armedKind_;
    if (kind == 0 || context_.Flags.RunActive)
        return false;
    // The block goes in at once, so that the pupil sees where; its text goes in with it as one
    // change once the dialog is left with OK.
    const QString start = kind == BkLoopHead ? "1;" : QString();
    // A refusal here returns before disarming, so the block stays armed and the pupil can try
    // another place at once.
    if (!session_.insertBlock(row, column, kind, start))
        return false;  // the insertion rules' limits and messages
    ArmBlock(0);
    QString text = start;
    for (;;) {
        AfterChange();
        std::optional<QString> given;
        {
            // Set only while the dialog is open, which is when the last change is the unfinished
            // block. SchemeAsLeft reads it to leave that block out, and the guard restores the old
            // value on leaving the scope.
            const QScopedValueRollback<bool> open(newBlockOpen_, true);
            given = BlockTextFromDialog(kind, text);
        }
        // Takes the provisional block out before the final one goes in, so the history gets one
        // change and not two. Each pass needs such a block to drop. That is why a refused text
        // puts one back before the loop repeats: without it, the next drop would take away an
        // earlier change of the pupil's. On cancel this drop alone restores the scheme.
        session_.dropLastChange();
        if (!given) {
            AfterChange();
            return false;
        }
        text = *given;
        if (session_.insertBlock(row, column, kind, text))
            break;
        if (!session_.insertBlock(row, column, kind, start))  // the text refused: the dialog again, with it
            return false;
    }
    AfterChange();
    return true;
}

// While the dialog for a new block is open, the scheme holds a block the pupil has not confirmed,
// so the text from before that insertion is returned. At other times it is the present text.
QByteArray TFreeFormBS::SchemeAsLeft() const
{
    return newBlockOpen_ ? session_.fileTextBeforeLastChange() : session_.fileText();
}

bool TFreeFormBS::EditBlock(int row, int column)
{
    if (context_.Flags.RunActive)
        return false;
    const CellMeaning& cell = session_.reading().At(row, column);
    const int shown = session_.shownScheme();
    const SchemeDocument& document = session_.document();
    // Scheme numbers start at 1 for procedures but the vector starts at 0, so scheme 2 is
    // Procedures[1]. Number 0 is taken by the main scheme.
    const SchemeProgram& program = shown == 0 ? document.Main : document.Procedures[std::size_t(shown - 1)];
    int kind = BkProcBegin;
    QString text = program.Header;
    if (HoldsNode(cell.Role)) {
        const ProgramNode* node = NodeAt(program, cell.Spot);
        kind = node->Kind;
        text = node->Text;
    } else if (cell.Role != CellRole::Begin || shown == 0) {
        return session_.editText(row, column, QString());  // refused with the message for that cell
    }
    context_.Scheme.SelRow = row;
    context_.Scheme.SelCol = column;
    ShowSelection();
    // A refused text goes back into the dialog as typed, so the pupil corrects it instead of
    // starting over. The loop ends when session_ takes the text or the dialog is cancelled, and in
    // the latter case the block keeps its old text.
    for (;;) {
        const std::optional<QString> given = BlockTextFromDialog(kind, text);
        if (!given)
            return false;
        text = *given;
        if (session_.editText(row, column, text))
            break;
    }
    AfterChange();
    return true;
}

bool TFreeFormBS::DeleteBlock(int row, int column)
{
    if (context_.Flags.RunActive || !session_.deleteBlock(row, column))
        return false;
    // The block that took the deleted one's place, or the one above it, is selected next.
    SchemeState& scheme = context_.Scheme;
    // The reading already describes the scheme after the deletion. For a block deleted in row 5,
    // row 5 is tried first and then row 4, in the same column. If neither cell stands for
    // anything, the selection stays where it was.
    for (const int r : {row, row - 1})
        if (BlockGrid::Contains(r, column) && session_.reading().At(r, column).Role != CellRole::None) {
            scheme.SelRow = r;
            scheme.SelCol = column;
            break;
        }
    AfterChange();
    return true;
}

void TFreeFormBS::Undo()
{
    if (context_.Flags.RunActive)
        return;
    session_.undo();
    AfterChange();
}

void TFreeFormBS::Redo()
{
    if (context_.Flags.RunActive)
        return;
    session_.redo();
    AfterChange();
}

// Field names the dialog's member that carries the text both in and out, so one function serves
// dialogs of different types. Args go between context_ and the parent in the constructor call. A
// cancelled dialog gives nullopt, which callers must keep apart from an accepted but empty text.
template <typename Dialog, typename... Args>
std::optional<QString> TFreeFormBS::AskText(QString Dialog::*field, const QString& text, Args... args)
{
    Dialog dialog(context_, args..., this);
    dialog.*field = text;
    CentreOnScreen(dialog);
    services_.showModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return std::nullopt;
    return dialog.*field;
}

std::optional<QString> TFreeFormBS::BlockTextFromDialog(int kind, const QString& text)
{
    session_.declareForDialogs();
    ShowGuidance(DialogGuidance);
    // The lambda is called on the spot so that each case can return directly, while the editing
    // guidance is put back after an accepted, a cancelled and an unknown kind alike. Callers treat
    // nullopt as giving up, so a new kind of block needs its own case here.
    const std::optional<QString> given = [&]() -> std::optional<QString> {
        switch (kind) {
        case BkInput:
        case BkOutput: return AskText(&TEnterIODlg::IOText, text);
        case BkAssign: return AskText(&TEnterAssDlg::AssignText, text);
        case BkVarDecl: return AskText(&TEnterVarDeclDlg::DeclText, text);
        case BkTableDecl: return AskText(&TEnterTableDeclDlg::DeclText, text);
        case BkFork: return AskText(&TEnterForkDlg::CondText, text);
        case BkLoopHead: return AskText(&TEnterLoopDlg::LoopText, text);
        case BkCall: return AskText(&TEnterCallDlg::CallText, text);
        case BkProcBegin: return AskText(&TEnterProcDlg::ProcText, text, TEnterProcDlg::Part::Header);
        default: return std::nullopt;
        }
    }();
    ShowGuidance(EditingGuidance);
    return given;
}

// ---- Procedures and tests ----

bool TFreeFormBS::NewProcedure()
{
    if (context_.Flags.RunActive)
        return false;
    if (session_.procedureCount() >= MaxProcs)
        return session_.newProcedure(QString());  // refused with the capacity message
    QString header;
    // As in EditBlock, a refused header is offered again for correction, and only cancelling
    // leaves without a procedure.
    for (;;) {
        const std::optional<QString> given = AskText(&TEnterProcDlg::ProcText, header, TEnterProcDlg::Part::Header);
        if (!given)
            return false;
        header = *given;
        if (session_.newProcedure(header))
            break;
    }
    ShowFromTop();  // its header block, wherever the main scheme was scrolled to
    return true;
}

bool TFreeFormBS::RenameProcedure()
{
    const int number = session_.shownScheme();
    if (context_.Flags.RunActive || number == 0)
        return false;
    // Only the name is asked for here. The whole header is changed by editing the procedure's
    // begin block, which EditBlock opens with Part::Header.
    QString name = session_.procedureName(number);
    for (;;) {
        const std::optional<QString> given = AskText(&TEnterProcDlg::ProcText, name, TEnterProcDlg::Part::Name);
        if (!given)
            return false;
        name = *given;
        if (session_.renameProcedure(number, name))
            break;
    }
    AfterChange();
    return true;
}

bool TFreeFormBS::DeleteProcedure()
{
    // The procedure deleted is the one shown, so another has to be shown first. The main scheme,
    // number 0, cannot be deleted.
    const int number = session_.shownScheme();
    if (context_.Flags.RunActive || number == 0 || !session_.deleteProcedure(number))
        return false;
    AfterChange();
    return true;
}

void TFreeFormBS::ShowScheme(int number)
{
    if (context_.Flags.RunActive || !session_.showScheme(number))
        return;
    ShowFromTop();
}

bool TFreeFormBS::EnterTests()
{
    if (context_.Flags.RunActive)
        return false;
    // The dialog is given a callback for checking a line, so it needs no knowledge of session_.
    // The lines are edited in the dialog and reach the scheme only when it is accepted and
    // setTestLines takes them all together.
    TTestLinesDlg dialog(context_, [this](const QString& line) { return session_.checkTestLine(line); }, this);
    dialog.TestLines = session_.testLines();
    CentreOnScreen(dialog);
    services_.showModal(dialog);
    if (dialog.result() != QDialog::Accepted || !session_.setTestLines(dialog.TestLines))
        return false;
    AfterChange();
    return true;
}

// ---- The scheme field: mouse and keys ----

bool TFreeFormBS::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps an event from the field itself; returning false lets it go on. Left
    // clicks are therefore used up here, while other mouse buttons and keys that SchemeFieldKey
    // does not take are handled as usual.
    if (watched != PaintBoxL)
        return THelpFormBS::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The blocks are found on the field as it lies unzoomed.
        SchemeFieldClicked(painter_.UnzoomedPoint(mouse->position().toPoint()),
                           event->type() == QEvent::MouseButtonDblClick);
        return true;
    }
    case QEvent::KeyPress: return SchemeFieldKey(static_cast<QKeyEvent*>(event)->key());
    default: return false;
    }
}

void TFreeFormBS::SchemeFieldClicked(QPoint point, bool doubleClick)
{
    if (context_.Flags.RunActive)
        return;
    PaintBoxL->setFocus();
    SchemeState& scheme = context_.Scheme;
    // Qt sends an ordinary press before the double click, so the press has already tried the
    // insertion. Leaving double clicks out here keeps a refused insertion from being tried, and
    // reported, a second time.
    if (armedKind_ != 0 && !doubleClick) {
        // The insertion point by the hit test, whose miss is reported.
        const LocatedBlock hit = LocateBlock(scheme, sink_, point.x(), point.y(), scheme.ScrollX, scheme.ScrollY);
        // A miss leaves the block armed, so the pupil can simply click again.
        if (hit.found())
            InsertAfter(hit.Row, hit.Column);
        return;
    }
    RecordingSink quiet;  // a click beside the blocks only clears the selection
    const LocatedBlock hit = LocateBlock(scheme, quiet, point.x(), point.y(), scheme.ScrollX, scheme.ScrollY);
    scheme.SelRow = hit.Row;
    scheme.SelCol = hit.Column;
    ShowSelection();
    if (doubleClick && hit.found())
        EditBlock(hit.Row, hit.Column);
}

bool TFreeFormBS::SchemeFieldKey(int key)
{
    // True means the key is used up. During a run nothing is taken, so the keys go on to the
    // field.
    if (context_.Flags.RunActive)
        return false;
    const SchemeState& scheme = context_.Scheme;
    switch (key) {
    case Qt::Key_Up: MoveSelection(-1, 0); return true;
    case Qt::Key_Down: MoveSelection(1, 0); return true;
    case Qt::Key_Left: MoveSelection(0, -1); return true;
    case Qt::Key_Right: MoveSelection(0, 1); return true;
    case Qt::Key_Home:
        context_.Scheme.SelRow = context_.Scheme.SelCol = 1;
        ShowSelection();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
        // With a block armed, all three keys insert it after the selected cell. With none armed,
        // Enter opens the selected block's text, and Insert does nothing but is still used up.
        if (armedKind_ != 0)
            InsertAfter(scheme.SelRow, scheme.SelCol);
        else if (key != Qt::Key_Insert)
            EditBlock(scheme.SelRow, scheme.SelCol);
        return true;
    case Qt::Key_Escape:
        if (armedKind_ != 0)
            ArmBlock(0);
        return true;
    default: return false;
    }
}

// The selection moves to the next cell in the direction that stands for something of the scheme:
// a block, a branch's corner, a loop's end or an empty place.
void TFreeFormBS::MoveSelection(int rowStep, int columnStep)
{
    SchemeState& scheme = context_.Scheme;
    int row = scheme.SelRow;
    int column = scheme.SelCol;
    // With no valid selection, the first arrow key in any direction selects row 1, column 1
    // instead of moving.
    if (!BlockGrid::Contains(row, column)) {
        row = column = 1;
    } else {
        // Steps at least once and then on over cells with no role. From row 3 going down, if row 4
        // is empty and row 5 holds a block, row 5 is selected. The bounds are tested before the
        // reading is asked, so no cell outside the scheme is looked up; running past the edge
        // leaves the selection unchanged.
        do {
            row += rowStep;
            column += columnStep;
        } while (row >= 1 && row <= scheme.LastBlRow && column >= 1 && column <= scheme.LastBlCol &&
                 session_.reading().At(row, column).Role == CellRole::None);
        if (row < 1 || row > scheme.LastBlRow || column < 1 || column > scheme.LastBlCol)
            return;
    }
    scheme.SelRow = row;
    scheme.SelCol = column;
    ShowSelection();
}

// ---- Leaving ----

void TFreeFormBS::ReturnOptClicked() { close(); }

// The pupil closing the window is asked about unsaved changes; a close on a termination signal is
// not (nobody is there to answer), and saves nothing over the pupil's file.
void TFreeFormBS::closeEvent(QCloseEvent* event)
{
    // The property is tested first, so that no question appears when the program is being ended.
    // Ignoring the event keeps the window open, which also happens when the pupil chose to save
    // and the save did not succeed.
    if (!property(ProgramEnding).toBool() && !ConfirmLosingChanges()) {
        event->ignore();
        return;
    }
    THelpFormBS::closeEvent(event);
}

// The sink and the services live in this frame, because the window made in the lambda refers to
// them until the message loop ends. The arguments are read inside the lambda since Qt needs the
// application object for that. With no argument, value(1) gives an empty string and the window
// starts with a new scheme.
int RunFreeProgram(int argc, char** argv)
{
    MessageBoxSink sink;
    WindowServices services;
    return RunTrainerProgram(argc, argv, [&](QSize screen) {
        return std::make_unique<TFreeFormBS>(screen, sink, services, QCoreApplication::arguments().value(1));
    });
}
