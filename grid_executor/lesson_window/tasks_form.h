#pragma once
// The teacher's window for preparing lessons of Шустрилка tasks, «Шустрилка: задания». On the left
// the lesson's marks, questions and tasks in a tree; in the middle verto_free's window as the
// workplace, showing the task's field: a click near a cell's edge sets or removes a wall there
// (or, as the mode says, gives a jumping wall its positions 1 and 2, or places А or Б with the
// heading chosen), and its editor builds the reference listing, run there at the three speeds; on
// the right the task's text and goal, set-up statements typed as the file writes them (walls,
// jumping walls, field blocks and their families by ranges), the preview of every field a block
// expands to, and «Проверить задание» with what it found. Saved through a new file renamed over
// the old one.

#include "grid_executor/interpreter.h"
#include "grid_executor/lesson_window/lesson_dialogs.h"
#include "grid_executor/tasks/field_family.h"
#include "grid_executor/tasks/task_model.h"

#include <QMainWindow>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmRoPupil;

// What a click on the field does.
enum class FieldClick { Wall, JumpingFirst, JumpingSecond, Start, End };

class TVertoTasksForm : public QMainWindow {
    Q_OBJECT
public:
    TVertoTasksForm(int screenWidth, LessonDialogs& dialogs, PauseFunction pause = {}, QWidget* parent = nullptr);
    ~TVertoTasksForm() override;

    void NewFile();
    bool OpenFile(const QString& path);
    void OpenFileDialog();
    bool Save();
    void SaveAs();
    void AddMark();
    void AddQuestion();
    void AddTask();
    void RemoveSelected();
    // A click at `pixel` of the field picture, as the click mode says.
    void ClickField(QPoint pixel);
    // The typed set-up statements added to the task.
    void AddTypedStatements();
    void CheckTask();

    TfrmRoPupil& workplace() { return *workplace_; }
    const VertoLesson& lesson() const { return lesson_; }
    const QString& fileName() const { return fileName_; }
    bool modified() const { return modified_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenu();
    QWidget* createTree();
    QWidget* createTaskPanel();
    void showTree();
    void selectionChanged();
    VertoTask* currentTask();
    VertoMark* currentMark();
    void showTask();
    void showField(const TaskSetup& setup);
    void taskChanged();
    void markEdited();
    void taskEdited();
    void listingEdited();
    void showPreview();
    bool askToSave();
    // Removes the last of the task's jumping walls or field blocks.
    template <typename Items>
    void removeLast(Items VertoTask::*items);

    LessonDialogs& dialogs_;
    TfrmRoPupil* workplace_ = nullptr;
    VertoLesson lesson_;
    QString fileName_;
    bool modified_ = false;
    bool showing_ = false;  // the controls are being filled: their signals are no edits
    // Where the tree's selection stands: the mark, the question and the task (-1: none).
    int mark_ = -1, question_ = -1, task_ = -1;
    std::optional<Wall> jumpingFirst_;  // position 1 of a jumping wall being placed
    std::vector<CheckField> preview_;

    QTreeWidget* TaskTree = nullptr;
    QPushButton* AddMarkBtn = nullptr;
    QPushButton* AddQuestionBtn = nullptr;
    QPushButton* AddTaskBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QSpinBox* MarkSpin = nullptr;
    QTimeEdit* TimeEdit = nullptr;
    QSpinBox* NeededSpin = nullptr;
    QSpinBox* NumberSpin = nullptr;
    QPlainTextEdit* TaskTextEdit = nullptr;
    QComboBox* GoalBox = nullptr;
    QCheckBox* PaperBox = nullptr;
    QComboBox* ClickBox = nullptr;
    QComboBox* HeadingBox = nullptr;
    QPlainTextEdit* StatementsEdit = nullptr;
    QPushButton* AddStatementsBtn = nullptr;
    QPushButton* RemoveJumpingBtn = nullptr;
    QPushButton* RemoveBlockBtn = nullptr;
    QListWidget* PreviewList = nullptr;
    QPushButton* CheckTaskBtn = nullptr;
    QListWidget* FindingsList = nullptr;
};
