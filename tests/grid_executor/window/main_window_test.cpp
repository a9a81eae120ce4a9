// The window's wiring, under the offscreen platform: stages, keys, panels, the listing's menu and
// file items, the field picture, and runs with pauses that return at once.

#include "main_window_fixture.h"

#include "grid_executor/listing_file.h"
#include "grid_executor/window/help_texts.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

// Thresholds rather than one exact colour, so lighter or darker shades of red count too. The
// trace's grey (128, 128, 128) fails on the red part, and white fails because its green and blue
// are 255.
bool isRed(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// The bounds are inclusive because QRect's right() and bottom() name the last column and row
// inside it: a 16-wide rectangle at x 498 covers 498 to 513. The rectangle has to lie inside the
// image. `test` is a plain function pointer, so a lambda can be passed if it captures nothing.
int countIn(const QImage& image, const QRect& rect, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The rows are one walk through the stages in a single window, so their order matters: each row
// triggers a menu item from the stage the row before left behind. The second NMainWork row repeats
// the expectations of the first, to show that coming back from debugging restores editing
// completely.
TEST_F(MainWindowTest, StagesEnableTheirControls)
{
    struct Row {
        const char* stage;
        bool begin, work, debug, help, run, editing, statisticsShown, statisticsEnabled;
    };
    // In the NMainDebug row the statistics list stays shown but disabled, which is why visibility
    // and enabling have separate columns.
    const Row rows[] = {
        {"created", true, false, false, false, false, false, false, false},
        {"NMainBegin", false, true, false, true, false, false, false, false},
        {"NMainWork", false, false, true, true, false, true, true, true},
        {"NMainDebug", false, true, false, true, true, false, true, false},
        {"NMainWork", false, false, true, true, false, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        // The comparison goes through std::string so that the text is compared and not the
        // addresses of two literals. The "created" row triggers nothing and checks the window as
        // SetUp left it.
        if (std::string(row.stage) != "created")
            action(row.stage)->trigger();
        EXPECT_EQ(action("NMainBegin")->isEnabled(), row.begin);
        EXPECT_EQ(action("NMainWork")->isEnabled(), row.work);
        EXPECT_EQ(action("NMainDebug")->isEnabled(), row.debug);
        EXPECT_EQ(action("NMainHelp")->isEnabled(), row.help);
        for (const char* name : {"FixToolButtonDo", "FixToolButtonQuick", "FixToolButtonResult", "FixToolButtonStop"})
            EXPECT_EQ(control(name)->isEnabled(), row.run) << name;
        for (const char* name : {"PPButtonStep", "PPButtonJump", "PPButtonTurn", "PPButtonProc", "PPButtonDoProc",
                                 "PPButtonIf", "PPButtonWhile", "lstCom"})
            EXPECT_EQ(control(name)->isEnabled(), row.editing) << name;
        // The labels in the command panel have to grey together with the buttons, so they are
        // gathered by type instead of being named one by one.
        for (QLabel* label : control("PPPanelSystCom")->findChildren<QLabel*>())
            EXPECT_EQ(label->isEnabled(), row.editing) << label->text().toStdString();
        // isVisible() is true only when the parents are shown as well, so this column depends on
        // SetUp having shown the window.
        EXPECT_EQ(list("ListStatist")->isVisible(), row.statisticsShown);
        EXPECT_EQ(list("ListStatist")->isEnabled(), row.statisticsEnabled);
    }
    // Nothing brings "Начать" back.
    EXPECT_FALSE(action("NMainBegin")->isEnabled());
}

// Keys sent before "Начать" must neither edit the listing nor open a panel, even though the window
// sees them. The checks cover each way a key could leak through: lines, panels, the listing's
// state and the stage.
TEST_F(MainWindowTest, BeforeBeginningOnlyBeginWorks)
{
    // The Qt key codes for F2 to F8 are consecutive, so the loop sends the seven editing keys.
    for (int key = Qt::Key_F2; key <= Qt::Key_F8; ++key)
        press(key);
    // Before the skeleton is loaded the listing is one empty line, not an empty list.
    EXPECT_EQ(lines(), QStringList{""});
    EXPECT_FALSE(control("PanelIf")->isVisible());
    EXPECT_FALSE(control("PanelProc")->isVisible());
    EXPECT_FALSE(list("lstCom")->isEnabled());
    EXPECT_EQ(window->stage(), Stage::Created);
}

TEST_F(MainWindowTest, BeginShowsTheSkeletonAndTheStartState)
{
    // Beginning replaces the single empty line by the five skeleton lines and puts the selection
    // on row 4, "КОН". New commands are inserted at the selected row, so the first one lands
    // between "НАЧ" and "КОН".
    action("NMainBegin")->trigger();
    EXPECT_EQ(lines(), Skeleton);
    QListWidget* listing = list("lstCom");
    ASSERT_EQ(listing->count(), 5);
    EXPECT_EQ(listing->currentRow(), 4);
    EXPECT_EQ(listing->item(4)->text(), "КОН");
    EXPECT_FALSE(list("ListStatist")->isVisible());

    const QImage field = shownField();
    // Twelve cells at a pitch of 43 pixels take 516 pixels, and the remaining 20 bring the side to
    // 536. The centre of cell n is at 43 * n + 31, so cell 0 is centred on 31 and cell 11 on 504.
    ASSERT_EQ(field.size(), QSize(536, 536));
    EXPECT_EQ(field.pixel(32, 32), qRgb(0, 0, 0));  // the dot of "А"
    // The executor in cell (0, 0) points right: its glyph leans to the right of the glyph box.
    int red = 0;
    // The glyph box is 31 pixels wide and starts at 16, that is 31 - 15. The loop reads x 31 to 46
    // and y 25 to 40, the right half of the box at middle height, where a glyph pointing right has
    // most of its red.
    for (int y = 16 + 9; y < 16 + 9 + 16; ++y)
        for (int x = 16 + 15; x < 16 + 15 + 16; ++x)
            red += qRed(field.pixel(x, y)) > 150 && qGreen(field.pixel(x, y)) < 60 ? 1 : 0;
    EXPECT_GT(red, 20);
}

// Expected positions are built from neighbouring rectangles instead of fixed numbers, so the width
// of the command panel may change without breaking the test. Widget geometry is relative to the
// parent, which is why the field picture starts at (0, 0).
TEST_F(MainWindowTest, LayoutFollowsTheScreenWidth)
{
    // m = 10 on a 1024-pixel screen.
    const QRect commands = control("PPPanelSystCom")->geometry();
    const QRect listing = control("lstCom")->geometry();
    const QRect frame = control("FieldFrame")->geometry();
    EXPECT_EQ(commands.left(), 10);
    // QRect's right() is the last pixel inside the rectangle, so + 1 gives the first free pixel
    // and + 10 adds the margin. Without the + 1 the expected gap would be one pixel short.
    EXPECT_EQ(listing.left(), commands.right() + 1 + 10);
    EXPECT_EQ(listing.top(), commands.top());
    EXPECT_EQ(listing.size(), QSize(300, 560));
    EXPECT_EQ(frame.left(), listing.right() + 1 + 10);
    EXPECT_EQ(frame.size(), QSize(560, 560));
    EXPECT_EQ(control("pnlMain")->geometry(), QRect(10, 10, 536, 536));
    EXPECT_EQ(control("PaintImage")->geometry(), QRect(0, 0, 536, 536));
    EXPECT_EQ(control("PanelX")->geometry(), QRect(2, 2, 556, 8));
    EXPECT_EQ(control("PanelY")->geometry(), QRect(2, 2, 8, 536));
    const QList<QLabel*> columns = control("PanelX")->findChildren<QLabel*>();
    // The labels are taken by their position in the findChildren result, so index 11 has to be the
    // label of the last column. Its x is 20 + 21 + 11 * 43 = 514.
    ASSERT_EQ(columns.size(), 12);
    EXPECT_EQ(columns[11]->text(), "11");
    EXPECT_EQ(columns[11]->pos(), QPoint(20 + 21 + 11 * 43, 0));
    EXPECT_EQ(control("PanelY")->findChildren<QLabel*>()[3]->pos(), QPoint(0, 20 + 21 + 3 * 43));
    const QRect statistics = control("ListStatist")->geometry();
    EXPECT_EQ(statistics.left(), commands.left());
    EXPECT_EQ(statistics.width(), commands.width());
    EXPECT_EQ(statistics.bottom(), listing.bottom());
    // InsertionsScrollThePlaceToTheMiddle counts its expected scroll positions with the same 17
    // rows, so a change of the list's height or of this value touches both tests.
    EXPECT_EQ(window->editor().halfPage, 17);
    EXPECT_EQ(window->centralWidget()->width(), 1012);
}

TEST_F(MainWindowTest, FunctionKeysAndPanelsEdit)
{
    // The editing keys act in the development stage, so the tests that edit go there first.
    toDevelopment();
    press(Qt::Key_F2);
    press(Qt::Key_F2);
    // Each step is inserted at the selected row and pushes "КОН" down: from row 4 to 5, then to 6.
    // The selection moves with it, so repeated keys build the commands in the order they were
    // pressed.
    EXPECT_EQ(lines().mid(4, 3), (QStringList{"    ШАГ", "    ШАГ", "КОН"}));
    EXPECT_EQ(list("lstCom")->currentRow(), 6);
    EXPECT_EQ(list("ListStatist")->item(2)->text(), "команд     ..............2");
    EXPECT_EQ(list("ListStatist")->item(8)->text(), "Итого:  строк   ......7");

    // Shift+F2 is the menu's shortcut, never a step.
    press(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(lines().size(), 7);

    press(Qt::Key_F7);
    EXPECT_TRUE(control("PanelIf")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), button("ButtonIf"));
    // Escape must close the panel without inserting. The later check of rows 6 to 10 confirms it,
    // because a branch left by this first F7 would shift those rows.
    press(Qt::Key_Escape);
    EXPECT_FALSE(control("PanelIf")->isVisible());

    press(Qt::Key_F7);
    button("ButtonIfNot")->setFocus();
    press(Qt::Key_Return);
    EXPECT_FALSE(control("PanelIf")->isVisible());
    // The branch goes in at row 6, so "ТО" is row 7, "ИНАЧЕ" row 8 and "ВСЁ" row 9. The selection
    // on row 8 makes the next command land above "ИНАЧЕ", inside the "ТО" part.
    EXPECT_EQ(lines().mid(6, 5), (QStringList{"    ЕСЛИ впереди НЕ стена", "       ТО", "       ИНАЧЕ", "    ВСЁ", "КОН"}));
    EXPECT_EQ(selected(), 8);
    // Focus returns to the button that belongs to the closed panel, so the next key press does not
    // go to a hidden control.
    EXPECT_EQ(QApplication::focusWidget(), button("PPButtonIf"));

    press(Qt::Key_F8);
    EXPECT_TRUE(control("PanelWhile")->isVisible());
    button("ButtonWhile")->click();
    // The loop is nested in the "ТО" part, so its lines are indented by 11 spaces, four more than
    // the 7 of "ИНАЧЕ". The selection goes to "КЦ" at row 10, and the next commands fill the loop
    // body with an indent of 15.
    EXPECT_EQ(lines().mid(8, 4), (QStringList{"           ПОКА впереди стена", "           НЦ", "           КЦ", "       ИНАЧЕ"}));
    EXPECT_EQ(list("lstCom")->currentRow(), 10);
    press(Qt::Key_F4);
    press(Qt::Key_F3);
    EXPECT_EQ(lines().mid(10, 3), (QStringList{"               ПОВОРОТ", "               ПРЫЖОК", "           КЦ"}));
    // The list widget keeps its own items beside the editor's lines, so the two counts are
    // compared after a series of insertions to catch a row added to one and not to the other.
    EXPECT_EQ(list("lstCom")->count(), lines().size());
}

TEST_F(MainWindowTest, ProcedurePanelDescribesAndCalls)
{
    // The panel serves two purposes: F5 describes a new procedure and F6 inserts a call. While it
    // is open for one, the button of the other is disabled, and the two buttons show which mode is
    // active.
    toDevelopment();
    press(Qt::Key_F5);
    EXPECT_TRUE(control("PanelProc")->isVisible());
    EXPECT_FALSE(button("PPButtonDoProc")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), control("EditNewProc"));
    press(Qt::Key_F6);  // disabled while a description is wanted
    EXPECT_TRUE(button("PPButtonProc")->isEnabled());
    EXPECT_FALSE(button("PPButtonDoProc")->isEnabled());

    // Refused names leave the panel open.
    type(control<QLineEdit>("EditNewProc"), "");
    // type() replaces the text and presses Enter, so each call is one attempt. The empty name
    // gives the first message, and the name beginning with a digit gives the second.
    type(control<QLineEdit>("EditNewProc"), "9угол");
    EXPECT_EQ(dialogs.information,
              (QStringList{"Введите имя новой процедуры", "Имя процедуры должно начинаться с буквы"}));
    EXPECT_TRUE(control("PanelProc")->isVisible());

    type(control<QLineEdit>("EditNewProc"), "угол");
    EXPECT_FALSE(control("PanelProc")->isVisible());
    EXPECT_TRUE(button("PPButtonDoProc")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button("PPButtonProc"));
    // A description is appended after "КОН" as a header and an end line. The selection lands on
    // the end line, row 6, so the jump that follows is inserted into the procedure's body and not
    // into the main algorithm.
    EXPECT_EQ(lines().mid(4), (QStringList{"КОН", "ПРОЦЕДУРА угол", "КОНЕЦ ПРОЦЕДУРЫ"}));
    EXPECT_EQ(selected(), 6);
    press(Qt::Key_F3);
    EXPECT_EQ(lines()[6], "    ПРЫЖОК");

    // A call chosen from the list by the keys: the list has the focus, Down moves, Enter chooses.
    click(list("lstCom"), 4);
    ASSERT_EQ(selected(), 4);
    press(Qt::Key_F6);
    EXPECT_FALSE(button("PPButtonProc")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), list("ListBoxProc"));
    // In call mode an unknown name does two things at once: it inserts "ДЕЛАЙ шаг2" at the
    // selected row and appends an empty description at the end of the listing, so the call has
    // something to refer to.
    type(control<QLineEdit>("EditNewProc"), "шаг2");
    EXPECT_EQ(lines()[4], "    ДЕЛАЙ шаг2");
    EXPECT_EQ(lines().mid(lines().size() - 2), (QStringList{"ПРОЦЕДУРА шаг2", "КОНЕЦ ПРОЦЕДУРЫ"}));

    press(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), list("ListBoxProc"));
    // With two names in the list the three presses go to rows 0, 1 and back to 0. Moving the
    // highlight must not choose a name, so the panel is still open until Enter.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);  // wraps to the first name
    EXPECT_EQ(list("ListBoxProc")->currentRow(), 0);
    EXPECT_TRUE(control("PanelProc")->isVisible());
    press(Qt::Key_Return);
    EXPECT_FALSE(control("PanelProc")->isVisible());
    EXPECT_EQ(lines()[5], "    ДЕЛАЙ угол");
    EXPECT_EQ(selected(), 6);
    // The count is of call lines: "ДЕЛАЙ шаг2" and "ДЕЛАЙ угол" make two.
    EXPECT_EQ(list("ListStatist")->item(4)->text(), "вызовов процедур 2");

    // A mouse click on a name chooses it once.
    press(Qt::Key_F6);
    click(list("ListBoxProc"), 1);
    EXPECT_EQ(lines()[6], "    ДЕЛАЙ шаг2");
    // "КОН" directly after the new call shows that the press and release of one click inserted a
    // single line. A second insertion would have put another call at row 7.
    EXPECT_EQ(lines()[7], "КОН");
    EXPECT_FALSE(control("PanelProc")->isVisible());

    // Describing a described name: the message, and the panel stays open until Escape.
    press(Qt::Key_F5);
    // The two messages about refused names are still recorded, so the record is emptied to compare
    // the next message alone.
    dialogs.information.clear();
    click(list("ListBoxProc"), 0);
    EXPECT_EQ(dialogs.information, QStringList{"Процедура с именем угол уже описана"});
    EXPECT_TRUE(control("PanelProc")->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(control("PanelProc")->isVisible());
    EXPECT_TRUE(button("PPButtonProc")->isEnabled());
    EXPECT_TRUE(button("PPButtonDoProc")->isEnabled());
}

// The loop occupies row 4 "ПОКА", row 5 "НЦ" and row 6 "КЦ", with "КОН" at row 7. A click in the
// header, row 1, is moved to the first row after "НАЧ", and a click on "НЦ" is moved to the row
// below it, because neither of those lines is a place to insert before.
TEST_F(MainWindowTest, ListingSelectionIsGuarded)
{
    toDevelopment();
    button("PPButtonWhile")->click();
    button("ButtonWhileNot")->click();
    click(list("lstCom"), 1);
    EXPECT_EQ(selected(), 4);
    EXPECT_EQ(list("lstCom")->currentRow(), 4);
    click(list("lstCom"), 5);  // НЦ
    EXPECT_EQ(list("lstCom")->currentRow(), 6);
}

// Whichever way the pupil reaches a line the guard moves off, the highlight shows the line the
// program acts on.
TEST_F(MainWindowTest, TheHighlightFollowsTheSelectionGuard)
{
    toDevelopment();
    press(Qt::Key_F7);
    button("ButtonIf")->click();
    press(Qt::Key_F3);
    QListWidget* listing = list("lstCom");
    // The table below uses fixed rows, so the layout is asserted first: 4 "ЕСЛИ", 5 "ТО", 6
    // "ПРЫЖОК", 7 "ИНАЧЕ".
    ASSERT_EQ(lines()[5].trimmed(), "ТО");
    ASSERT_EQ(lines()[6].trimmed(), "ПРЫЖОК");
    // Each pair is the row clicked and the row expected afterwards. Row 5 is "ТО" and gives 6, the
    // header rows 0 to 3 give 4, and row 7, "ИНАЧЕ", is kept as it is.
    const struct {
        int clicked;
        int shown;
    } clicks[] = {{5, 6}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {7, 7}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.clicked);
        click(listing, c.clicked);
        // The editor's selection and the list's highlight are separate state and can drift apart,
        // so both are checked. Comparing a whole list of rows also catches two rows highlighted at
        // once.
        EXPECT_EQ(selected(), c.shown);
        EXPECT_EQ(highlightedRows(listing), QList<int>{c.shown});
    }
    // The keyboard reaches guarded lines by another path than the mouse: Down from row 4 arrives
    // at 5 and is moved to 6, and Home arrives at 0 and is moved to 4.
    click(listing, 4);
    press(Qt::Key_Down);  // onto ТО
    EXPECT_EQ(highlightedRows(listing), QList<int>{6});
    press(Qt::Key_Home);  // onto the header
    EXPECT_EQ(highlightedRows(listing), QList<int>{4});

    // ТО clicked: the ПРЫЖОК below it is highlighted, and it is what Delete removes.
    click(listing, 5);
    ASSERT_EQ(highlightedRows(listing), QList<int>{6});
    // If the highlight and the selection disagreed, Delete would remove a line other than the one
    // the pupil sees marked. With "ПРЫЖОК" gone from row 6, "ИНАЧЕ" moves up into its place.
    press(Qt::Key_Delete);
    EXPECT_EQ(lines()[6].trimmed(), "ИНАЧЕ");
    EXPECT_EQ(highlightedRows(listing), QList<int>{selected()});

    // A loop's НЦ gives way to the line after it.
    press(Qt::Key_F8);
    button("ButtonWhileNot")->click();
    // The row is searched for by its text, so the test does not depend on where Delete left the
    // selection. -1 means not found, and the assertion then stops the test before a click on a row
    // that does not exist.
    int loopBegin = -1;
    for (int i = 0; i < lines().size(); ++i)
        if (lines()[i].trimmed() == "НЦ")
            loopBegin = i;
    ASSERT_GT(loopBegin, 0);
    click(listing, loopBegin);
    EXPECT_EQ(highlightedRows(listing), QList<int>{loopBegin + 1});
    EXPECT_EQ(selected(), loopBegin + 1);
}

TEST_F(MainWindowTest, ContextMenuAndDeleteKey)
{
    toDevelopment();
    press(Qt::Key_F7);
    button("ButtonIf")->click();
    press(Qt::Key_F2);
    QMenu* menu = control<QMenu>("ComMenu");
    // Collects the object names in menu order, leaving out separators and hidden items. The
    // comparison with a list therefore checks the order of the items as well as which of them are
    // enabled.
    const auto enabledItems = [&] {
        QStringList names;
        for (QAction* a : menu->actions())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator())
                names << a->objectName();
        return names;
    };
    // The rows fit the listing just built: 4 "ЕСЛИ", 5 "ТО", 6 "ШАГ", 7 "ИНАЧЕ", 8 "ВСЁ", 9 "КОН".
    // The kind of line decides which delete item is offered beside the three that appear in each
    // case.
    const struct {
        int line;
        QStringList enabled;
    } cases[] = {
        {4, {"DeleteConstructItem", "DeleteBodyItem", "InsertEmptyLineItem", "InsertCommentItem"}},  // ЕСЛИ
        {6, {"DeleteLineItem", "DeleteBodyItem", "InsertEmptyLineItem", "InsertCommentItem"}},       // ШАГ
        {7, {"DeleteElseItem", "DeleteBodyItem", "InsertEmptyLineItem", "InsertCommentItem"}},       // ИНАЧЕ
        {8, {"DeleteBodyItem", "InsertEmptyLineItem", "InsertCommentItem"}},                         // ВСЁ
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        click(list("lstCom"), c.line);
        // The items are enabled for the line selected when the menu opens, so the popup handler
        // has to run after each click. Without it the items would still show the state for the
        // previous line.
        window->ComMenuPopup();
        EXPECT_EQ(enabledItems(), c.enabled);
    }
    // The file items stay hidden.
    for (const char* name : {"FileItemsSeparator", "SaveListingItem", "LoadListingItem"})
        EXPECT_FALSE(action(name)->isVisible()) << name;

    click(list("lstCom"), 4);
    press(Qt::Key_Delete);  // not on a branch head
    // Ten lines means nothing was removed: the five skeleton lines, the four of the branch and one
    // step. A branch goes as a whole through its own menu item, so Delete cannot leave a "ТО"
    // without its "ЕСЛИ".
    EXPECT_EQ(lines().size(), 10);
    click(list("lstCom"), 6);
    press(Qt::Key_Delete);
    EXPECT_EQ(lines()[6], "       ИНАЧЕ");
    click(list("lstCom"), 6);
    menuItem("DeleteElseItem")->trigger();
    // Removing the "ИНАЧЕ" part keeps the branch closed: "ВСЁ" moves up to row 6 and takes the
    // selection.
    EXPECT_EQ(lines().mid(4), (QStringList{"    ЕСЛИ впереди стена", "       ТО", "    ВСЁ", "КОН"}));
    EXPECT_EQ(selected(), 6);
    click(list("lstCom"), 4);
    menuItem("DeleteConstructItem")->trigger();
    EXPECT_EQ(lines(), Skeleton);
    EXPECT_EQ(list("lstCom")->currentRow(), 4);
    EXPECT_EQ(list("ListStatist")->item(5)->text(), "ветвлений  .............0");

    // Both items insert at the selected row, so the empty line comes first and the comment after
    // it. The window puts the "//" in front of the typed text itself.
    menuItem("InsertEmptyLineItem")->trigger();
    menuItem("InsertCommentItem")->trigger();
    EXPECT_TRUE(control("PanelComment")->isVisible());
    EXPECT_EQ(control<QLabel>("CommentPrompt")->text(), "Введите текст комментария:");
    type(control<QLineEdit>("EditComment"), "обход");
    EXPECT_FALSE(control("PanelComment")->isVisible());
    EXPECT_EQ(lines().mid(4), (QStringList{"", "//обход", "КОН"}));
    // Leaving the field inserts nothing.
    menuItem("InsertCommentItem")->trigger();
    control<QLineEdit>("EditComment")->setText("потеряно");
    // Moving the focus away counts as giving up: the panel closes and the typed text is dropped.
    // The count stays at 7, the five skeleton lines with the empty line and the comment.
    list("lstCom")->setFocus();
    EXPECT_FALSE(control("PanelComment")->isVisible());
    EXPECT_EQ(lines().size(), 7);

    menuItem("DeleteBodyItem")->trigger();
    EXPECT_EQ(lines(), Skeleton);
    EXPECT_EQ(list("ListStatist")->item(8)->text(), "Итого:  строк   .....5");
}

TEST_F(MainWindowTest, DevelopmentRedrawsTheStartState)
{
    toDevelopment();
    // Draws straight into the session's picture, with no run involved. The segment joins the
    // centres of cells 0 and 5, x 31 to 246, so pixel (100, 32) lies on it. ShowField is then
    // needed to bring the changed picture to the window.
    window->session().painter().DrawTraceSegment({0, 0}, {5, 0});
    window->ShowField();
    EXPECT_EQ(shownField().pixel(100, 32), qRgb(128, 128, 128));
    action("NMainDebug")->trigger();
    action("NMainWork")->trigger();
    // Going through debugging and back has to repaint the field from its start state, so the same
    // pixel shows the cell colour again.
    EXPECT_EQ(shownField().pixel(100, 32), colours::BtnFace.rgb());
}

TEST_F(MainWindowTest, FieldPictureOfTheWindowHasTheLayoutGeometry)
{
    toDevelopment();
    // Trace into the bottom-right cell, whose centre is (504, 504).
    window->session().painter().DrawTraceSegment({10, 11}, {11, 11});
    window->ShowField();
    const QImage field = shownField();
    EXPECT_EQ(field.pixel(5, 270), colours::ScrollBar.rgb());     // left boundary wall
    EXPECT_EQ(field.pixel(535, 270), qRgb(0, 0, 0));              // dark face of the right wall
    EXPECT_EQ(field.pixel(100, 483), colours::Background.rgb());  // grid line above row 11
    EXPECT_EQ(field.pixel(483, 100), colours::Background.rgb());  // grid line left of column 11
    // The segment runs from x 461, the centre of cell 10, to 504, so x 480 crosses it. The trace
    // is five pixels thick, y 503 to 507, with its middle at 505, one below the cell's centre. The
    // two checks after the loop fix its edges.
    for (int y = 503; y <= 507; ++y)
        EXPECT_EQ(field.pixel(480, y), qRgb(128, 128, 128)) << y;
    EXPECT_EQ(field.pixel(480, 502), colours::BtnFace.rgb());
    EXPECT_EQ(field.pixel(480, 508), colours::BtnFace.rgb());
}

TEST_F(MainWindowTest, ControlsCarryHintsAndAccessibleNames)
{
    // The tip and the status text are separate columns because they differ for some controls and
    // are equal for others. The tables hold narrow UTF-8 literals, hence fromUtf8 in the
    // comparisons.
    const struct {
        const char* name;
        const char* tip;
        const char* status;
        const char* accessible;  // nullptr: the control shows its own text
    } cases[] = {
        {"FixToolButtonDo", "Выполнять медленно", "Исполнять алгоритм с малой скоростью", "Выполнять медленно"},
        {"FixToolButtonQuick", "Выполнять быстро", "Исполнять алгоритм со средней скоростью", "Выполнять быстро"},
        {"FixToolButtonResult", "Выполнять очень быстро", "Исполнять алгоритм с высокой скоростью",
         "Выполнять очень быстро"},
        {"FixToolButtonStop", "Прервать выполнение", "Прервать выполнение", "Прервать выполнение"},
        {"lstCom", "Алгоритм редактируется добавлением и удалением команд и управляющих структур целиком",
         "Щелкните правой кнопкой на нужной строке алгоритма для вызова контекстного меню его редактирования",
         "Алгоритм"},
        {"ListStatist", "Статистика", "Подсчет числа команд и управляющих структур в вашем алгоритме", "Статистика"},
        {"PaintImage", "Рабочее поле для Шустрилки", "Рабочее поле для Шустрилки имеет размер 12х12 клеток",
         "Рабочее поле для Шустрилки"},
        {"ListBoxProc", "Если имени процедуры нет в списке, введите его  в нижнем поле ввода",
         "Имя процедуры вводится только один раз, а затем всегда выбирается из списка", "Список имён процедур"},
        {"EditNewProc", "Если имени процедуры нет в верхнем списке, введите его и нажмите <Enter>",
         "Имя процедуры вводится только один раз, а затем всегда выбирается из списка", "Имя новой процедуры"},
        {"EditComment", "Введите любой текст в эту строчку.", "Введите любой текст в эту строчку.",
         "Текст комментария"},
        {"PPButtonStep", "ШАГ – перемещение \"Шустрилки\" на один шаг вперёд с рисованием следа",
         "ШАГ – перемещение \"Шустрилки\" на один шаг вперёд с рисованием следа", nullptr},
        {"ButtonWhileNot", "Вставить в алгоритм управляющую структуру \"Цикл\" с проверкой условия \"впереди НЕ стена\"",
         "Вставить в алгоритм управляющую структуру \"Цикл\" с проверкой условия \"впереди НЕ стена\"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* widget = control(c.name);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_EQ(widget->statusTip(), QString::fromUtf8(c.status));
        if (c.accessible) {
            EXPECT_EQ(widget->accessibleName(), QString::fromUtf8(c.accessible));
        }
    }
    // The captions are compared with their spaces, since the padding is what sets the key name
    // apart from the command. Other tests split the same captions into command and key.
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {
        {"PPButtonStep", "ШАГ            F2"}, {"PPButtonJump", "ПРЫЖОК   F3"},   {"PPButtonTurn", "ПОВОРОТ   F4"},
        {"PPButtonProc", "ОПИСАНИЕ F5"},      {"PPButtonDoProc", "ВЫЗОВ        F6"}, {"PPButtonIf", "ВЕТВЛЕНИЕ  F7"},
        {"PPButtonWhile", "ЦИКЛ            F8"}, {"ButtonIf", "ЕСЛИ впереди стена  "},
        {"ButtonIfNot", "ЕСЛИ впереди не стена "}, {"ButtonWhile", "ПОКА впереди стена"},
        {"ButtonWhileNot", "ПОКА впереди не стена"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(button(c.name)->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(window->windowTitle(), "Исполнитель \"Шустрилка\". Постановка задачи и образец - на бумаге");
    EXPECT_EQ(action("NMainWork")->statusTip(),
              "Этап \"Разработка\" чередуется с этапом \"Отладка\", пока не будет составлен верный алгоритм");
    EXPECT_EQ(action("NMainBegin")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_EQ(action("NMainHelp")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
}

TEST_F(MainWindowTest, MenuDrawsDisabledItemsGrey)
{
    // The window is still in its first stage, so "Начать" is enabled and "Разработка" is not. One
    // picture of the bar therefore shows both ways of drawing an item.
    QMenuBar* bar = window->menuBar();
    const QImage picture = bar->grab().toImage();
    const QRect begin = bar->actionGeometry(action("NMainBegin"));
    const QRect work = bar->actionGeometry(action("NMainWork"));
    // Measures with the font expected of the menu bar. The width check includes the trailing
    // spaces of the caption, and the extra 24 pixels make room for the picture in front of it.
    const QFontMetrics metrics([] {
        QFont font("MS Sans Serif");
        font.setPointSize(9);
        return font;
    }());
    EXPECT_EQ(work.width(), metrics.horizontalAdvance("Разработка           ") + 24);
    EXPECT_EQ(work.height(), metrics.height() + 2);
    // Colours of the picture (x 0 … 15) and of the caption (from x 20) of each item.
    const auto colourful = [&](const QRect& r, int from, int to) {
        int n = 0;
        for (int y = r.top() + 2; y < r.top() + 18 && y <= r.bottom(); ++y)
            for (int x = r.left() + from; x < r.left() + to; ++x) {
                const QColor c = picture.pixelColor(x, y);
                n += c.saturation() > 60 ? 1 : 0;
            }
        return n;
    };
    // Takes the darkest grey level right of x 20, where the caption starts. Smoothed letter edges
    // are lighter than the letter itself, so the minimum gives the text colour: 128 for a disabled
    // item, near 0 for an enabled one.
    const auto darkest = [&](const QRect& r) {
        int level = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left() + 20; x <= r.right(); ++x)
                level = std::min(level, qGray(picture.pixel(x, y)));
        return level;
    };
    EXPECT_EQ(colourful(work, 0, 16), 0);  // the grey page
    EXPECT_EQ(darkest(work), 128);         // grey caption
    EXPECT_LT(darkest(begin), 60);         // black caption
    action("NMainBegin")->trigger();
    // The first picture is a copy and does not follow the change of stage, so the bar is grabbed
    // again. The item rectangle taken earlier is used once more, which relies on the bar keeping
    // its layout.
    const QImage after = bar->grab().toImage();
    int colours = 0;
    for (int y = work.top() + 2; y < work.top() + 18; ++y)
        for (int x = work.left(); x < work.left() + 16; ++x)
            colours += after.pixelColor(x, y).saturation() > 60 ? 1 : 0;
    EXPECT_GT(colours, 5);  // the page with coloured lines once enabled
}

TEST_F(MainWindowTest, HelpItemsShowTheirTexts)
{
    // Help is disabled until "Начать" has been chosen, so the stage is entered before the help
    // items are triggered.
    action("NMainBegin")->trigger();
    for (const char* name : {"NMainHelpCor", "NMainHelpVerto", "NMainHelpUmk"})
        action(name)->trigger();
    // A failed ASSERT leaves the test here, so the indexing below cannot run past the recorded
    // messages.
    ASSERT_EQ(dialogs.information.size(), 3);
    EXPECT_EQ(dialogs.information[0], help::AboutResource);
    EXPECT_TRUE(help::AboutResource.contains("ЦОР"));
    EXPECT_TRUE(help::AboutExecutor.contains("прыгающие стены"));
    EXPECT_TRUE(help::AboutExecutor.contains("против часовой стрелки"));
    EXPECT_TRUE(help::AboutKit.contains("0.9"));
    EXPECT_TRUE(help::AboutKit.contains("процедурами"));
}

// «Как работать» beside the three texts: it tells the stages with their menu keys, the commands
// with the keys their buttons show, the conditions, procedures, speeds and what a collision means.
TEST_F(MainWindowTest, HowToWorkTellsWhatTheWindowOffers)
{
    QStringList captions;
    for (QAction* item : action("NMainHelp")->menu()->actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{"О ЦОРе", "ГрИс \"Шустрилка\"", "УМК \"Шустрилка\"", "Как работать"}));

    action("NMainBegin")->trigger();
    action("NMainHelpHowTo")->trigger();
    ASSERT_EQ(dialogs.information.size(), 1);
    const QString text = dialogs.information[0];
    EXPECT_EQ(text, help::HowToWork);
    const struct {
        const char* stage;
        const char* item;
    } stages[] = {{"Начать", "NMainBegin"}, {"Разработка", "NMainWork"}, {"Отладка", "NMainDebug"}};
    // The expected fragments are built from the actions' own shortcuts, so changing a shortcut
    // without the help text fails here. For "Начать", with Shift+F1, the text must contain
    // "Начать" in quotes followed by (Shift+F1).
    for (const auto& stage : stages)
        EXPECT_TRUE(text.contains(QString("\"%1\" (%2)").arg(stage.stage, action(stage.item)->shortcut().toString())))
            << stage.stage;
    for (const char* name : {"PPButtonStep", "PPButtonJump", "PPButtonTurn", "PPButtonProc", "PPButtonDoProc", "PPButtonIf",
                             "PPButtonWhile"}) {
        // Dropping the empty parts removes the padding: "ШАГ            F2" becomes "ШАГ" and
        // "F2", and the text must then contain "ШАГ (F2)".
        const QStringList words = button(name)->text().split(' ', Qt::SkipEmptyParts);  // "ШАГ", "F2"
        EXPECT_TRUE(text.contains(words.first() + " (" + words.last() + ")")) << name;
    }
    for (const char* part : {"\"впереди стена\"", "\"впереди НЕ стена\"", "ДЕЛАЙ", "ПОКА условие НЦ", "STOP",
                             "медленно", "очень быстро", "Прыгающая стена", "\"НЕ МОГУ - СТЕНА !!!\""})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

TEST_F(MainWindowTest, JumpingWallTimersWaitForTheirWalls)
{
    // The intervals differ by 50 ms, so timers started together do not fire at the same moment.
    // Created but idle is the expected state until a wall asks for its timer.
    const struct {
        const char* name;
        int interval;
    } timers[] = {{"JumpingWallTimer1", 5000}, {"JumpingWallTimer2", 5050}, {"JumpingWallTimer3", 5100}};
    for (const auto& t : timers) {
        EXPECT_EQ(control<QTimer>(t.name)->interval(), t.interval);
        EXPECT_FALSE(control<QTimer>(t.name)->isActive());
    }
    // The argument counts from 0 while the timers' names count from 1, so 1 controls
    // JumpingWallTimer2.
    window->EnableJumpingTimer(1, true);
    EXPECT_TRUE(control<QTimer>("JumpingWallTimer2")->isActive());
    window->EnableJumpingTimer(1, false);
    EXPECT_FALSE(control<QTimer>("JumpingWallTimer2")->isActive());
}

TEST_F(MainWindowTest, HiddenFileItemsSaveAndLoad)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    toDevelopment();
    press(Qt::Key_F6);
    // A new name in call mode yields both a call and a description, so the saved file holds a
    // procedure as well as the main algorithm.
    type(control<QLineEdit>("EditNewProc"), "угол");
    dialogs.fileName = dir.filePath("NoName.txt");
    // The menu items for files are hidden, so the functions behind them are called directly. The
    // dialog answers with the name set just before, and the recorded request shows what the window
    // asked for.
    window->SaveListingToFile();
    EXPECT_EQ(dialogs.lastFileDialog.title, "Сохранить алгоритм в файле");
    EXPECT_EQ(dialogs.lastFileDialog.fileName, "NoName");
    EXPECT_EQ(dialogs.lastFileDialog.defaultSuffix, "txt");
    const ListingRead read = ReadListingFile(dialogs.fileName);
    ASSERT_EQ(read.failure, QString());
    const QStringList saved = read.lines;
    EXPECT_EQ(saved, lines());

    // The listing is changed before loading, so equality with the saved lines afterwards can come
    // only from the file. The stage is changed too, which tries loading from the debugging stage.
    menuItem("DeleteBodyItem")->trigger();
    action("NMainDebug")->trigger();
    window->LoadListingFromFile();
    EXPECT_EQ(dialogs.lastFileDialog.title, "Укажите имя открываемого файла");
    EXPECT_EQ(lines(), saved);
    EXPECT_EQ(selected(), 4);
    EXPECT_EQ(window->editor().procNames, QStringList{"угол"});
    EXPECT_EQ(list("ListStatist")->item(4)->text(), "вызовов процедур 1");

    // A file that cannot be a listing gives a message and changes nothing.
    QFile huge(dir.filePath("huge.txt"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Ten bytes over the limit are enough to have the file refused. It is closed before loading,
    // so the buffered bytes are on disk when the window looks at it.
    huge.write(QByteArray(MaxListingFileBytes + 10, '\n'));
    huge.close();
    dialogs.fileName = huge.fileName();
    window->LoadListingFromFile();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(lines(), saved);
    // Cancelling does nothing.
    dialogs.fileName.clear();
    window->LoadListingFromFile();
    window->SaveListingToFile();
    EXPECT_EQ(dialogs.errors.size(), 1);
}

// A listing a teacher saved as UTF-8 loads as the lines it holds, shows them and runs; saving it
// again writes Windows-1251.
TEST_F(MainWindowTest, AListingSavedAsUtf8LoadsShowsAndRuns)
{
    QTemporaryDir dir;
    const QStringList walk = Skeleton.mid(0, 4) + QStringList{"    ШАГ", "    ПОВОРОТ", "    ПОВОРОТ", "    ПОВОРОТ",
                                                             "    ПРЫЖОК", "//вниз", "КОН"};
    // The same file is tried bare and with the three-byte UTF-8 mark in front. The mark must not
    // end up in the first line, which the comparison with `walk` would show.
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.isEmpty() ? "without a byte-order mark" : "with a byte-order mark");
        dialogs.fileName = dir.filePath("utf8.txt");
        QFile file(dialogs.fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mark + (walk.join("\n") + "\n").toUtf8());
        file.close();
        toDevelopment();
        window->LoadListingFromFile();
        EXPECT_EQ(lines(), walk);
        QListWidget* listing = list("lstCom");
        ASSERT_EQ(listing->count(), walk.size());
        EXPECT_EQ(listing->item(9)->text(), "//вниз");
        run();
        // The step leads from (0, 0) to (1, 0). Three turns of 90 degrees counter-clockwise take
        // the heading from right through up and left to down, and the jump then leads to (1, 1).
        EXPECT_EQ(executor(), QPoint(1, 1));
        EXPECT_EQ(window->field().Exec.ExecHeading, HeadingDown);
        EXPECT_EQ(listing->currentRow(), 10);  // "КОН"
        EXPECT_TRUE(dialogs.errors.isEmpty());
        // Ends the debugging stage, so the second pass starts from development with the executor
        // back at its start.
        action("NMainWork")->trigger();
    }
    dialogs.fileName = dir.filePath("saved.txt");
    window->SaveListingToFile();
    QFile saved(dialogs.fileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compares raw bytes, because reading the file back through the loader would hide which
    // encoding was written.
    EXPECT_EQ(saved.readAll(), EncodeListing(walk));
}

TEST_F(MainWindowTest, RunWalksToTheCornerAndLeavesItsTrace)
{
    toDevelopment();
    // ПОКА впереди НЕ стена: ШАГ; three turns; ПОКА впереди НЕ стена: ШАГ.
    compose("F8 2 F2");
    click(list("lstCom"), 8);
    compose("F4 F4 F4 F8 2 F2");
    ASSERT_EQ(lines().mid(4, 12),
              (QStringList{"    ПОКА впереди НЕ стена", "    НЦ", "        ШАГ", "    КЦ", "    ПОВОРОТ", "    ПОВОРОТ",
                           "    ПОВОРОТ", "    ПОКА впереди НЕ стена", "    НЦ", "        ШАГ", "    КЦ", "КОН"}));
    run();
    // The first loop stops at the right wall, cell (11, 0). Three turns of 90 degrees make the
    // heading 270, downwards, and the second loop stops at the bottom wall.
    EXPECT_EQ(executor(), QPoint(11, 11));
    EXPECT_EQ(window->field().Exec.ExecHeading, 270);
    EXPECT_TRUE(dialogs.information.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(list("lstCom")->currentRow(), 15);  // the run ended at "КОН"
    for (const char* name : {"FixToolButtonDo", "FixToolButtonQuick", "FixToolButtonResult"})
        EXPECT_TRUE(control(name)->isEnabled()) << name;
    EXPECT_TRUE(action("NMainWork")->isEnabled());
    EXPECT_EQ(window->interpreter().delays, DelaysOf(Speed::High));

    // The picture: the trace runs along row 0 and down column 11, whose centre line is x = 504 + 1;
    // the glyph points down from the box around (504, 504).
    const QImage field = shownField();
    const QRgb grey = qRgb(128, 128, 128);
    for (int x = 503; x <= 507; ++x)
        EXPECT_EQ(field.pixel(x, 300), grey) << x;
    EXPECT_EQ(field.pixel(502, 300), colours::BtnFace.rgb());
    EXPECT_EQ(field.pixel(508, 300), colours::BtnFace.rgb());
    EXPECT_EQ(field.pixel(300, 32), grey);
    // The glyph box is 31 pixels wide and starts at 489, that is 504 - 15. With g = 7 the probed
    // square covers x 498 to 513 and y 504 to 519, the lower half. The next check takes the upper
    // 15 rows, 489 to 503, where a glyph pointing down has no red.
    const int g = (31 - 16) / 2;
    const QRect glyph(489 + g + 2, 489 + 15, 16, 16);
    EXPECT_GT(countIn(field, glyph, isRed), 20);
    EXPECT_EQ(countIn(field, QRect(489, 489, 31, 31).adjusted(0, 0, 0, -16), isRed), 0);
    // The last step's trace ends under the glyph, at the centre of the cell.
    EXPECT_EQ(field.pixel(505, 495), grey);

    // Back to "Разработка": the trace is gone and the executor is at the start again.
    action("NMainWork")->trigger();
    EXPECT_EQ(executor(), QPoint(0, 0));
    EXPECT_EQ(shownField().pixel(505, 300), colours::BtnFace.rgb());
    // Returning to development resets the field but keeps the algorithm: the sixteen lines are
    // still there.
    EXPECT_EQ(lines().size(), 16);
}

TEST_F(MainWindowTest, CollisionBlinksAndReportsTheWall)
{
    toDevelopment();
    // Eleven steps bring the executor from column 0 to column 11, and the twelfth runs into the
    // wall. The steps occupy rows 4 to 15, so the failing one is row 15, which stays selected.
    for (int i = 0; i < 12; ++i)
        compose("F2");
    run("FixToolButtonDo");
    EXPECT_EQ(executor(), QPoint(11, 0));
    EXPECT_EQ(dialogs.errors, QStringList{"НЕ МОГУ - СТЕНА !!!\r\r\rИсполнитель не может преодолеть стену\rни ШАГОМ ни "
                                          "ПРЫЖКОМ!!\rПОВОРОТ - это поворот на 90 градусов\rпротив часовой стрелки!"});
    // The pauses are recorded instead of waited for, so the blinking can be counted: 40 entries of
    // 100 ms are two for each of the twenty blinks.
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 100), 40);  // twenty blinks at the slow speed
    EXPECT_EQ(list("lstCom")->currentRow(), 15);  // the twelfth ШАГ
    // The executor is left drawn with the hollow collision glyph.
    const QImage field = shownField();
    // The box has its centre at x 504 and y 31, the last cell of the top row. With the collision
    // glyph it holds no red, and the white pixels show that something was drawn there and not
    // merely erased.
    const QRect box(11 * 43 + 31 - 15, 31 - 15, 31, 31);
    EXPECT_EQ(countIn(field, box, isRed), 0);
    EXPECT_GT(countIn(field, box, [](QRgb p) { return p == qRgb(255, 255, 255); }), 10);
    EXPECT_TRUE(action("NMainWork")->isEnabled());
    EXPECT_TRUE(control("FixToolButtonDo")->isEnabled());
}

TEST_F(MainWindowTest, StopButtonEndsAnEndlessLoop)
{
    toDevelopment();
    compose("F8 2 F4");  // turns for ever on an empty field
    bool checked = false;
    // run() does not return until the run is over, so the checks are queued beforehand and are
    // delivered while the run handles events. `checked` shows that they took place, since a
    // callback that was not reached would otherwise pass unnoticed.
    QTimer::singleShot(0, window.get(), [&] {
        // During the run: the speed buttons and "Разработка" are off, the stop button and help on.
        EXPECT_FALSE(control("FixToolButtonResult")->isEnabled());
        EXPECT_FALSE(action("NMainWork")->isEnabled());
        EXPECT_TRUE(action("NMainHelp")->isEnabled());
        EXPECT_TRUE(window->interpreter().Running());
        control<QToolButton>("FixToolButtonStop")->click();
        checked = true;
    });
    run();
    EXPECT_TRUE(checked);
    // After the stop the run must end quietly: no message of either kind, and the controls it had
    // switched off are enabled again.
    EXPECT_FALSE(window->interpreter().Running());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.information.isEmpty());
    EXPECT_TRUE(action("NMainWork")->isEnabled());
    EXPECT_TRUE(control("FixToolButtonResult")->isEnabled());
}

TEST_F(MainWindowTest, ClosingDuringARunEndsTheRunFirst)
{
    toDevelopment();
    compose("F8 2 F4");
    // The close request arrives in the middle of the run and is refused at that moment, so close()
    // returns false. It is remembered, though: once run() has returned, the window is hidden
    // without a second request.
    QTimer::singleShot(0, window.get(), [&] { EXPECT_FALSE(window->close()); });
    run();
    EXPECT_FALSE(window->interpreter().Running());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    window.reset();  // the window's state goes only after the run has ended
}

TEST_F(MainWindowTest, ProcedureAndBranchRunAtMediumSpeed)
{
    toDevelopment();
    // ДЕЛАЙ угол, with угол: ЕСЛИ впереди НЕ стена ТО ШАГ ДЕЛАЙ угол ИНАЧЕ ПОВОРОТ.
    press(Qt::Key_F6);
    type(control<QLineEdit>("EditNewProc"), "угол");
    // After the call is inserted the listing has "ДЕЛАЙ угол" at row 4 and the end of the
    // procedure at row 7. Selecting row 7 puts the branch inside the procedure.
    click(list("lstCom"), 7);  // КОНЕЦ ПРОЦЕДУРЫ
    // F6 comes last because it opens the panel for the recursive call, and Enter then takes the
    // name from the list. That places "ДЕЛАЙ угол" after the step in the "ТО" part and moves "ВСЁ"
    // to row 12.
    compose("F7 2 F2 F6");
    ASSERT_EQ(QApplication::focusWidget(), list("ListBoxProc"));
    press(Qt::Key_Return);
    click(list("lstCom"), 12);  // the ВСЁ of the branch: into its ИНАЧЕ part
    compose("F4");
    ASSERT_EQ(lines().mid(4), (QStringList{"    ДЕЛАЙ угол", "КОН", "ПРОЦЕДУРА угол", "    ЕСЛИ впереди НЕ стена",
                                           "       ТО", "           ШАГ", "           ДЕЛАЙ угол", "       ИНАЧЕ",
                                           "           ПОВОРОТ", "    ВСЁ", "КОНЕЦ ПРОЦЕДУРЫ"}));
    EXPECT_EQ(list("ListStatist")->item(4)->text(), "вызовов процедур 2");
    run("FixToolButtonQuick");
    // The procedure calls itself after each step, eleven times in all. The twelfth activation
    // finds the wall, turns once to heading 90 and returns, and the calls unwind to "КОН" of the
    // main algorithm at row 5.
    EXPECT_EQ(executor(), QPoint(11, 0));
    EXPECT_EQ(window->field().Exec.ExecHeading, 90);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 30), 2);  // the one turn, at medium speed
    EXPECT_EQ(list("lstCom")->currentRow(), 5);
}

TEST_F(MainWindowTest, InsertionsScrollThePlaceToTheMiddle)
{
    QTemporaryDir dir;
    dialogs.fileName = dir.filePath("long.txt");
    // Four header lines, eighty jumps in rows 4 to 83 and "КОН" at row 84 make the list much
    // longer than its view, so there is room to scroll in both directions.
    QStringList longListing = Skeleton.mid(0, 4);
    for (int i = 0; i < 80; ++i)
        longListing << "    ПРЫЖОК";
    longListing << "КОН";
    ASSERT_EQ(WriteListingFile(dialogs.fileName, longListing), QString());
    toDevelopment();
    window->LoadListingFromFile();
    click(list("lstCom"), 4);
    list("lstCom")->setCurrentRow(60);  // the pupil moves down the listing
    ASSERT_EQ(selected(), 60);
    press(Qt::Key_F2);
    // The scroll bar counts rows here. The step goes in at row 60, and 60 - 17 = 43 as the top row
    // puts that place half a page down.
    EXPECT_EQ(list("lstCom")->verticalScrollBar()->value(), 60 - 17);
    press(Qt::Key_F7);
    button("ButtonIf")->click();
    // The selection moved to row 61 with the step, so the branch starts there, and the expected
    // top row is 61 - 17 + 3 = 47.
    EXPECT_EQ(list("lstCom")->verticalScrollBar()->value(), 61 - 17 + 3);
}

TEST_F(MainWindowTest, AnyFileGivesAListingToShowEditAndRun)
{
    QTemporaryDir dir;
    dialogs.fileName = dir.filePath("noise.txt");
    // A fixed seed gives the same files on each execution, so a failing round, named by the trace,
    // can be repeated.
    QRandomGenerator random(7);
    const QByteArray words[] = {"\xd8\xc0\xc3", "\xcf\xce\xca\xc0 \xe2\xef\xe5\xf0\xe5\xe4\xe8 \xf1\xf2\xe5\xed\xe0",
                                "\xcd\xd6", "\xca\xd6", "\xca\xce\xcd", "\r\n", "\n", "\r", "\0", "    "};
    toDevelopment();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes;
        // Builds a file from 0 to 199 pieces. About one piece in three is a single random byte and
        // the others are ready fragments, so the loader meets plausible lines as well as noise.
        // Zero pieces gives an empty file.
        for (int n = int(random.bounded(200)); n > 0; --n)
            bytes += random.bounded(3) == 0 ? QByteArray(1, char(random.bounded(256))) : words[random.bounded(10)];
        QFile file(dialogs.fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        window->LoadListingFromFile();
        EXPECT_EQ(list("lstCom")->count(), lines().size());
        // Whatever was loaded, the selection must be a row of the listing, because the key and the
        // menu item that follow both act on it.
        EXPECT_TRUE(window->editor().listing.valid(selected()));
        press(Qt::Key_F2);
        menuItem("DeleteConstructItem")->trigger();
        // A run of whatever was loaded ends by itself or by the stop button.
        QTimer::singleShot(20, window.get(), [&] { control<QToolButton>("FixToolButtonStop")->click(); });
        // The loaded algorithm may loop for ever, so the stop click queued above limits the run to
        // about 20 ms. The check after it holds for either way of ending.
        run();
        EXPECT_FALSE(window->interpreter().Running());
        // Leaves the debugging stage, so the next round can edit again in the same window.
        action("NMainWork")->trigger();
    }
}

// Entering development must not start a wall's timer while the field has no jumping walls. The
// earlier timer test looks at the window before "Начать", this one after the field has been set
// up.
TEST_F(MainWindowTest, NoJumpingWallsNoTimers)
{
    toDevelopment();
    for (const char* name : {"JumpingWallTimer1", "JumpingWallTimer2", "JumpingWallTimer3"})
        EXPECT_FALSE(control<QTimer>(name)->isActive()) << name;
}

}  // namespace
