// Long random sequences of the pupil's commands at random cells: after every step the grid keeps
// the layout rules, reads back as its program, and saves and opens again as the same scheme; a
// refused command changes nothing; undoing everything gives the empty scheme again.

#include "session_fixture.h"

#include "../scheme/layout_check.h"
#include "trainer/scheme/grid_edit.h"

#include <QScopeGuard>
#include <random>

namespace {

// Branches and loops are listed twice, so 4 draws in 10 give a block that brings further cells
// with it and makes the grid grow in both directions.
const int Kinds[] = {BkInput, BkOutput, BkAssign, BkTableDecl, BkVarDecl, BkCall, BkFork, BkFork, BkLoopHead, BkLoopHead};
// One valid text for each kind of loop. A loop's text starts with the digit of its kind, so the
// plain texts used for other blocks would not do.
const char* const LoopTexts[] = {"1;W;X > 0", "2;U;X > 0", "3;F;i;1;5;1"};

// The refusals a random command may meet.
bool ExpectedRefusal(const QString& text)
{
    // A message outside this list fails the test, so a new refusal that random commands can meet
    // has to be added here.
    return text == LocateMessage() || text == RowLimitMessage() || text == ColumnLimitMessage() ||
           text == Q("Ошибка!\r\rБлоки начала и конца схемы\rудалить нельзя.") ||
           text == Q("Ошибка!\r\rУ блоков начала и конца схемы\rнет текста.") ||
           text == Q("Ошибка:  слишком много процедур!\r\rЧисло процедур должно быть\rв пределах от  1  до  4.");
}

// The same seed gives the same commands, so a failure can be repeated from the seed and step it
// prints. The draws use the raw generator with a remainder, as the standard fixes the output of
// mt19937 but not that of its distributions.
class RandomPupil {
public:
    explicit RandomPupil(unsigned seed) : random_(seed) {}

    // One command; whether it was carried out.
    bool Step(EditSession& session, const SchemeState& grid, int step)
    {
        const auto [row, column] = cell(grid);
        const int kind = Kinds[random_() % std::size(Kinds)];
        // The step number makes plain texts and names differ from step to step, so a block that
        // was mixed up with another shows in the comparisons.
        const QString text = kind == BkLoopHead ? QString(LoopTexts[random_() % 3]) : "T" + QString::number(step);
        const QString name = "P" + QString::number(step);
        // Out of 40 rolls, 26 insert, 4 edit, 4 delete, 3 undo, and one each redoes, adds a
        // procedure or switches the scheme shown. Inserting outweighs deleting so that the schemes
        // grow up to the limits.
        const unsigned roll = random_() % 40;
        if (roll < 26)
            return session.insertBlock(row, column, kind, text);
        if (roll < 30) {
            // The cell may lie outside the grid, where Blocks must not be read; kind 0 then leads
            // to a plain text, and the session has to deal with the position.
            const int cellKind = BlockGrid::Contains(row, column) ? grid.Blocks(row, column).Kind : 0;
            const bool loop = cellKind == BkLoopHead || cellKind == BkLoopEnd;
            const bool header = cellKind == BkProcBegin;
            return session.editText(row, column, loop ? QString(LoopTexts[random_() % 3]) : header ? name : text);
        }
        if (roll < 34)
            return session.deleteBlock(row, column);
        // Undo and redo count as carried out even with nothing to undo or redo, so the caller
        // skips its check for an unchanged document.
        if (roll < 37) {
            session.undo();
            return true;
        }
        if (roll < 38) {
            session.redo();
            return true;
        }
        if (roll < 39)
            return session.newProcedure(name);
        // The remainder runs from 0 to the number of procedures, 0 being the main scheme: with 2
        // procedures it gives 0, 1 or 2.
        return session.showScheme(int(random_() % unsigned(session.procedureCount() + 1)));
    }

private:
    // Mostly a cell of the scheme, now and then one beside or outside it.
    std::pair<int, int> cell(const SchemeState& grid)
    {
        // With 3 rows in use the remainder of 5 gives rows 0 to 4, one beyond the scheme on either
        // side; columns work the same way.
        if (random_() % 10 == 0)
            return {int(random_() % unsigned(grid.LastBlRow + 2)), int(random_() % unsigned(grid.LastBlCol + 2))};
        std::vector<std::pair<int, int>> used;
        for (int row = 1; row <= grid.LastBlRow; ++row)
            for (int column = 1; column <= grid.LastBlCol; ++column)
                if (grid.Blocks(row, column).Kind != BkNone)
                    used.emplace_back(row, column);
        // The list must hold at least one cell, as its size is the divisor. The start and end
        // blocks, which cannot be deleted, see to that.
        return used[random_() % used.size()];
    }

    std::mt19937 random_;
};

// Draws the grid as rows of block kinds for failure messages.
QString Picture(const SchemeState& grid)
{
    QStringList rows;
    for (int row = 1; row <= grid.LastBlRow; ++row) {
        QStringList cells;
        for (int column = 1; column <= grid.LastBlCol; ++column)
            cells << QString::number(grid.Blocks(row, column).Kind);
        rows << cells.join(' ');
    }
    return rows.join('\n');
}

}  // namespace

TEST(EditSessionRandom, LongSequencesKeepTheLayoutRulesRoundTripAndUndoToTheStart)
{
    // The hundreds of saves and opens here, with the work files of each opening, go to memory where
    // there is a folder in memory: a disk would be asked to flush and discard each of them.
    const QByteArray memory = "/dev/shm";
    const QByteArray tempBefore = qgetenv("TMPDIR");
    if (QDir(memory).exists())
        qputenv("TMPDIR", memory);
    // Also runs when an ASSERT leaves the test early. Being declared before the folder, it is
    // destroyed after it, so the variable is restored once the folder has been removed.
    const auto restore = qScopeGuard([&] { tempBefore.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tempBefore); });
    // Created after TMPDIR is set, because the location is chosen on construction.
    QTemporaryDir folder;
    const QString fileName = folder.filePath("scheme.txt");
    int rowRefusals = 0, columnRefusals = 0, largest = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        RecordingSink sink;
        TrainerContext context(sink);
        EditSession session(context);
        const SchemeState start = context.Scheme;
        RandomPupil pupil(seed);
        for (int step = 0; step < 250; ++step) {
            // These are copies, not references, since the step changes the session's own document
            // and grid.
            const SchemeDocument before = session.document();
            const int shownBefore = session.shownScheme();
            const BlockGrid beforeGrid = context.Scheme.Blocks;
            sink.clear();
            const bool done = pupil.Step(session, context.Scheme, step);
            const SchemeState& grid = context.Scheme;
            const QString where = QString("seed %1 step %2\n").arg(seed).arg(step) + Picture(grid);
            ASSERT_EQ(layout::Fault(grid).toStdString(), "") << where.toStdString();
            if (!done) {
                ASSERT_EQ(session.document(), before) << where.toStdString();
                ASSERT_EQ(grid.Blocks, beforeGrid) << where.toStdString();
            }
            for (const RecordedMessage& message : sink.messages) {
                ASSERT_TRUE(ExpectedRefusal(message.text)) << message.text.toStdString() << "\n" << where.toStdString();
                // The comparison adds 1 or 0, counting how often each limit was met.
                rowRefusals += message.text == RowLimitMessage();
                columnRefusals += message.text == ColumnLimitMessage();
            }
            const int shown = session.shownScheme();
            // Scheme numbers start at 1 for procedures and the list at 0, so shown scheme 2 is
            // Procedures[1].
            const SchemeProgram& program = shown == 0 ? session.document().Main : session.document().Procedures[shown - 1];
            ASSERT_EQ(ReadProgram(grid.Blocks, grid.LastBlRow, grid.LastBlCol).Program, program) << where.toStdString();
            largest = std::max(largest, grid.LastBlRow);

            // saved and opened again: the same scheme, the same grid
            if (session.document() == before && shown == shownBefore)
                continue;
            ASSERT_TRUE(session.saveAs(fileName));
            // A separate context and session open the file, so what they hold can only come from
            // the file and not from the session being tested.
            RecordingSink otherSink;
            TrainerContext otherContext(otherSink);
            EditSession other(otherContext);
            ASSERT_TRUE(other.open(fileName)) << otherSink.single().toStdString() << "\n" << where.toStdString();
            ASSERT_EQ(other.document(), session.document()) << where.toStdString();
            ASSERT_TRUE(other.showScheme(shown));
            ASSERT_EQ(otherContext.Scheme.Blocks, grid.Blocks) << where.toStdString();
            ASSERT_EQ(otherContext.Scheme.LastBlRow, grid.LastBlRow);
            ASSERT_EQ(otherContext.Scheme.LastBlCol, grid.LastBlCol);
        }
        // The history has to reach back through all 250 steps for the checks below to hold.
        while (session.canUndo())
            session.undo();
        EXPECT_EQ(session.document(), SchemeDocument{}) << "seed " << seed;
        EXPECT_EQ(context.Scheme.Blocks, start.Blocks) << "seed " << seed;
        EXPECT_EQ(context.Scheme.LastBlRow, start.LastBlRow);
        EXPECT_EQ(context.Scheme.LastBlCol, start.LastBlCol);
    }
    // the sequences reach both limits of the grid
    EXPECT_GT(rowRefusals, 0) << "largest " << largest;
    EXPECT_GT(columnRefusals, 0);
}
