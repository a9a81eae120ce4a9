// SIGTERM, SIGHUP and SIGINT end each program of the trainer as if it were closed: its private work
// folder in the temporary directory is removed, what it writes is whole, and it ends promptly, by
// the signal it was sent.

#include "task_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// A program started with its own temporary directory and the offscreen platform; its standard
// output goes to a file. A program still running at the end of the test is killed.
class RunningProgram {
public:
    RunningProgram(const QString& program, const QStringList& arguments, const QString& temporary,
                   const QString& runtime, const QString& output)
    {
        std::vector<QByteArray> words{QFile::encodeName(QStringLiteral(PROGRAM_DIR "/") + program)};
        for (const QString& argument : arguments)
            words.push_back(argument.toLocal8Bit());
        std::vector<QByteArray> settings{"TMPDIR=" + QFile::encodeName(temporary),
                                         "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime), "QT_QPA_PLATFORM=offscreen"};
        for (char** variable = environ; *variable; ++variable) {
            const QByteArray setting(*variable);
            if (!setting.startsWith("TMPDIR=") && !setting.startsWith("XDG_RUNTIME_DIR=") &&
                !setting.startsWith("QT_QPA_PLATFORM="))
                settings.push_back(setting);
        }
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (QByteArray& setting : settings)
            envp.push_back(setting.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const QByteArray outputName = QFile::encodeName(output);
        posix_spawn_file_actions_addopen(&files, 1, outputName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }

    ~RunningProgram()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Started() const { return pid_ > 0; }

    // Whether `ready` came true within `ms` milliseconds.
    static bool WaitUntil(const std::function<bool()>& ready, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!ready()) {
            if (clock.elapsed() > ms)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Sends `signal` and waits up to `ms` milliseconds for the end: its wait status, or nothing.
    std::optional<int> EndWith(int signal, int ms)
    {
        kill(pid_, signal);
        int status = 0;
        const bool ended = WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, ms);
        if (!ended)
            return std::nullopt;
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
};

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Whether the program's private work folder in `temporary` holds `file` (is there, for no file).
std::function<bool()> WorkFolderHolds(const QString& temporary, const QString& program, const QString& file)
{
    return [=] {
        for (const QString& entry : Entries(temporary))
            if (entry.startsWith(program + "-") && (file.isEmpty() || QFile::exists(QDir(temporary).filePath(entry + "/" + file))))
                return true;
        return false;
    };
}

QString ReadAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Ending {
    const char* name;
    const char* program;
    int signal;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class ProgramEnd : public ::testing::TestWithParam<Ending> {};

TEST_P(ProgramEnd, RemovesItsWorkFolderAndEndsByTheSignal)
{
    const Ending& ending = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("tmp") && QDir(dir.path()).mkpath("runtime"));
    QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString temporary = dir.filePath("tmp");
    const QString output = dir.filePath("output.txt");
    const QString program = ending.program;

    // The work each program is doing when the signal comes.
    QStringList arguments;
    std::function<bool()> busy = [&] { return QFileInfo(output).size() > 0; };
    std::function<void()> ended = [] {};
    if (program == "flowrun") {
        // A scheme that runs for ever, its record and its picture being written.
        const QString scheme = dir.filePath("endless.txt");
        ASSERT_TRUE(WriteTextFile(scheme, EndlessScheme()));
        arguments = {scheme, "--test", OneTest(), "--json", "--png", dir.filePath("run.png")};
        ended = [&] {
            const QString record = ReadAll(output);
            EXPECT_TRUE(record.section('\n', -2, -2).startsWith("{\"event\":\"end\"")) << record.right(200).toStdString();
            EXPECT_TRUE(record.section('\n', -2, -2).contains("\"result\":\"interrupted\""));
            EXPECT_FALSE(QImage(dir.filePath("run.png")).isNull());  // whole
        };
    } else if (program == "flowtask") {
        // The check of a file whose correct schemes never end.
        const QString task = dir.filePath("endless.prb");
        ASSERT_TRUE(WriteTextFile(task, BlockLines(5, std::vector<QStringList>(20, VariantLines({OneTest()}, EndlessScheme())))));
        arguments = {"check", task};
        ended = [&] {
            EXPECT_TRUE(ReadAll(output).contains(": check: interrupted by a signal; the rest of the file is not checked\n"))
                << ReadAll(output).toStdString();
        };
    } else if (program == "flowlesson") {
        // The lesson's window asking the pupil's name (its work folder is made with the window).
        const QString task = dir.filePath("lesson.prb");
        ASSERT_TRUE(WriteTextFile(task, BlockLines(5, {VariantLines({OneTest()})})));
        arguments = {task};
        busy = WorkFolderHolds(temporary, program, "");
    } else {
        // A window, shown, with its task set up (flowtour and flowfree write their scheme files only
        // once a run starts).
        const bool schemeAtStart = program != "flowtour" && program != "flowfree";
        busy = WorkFolderHolds(temporary, program, schemeAtStart ? "$$HelpSch.txt" : "");
    }

    RunningProgram running(program, arguments, temporary, dir.filePath("runtime"), output);
    ASSERT_TRUE(running.Started());
    ASSERT_TRUE(RunningProgram::WaitUntil(busy, 20000)) << Entries(temporary).join(' ').toStdString();
    ASSERT_FALSE(Entries(temporary).isEmpty());
    const std::optional<int> status = running.EndWith(ending.signal, 10000);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), ending.signal);
    EXPECT_EQ(Entries(temporary), QStringList());
    ended();
    // Nothing half written beside what the test and the program made: no temporary file left.
    const QStringList made{"endless.prb", "endless.txt", "lesson.prb", "output.txt", "run.png", "runtime", "tmp"};
    for (const QString& entry : Entries(dir.path()))
        EXPECT_TRUE(made.contains(entry)) << entry.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramEnd,
    ::testing::Values(Ending{"flowcase_a_SIGTERM", "flowcase_a", SIGTERM}, Ending{"flowcase_b_SIGHUP", "flowcase_b", SIGHUP},
                      Ending{"flowtour_SIGINT", "flowtour", SIGINT}, Ending{"flowrun_SIGTERM", "flowrun", SIGTERM},
                      Ending{"flowtask_SIGHUP", "flowtask", SIGHUP}, Ending{"flowfree_SIGTERM", "flowfree", SIGTERM},
                      Ending{"flowlesson_SIGHUP", "flowlesson", SIGHUP}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
