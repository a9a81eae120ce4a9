/*
 * Turns value layouts into Qt dialogs and runs them through WindowServices. The memory, table and
 * parameter windows share one base constructor that places the panel, labels, grids and "OK"; the
 * table of a block adds a save button. The input window works on live data instead: FormActivate
 * finds the target and fills the edit, the event filter checks the text as the user leaves it, and
 * OkBtnClick converts it again and stores it. Showing a window means centring it first, then
 * setting focus and pointer, then entering the modal loop.
 */
#include "trainer/display/value_windows.h"

#include "trainer/display/trainer_fonts.h"
#include "trainer/expr/number_text.h"
#include "trainer/scheme/table_file.h"
#include "trainer/scheme/text_file.h"

#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>

namespace {

QPushButton* MakeOkButton(QWidget* parent, QPoint position)
{
    auto* button = new QPushButton(QStringLiteral("OK"), parent);
    button->setFont(TrainerFont(TimesFamily, 10, true));
    button->setGeometry(QRect(position, OkButtonSize));
    return button;
}

QTableWidgetItem* MakeCell(const GridCell& cell)
{
    auto* item = new QTableWidgetItem(cell.Text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFont(TrainerFont(TimesFamily, 10, cell.Bold));
    item->setForeground(Qt::black);
    return item;
}

// The first row of the layout is the grid's fixed header: it stays in place when the rows scroll.
QTableWidget* MakeGrid(QWidget* parent, const GridLayout& layout)
{
    // A layout of six rows gives five data rows under the header; an empty layout gives none
    // instead of a negative count.
    const int dataRows = std::max(0, layout.rowCount() - 1);
    const int columns = int(layout.ColumnWidths.size());
    auto* grid = new QTableWidget(dataRows, columns, parent);
    grid->verticalHeader()->hide();
    // The minimum is lowered in both directions so that Qt does not enlarge rows or columns the
    // layout makes smaller than the style's own minimum.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setFixedHeight(GridRowStep - 1);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setGeometry(layout.Geometry);
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, layout.ColumnWidths[c]);
    // Layout row 0 fills the header, and layout row r goes to grid row r - 1. Cells beyond the
    // last column width are dropped.
    for (int r = 0; r < layout.rowCount(); ++r) {
        const QList<GridCell>& row = layout.Cells[r];
        if (r > 0)
            grid->setRowHeight(r - 1, GridRowStep - 1);
        for (int c = 0; c < row.size() && c < columns; ++c) {
            if (r == 0)
                grid->setHorizontalHeaderItem(c, MakeCell(row[c]));
            else
                grid->setItem(r - 1, c, MakeCell(row[c]));
        }
    }
    // A grid that is not to be seen is still created and returned, so the positions in Grids match
    // those in the layout and accessors by index keep working.
    grid->setVisible(layout.Visible);
    return grid;
}

}  // namespace

void WindowServices::showModal(QDialog& dialog) { dialog.exec(); }

void WindowServices::movePointer(const QPoint& screenPoint) { QCursor::setPos(screenPoint); }

QString WindowServices::saveFileName(QWidget* parent, const QString& title, const QString& fileName,
                                     const QString& filter)
{
    QFileDialog dialog(parent, title, fileName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Takes the first extension made of word characters: "(*.arr);;(*.*)" gives "arr". "*.*" alone
    // does not match, which leaves the default suffix empty.
    const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    dialog.setDefaultSuffix(suffix.captured(1));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the program asks itself
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString WindowServices::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filter)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

bool WindowServices::choosePrinter(QWidget* parent, QPrinter& printer)
{
    // The dialog writes the user's choices into the caller's printer object, so the caller prints
    // with that same object afterwards.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

WindowServices::UnsavedAnswer WindowServices::askSaveChanges(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, "Подтверждение", QString(text).replace('\r', '\n'), QMessageBox::NoButton,
                    parent);
    QPushButton* save = box.addButton("Сохранить", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("Не сохранять", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and closing the box count as "Отмена", so leaving without a choice never discards
    // changes.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return UnsavedAnswer::Save;
    return box.clickedButton() == discard ? UnsavedAnswer::Discard : UnsavedAnswer::Cancel;
}

// button.pos() is relative to the button's parent, so the button must be a direct child of the
// window. With the window at (100, 100) and the button at (130, 68) the result is (270, 200).
QPoint PointerTargetOnButton(const QWidget& window, const QWidget& button)
{
    return window.frameGeometry().topLeft() + button.pos() + QPoint(40, 32);
}

ValueWindow::ValueWindow(const ValueWindowLayout& layout, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(layout.Caption);
    setFont(TrainerFont(TimesFamily, 10));
    setFixedSize(layout.Size - WindowFrame);
    Panel1 = new QFrame(this);
    Panel1->setGeometry(layout.Panel);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    // Without this the panel would not paint its own palette's background, and the layout's colour
    // would not show.
    Panel1->setAutoFillBackground(true);
    QPalette panelPalette = Panel1->palette();
    panelPalette.setColor(QPalette::Window, layout.PanelColour);
    Panel1->setPalette(panelPalette);
    for (const LabelPlace& place : layout.Labels) {
        auto* label = new QLabel(place.Text, Panel1);
        label->setFont(TrainerFont(TimesFamily, 10, true));
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, layout.LabelColour);
        label->setPalette(labelPalette);
        label->move(place.Position);
        // The size is taken from the text in the font set above, so this has to follow setFont.
        label->adjustSize();
        Labels << label;
    }
    for (const GridLayout& grid : layout.Grids)
        Grids << MakeGrid(Panel1, grid);
    OkBtn = MakeOkButton(this, layout.OkPosition);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void CentreOnScreen(QWidget& window)
{
    // The window's own centre is subtracted because move() takes the top-left corner. An available
    // area of 1920 × 1040 at the origin and an inside of 332 × 99 give (959 - 165, 519 - 49) =
    // (794, 470). With no screen the window stays where it is.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

// Centring comes first because the pointer target is computed from the window's position. Outside
// a demo the first grid, if there is one, takes the focus so that the keyboard can scroll it.
void ValueWindow::showModal(WindowServices& services, bool demoInput)
{
    CentreOnScreen(*this);
    if (demoInput) {
        OkBtn->setFocus();
        services.movePointer(PointerTargetOnButton(*this, *OkBtn));
    } else if (!Grids.isEmpty()) {
        Grids.front()->setFocus();
    }
    services.showModal(*this);
}

TOutVarForm::TOutVarForm(const ValueStore& store, const MemoryView& view, QWidget* parent)
    : ValueWindow(VariablesWindowLayout(store, view), parent)
{
}

TOutTablForm::TOutTablForm(const StoreTables& tables, TableRef table, const MemoryView& view, QWidget* parent)
    : ValueWindow(TablesWindowLayout(tables, table, view), parent)
{
}

// The store, the services and the sink are kept by reference and used when the save button is
// clicked, so they must outlive the window.
TOutPutForm::TOutPutForm(const ValueStore& store, TableRef table, const QString& captionPrefix, bool saveAllowed,
                         WindowServices& services, MessageSink& sink, QWidget* parent)
    : ValueWindow(BlockTableWindowLayout(store, table, captionPrefix, saveAllowed), parent),
      store_(store),
      table_(table),
      services_(services),
      sink_(sink)
{
    // The base constructor does not keep its layout, so it is computed again here for the position
    // of the save button. The button is created even when saving is not allowed, only hidden and
    // disabled, so SaveBtn is not null after construction.
    const ValueWindowLayout layout = BlockTableWindowLayout(store, table, captionPrefix, saveAllowed);
    SaveBtn = new QPushButton(QStringLiteral("Сохранить"), this);
    SaveBtn->setFont(TrainerFont(TimesFamily, 10, true));
    SaveBtn->setGeometry(QRect(layout.SavePosition, OkButtonSize));
    SaveBtn->setVisible(saveAllowed);
    SaveBtn->setEnabled(saveAllowed);
    connect(SaveBtn, &QPushButton::clicked, this, &TOutPutForm::SaveBtnClick);
}

void TOutPutForm::SaveBtnClick()
{
    // The table's name is the part of the caption between its first and second quotation marks; a
    // caption without quotation marks gives an empty name.
    const QString name = Grids.isEmpty() ? QString() : windowTitle().section(u'"', 1, 1);
    const QString title = QStringLiteral("   Сохранить таблицу \"") + name + QStringLiteral("\"в файле...");
    const QString filter = QStringLiteral("Файлы массивов (*.arr);;Все файлы (*.*)");
    // When ConfirmOverwrite returns false the file dialog opens again; the loop ends with a write
    // or with an empty name from a cancelled dialog.
    for (;;) {
        const QString fileName = services_.saveFileName(this, title, TablesFolderPrefix() + QStringLiteral("*.arr"), filter);
        if (fileName.isEmpty())
            return;
        if (ConfirmOverwrite(fileName, sink_)) {
            WriteTableFile(fileName, store_, table_.Kind, table_.Number);
            return;
        }
    }
}

TOutProcParForm::TOutProcParForm(bool inputs, const QList<ParamRow>& rows, QWidget* parent)
    : ValueWindow(ParamsWindowLayout(inputs, rows), parent)
{
}

// The request is copied, but its List still points to the caller's list. That list, the evaluation
// context and the protocol string must outlive the window.
TInputForm::TInputForm(EvalContext& eval, const InputRequest& request, QString& controlProtocol, QWidget* parent)
    : QDialog(parent), eval_(eval), request_(request), controlProtocol_(controlProtocol)
{
    setWindowTitle(InputCaption(request.InProcedure));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(TrainerFont(TimesFamily, 10, true));
    setFixedSize(QSize(340, 130) - WindowFrame);
    LabVar1 = new QLabel(this);
    LabVar1->setGeometry(16, 12, 300, 20);
    EditVar = new QLineEdit(this);
    EditVar->setGeometry(16, 38, 300, 24);
    EditVar->installEventFilter(this);
    // width() is already the fixed inside width here: 340 - 8 = 332, so the button starts at (332
    // - 75) / 2 = 128.
    OkBtn = MakeOkButton(this, QPoint((width() - OkButtonSize.width()) / 2, 68));
    connect(OkBtn, &QPushButton::clicked, this, &TInputForm::OkBtnClick);
}

// Looks the target up afresh at each call, from the item number and the indices in at_, so
// FormActivate must have set at_ first. Item numbers count from 1 and index Items directly; a
// number past the count or MaxListItems gives null.
Real* TInputForm::targetValue()
{
    if (request_.List == nullptr || request_.ItemNo < 1 || request_.ItemNo > std::min(request_.List->List.Count, MaxListItems))
        return nullptr;
    return ItemValue(eval_.Store, request_.List->List.Items[request_.ItemNo], at_);
}

void TInputForm::FormActivate()
{
    // Failure is assumed until the indices are good and the target is found, so every other path
    // ends with the edit disabled and nothing to store.
    failed_ = true;
    if (request_.List != nullptr && request_.ItemNo >= 1 && request_.ItemNo <= std::min(request_.List->List.Count, MaxListItems)) {
        const InOutElem& item = request_.List->List.Items[request_.ItemNo];
        const ValueStore& store = eval_.Store;
        isVariable_ = item.Kind == ItemVar;
        if (isVariable_) {
            // A plain variable has no indices to evaluate, so they are marked good at once.
            at_ = ItemIndices{true, 0, 0};
        } else if (item.Kind == ItemVector || item.Kind == ItemMatrix) {
            at_ = item.Index1.isEmpty() ? ItemIndices{} : EvalItemIndices(eval_, item, store);
        }
        if (at_.Ok && targetValue() != nullptr) {
            failed_ = false;
            if (isVariable_) {
                targetName_ = store.Vars[item.Number].Name;
                targetType_ = store.Vars[item.Number].VarType;
            } else if (item.Kind == ItemVector) {
                targetName_ = ElementText(store.Vects[item.Number].Name, item, at_);
                targetType_ = store.Vects[item.Number].VarType;
            } else {
                targetName_ = ElementText(store.Matrs[item.Number].Name, item, at_);
                targetType_ = store.Matrs[item.Number].VarType;
            }
        }
    }
    if (failed_) {
        LabVar1->clear();
        EditVar->clear();
        EditVar->setEnabled(false);
        return;
    }
    LabVar1->setText(InputLabel(targetName_, isVariable_));
    EditVar->setEnabled(true);
    // A demo value is only put into the edit here; like a typed one it reaches the target when
    // "OK" converts the text. The target pointer was checked above, since failed_ is false.
    EditVar->setText(InputEditText(request_.DemoInput ? request_.DemoValue : *targetValue()));
    EditVar->setReadOnly(request_.DemoInput);
}

// Only checks the text and stores nothing. A failed window has nothing to check and passes at
// once; ErrorPos 0 means the whole conversion succeeded.
bool TInputForm::EditVarExit()
{
    if (failed_)
        return true;
    const NumberText<Real> typed = ParseRealText(EditVar->text(), eval_.Sink);
    if (typed.ErrorPos != 0) {
        EditVar->setFocus();
        return false;
    }
    return true;
}

// Converts the text itself instead of relying on an earlier EditVarExit. A fault returns before
// the store and before accept(), so the window stays open and the old value remains. After a
// failed activation it just closes.
void TInputForm::OkBtnClick()
{
    if (!failed_) {
        const NumberText<Real> typed = ParseRealText(EditVar->text(), eval_.Sink);
        if (typed.ErrorPos != 0) {
            EditVar->setFocus();
            return;
        }
        // The protocol gets the stored value, not the typed one: 2.6 for an integer target is
        // stored and recorded as 3. Only variables outside a procedure are recorded, and only in a
        // control test.
        const Real stored = StoredInputValue(typed.Value, targetType_);
        *targetValue() = stored;
        if (request_.ControlTest && isVariable_ && !request_.InProcedure)
            controlProtocol_ += ControlProtocolEntry(targetName_, stored);
    }
    accept();
}

// FormActivate must run before the focus is set, because it decides whether the edit is enabled
// and what it holds.
void TInputForm::showModal(WindowServices& services)
{
    CentreOnScreen(*this);
    FormActivate();
    if (request_.DemoInput) {
        OkBtn->setFocus();
        services.movePointer(PointerTargetOnButton(*this, *OkBtn));
    } else {
        EditVar->setFocus();
    }
    services.showModal(*this);
}

// A window that only confirms a prepared value has no way out but "OK": Escape does nothing there.
// A window that takes a typed value may be left with Escape, which cancels the input.
void TInputForm::keyPressEvent(QKeyEvent* event)
{
    // Accepting the key here keeps it from QDialog, whose own handler would reject the dialog.
    if (event->key() == Qt::Key_Escape && request_.DemoInput) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Enter in the edit moves the focus to "OK" when the text converts, so a second Enter confirms.
// The key is swallowed either way; passed on, it could make the dialog press its default button at
// once.
bool TInputForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditVar && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (EditVarExit())
                OkBtn->setFocus();
            return true;
        }
    }
    // Leaving the edit by Tab or mouse checks the text too. A disabled or read-only edit holds
    // nothing typed, and a hidden window is not being filled in, so both are skipped.
    if (watched == EditVar && event->type() == QEvent::FocusOut && EditVar->isEnabled() && !EditVar->isReadOnly() &&
        isVisible()) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // Switching to another window or opening a popup such as the edit's context menu does not
        // count as leaving, so a half-typed number raises no fault then.
        if (focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason)
            EditVarExit();
    }
    return QDialog::eventFilter(watched, event);
}
