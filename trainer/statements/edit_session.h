#pragma once
// The free editor's work on a pupil's own scheme, without windows. The scheme is kept as structured
// programs (the main algorithm and up to four procedures) with up to three test-data lines; the
// grid of the scheme shown is laid out from its program by the insertion rules after every change
// and put into the context's Blocks, where the drawing and the executor find it. Every command
// that the pupil can get wrong checks first and refuses with a message, changing nothing; every
// change can be undone and redone.

#include "trainer/statements/program_layout.h"
#include "trainer/statements/program_reading.h"
#include "trainer/statements/trainer_context.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

// The whole of a pupil's scheme as it is saved.
struct SchemeDocument {
    SchemeProgram Main = EmptyProgram(false);
    std::vector<SchemeProgram> Procedures;  // at most MaxProcs, each with its header
    QStringList TestLines;                  // at most MaxTestLines

    bool operator==(const SchemeDocument&) const = default;
};

class EditSession {
public:
    // Starts with a new scheme.
    explicit EditSession(TrainerContext& context);

    // The scheme as a whole. A new scheme is its begin and end; a file that does not read, or
    // whose grids are not laid out as branches, loops and lists of blocks, is refused with its
    // messages and leaves the scheme as it was. Saving writes a new file and renames it over the
    // old one; save() without a file name saves nothing.
    void newScheme();
    bool open(const QString& fileName);
    bool save();
    bool saveAs(const QString& fileName);
    const QString& fileName() const { return fileName_; }
    // The scheme as its file holds it (TextFileBytes of its lines), whether it is saved or not.
    QByteArray fileText() const;
    // The same for the scheme as it was before the last change (as it is when nothing was changed).
    QByteArray fileTextBeforeLastChange() const;
    // Whether the scheme differs from the one last opened, saved or begun.
    bool modified() const { return document_ != saved_; }

    // The scheme shown and edited: 0 the main algorithm, 1..procedureCount() a procedure.
    int shownScheme() const { return shown_; }
    bool showScheme(int number);

    // Editing the scheme shown, at a cell of its grid. insertBlock puts a block of kind BkInput ..
    // BkCall, a branch (BkFork) or a loop (BkLoopHead, whose text begins with its loop kind "1;",
    // "2;" or "3;") after the cell, as the insertion rules take an insertion point: after a block,
    // at the start of a branch's path from its fork or corner, at the start of a loop's body from
    // its head, after a loop from its end, into the path of an empty place. The new block is
    // selected.
    bool insertBlock(int row, int column, int kind, const QString& text);
    // The text of a block, a branch or a loop; of a procedure's begin block, its header.
    bool editText(int row, int column, const QString& text);
    // A block, or a branch (at its fork or corner) or a loop (at its head or end) with all it holds.
    bool deleteBlock(int row, int column);

    // Procedures, each with its header (name and parameters, «Sum(Вход: Цел N; Выход: Цел S)») in
    // its begin block. A new one is shown. A rename renames the procedure's calls too; a procedure
    // that is still called is not deleted.
    int procedureCount() const { return int(document_.Procedures.size()); }
    QString procedureName(int number) const;
    bool newProcedure(const QString& header);
    bool renameProcedure(int number, const QString& name);
    bool deleteProcedure(int number);

    // The test-data lines kept with the scheme, each checked as a test is read; empty lines are
    // dropped. Tables of a test line are read from the folder "Arrays" beside the scheme file (of
    // the current folder before the scheme has a file).
    const QStringList& testLines() const { return document_.TestLines; }
    bool setTestLines(const QStringList& lines);
    // One test-data line checked as setTestLines checks each, its fault reported.
    bool checkTestLine(const QString& line);
    QDir arrayFolder() const;

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();
    // Undoes the last change and forgets it, so that it cannot be redone: a new block whose dialog
    // was left with Отмена leaves no trace in the history.
    void dropLastChange();

    // Before a block dialog is shown: the store holds what the shown scheme declares (a
    // procedure's formal parameters first), so that the dialog's checks know its names.
    void declareForDialogs();
    // Before a run: the main scheme and each procedure written into the work files of `folder`, and
    // the procedure table pointed at them.
    bool writeWorkFiles(const QDir& folder);

    const SchemeDocument& document() const { return document_; }
    // What each cell of the shown grid stands for in its program.
    const ProgramReading& reading() const { return reading_; }

private:
    struct Snapshot {
        SchemeDocument Document;
        int Shown = 0;  // the scheme shown
    };
    // A change with the scheme before it and after it, so that undo and redo show the scheme
    // the change was made in.
    struct Change {
        Snapshot Before;
        Snapshot After;
    };

    QStringList fileLines() const;
    SchemeProgram& program(SchemeDocument& document, int number) const;
    const SchemeProgram& shownProgram() const;
    // Takes the changed document if the shown scheme lays out, selecting the block at `selected`.
    bool change(SchemeDocument changed, int shown, const NodeSpot* selected = nullptr);
    bool insertAt(std::optional<NodeSpot> gap, int kind, const QString& text);
    bool checkBlockText(int kind, const QString& text);
    bool setHeader(SchemeDocument& changed, int number, const QString& header);
    void show(int shown, const SchemeGrid& grid, const NodeSpot* selected);
    void restore(const Snapshot& snapshot);
    void syncProcTable();
    void startWith(SchemeDocument document, const QString& fileName);

    TrainerContext& context_;
    SchemeDocument document_;
    SchemeDocument saved_;
    QString fileName_;
    int shown_ = 0;
    ProgramReading reading_;
    std::vector<Change> undo_;
    std::vector<Change> redo_;
};
