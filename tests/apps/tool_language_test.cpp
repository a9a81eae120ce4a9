// The command-line tools speak the locale's language: Russian when LC_ALL, LC_MESSAGES or LANG (the
// first set) names Russian, English otherwise. Run as processes of their own, as a teacher runs
// them: each says its help in that language, each fault all three can meet in one wording, nothing
// twice, and a normal run prints no warning of Qt's.

#include "apps/tool_language.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct ProcessRun {
    int status = -1;
    QString out;
    QString err;
};

// The locale settings of a run; every other setting of the test's environment is kept, except the
// platform and the runtime folder, which a teacher's shell need not have.
struct Locale {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
};
constexpr Locale English{"", "", "C"};
constexpr Locale Russian{"", "", "ru_RU.UTF-8"};

ProcessRun RunTool(const QString& tool, const QStringList& arguments, const Locale& locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(name);
    const std::pair<const char*, const char*> settings[] = {
        {"LC_ALL", locale.lcAll}, {"LC_MESSAGES", locale.lcMessages}, {"LANG", locale.lang}};
    for (const auto& [name, value] : settings)
        if (*value)
            environment.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PROGRAM_DIR "/") + tool, arguments);
    ProcessRun run;
    if (!process.waitForFinished(20'000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool HasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

}  // namespace

TEST(ToolLanguage, TheFirstLocaleSettingThatIsSetDecides)
{
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        bool russian;
    } rows[] = {
        {"", "", "ru_RU.UTF-8", true},   {"", "", "ru_UA", true},          {"", "", "ru", true},
        {"", "", "C", false},            {"", "", "", false},              {"", "", "en_GB.UTF-8", false},
        {"", "", "rus", false},          {"C", "", "ru_RU.UTF-8", false},  {"", "ru_RU.UTF-8", "C", true},
        {"ru_RU.UTF-8", "C", "C", true}, {"", "C.UTF-8", "ru_RU", false},  {"", "", "ru_RU@euro", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LocaleWantsRussian(row.all, row.messages, row.lang), row.russian)
            << row.all << " / " << row.messages << " / " << row.lang;
}

TEST(ToolLanguage, EachToolsHelpIsInTheLocalesLanguage)
{
    const struct {
        const char* tool;
        QStringList english;  // parts of the English help
        QStringList russian;  // and of the Russian
    } tools[] = {
        {"flowrun", {"usage: flowrun SCHEME [options]", "options:", "  --help ", "this text"},
         {"вызов: flowrun SCHEME [параметры]", "параметры:", "  --help ", "этот текст"}},
        {"flowtask", {"usage:\n  flowtask check FILE", "print the class table", "--pdf FILE"},
         {"вызов:\n  flowtask check FILE", "напечатать таблицу класса", "--pdf FILE"}},
        {"vertorun", {"Usage: vertorun [options] LISTING", "Options:", "Prints this text."},
         {"vertorun", "Параметры:", "Печатает этот текст.", "Файл алгоритма"}},
    };
    const struct {
        const char* name;
        Locale locale;
        bool russian;
    } locales[] = {
        {"LANG=C", English, false},
        {"LANG=ru_RU.UTF-8", Russian, true},
        {"LC_ALL=C over LANG=ru_RU.UTF-8", {"C", "", "ru_RU.UTF-8"}, false},
        {"LC_MESSAGES=ru_RU.UTF-8 over LANG=C", {"", "ru_RU.UTF-8", "C"}, true},
    };
    for (const auto& tool : tools)
        for (const auto& locale : locales) {
            SCOPED_TRACE(std::string(tool.tool) + " under " + locale.name);
            const ProcessRun run = RunTool(tool.tool, {"--help"}, locale.locale);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, QString());
            for (const QString& part : locale.russian ? tool.russian : tool.english)
                EXPECT_TRUE(run.out.contains(part)) << part.toStdString() << "\n" << run.out.toStdString();
            // Nothing of the other language, and no Cyrillic at all in English.
            for (const QString& part : locale.russian ? tool.english : tool.russian) {
                if (part != tool.tool && !part.startsWith("  --") && part != "--pdf FILE") {
                    EXPECT_FALSE(run.out.contains(part)) << part.toStdString();
                }
            }
            EXPECT_EQ(HasCyrillic(run.out), locale.russian) << run.out.toStdString();
        }
}

// A fault that more than one tool can meet is said by each in the same words, once, on the error
// output, in either language.
TEST(ToolLanguage, AFaultReadsTheSameInEveryTool)
{
    QTemporaryDir dir;
    const QString none = dir.filePath("нет");
    const QString folder = dir.filePath("папка.prb");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString lesson = QStringLiteral(SAMPLES_DIR "/1_linear.prb");
    QFile listing(dir.filePath("walk.txt"));
    ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
    listing.write("\xcd\xc0\xd7\r\n\xca\xce\xcd\r\n");  // НАЧ, КОН in Windows-1251
    listing.close();

    // The words of each fault, in English and in Russian.
    const std::map<QString, QString> russian{
        {"no such file", "нет такого файла"},
        {"not a regular file", "не обычный файл"},
        {"missing argument: %1", "не хватает аргумента: %1"},
        {"unexpected argument \"%1\"", "лишний аргумент «%1»"},
        {"--%1 takes a whole number of at least 1, not \"%2\"", "--%1 принимает целое число не меньше 1, а не «%2»"},
        {"Unknown option '%1'.", "Неизвестный параметр «%1»."},
        {"Try \"%1 --help\".", "Подробнее: «%1 --help»."},
    };
    struct Case {
        const char* tool;
        QStringList arguments;
        QString prefix;  // between "TOOL: " and the fault's words
        const char* fault;
        QStringList faultArguments;
        bool commandLine;  // a wrong command line, followed by the line that points at --help
        const char* helpOf = nullptr;  // the command whose --help it points at, when not the tool's
    };
    const std::vector<Case> cases = {
        {"flowrun", {none}, none + ": ", "no such file", {}, false},
        {"flowtask", {"check", none}, none + ": ", "no such file", {}, false},
        {"flowtask", {"encode", none + ".prb", dir.filePath("x.cod")}, none + ".prb: ", "no such file", {}, false},
        {"vertorun", {none}, none + ": ", "no such file", {}, false},
        {"vertorun", {"check", none}, none + ": ", "no such file", {}, false},
        {"flowrun", {folder}, folder + ": ", "not a regular file", {}, false},
        {"flowtask", {"check", folder}, folder + ": ", "not a regular file", {}, false},
        {"vertorun", {folder}, folder + ": ", "not a regular file", {}, false},
        {"flowrun", {}, "", "missing argument: %1", {"SCHEME"}, true},
        {"flowtask", {"check"}, "check: ", "missing argument: %1", {"FILE"}, true},
        {"vertorun", {}, "", "missing argument: %1", {"LISTING"}, true},
        {"vertorun", {"check"}, "check: ", "missing argument: %1", {"FILE"}, true, "vertorun check"},
        {"flowrun", {lesson, "two"}, "", "unexpected argument \"%1\"", {"two"}, true},
        {"flowtask", {"check", lesson, "two"}, "check: ", "unexpected argument \"%1\"", {"two"}, true},
        {"vertorun", {listing.fileName(), "two"}, "", "unexpected argument \"%1\"", {"two"}, true},
        {"flowrun", {lesson, "--max-steps", "0"}, "", "--%1 takes a whole number of at least 1, not \"%2\"",
         {"max-steps", "0"}, true},
        {"flowtask", {"check", lesson, "--max-steps", "0"}, "", "--%1 takes a whole number of at least 1, not \"%2\"",
         {"max-steps", "0"}, true},
        {"vertorun", {listing.fileName(), "--max-steps", "0"}, "", "--%1 takes a whole number of at least 1, not \"%2\"",
         {"max-steps", "0"}, true},
        {"flowrun", {lesson, "--fast"}, "", "Unknown option '%1'.", {"fast"}, true},
        {"flowtask", {"check", lesson, "--fast"}, "", "Unknown option '%1'.", {"fast"}, true},
        {"vertorun", {listing.fileName(), "--fast"}, "", "Unknown option '%1'.", {"fast"}, true},
    };
    for (const bool inRussian : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.tool) + " " + c.arguments.join(' ').toStdString() + (inRussian ? " (ru)" : ""));
            const auto words = [&](const QString& english) { return inRussian ? russian.at(english) : english; };
            QString fault = words(c.fault);
            for (const QString& argument : c.faultArguments)
                fault = fault.arg(argument);
            QString expected = QString(c.tool) + ": " + c.prefix + fault + '\n';
            if (c.commandLine)
                expected += words("Try \"%1 --help\".").arg(c.helpOf ? c.helpOf : c.tool) + '\n';
            const ProcessRun run = RunTool(c.tool, c.arguments, inRussian ? Russian : English);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err.toStdString(), expected.toStdString());
            EXPECT_FALSE(run.out.contains(fault)) << "said twice:\n" << run.out.toStdString();
        }
}

// A normal run of each tool, drawing included, prints nothing on the error output: no warning of
// Qt's about the platform, the runtime folder or the fonts, in either language.
TEST(ToolLanguage, ANormalRunPrintsNoWarning)
{
    QTemporaryDir dir;
    const QString lesson = QStringLiteral(SAMPLES_DIR "/1_linear.prb");
    QFile listing(dir.filePath("walk.txt"));
    ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
    listing.write("\xcd\xc0\xd7\r\n\xd8\xc0\xc3\r\n\xca\xce\xcd\r\n");  // НАЧ, ШАГ, КОН
    listing.close();
    const QString results = dir.filePath("results");
    ASSERT_TRUE(QDir().mkpath(results));
    QFile lessonResults(QDir(results).filePath("Ким_2024-05-14_09-00-00.csv"));
    ASSERT_TRUE(lessonResults.open(QIODevice::WriteOnly));
    lessonResults.write("2024-05-14 09:01:40;Ким;2024-05-14 09:00:00;урок.prb;5;1;1;1;1;да;2;2;1;95\n");
    lessonResults.close();
    const struct {
        const char* tool;
        QStringList arguments;
        QString shown;           // a part of what it prints
        QString shownInRussian;  // and under a Russian locale
    } runs[] = {
        {"flowrun", {lesson, "--png", dir.filePath("scheme.png")}, "\nmemory:\n", "\nпамять:\n"},
        {"flowrun", {lesson, "--quiet"}, "ran to the end in 5 steps", "исполнена до конца, шагов: 5"},
        {"flowtask", {"check", lesson}, "12 variants, 0 messages", "вариантов: 12, сообщений: 0"},
        {"flowtask", {"results", results, "--pdf", dir.filePath("class.pdf")}, "1 lesson", "уроков: 1"},
        {"vertorun", {listing.fileName(), "--png", dir.filePath("field.png")}, "    end: (1, 0) heading 0",
         "    конец: (1, 0) направление 0"},
    };
    for (const bool inRussian : {false, true})
        for (const auto& run : runs) {
            const Locale& locale = inRussian ? Russian : English;
            SCOPED_TRACE(std::string(run.tool) + " " + run.arguments.join(' ').toStdString() + " LANG=" + locale.lang);
            const ProcessRun done = RunTool(run.tool, run.arguments, locale);
            EXPECT_EQ(done.status, 0) << done.out.toStdString();
            EXPECT_EQ(done.err.toStdString(), "");
            EXPECT_TRUE(done.out.contains(inRussian ? run.shownInRussian : run.shown)) << done.out.toStdString();
        }
    EXPECT_TRUE(QFile::exists(dir.filePath("scheme.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("class.pdf")));
    EXPECT_TRUE(QFile::exists(dir.filePath("field.png")));
}

namespace {

// What a tool printed on a terminal of its own, its standard output and error both on it.
QString OnTerminal(const QString& tool, const QStringList& arguments)
{
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return QString();
    std::vector<QByteArray> words{QFile::encodeName(QStringLiteral(PROGRAM_DIR "/") + tool)};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // In English, whatever the test's own locale.
    std::vector<QByteArray> settings{"LANG=C"};
    for (char** variable = environ; *variable; ++variable) {
        const QByteArray setting(*variable);
        if (!setting.startsWith("LANG=") && !setting.startsWith("LC_ALL=") && !setting.startsWith("LC_MESSAGES="))
            settings.push_back(setting);
    }
    std::vector<char*> envp;
    for (QByteArray& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, slave, 1);
    posix_spawn_file_actions_adddup2(&files, slave, 2);
    posix_spawn_file_actions_addclose(&files, master);
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&files);
    ::close(slave);
    QByteArray shown;
    char buffer[4096];
    for (ssize_t got; started && (got = ::read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, got);  // until the tool has ended and the terminal is closed
    ::close(master);
    if (started)
        ::waitpid(pid, nullptr, 0);
    return QString::fromUtf8(shown).remove('\r');
}

}  // namespace

// On a terminal that shows both outputs, a message box that makes a file unreadable is shown once,
// and the error output points at it.
TEST(ToolLanguage, AMessageBoxIsShownOnceOnATerminal)
{
    QTemporaryDir dir;
    QFile scheme(dir.filePath("rows.txt"));
    ASSERT_TRUE(scheme.open(QIODevice::WriteOnly));
    scheme.write("#LastBlRow = 0\r\n#LastBlCol = 1\r\n1\\ \\ 0\\ 0\\\\\r\n");
    scheme.close();
    QFile empty(dir.filePath("empty.prb"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const struct {
        const char* tool;
        QStringList arguments;
        QString box;    // a part of the box's text
        QString fault;  // the error output's line
    } rows[] = {
        {"flowrun", {scheme.fileName()}, "Число рядов блоков",
         "flowrun: " + scheme.fileName() + ": could not be read: see the message box above\n"},
        {"flowtask", {"check", empty.fileName()}, "Пустой файл!",
         "flowtask: " + empty.fileName() + ": could not be read: see the message box above\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        const QString shown = OnTerminal(row.tool, row.arguments);
        EXPECT_EQ(shown.count(row.box), 1) << shown.toStdString();
        EXPECT_TRUE(shown.contains(row.fault)) << shown.toStdString();
        // Away from a terminal the error output quotes the box, which is then all it says.
        const ProcessRun piped = RunTool(row.tool, row.arguments, English);
        EXPECT_TRUE(piped.err.contains(row.box)) << piped.err.toStdString();
    }
}
