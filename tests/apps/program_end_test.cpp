// SIGTERM, SIGHUP and SIGINT end every program as if it were closed: the trainer's private work
// folder in the temporary directory is removed, what a program writes is whole, and it ends
// promptly, by the signal it was sent. A program that cannot end by itself (its output stuck in a
// full pipe) is ended by a second signal, by that one. The same in both halves.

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
#include <unistd.h>

extern char** environ;

namespace {

// A pipe already full, that nobody reads: a program's next write to it waits for ever.
class FullPipe {
public:
    FullPipe()
    {
        if (::pipe2(ends_, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        const QByteArray block(4096, 'x');
        while (::write(ends_[1], block.constData(), block.size()) > 0) {
        }
        ::fcntl(ends_[1], F_SETFL, 0);  // the program's writes wait
    }
    ~FullPipe()
    {
        for (const int end : ends_)
            if (end >= 0)
                ::close(end);
    }
    FullPipe(const FullPipe&) = delete;
    FullPipe& operator=(const FullPipe&) = delete;
    int writeEnd() const { return ends_[1]; }

private:
    int ends_[2] = {-1, -1};
};

// A program started with its own temporary directory and the offscreen platform; its standard
// output goes to a file, or, given `stuck`, both its outputs go to that full pipe and Qt is asked to
// tell what it loads, so that the program is held in its first write. A program still running at
// the end of the test is killed.
class RunningProgram {
public:
    RunningProgram(const QString& program, const QStringList& arguments, const QString& temporary,
                   const QString& runtime, const QString& output, const FullPipe* stuck = nullptr)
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
        if (stuck)
            settings.push_back("QT_DEBUG_PLUGINS=1");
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
        if (stuck) {
            posix_spawn_file_actions_adddup2(&files, stuck->writeEnd(), 1);
            posix_spawn_file_actions_adddup2(&files, stuck->writeEnd(), 2);
        } else {
            posix_spawn_file_actions_addopen(&files, 1, outputName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        }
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

    // Whether the program's main thread waits to write into a pipe.
    bool WaitsToWrite() const
    {
        QFile channel(QString("/proc/%1/wchan").arg(pid_));
        return channel.open(QIODevice::ReadOnly) && channel.readAll().contains("pipe_write");
    }

    // Whether the program has the termination signals blocked (the grid executor's programs) or
    // caught (the trainer's): its main has begun, and from now on a signal ends it by its own path.
    bool ListensForSignals() const
    {
        QFile status(QString("/proc/%1/status").arg(pid_));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        const quint64 wanted = (1ull << (SIGHUP - 1)) | (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
        for (const QByteArray& line : status.readAll().split('\n'))
            if ((line.startsWith("SigBlk:") || line.startsWith("SigCgt:")) &&
                (line.mid(7).trimmed().toULongLong(nullptr, 16) & wanted) == wanted)
                return true;
        return false;
    }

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

// A listing for vertorun whose loop never ends.
QStringList EndlessListing()
{
    return {"АЛГОРИТМ ПУТЬ_0", "НАЧ", "ПОКА впереди НЕ стена", "НЦ", "    ПРЫЖОК", "    ПОВОРОТ", "    ПОВОРОТ", "КЦ", "КОН"};
}

struct Ending {
    const char* name;
    const char* program;
    int signal;
    int second = 0;  // given: the program's output is stuck, `signal` cannot end it, this one does
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

// What a program is doing when the signal comes, and what it must have left when it has ended.
struct Work {
    QStringList arguments;
    std::function<bool()> busy;
    std::function<void()> ended = [] {};
    bool makesWorkFolder = true;
};

class ProgramEnd : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath("tmp") && QDir(dir.path()).mkpath("runtime"));
        QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    Work WorkOf(const QString& program, const RunningProgram*& running)
    {
        Work work;
        work.busy = [&] { return QFileInfo(output).size() > 0; };
        if (program == "flowrun") {
            // A scheme that runs for ever, its record and its picture being written.
            const QString scheme = dir.filePath("endless.txt");
            EXPECT_TRUE(WriteTextFile(scheme, EndlessScheme()));
            work.arguments = {scheme, "--test", OneTest(), "--json", "--png", dir.filePath("run.png")};
            work.ended = [this] {
                const QString record = ReadAll(output);
                EXPECT_TRUE(record.section('\n', -2, -2).startsWith("{\"event\":\"end\"")) << record.right(200).toStdString();
                EXPECT_TRUE(record.section('\n', -2, -2).contains("\"result\":\"interrupted\""));
                EXPECT_FALSE(QImage(dir.filePath("run.png")).isNull());  // whole
            };
        } else if (program == "flowtask") {
            // The check of a file whose correct schemes never end.
            const QString task = dir.filePath("endless.prb");
            EXPECT_TRUE(WriteTextFile(task, BlockLines(5, std::vector<QStringList>(20, VariantLines({OneTest()}, EndlessScheme())))));
            work.arguments = {"check", task};
            work.ended = [this] {
                EXPECT_TRUE(ReadAll(output).contains(": check: interrupted by a signal; the rest of the file is not checked\n"))
                    << ReadAll(output).toStdString();
            };
        } else if (program == "vertorun") {
            // An endless listing run, line by line.
            const QString listing = dir.filePath("endless.txt");
            EXPECT_TRUE(WriteTextFile(listing, EndlessListing()));
            work.arguments = {listing, "--max-steps", "1000000000"};
            work.makesWorkFolder = false;
            work.ended = [this, signal = GetParam().signal] {
                const QStringList lines = ReadAll(output).split('\n');
                ASSERT_GE(lines.size(), 3);
                EXPECT_EQ(lines.last(), "");  // whole lines
                EXPECT_EQ(lines[lines.size() - 3], QString("    interrupted: by signal %1").arg(signal));
                EXPECT_TRUE(lines[lines.size() - 2].startsWith("    end: (")) << lines[lines.size() - 2].toStdString();
            };
        } else if (program == "verto_free") {
            // The window, shown: it makes no files.
            work.makesWorkFolder = false;
            work.busy = [&running] {
                if (!running->ListensForSignals())
                    return false;
                QThread::msleep(300);  // and into its event loop, with its window shown
                return true;
            };
        } else if (program == "flowlesson") {
            // The lesson's window asking the pupil's name (its work folder is made with the window).
            const QString task = dir.filePath("lesson.prb");
            EXPECT_TRUE(WriteTextFile(task, BlockLines(5, {VariantLines({OneTest()})})));
            work.arguments = {task};
            work.busy = WorkFolderHolds(temporary(), program, "");
        } else {
            // A window, shown, with its task set up (flowtour and flowfree write their scheme files only
            // once a run starts).
            const bool schemeAtStart = program != "flowtour" && program != "flowfree";
            work.busy = WorkFolderHolds(temporary(), program, schemeAtStart ? "$$HelpSch.txt" : "");
        }
        return work;
    }

    QString temporary() const { return dir.filePath("tmp"); }

    QTemporaryDir dir;
    const QString output = dir.filePath("output.txt");
};

// Each row: a program at its work, its first signal, and, for a program held in a write to a pipe
// nobody reads, the second. A program that can end ends as if it were closed, and then by its
// signal; one that cannot notes the first signal and goes on waiting, and the second ends it, its
// status naming the second.
TEST_P(ProgramEnd, EndsAsIfClosedOrByASecondSignal)
{
    const Ending& ending = GetParam();
    const RunningProgram* watched = nullptr;
    const Work work = WorkOf(ending.program, watched);
    std::optional<FullPipe> stuck;
    if (ending.second != 0)
        stuck.emplace();
    RunningProgram running(ending.program, work.arguments, temporary(), dir.filePath("runtime"), output,
                           stuck ? &*stuck : nullptr);
    watched = &running;
    ASSERT_TRUE(running.Started());
    if (ending.second != 0) {
        ASSERT_TRUE(RunningProgram::WaitUntil([&] { return running.ListensForSignals() && running.WaitsToWrite(); }, 20000));
        ASSERT_FALSE(running.EndWith(ending.signal, 1000).has_value()) << "ended by itself";
        const std::optional<int> status = running.EndWith(ending.second, 10000);
        ASSERT_TRUE(status.has_value()) << "still running after the second signal";
        EXPECT_TRUE(WIFSIGNALED(*status));
        EXPECT_EQ(WTERMSIG(*status), ending.second);
        return;
    }
    ASSERT_TRUE(RunningProgram::WaitUntil(work.busy, 20000)) << Entries(temporary()).join(' ').toStdString();
    EXPECT_EQ(Entries(temporary()).isEmpty(), !work.makesWorkFolder);
    const std::optional<int> status = running.EndWith(ending.signal, 10000);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), ending.signal);
    EXPECT_EQ(Entries(temporary()), QStringList());
    work.ended();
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
                      Ending{"flowlesson_SIGHUP", "flowlesson", SIGHUP}, Ending{"verto_free_SIGTERM", "verto_free", SIGTERM},
                      Ending{"verto_free_SIGHUP", "verto_free", SIGHUP}, Ending{"verto_free_SIGINT", "verto_free", SIGINT},
                      Ending{"vertorun_SIGINT", "vertorun", SIGINT},
                      Ending{"flowcase_a_stuck_SIGTERM_SIGHUP", "flowcase_a", SIGTERM, SIGHUP},
                      Ending{"flowcase_b_stuck_SIGINT_SIGTERM", "flowcase_b", SIGINT, SIGTERM},
                      Ending{"flowtour_stuck_SIGINT_SIGINT", "flowtour", SIGINT, SIGINT},
                      Ending{"flowfree_stuck_SIGHUP_SIGTERM", "flowfree", SIGHUP, SIGTERM},
                      Ending{"flowlesson_stuck_SIGTERM_SIGINT", "flowlesson", SIGTERM, SIGINT},
                      Ending{"flowrun_stuck_SIGTERM_SIGTERM", "flowrun", SIGTERM, SIGTERM},
                      Ending{"flowtask_stuck_SIGINT_SIGHUP", "flowtask", SIGINT, SIGHUP},
                      Ending{"verto_free_stuck_SIGTERM_SIGINT", "verto_free", SIGTERM, SIGINT},
                      Ending{"verto_free_stuck_SIGHUP_SIGHUP", "verto_free", SIGHUP, SIGHUP},
                      Ending{"vertorun_stuck_SIGTERM_SIGHUP", "vertorun", SIGTERM, SIGHUP}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
