// Installs the build into a temporary folder and checks that every built program and tool is
// there, each program with a menu entry that the desktop-entry validator accepts and with its
// icon in every theme size. Programs that are not built yet are not expected.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Splits a list that the build passes in as a macro. Empty parts are dropped, so an empty macro
// gives an empty list and not a list with one nameless program.
QStringList listOf(const char* commaSeparated)
{
    return QString::fromUtf8(commaSeparated).split(',', Qt::SkipEmptyParts);
}

// An exit code of -1 stands for a program that gave no normal exit code; the output then holds the
// reason.
struct ProcessResult {
    int exitCode = -1;
    QString output;
};

ProcessResult run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // Error output joins the normal output, so install failures and validator complaints both
    // reach the test messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The limit is in milliseconds, so two minutes. The wait also fails when the program cannot be
    // started, and the exit status catches a crash, which would otherwise pass for an ordinary
    // exit.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, QStringLiteral("%1 did not finish: %2").arg(program, process.errorString())};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// The keys of the [Desktop Entry] group of a desktop entry file.
QHash<QString, QString> desktopEntryKeys(const QString& path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    // An unreadable file gives no keys; each lookup then returns an empty string.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    bool inMainGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('[')) {
            // Any other group header switches collecting off, so a key of the same name in a later
            // group cannot replace the main one.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        } else if (inMainGroup && line.contains('=') && !line.startsWith('#')) {
            // Only the first '=' separates: "Exec=prog --size=5" gives the key "Exec" and the
            // value "prog --size=5". A localized key such as "Name[ru]" is stored apart from
            // "Name".
            const qsizetype equals = line.indexOf('=');
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return keys;
}

bool hasCyrillic(const QString& text)
{
    // One Cyrillic letter is enough, so Latin words may stand beside it. Empty text gives false,
    // which makes a missing key fail.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

bool isAscii(const QString& text)
{
    // Empty text counts as ASCII, so a caller that needs a value must test for emptiness too.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
}

// What the desktop-entry validator says about a file; empty when it accepts it without remarks.
QString validatorRemarks(const QString& path)
{
    const ProcessResult result = run(QStringLiteral("desktop-file-validate"), {path});
    // Both conditions matter: the validator can exit with 0 and still print hints, which count as
    // remarks here. If the validator cannot be run, the code is -1 and the result is not empty, so
    // the calling test fails.
    if (result.exitCode == 0 && result.output.trimmed().isEmpty()) return {};
    return QStringLiteral("exit %1: %2").arg(result.exitCode).arg(result.output);
}

// The check is not fatal, so one run reports every missing program.
void expectExecutable(const QString& path)
{
    const QFileInfo info(path);
    EXPECT_TRUE(info.isFile() && info.isExecutable()) << qPrintable(path) << " is not an executable file";
}

// Each test gets an installation of its own: SetUp fills a new temporary folder, which
// QTemporaryDir deletes along with the fixture. A test may therefore change the installed files
// without affecting the others.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        // Installs from the existing build folder; the prefix given here overrides the configured
        // one, so the system folders stay untouched. A failed ASSERT in SetUp keeps the test body
        // from running on a partial installation.
        const ProcessResult install = run(QStringLiteral(CMAKE_EXECUTABLE),
                                {"--install", BUILD_DIR, "--prefix", prefix.path()});
        ASSERT_EQ(install.exitCode, 0) << qPrintable(install.output);
    }

    QString installed(const QString& relative) const { return prefix.path() + '/' + relative; }

    QTemporaryDir prefix;
};

TEST_F(InstallTest, PutsEveryBuiltProgramAndToolAndNothingElseInBin)
{
    const QStringList expected = listOf(INSTALLED_PROGRAMS) + listOf(INSTALLED_TOOLS);
    // With no programs the loops over them would check nothing and still pass, so an empty list is
    // a failure.
    ASSERT_FALSE(listOf(INSTALLED_PROGRAMS).isEmpty()) << "no program is built";
    for (const QString& name : expected) {
        expectExecutable(installed("bin/" + name));
    }
    QStringList inBin = QDir(installed("bin")).entryList(QDir::Files);
    QStringList sortedExpected = expected;
    inBin.sort();
    sortedExpected.sort();
    // Comparing whole lists also catches a file in bin that nobody listed, which the loop above
    // cannot notice. Both sides are sorted because only the names matter.
    EXPECT_EQ(inBin, sortedExpected);
}

TEST_F(InstallTest, GivesEachProgramAValidMenuEntryThatStartsItWithItsIcon)
{
    for (const QString& program : listOf(INSTALLED_PROGRAMS)) {
        SCOPED_TRACE(program.toStdString());
        const QString entry = installed("share/applications/" + program + ".desktop");
        ASSERT_TRUE(QFileInfo::exists(entry));
        EXPECT_EQ(validatorRemarks(entry), QString());
        const QHash<QString, QString> keys = desktopEntryKeys(entry);
        // Only the first word is the program: "prog %f" gives "prog".
        EXPECT_EQ(keys.value("Exec").section(' ', 0, 0), program);
        // The icon is a bare name, without folder or extension, which the desktop looks up in the
        // theme; the next test checks the files with that name.
        EXPECT_EQ(keys.value("Icon"), program);
    }
}

TEST_F(InstallTest, GivesEachProgramItsIconInEveryThemeSize)
{
    const QString theme = installed("share/icons/hicolor/");
    for (const QString& program : listOf(INSTALLED_PROGRAMS)) {
        SCOPED_TRACE(program.toStdString());
        QFile svg(theme + "scalable/apps/" + program + ".svg");
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        EXPECT_TRUE(svg.readAll().contains("<svg"));
        for (const QString& size : listOf(ICON_SIZES)) {
            // For size 48 the path goes through "48x48/apps/". A missing or unreadable picture
            // gives an empty format and an invalid size, so both checks below fail.
            QImageReader png(theme + size + 'x' + size + "/apps/" + program + ".png");
            EXPECT_EQ(png.format(), "png") << "size " << size.toStdString();
            EXPECT_EQ(png.size(), QSize(size.toInt(), size.toInt()));
        }
    }
}

// The files under `folder`, by their paths within it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so sorting is what makes two folders comparable. A missing
    // folder gives an empty list.
    files.sort();
    return files;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(InstallTest, PutsTheSampleLessonsWithTheirTablesAndTheTaskFileGuideInShare)
{
    const QString source = QStringLiteral(SAMPLE_LESSONS_SOURCE);
    const QString lessons = installed(SAMPLE_LESSONS_INSTALLED);
    const QStringList files = filesUnder(source);
    // Two known files, one of them in a subfolder, prove that the source folder was really read;
    // otherwise two empty lists would compare as equal.
    EXPECT_TRUE(files.contains("1_linear.prb") && files.contains("Arrays/v5a.arr")) << qPrintable(files.join(' '));
    EXPECT_EQ(filesUnder(lessons), files);
    for (const QString& file : files)
        EXPECT_EQ(bytesOf(lessons + '/' + file), bytesOf(source + '/' + file)) << qPrintable(file);
    // DOC_INSTALLED has to be a string literal, since it is joined to the file name at compile
    // time.
    EXPECT_TRUE(bytesOf(installed(DOC_INSTALLED "/task_files.md")).contains("$B5"));
}

// The lessons of Шустрилка tasks where ShippedTaskFolder() finds them, and their guide.
TEST_F(InstallTest, PutsTheShippedTaskFilesWhereTheProgramsLookForThem)
{
    const QString source = QStringLiteral(VERTO_TASKS_SOURCE_DIR);
    const QStringList files = filesUnder(source);
    // Stops here if the source folder is missing or nearly empty, as the comparisons below would
    // then prove little.
    ASSERT_GE(files.size(), 20);
    const QString target = installed("share/school-algorithms/verto_tasks");
    EXPECT_EQ(filesUnder(target), files);
    for (const QString& name : files)
        EXPECT_EQ(bytesOf(target + '/' + name), bytesOf(source + '/' + name)) << qPrintable(name);
    EXPECT_TRUE(bytesOf(installed(DOC_INSTALLED "/verto_tasks.md")).contains("ЭТАЛОН"));
}

// The trainer's programs find their help pages beside them once installed, glyphs included.
TEST_F(InstallTest, PutsTheHelpPagesBesideThePrograms)
{
    const QDir help(installed("share/school-algorithms/help"));
    for (const QString& program : listOf(INSTALLED_PROGRAMS)) {
        // Only programs whose names start with "flow" must have a page of their own; the others
        // are passed over.
        if (program.startsWith("flow")) {
            EXPECT_TRUE(QFileInfo(help.filePath(program + ".html")).isFile()) << program.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo(help.filePath("index.html")).isFile());
    EXPECT_EQ(QImageReader(help.filePath("icons/assign.png")).size(), QSize(24, 24));
}

// Every program's menu entry is written already, whether or not the program is built yet.
TEST(MenuEntries, EveryProgramHasOneWithRussianNameAndCommentAndEnglishGenericName)
{
    // These tests read the entries in the source folder and need no installation, hence no
    // fixture.
    for (const QString& program : listOf(ALL_PROGRAMS)) {
        SCOPED_TRACE(program.toStdString());
        const QString entry = QStringLiteral(DESKTOP_ENTRY_DIR "/") + program + ".desktop";
        ASSERT_TRUE(QFileInfo::exists(entry));
        EXPECT_EQ(validatorRemarks(entry), QString());
        const QHash<QString, QString> keys = desktopEntryKeys(entry);
        EXPECT_TRUE(hasCyrillic(keys.value("Name"))) << qPrintable(keys.value("Name"));
        EXPECT_TRUE(hasCyrillic(keys.value("Comment"))) << qPrintable(keys.value("Comment"));
        EXPECT_TRUE(!keys.value("GenericName").isEmpty() && isAscii(keys.value("GenericName")));
        // Splitting at ';' compares whole categories, so "Education;Science;" passes but a longer
        // word containing "Education" does not.
        EXPECT_TRUE(keys.value("Categories").split(';').contains("Education"));
    }
}

// A menu in Russian finds every key it shows translated: the name, the generic name and the comment.
TEST(MenuEntries, EveryProgramHasRussianTranslationsOfWhatTheMenuShows)
{
    for (const QString& program : listOf(ALL_PROGRAMS)) {
        SCOPED_TRACE(program.toStdString());
        const QHash<QString, QString> keys =
            desktopEntryKeys(QStringLiteral(DESKTOP_ENTRY_DIR "/") + program + ".desktop");
        for (const char* key : {"Name[ru]", "GenericName[ru]", "Comment[ru]", "Keywords[ru]"})
            EXPECT_TRUE(hasCyrillic(keys.value(key))) << key << ": " << qPrintable(keys.value(key));
        // The plain Name and Comment are Russian already, so the [ru] keys must repeat them
        // exactly; change both together.
        EXPECT_EQ(keys.value("Name[ru]"), keys.value("Name"));
        EXPECT_EQ(keys.value("Comment[ru]"), keys.value("Comment"));
    }
}

}  // namespace
