#pragma once
// The five value windows: the input of one value, the variables, one table, the table of an input
// or output block, and the actual and formal parameters of a procedure. Each is built from its
// layout (value_layout.h), can be filled and inspected without being shown, and is shown modally
// through WindowServices, which a test answers instead of a real modal loop.

#include "trainer/base/message_sink.h"
#include "trainer/display/value_layout.h"
#include "trainer/expr/eval_context.h"
#include "trainer/expr/item_list.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QFrame;

// The platform services the windows use.
class QPrinter;

class WindowServices {
public:
    virtual ~WindowServices() = default;
    virtual void showModal(QDialog& dialog);
    virtual void movePointer(const QPoint& screenPoint);
    // A file name for saving, or empty when the user cancels; a name typed without an extension
    // takes the first one of the filter. The program itself asks before a file is replaced.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& fileName, const QString& filter);
    // The name of an existing file to open, or empty when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
    // The question before unsaved changes are lost ("\r" a line break): save them, drop them, or
    // stay where one was.
    enum class UnsavedAnswer { Save, Discard, Cancel };
    virtual UnsavedAnswer askSaveChanges(QWidget* parent, const QString& text);
    // The system's print dialog for the printer: true when the user prints.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer);
};

// The common frame of the memory, table and parameter windows.
class ValueWindow : public QDialog {
public:
    QPushButton* OkBtn = nullptr;
    QFrame* Panel1 = nullptr;
    QList<QLabel*> Labels;
    QList<QTableWidget*> Grids;

    // Shows the window modally; with DemoInput the focus and the pointer go to "OK" first.
    void showModal(WindowServices& services, bool demoInput);

protected:
    ValueWindow(const ValueWindowLayout& layout, QWidget* parent);
};

// The point the pointer is moved to for a button of a window: 40 right and 32 below the button's
// top-left corner, counted from the window's outer top-left corner.
QPoint PointerTargetOnButton(const QWidget& window, const QWidget& button);

// Every value window opens in the middle of the screen.
void CentreOnScreen(QWidget& window);

class TOutVarForm : public ValueWindow {
public:
    TOutVarForm(const ValueStore& store, const MemoryView& view, QWidget* parent = nullptr);
    QTableWidget* GridInt() const { return Grids[0]; }
    QTableWidget* GridReal() const { return Grids[1]; }
};

class TOutTablForm : public ValueWindow {
public:
    TOutTablForm(const StoreTables& tables, TableRef table, const MemoryView& view, QWidget* parent = nullptr);
    QTableWidget* GridArr() const { return Grids[0]; }
};

class TOutPutForm : public ValueWindow {
public:
    // `store` is the store the table comes from: the current one, or the calling algorithm's.
    TOutPutForm(const ValueStore& store, TableRef table, const QString& captionPrefix, bool saveAllowed,
                WindowServices& services, MessageSink& sink, QWidget* parent = nullptr);
    QTableWidget* GridArr() const { return Grids[0]; }
    QPushButton* SaveBtn = nullptr;
    // Where the save dialog starts: the tables folder.
    static QString TablesFolderPrefix() { return QStringLiteral("Arrays/"); }

private:
    void SaveBtnClick();

    const ValueStore& store_;
    TableRef table_;
    WindowServices& services_;
    MessageSink& sink_;
};

class TOutProcParForm : public ValueWindow {
public:
    TOutProcParForm(bool inputs, const QList<ParamRow>& rows, QWidget* parent = nullptr);
    QTableWidget* Grid() const { return Grids[0]; }
};

// One value for an item of an input list.
struct InputRequest {
    const ItemList* List = nullptr;
    int ItemNo = 1;
    bool DemoInput = false;
    bool InProcedure = false;
    bool ControlTest = false;
    Real DemoValue = UndefValue;  // with DemoInput: the value from the test data
};

class TInputForm : public QDialog {
public:
    TInputForm(EvalContext& eval, const InputRequest& request, QString& controlProtocol, QWidget* parent = nullptr);

    QLabel* LabVar1 = nullptr;
    QLineEdit* EditVar = nullptr;
    QPushButton* OkBtn = nullptr;

    // What activation does: evaluates the item's indices and fills the label and the edit.
    void FormActivate();
    // Converts the edit's text; a fault is shown and the focus returns to the edit.
    bool EditVarExit();
    void OkBtnClick();
    // FormActivate, then the modal showing; with DemoInput the focus and the pointer go to "OK".
    void showModal(WindowServices& services);

    bool Failed() const { return failed_; }  // the indices could not be evaluated: "OK" only closes

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Real* targetValue();

    EvalContext& eval_;
    InputRequest request_;
    QString& controlProtocol_;
    bool failed_ = false;
    bool isVariable_ = true;
    std::uint8_t targetType_ = TypeInt;
    QString targetName_;
    ItemIndices at_;
};
