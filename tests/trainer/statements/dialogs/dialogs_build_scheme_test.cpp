// The greatest-common-divisor scheme built as the free editor builds it: each block inserted with
// an empty text, its dialog shown over the store of the scheme's declarations, the pupil's typing
// taken on OK into the block; saved, it is the worked example's file byte for byte.

#include "dialog_fixture.h"
#include "trainer/statements/dialogs/enter_ass_dlg.h"
#include "trainer/statements/dialogs/enter_fork_dlg.h"
#include "trainer/statements/dialogs/enter_io_dlg.h"
#include "trainer/statements/dialogs/enter_loop_dlg.h"
#include "trainer/statements/dialogs/enter_var_decl_dlg.h"
#include "trainer/statements/edit_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Cell {
    int Row = 0;
    int Column = 0;
};

// The texts typed into the fields of a dialog, in the order of its fields.
using Typing = std::vector<std::pair<QLineEdit*, const char*>>;

}  // namespace

class BuildWithDialogs : public DialogTest {
protected:
    EditSession session{context};

    Cell selected() const { return {context.Scheme.SelRow, context.Scheme.SelCol}; }

    // Inserts a block after the cell, shows its dialog, types into it and takes the text on OK.
    template <typename Dialog>
    Cell Build(Cell after, int kind, const QString& newText, QString Dialog::*exchange,
               const std::function<Typing(Dialog&)>& typing)
    {
        EXPECT_TRUE(session.insertBlock(after.Row, after.Column, kind, newText));
        const Cell block = selected();
        session.declareForDialogs();
        Dialog dialog(context);
        dialog.*exchange = context.Scheme.Blocks(block.Row, block.Column).Text;
        Show(dialog);
        for (const auto& [field, text] : typing(dialog)) {
            field->setFocus();
            Type(field, Q(text));
            Enter(field);
        }
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(session.editText(block.Row, block.Column, dialog.*exchange));
        return selected();
    }

    Cell CornerOf(Cell fork) const
    {
        for (int column = fork.Column + 1; column <= MaxBlCols; ++column)
            if (context.Scheme.Blocks(fork.Row, column).Kind == BkForkCorner)
                return {fork.Row, column};
        return {};
    }
};

TEST_F(BuildWithDialogs, TheGreatestCommonDivisorSchemeFromItsDialogs)
{
    Cell at = Build<TEnterVarDeclDlg>({1, 1}, BkVarDecl, "", &TEnterVarDeclDlg::DeclText, [](TEnterVarDeclDlg& d) {
        return Typing{{d.EditInt, "M,N , NOD"}, {d.EditReal, ""}};
    });
    at = Build<TEnterIODlg>(at, BkInput, "", &TEnterIODlg::IOText,
                            [](TEnterIODlg& d) { return Typing{{d.EditIO, "M, N"}}; });
    const Cell loop = Build<TEnterLoopDlg>(at, BkLoopHead, "1;", &TEnterLoopDlg::LoopText, [](TEnterLoopDlg& d) {
        return Typing{{d.EditName, "C1"}, {d.EditCond, "M <> N"}};
    });
    const Cell fork = Build<TEnterForkDlg>(loop, BkFork, "", &TEnterForkDlg::CondText,
                                           [](TEnterForkDlg& d) { return Typing{{d.EditCond, "M > N"}}; });
    Build<TEnterAssDlg>(fork, BkAssign, "", &TEnterAssDlg::AssignText,
                        [](TEnterAssDlg& d) { return Typing{{d.EditVar, "M"}, {d.EditExp, "M - N"}}; });
    Build<TEnterAssDlg>(CornerOf(fork), BkAssign, "", &TEnterAssDlg::AssignText,
                        [](TEnterAssDlg& d) { return Typing{{d.EditVar, "N"}, {d.EditExp, "N - M"}}; });
    const Cell end{loop.Row + 3, 1};
    ASSERT_EQ(context.Scheme.Blocks(end.Row, end.Column).Kind, BkLoopEnd);
    at = Build<TEnterAssDlg>(end, BkAssign, "", &TEnterAssDlg::AssignText,
                             [](TEnterAssDlg& d) { return Typing{{d.EditVar, "NOD"}, {d.EditExp, "M"}}; });
    Build<TEnterIODlg>(at, BkOutput, "", &TEnterIODlg::IOText, [](TEnterIODlg& d) { return Typing{{d.EditIO, "NOD"}}; });
    for (const RecordedMessage& message : sink.messages)
        ADD_FAILURE() << message.text.toStdString();

    QTemporaryDir folder;
    ASSERT_TRUE(session.saveAs(folder.filePath("gcd.txt")));
    QFile saved(folder.filePath("gcd.txt"));
    QFile example(QDir::cleanPath(TEST_DATA_DIR "/../../../scheme/data/gcd_example.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly) && example.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), example.readAll());
}
