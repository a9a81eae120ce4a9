#pragma once
// The main window of verto_free: the pupil goes through the stages "Начать", "Разработка" and
// "Отладка" in its owner-drawn main menu, composes the algorithm with the command panel, the
// choice panels and the listing's context menu, and watches it run on the field.
// A thin layer: the session with its stages, the editor, the field drawing and the interpreter do
// the work.

#include "grid_executor/session.h"
#include "grid_executor/window/run_pause.h"
#include "grid_executor/window/window_dialogs.h"
#include "grid_executor/window/window_run_view.h"

#include <QMainWindow>
#include <QRect>
#include <memory>

class QAction;
class QFrame;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class Announcer;
class CommandPanel;
class CommentPanel;
class ConditionPanel;
class FieldView;
class ListingMenu;
class MenuBarStyle;
class ProcedurePanel;
class RunToolBar;

class TfrmRoPupil : public QMainWindow, public WindowRunView {
    Q_OBJECT
public:
    // `layoutWidth` sets the whole geometry (the unit m is layoutWidth div 100); the window stands
    // at the top of the primary screen. A run pauses in the window's event loop.
    TfrmRoPupil(int layoutWidth, WindowDialogs& dialogs, QWidget* parent = nullptr);
    // The same with `pause` as the way a run waits between its frames (tests answer at once).
    TfrmRoPupil(int layoutWidth, WindowDialogs& dialogs, PauseFunction pause, QWidget* parent = nullptr);
    // The window for `screen`, the available area of a screen: the layout width is that of the
    // largest 4:3 area inside it, so that the whole window fits, and it stands at the top of it.
    TfrmRoPupil(const QRect& screen, WindowDialogs& dialogs, PauseFunction pause = {}, QWidget* parent = nullptr);
    ~TfrmRoPupil() override;

    Session& session() { return session_; }
    Stage stage() const { return session_.stage(); }
    const EditorState& editor() const { return editor_; }
    const FieldModel& field() const { return field_; }
    const FieldPainter& painter() const { return painter_; }
    const Interpreter& interpreter() const { return interpreter_; }

    // SessionView: what the stages show.
    void ShowStage(Stage stage) override;
    void ShowEdited(bool scroll) override;

    // The context menu's enabling, as when it opens over the selected line.
    void ComMenuPopup();
    // The hidden file items.
    void SaveListingToFile();
    void LoadListingFromFile();
    // The program is told to end (a termination signal): every open dialog is closed, then the
    // window, as if the pupil had pressed its close button, also in the middle of a run.
    void CloseForTermination();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmRoPupil(int layoutWidth, const QRect& screen, WindowDialogs& dialogs, PauseFunction pause, QWidget* parent);

    // Building the window.
    void createMenu();
    void createToolBar();
    void createCommandPanel();
    void createListing();
    void createFieldFrame();
    void createChoicePanels();
    void createContextMenu();
    void placeControls();
    void placeWindow();
    void BuildAxisLabels();

    // Stages and keys.
    void NMainBeginClick();
    void NMainWorkClick();
    void NMainDebugClick();
    bool FormKeyDown(int key);
    void runAtSpeed(Speed speed);
    void hideChoicePanels();

    // Editing.
    void ButtonIfClick(const QString& head);
    void ButtonWhileClick(const QString& head);
    void PPButtonProcClick();
    void PPButtonDoProcClick();
    void showProcPanel();
    void hideProcPanel();
    void closeProcPanel(QPushButton* focus);
    void procedureChosen();
    void ListBoxProcClick();
    void ListBoxProcKeyPress();
    void ListBoxProcKeyDown(int key);
    void EditNewProcKeyPress();
    void openCommentPanel();
    void EditCommentKeyPress();
    void lstComClick(int row);
    void showSelectedLine();
    bool lstComKeyDown(int key);

    // Showing the model in the widgets.
    void showListing(bool scroll);
    void showProcNames();
    void showStatistics();
    void edited(bool scroll = true);

    WindowDialogs& dialogs_;
    const QRect screen_;  // where the window stands; empty for the primary screen's available area
    RunPause pause_;  // before the session, whose interpreter waits through it
    Session session_;
    FieldModel& field_;
    EditorState& editor_;
    FieldPainter& painter_;
    Interpreter& interpreter_;
    bool closeAfterRun_ = false;  // the window was closed while a run was going on
    ProcPurpose procPurpose_ = ProcPurpose::Call;
    bool procMousePressed_ = false;  // a mouse button went down on the name list
    std::unique_ptr<MenuBarStyle> menuStyle_;

    // Menu.
    QAction* NMainBegin = nullptr;
    QAction* NMainWork = nullptr;
    QAction* NMainDebug = nullptr;
    QAction* NMainHelp = nullptr;
    // Tool bar.
    RunToolBar* toolBarFrame_ = nullptr;
    QToolButton* FixToolButtonDo = nullptr;
    QToolButton* FixToolButtonQuick = nullptr;
    QToolButton* FixToolButtonResult = nullptr;
    QToolButton* FixToolButtonStop = nullptr;
    CommandPanel* PPPanelSystCom = nullptr;  // the command panel with its buttons
    // Listing and statistics.
    QListWidget* lstCom = nullptr;
    QListWidget* ListStatist = nullptr;
    ListingMenu* ComMenu = nullptr;
    // Field.
    QFrame* FieldFrame = nullptr;
    QWidget* pnlMain = nullptr;
    FieldView* PaintImage = nullptr;
    QWidget* PanelX = nullptr;
    QWidget* PanelY = nullptr;
    Announcer* announcer_ = nullptr;
    // Choice panels.
    ConditionPanel* PanelIf = nullptr;
    ConditionPanel* PanelWhile = nullptr;
    ProcedurePanel* PanelProc = nullptr;
    CommentPanel* PanelComment = nullptr;
};
