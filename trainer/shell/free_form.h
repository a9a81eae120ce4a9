#pragma once
// The free build: the main window where the pupil builds a scheme of their own. A palette button
// takes a block kind, a click on a block of the scheme (or Enter on the block selected with the
// arrow keys) puts the block after it and opens its dialog; a double-click or Enter opens a block's
// dialog again, Delete removes a block or a whole branch or loop; every change can be undone. The
// scheme is kept by an EditSession and saved in a file with its procedures and up to three test
// lines; it runs exactly as the example builds run theirs.
//
// A build that gives the pupil a task to build (the lesson) derives from this window: it keeps the
// editing, the procedures, the tests and the run, shows its task through ShowFreeProblem and adds
// its own commands to the menus.

#include "trainer/shell/help_form.h"
#include "trainer/statements/edit_session.h"

#include <optional>

class QMenu;

// The task the free window starts from: every block kind and the procedures menu.
const ExampleTask& FreeTask();

class TFreeFormBS : public THelpFormBS {
public:
    // `fileName`, when given, is opened at start-up (the program's command-line argument).
    TFreeFormBS(QSize screen, MessageSink& sink, WindowServices& services, const QString& fileName = QString(),
                QWidget* parent = nullptr);

    // The menus of the free build.
    QMenu* FileMenu = nullptr;
    QAction *NewSchemeOpt = nullptr, *OpenSchemeOpt = nullptr, *SaveSchemeOpt = nullptr, *SaveAsSchemeOpt = nullptr;
    QMenu* DesignMenu = nullptr;
    QAction *UndoOpt = nullptr, *RedoOpt = nullptr, *EditBlockOpt = nullptr, *DeleteBlockOpt = nullptr;
    QMenu* InsertMenu = nullptr;  // one item for each block button of the palette
    QMenu* DebugMenu = nullptr;
    QAction *RunOpt = nullptr, *NextBlOpt = nullptr, *ToEndOpt = nullptr, *AbortOpt = nullptr, *TestOpt = nullptr;
    QAction *RenameProc = nullptr, *MainProc = nullptr;
    QAction* ProgramOpt = nullptr;  // the window «Программа»

    EditSession& Session() { return session_; }
    // The scheme as the pupil has left it, as its file holds it: while a new block's dialog is open,
    // without that block, as Отмена would leave it.
    QByteArray SchemeAsLeft() const;
    // The block kind the palette holds for the next insertion; 0 for none.
    int ArmedKind() const { return armedKind_; }

    // The commands, as the menu items, buttons and keys call them; false when nothing changed.
    bool NewScheme();
    bool OpenScheme();
    bool SaveScheme();
    bool SaveSchemeAs();
    void ArmBlock(int kind);
    bool InsertAfter(int row, int column);
    bool EditBlock(int row, int column);
    bool DeleteBlock(int row, int column);
    void Undo();
    void Redo();
    bool NewProcedure();
    bool RenameProcedure();
    bool DeleteProcedure();
    void ShowScheme(int number);
    bool EnterTests();
    // The question before unsaved changes are lost; true when the pupil may go on (saved or
    // dropped), false when they stay.
    bool ConfirmLosingChanges();

    void ControlsChanged(const Controls& controls) override;
    void ProblemShown(const Problem& problem) override;
    void GuidanceShown(const Guidance& guidance) override;

protected:
    void FormActivate() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void RunCommand(void (StepExecutor::*command)()) override;
    void ProcedureChosen(int number) override { ShowScheme(number); }
    void ReturnOptClicked() override;

    // The scheme as the pupil left it: the grid laid out again, the tests loaded, the problem field,
    // the menus, the title and the guidance of editing.
    void ShowEditing();
    // The problem field: the task with the first test's data.
    virtual void ShowFreeProblem();
    // The task that the runs take their tests from and the problem field shows, and the folder of
    // its test lines' tables: the free task with the scheme's own test lines; a build that sets the
    // task gives its own.
    virtual TaskInfo TaskToBuild() const;
    virtual QDir TaskArrayFolder() const { return session_.arrayFolder(); }
    // An empty scheme in place of the one shown, without the question about unsaved changes.
    void StartNewScheme();
    void ShowGuidance(const QString& text);
    // The title before the scheme's file name; a build that gives a task names it there.
    virtual QString TitleCaption() const;
    void UpdateTitle();

private:
    void BuildFreeMenus();
    void WireSchemeField();
    bool OpenFile(const QString& fileName);
    void LoadTests();
    void AfterChange();
    void ShowFromTop();
    void ShowSelection();
    // "Главный алгоритм" or "Процедура Sq".
    QString ShownSchemeName() const;
    void UpdateFreeControls();
    bool SelectedHoldsBlock() const;
    void MoveSelection(int rowStep, int columnStep);
    void SchemeFieldClicked(QPoint point, bool doubleClick);
    bool SchemeFieldKey(int key);
    // The dialog of a block of `kind` filled with `text`; what the pupil confirmed, nothing after
    // Отмена. The store holds the shown scheme's declarations for the dialog's checks.
    std::optional<QString> BlockTextFromDialog(int kind, const QString& text);
    template <typename Dialog, typename... Args>
    std::optional<QString> AskText(QString Dialog::*field, const QString& text, Args... args);

    EditSession session_;
    QString startFile_;
    int armedKind_ = 0;
    bool running_ = false;  // a run was started and has not ended yet
    bool newBlockOpen_ = false;  // the dialog of a block just put in, not yet confirmed, is open
    int linesEnded_ = 0;    // the test lines of the run that have reached the end block
    QStringList verdicts_;  // of the lines that ended in the run command under way
};

// Starts the free build: the application, the window fitted to the screen (with the scheme file
// named by the one command-line argument, if any), the message loop.
int RunFreeProgram(int argc, char** argv);
