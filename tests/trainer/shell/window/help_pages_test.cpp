// The help pages: «Справка» live in every build and showing the build's own page in the help
// window, and the pages themselves complete: every build's page there, every link and picture found,
// every block of the palette named as its button is.
#include "../confirming_services.h"
#include "tests/trainer/run/test_lesson_clock.h"
#include "trainer/run/example_tasks.h"
#include "trainer/run/lesson_engine_check.h"
#include "trainer/shell/demo_tour.h"
#include "trainer/shell/free_form.h"
#include "trainer/shell/help_form.h"
#include "trainer/shell/help_pages_form.h"
#include "trainer/shell/lesson_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Five window builds, each described by one record, are driven through the same help steps, so a
// new build is covered by adding one entry to the table. The first test makes each window with its
// own sink and services, opens help from the menu and inspects the browser inside the window found
// among the application's top-level widgets. The others query the folder lookup functions
// directly, or read the page files as text and match them with regular expressions. The tests read
// their pages from one folder fixed at compile time, and the page texts are UTF-8.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// HELP_PAGES_DIR has to be defined as a quoted string literal when this is compiled, since
// QStringLiteral cannot take a run-time value.
const QString Pages = QStringLiteral(HELP_PAGES_DIR);

struct Build {
    // Serves as the application name and, with ".html" added, as the page's file name: "flowtour"
    // stands for flowtour.html.
    const char* Program;
    const char* Heading;  // the title of the build's own page
    // Makes the window without showing it, so the caller decides whether its start-up runs.
    std::function<std::unique_ptr<THelpFormBS>(MessageSink&, WindowServices&)> Make;
};

std::vector<Build> Builds()
{
    // Static, so the lesson's lambda can name it without a capture and it outlives the returned
    // table.
    static TestClock clock;
    return {
        {"flowcase_a", "flowcase_a: сортировка таблицы",
         [](MessageSink& sink, WindowServices& services) {
             return std::make_unique<THelpFormBS>(SortExample(), QSize(1024, 768), sink, services);
         }},
        {"flowcase_b", "flowcase_b: алгоритм Евклида",
         [](MessageSink& sink, WindowServices& services) {
             return std::make_unique<THelpFormBS>(GcdExample(), QSize(1024, 768), sink, services);
         }},
        {"flowtour", "flowtour: демонстрация",
         [](MessageSink& sink, WindowServices& services) {
             auto demo = std::make_unique<TDemoForm>(QSize(1024, 768), sink, services);
             demo->setTimeScale(0);  // its pauses do not wait
             return demo;
         }},
        {"flowfree", "flowfree: свободное построение",
         [](MessageSink& sink, WindowServices& services) {
             return std::make_unique<TFreeFormBS>(QSize(1024, 768), sink, services);
         }},
        {"flowlesson", "flowlesson: урок с проверкой",
         [](MessageSink& sink, WindowServices& services) {
             return std::make_unique<TLessonFormBS>(QSize(1024, 768), sink, services, clock,
                                                    EngineSchemeChecker(1000));
         }},
    };
}

// A page that cannot be opened reads as an empty string, which then fails the callers' checks on
// its content.
QString PageText(const QString& page)
{
    QFile file(QDir(Pages).filePath(page));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The help windows open now.
QList<THelpPagesForm*> HelpWindows()
{
    QList<THelpPagesForm*> windows;
    // The scan covers the whole application, so a help window left visible by an earlier build
    // would be counted too. Hidden ones are passed over.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* help = dynamic_cast<THelpPagesForm*>(window); help && help->isVisible())
            windows << help;
    return windows;
}

TEST(HelpPages, SpravkaOpensTheBuildsOwnPageInEveryBuild)
{
    const QString programName = QCoreApplication::applicationName();
    for (const Build& build : Builds()) {
        SCOPED_TRACE(build.Program);
        // The name is process-wide and has to be set before help is opened, because the page
        // expected below is this name plus ".html".
        QCoreApplication::setApplicationName(QString::fromLatin1(build.Program));
        RecordingSink sink;
        ConfirmingServices services;
        // Declared after the sink and the services it is given, so it is destroyed before them at
        // the end of each turn.
        const std::unique_ptr<THelpFormBS> form = build.Make(sink, services);
        form->HelpPagesFolder = Pages;
        const bool lesson = QString::fromLatin1(build.Program) == "flowlesson";
        if (!lesson) {  // the lesson's start-up asks for its task file; its menu is there before
            form->show();
            QCoreApplication::processEvents();
        }
        if (auto* demo = dynamic_cast<TDemoForm*>(form.get()))
            demo->BeginDemo->trigger();  // the demonstration's menu comes with its beginning
        EXPECT_TRUE(form->HelpOptH->isEnabled());
        EXPECT_TRUE(form->HelpOptH->isVisible() || lesson);
        EXPECT_EQ(form->HelpOptH->shortcut(), QKeySequence(QKeySequence::HelpContents));

        form->HelpOptH->trigger();
        const QList<THelpPagesForm*> opened = HelpWindows();
        // Stops here unless there is exactly one window, since first() on an empty list is not
        // allowed.
        ASSERT_EQ(opened.size(), 1);
        THelpPagesForm* help = opened.first();
        // With the form as its parent, the help window is deleted together with it, so the next
        // build starts its count from zero.
        EXPECT_EQ(help->parentWidget(), form.get());
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->isWindow());
        EXPECT_EQ(help->Browser->source().fileName(), QString::fromLatin1(build.Program) + ".html");
        EXPECT_EQ(help->Browser->documentTitle(), Q(build.Heading));
        EXPECT_EQ(help->windowTitle(), Q("Справка - ") + Q(build.Heading));
        EXPECT_TRUE(help->Browser->toPlainText().contains(Q("Запись блоков")));

        // A link followed, back again, the contents; a second «Справка» raises the same window.
        help->ShowPage("notation.html");
        EXPECT_TRUE(help->Browser->toPlainText().contains(Q("Три цикла")));
        EXPECT_TRUE(help->BackBtn->isEnabled());
        help->BackBtn->click();
        EXPECT_EQ(help->Browser->source().fileName(), QString::fromLatin1(build.Program) + ".html");
        help->ContentsBtn->click();
        EXPECT_EQ(help->Browser->documentTitle(), Q("Содержание"));
        form->HelpOptH->trigger();
        // Compares pointers: the list must hold the very same window, not a new one in its place.
        EXPECT_EQ(HelpWindows(), opened);
        EXPECT_TRUE(sink.messages.empty());
        form->close();
    }
    QCoreApplication::setApplicationName(programName);
}

TEST(HelpPages, WithoutThePagesTheWindowSaysSo)
{
    THelpPagesForm help(QString(), "index.html");
    EXPECT_TRUE(help.Browser->toPlainText().startsWith(Q("Страница справки не найдена")));
    const QDir pages(Pages);
    EXPECT_EQ(FirstHelpPage(Pages, "flowfree"), "flowfree.html");
    // A program name with no page of its own falls back to index.html.
    EXPECT_EQ(FirstHelpPage(Pages, "renamed_program"), "index.html");
    // The search is given the folder above the pages, written as Pages plus "/..", and must return
    // a path with the ".." resolved.
    EXPECT_EQ(FindHelpPages(QDir(Pages).filePath("..")), QDir::cleanPath(Pages));
    // The first candidate lies beside the program's folder: "bin" gives way to
    // "share/school-algorithms/help". Only the path is compared, so nothing need exist there.
    EXPECT_EQ(HelpPagesFolders("/opt/school/bin").first(), "/opt/school/share/school-algorithms/help");
}

// Every page a page links to and every picture it shows is there.
TEST(HelpPages, EveryLinkAndPictureIsThere)
{
    const QStringList pages = QDir(Pages).entryList({"*.html"}, QDir::Files);
    for (const Build& build : Builds())
        EXPECT_TRUE(pages.contains(QString::fromLatin1(build.Program) + ".html")) << build.Program;
    EXPECT_TRUE(pages.contains("index.html"));
    // Captures the text between double quotes: href="notation.html" gives notation.html.
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString text = PageText(page);
        EXPECT_TRUE(text.contains("<title>"));
        int references = 0;
        for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
            ++references;
            // The whole captured text is taken as a file name relative to the pages folder, so a
            // web address or a link ending in "#part" would fail here, as would a link to a
            // folder.
            EXPECT_TRUE(QFileInfo(QDir(Pages).filePath(match.captured(1))).isFile()) << match.captured(1).toStdString();
        }
        // Without this a page in which the pattern matched nothing would pass unchecked.
        EXPECT_GT(references, 0);
    }
}

// The palette page names each block button and each run button as the window's hints do, beside
// a picture of its glyph drawn as the button draws it.
TEST(HelpPages, ThePalettePageNamesEveryButtonBesideItsGlyph)
{
    RecordingSink sink;
    ConfirmingServices services;
    TFreeFormBS form(QSize(1024, 768), sink, services);
    const QString palette = PageText("palette.html");
    std::vector<QToolButton*> buttons(form.BlockButtons.begin(), form.BlockButtons.end());
    for (QToolButton* button : {form.DeleteBtn, form.EditBtn, form.RunBtn, form.NextBlBtn, form.ToEndBtn,
                                form.AbortBtn})
        buttons.push_back(button);
    // Depends on the exact markup: the picture's cell must be followed at once by the name's cell,
    // and the picture's name may hold only small Latin letters and underscores. A row laid out
    // otherwise is not collected, and its button then fails as unnamed.
    const QRegularExpression row(QStringLiteral("<img src=\"(icons/[a-z_]+\\.png)\"></td><td>([^<]+)</td>"));
    QHash<QString, QString> glyphOf;
    for (const QRegularExpressionMatch& match : row.globalMatch(palette))
        glyphOf.insert(match.captured(2), match.captured(1));
    for (QToolButton* button : buttons) {
        SCOPED_TRACE(button->toolTip().toStdString());
        // The tool tip must equal the page's raw text exactly, spaces included.
        ASSERT_TRUE(glyphOf.contains(button->toolTip()));
        const QImage drawn(QDir(Pages).filePath(glyphOf.value(button->toolTip())));
        // Images of different formats never compare equal, so the button's glyph is first
        // converted to the file's format. After that the size, 24 by 24, and the pixels decide.
        EXPECT_EQ(drawn, button->icon().pixmap(24, 24).toImage().convertToFormat(drawn.format()));
    }
}

}  // namespace
