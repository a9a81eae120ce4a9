#pragma once
// The main window of verto_free: the pupil goes through the stages "Начать", "Разработка" and
// "Отладка" in its owner-drawn main menu, composes the algorithm with the command panel, the
// choice panels and the listing's context menu, and watches it run on the field.
// A thin layer: the editor, the field drawing and the interpreter do the work.

#include "grid_executor/editor.h"
#include "grid_executor/field.h"
#include "grid_executor/field_painter.h"
#include "grid_executor/interpreter.h"
#include "grid_executor/run_view.h"
#include "grid_executor/window_dialogs.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class FieldView;
class MenuBarStyle;

// The stages of the window, in the order the pupil meets them.
enum class Stage { Created, Begun, Developing, Debugging };

// The help texts of the menu "Справка".
namespace help {
extern const QString AboutResource;  // "О ЦОРе"
extern const QString AboutExecutor;  // "ГрИс \"Шустрилка\""
extern const QString AboutKit;       // "УМК \"Шустрилка\""
}  // namespace help

class TfrmRoPupil : public QMainWindow, public RunView {
    Q_OBJECT
public:
    // `screenWidth` sets the whole geometry (the unit m is screenWidth div 100); `pause` is how a
    // run waits between its frames.
    TfrmRoPupil(int screenWidth, WindowDialogs& dialogs, PauseFunction pause = WaitOnClock,
                QWidget* parent = nullptr);
    ~TfrmRoPupil() override;

    Stage stage() const { return stage_; }
    const EditorState& editor() const { return editor_; }
    const FieldModel& field() const { return field_; }
    const FieldPainter& painter() const { return painter_; }
    const Interpreter& interpreter() const { return interpreter_; }

    // RunView: what the interpreter does on the screen.
    void SelectLine(int i) override;
    void ProcessEvents() override;
    void DrawField() override;
    void DrawStartState() override;
    void SaveUnderGlyph() override;
    void RestoreUnderGlyph() override;
    void DrawGlyph(int heading) override;
    void DrawBumpGlyph(int heading) override;
    void DrawTraceSegment(QPoint from, QPoint to) override;
    void DrawJumpingWall(int k, int p) override;
    void DrawJumpingWallOutline(int k, int p) override;
    void ShowField() override;
    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
    void EnableDevelopment(bool enabled) override;
    void EnableJumpingTimer(int k, bool enabled) override;

    // The context menu's enabling, as when it opens over the selected line.
    void ComMenuPopup();
    // The hidden file items.
    void N10Click();
    void N11Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window.
    void createMenu();
    void createToolBar();
    void createCommandPanel();
    void createListing();
    void createFieldFrame();
    void createChoicePanels();
    void createContextMenu();
    void createTimers();
    void placeControls();
    void BuildAxisLabels();

    // Stages and keys.
    void InitWindow();
    void SetInitialControls();
    void applyStage(Stage stage);
    void NMainBeginClick();
    void NMainWorkClick();
    void NMainDebugClick();
    bool FormKeyDown(int key);
    void runAtSpeed(Speed speed);
    void hideChoicePanels();
    void openPanel(QFrame* panel, QWidget* focus);

    // Editing.
    void PPButtonIfClick();
    void PPButtonWhileClick();
    void PPButtonProcClick();
    void PPButtonDoProcClick();
    void showProcPanel();
    void hideProcPanel();
    void closeProcPanel(QPushButton* focus);
    void procedureChosen();
    void ButtonIfClick(const QString& head);
    void ButtonWhileClick(const QString& head);
    void ListBoxProcClick();
    void ListBoxProcKeyPress();
    void ListBoxProcKeyDown(int key);
    void EditNewProcKeyPress();
    void N7Click();
    void EditCommentKeyPress();
    void lstComClick(int row);
    bool lstComKeyDown(int key);

    // Showing the model in the widgets.
    void showListing(bool scroll);
    void showProcNames();
    void showStatistics();
    void edited(bool scroll = true);

    WindowDialogs& dialogs_;
    FieldModel field_;
    EditorState editor_;
    FieldPainter painter_;
    Interpreter interpreter_;
    bool closeAfterRun_ = false;  // the window was closed while a run was going on
    Stage stage_ = Stage::Created;
    ProcPurpose procPurpose_ = ProcPurpose::Call;
    bool procMousePressed_ = false;  // a mouse button went down on the name list
    std::unique_ptr<MenuBarStyle> menuStyle_;

    // Menu.
    QAction* NMainBegin = nullptr;
    QAction* NMainWork = nullptr;
    QAction* NMainDebug = nullptr;
    QAction* NMainHelp = nullptr;
    QMenu* helpMenu_ = nullptr;
    // Tool bar.
    QFrame* coolBar_ = nullptr;
    QToolButton* FixToolButtonDo = nullptr;
    QToolButton* FixToolButtonQuick = nullptr;
    QToolButton* FixToolButtonResult = nullptr;
    QToolButton* FixToolButtonStop = nullptr;
    // Command panel.
    QFrame* PPPanelSystCom = nullptr;
    QList<QLabel*> commandLabels_;
    QPushButton* PPButtonStep = nullptr;
    QPushButton* PPButtonJump = nullptr;
    QPushButton* PPButtonTurn = nullptr;
    QPushButton* PPButtonProc = nullptr;
    QPushButton* PPButtonDoProc = nullptr;
    QPushButton* PPButtonIf = nullptr;
    QPushButton* PPButtonWhile = nullptr;
    // Listing and statistics.
    QListWidget* lstCom = nullptr;
    QListWidget* ListStatist = nullptr;
    QMenu* ComMenu = nullptr;
    // Field.
    QFrame* pnl1 = nullptr;
    QWidget* pnlMain = nullptr;
    FieldView* PaintImage = nullptr;
    QWidget* PanelX = nullptr;
    QWidget* PanelY = nullptr;
    // Choice panels.
    QFrame* PanelIf = nullptr;
    QFrame* PanelWhile = nullptr;
    QFrame* PanelProc = nullptr;
    QFrame* PanelComment = nullptr;
    QPushButton* ButtonIf = nullptr;
    QPushButton* ButtonIfNot = nullptr;
    QPushButton* ButtonWhile = nullptr;
    QPushButton* ButtonWhileNot = nullptr;
    QListWidget* ListBoxProc = nullptr;
    QLineEdit* EditNewProc = nullptr;
    QLineEdit* EditComment = nullptr;
    // Jumping-wall timers.
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
};
