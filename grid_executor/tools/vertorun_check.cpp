/*
 * Reads a lesson's task file, prepares each task within a bound on check points, prints what came
 * of it and turns the outcome into an exit status. Control goes from the parsed options to the
 * lesson read and then through marks, questions and tasks; a help request, a wrong command line or
 * a missing lesson ends it before a task is prepared. The checker holds the counts and the
 * signal's number: the termination watcher's callback writes that number, and the walk looks at it
 * before each task.
 */
#include "grid_executor/tools/vertorun_check.h"

#include "grid_executor/tasks/prepared_task.h"
#include "grid_executor/tasks/task_file.h"
#include "grid_executor/termination_signals.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <optional>

namespace {

constexpr int ExitPassed = 0;
constexpr int ExitProblems = 1;
constexpr int ExitUnusable = 2;
// Added to the signal's number: SIGTERM, 15, gives the status 143.
constexpr int ExitBySignal = 128;

// Problems of one task listed; a family on which the reference fails gives one for every field.
constexpr qsizetype ShownProblems = 10;

// File and MaxSteps are to be used only while Help and Fault are both empty; the caller looks at
// Help first, then at Fault.
struct CheckOptions {
    QString File;
    long long MaxSteps = DefaultStepBudget;
    QString Fault;
    QString Help;
};

CheckOptions ParseCheckCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Checks a task file of Шустрилка lessons: reads it as the lesson does, expands every task's\n"
        "fields and families, and runs each task's reference listing on every field and every\n"
        "combination of its jumping walls.\n"
        "Exit status: 0 every task can be checked, 1 the file gave messages or a task has problems,\n"
        "2 the file or the command line could not be used, 128 + N ended by signal N.");
    const QCommandLineOption help({"h", "help"}, "Prints this text.");
    const QCommandLineOption maxSteps("max-steps", "Check points a run may pass (default " +
                                      QString::number(DefaultStepBudget) + ").", "N");
    parser.addOptions({help, maxSteps});
    parser.addPositionalArgument("FILE", "The task file (Windows-1251 or UTF-8).");
    CheckOptions options;
    // The parser takes the first element for the program's name, so one is put before the
    // arguments. parse() reports a mistake through errorText() where process() would end the
    // program.
    if (!parser.parse(QStringList{"vertorun"} + arguments)) {
        options.Fault = parser.errorText();
        return options;
    }
    // Looked at before the file name is asked for, so that "--help" alone is no fault.
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(0, text.indexOf(" [options]"), "Usage: vertorun check");
        options.Help = text;
        return options;
    }
    if (parser.isSet(maxSteps)) {
        bool ok = false;
        options.MaxSteps = parser.value(maxSteps).toLongLong(&ok);
        // toLongLong clears ok for text such as "12x" and for a number too large for long long; 0
        // and negative numbers convert but fail the second test.
        if (!ok || options.MaxSteps < 1)
            options.Fault = "--max-steps takes a whole number of at least 1, not \"" + parser.value(maxSteps) + "\"";
    }
    // Only one fault is kept, the last found: "--max-steps 0" without a file name is reported as
    // the missing file.
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        options.Fault = "no task file";
    else if (files.size() > 1)
        options.Fault = "unexpected argument \"" + files[1] + "\"";
    else
        options.File = files[0];
    return options;
}

// The place as "lesson.txt:12", or the file's name alone when the line is 0 or less and so names
// none.
QString Place(const QString& file, int line)
{
    return line > 0 ? file + ":" + QString::number(line) : file;
}

// Carriage returns inside a message become blanks, so that it stays on the line its place begins.
QString OneLine(QString text)
{
    return text.replace(u'\r', u' ');
}

class LessonChecker {
public:
    LessonChecker(const QString& file, long long maxSteps, QTextStream& out)
        : file_(file), maxSteps_(maxSteps), out_(out)
    {
    }

    // Empty until a termination signal comes; from then on the counts cover only the tasks already
    // begun.
    std::optional<int> signal;
    int tasks = 0, ready = 0;

    void check(const VertoLesson& lesson)
    {
        for (const VertoMark& mark : lesson.Marks) {
            out_ << file_ << ": mark " << mark.Mark << ": questions " << mark.Questions.size() << ", needed "
                 << mark.QuestionsNeeded << ", time for a task " << mark.TimeForTask.toString("m:ss") << '\n';
            for (size_t q = 0; q < mark.Questions.size(); ++q)
                for (const VertoTask& task : mark.Questions[q].Tasks) {
                    QCoreApplication::processEvents();  // a termination signal is heard here
                    // Leaves all the loops at once, before the next task is counted or prepared.
                    if (signal)
                        return;
                    // Questions are stored from 0 and printed from 1.
                    checkTask(mark.Mark, int(q) + 1, task);
                }
        }
    }

private:
    void checkTask(int mark, int question, const VertoTask& task)
    {
        // Counted before the preparation, whatever its result, so that tasks minus ready is the
        // number of tasks with problems.
        ++tasks;
        const TaskPreparation p = PrepareTask(task, maxSteps_);
        const PreparedTask& prepared = p.Prepared;
        out_ << Place(file_, task.Line) << ": task " << task.Number << " (mark " << mark << ", question " << question
             << "): fields " << prepared.Fields.size() << ", runs " << prepared.RunCount() << ", "
             << (task.HasReference() ? "reference listing" : "pattern of " + QString::number(task.Pattern.size()) + " segments")
             << ": " << (p.Ready() ? "can be checked" : QString::number(p.Problems.size()) + " problems") << '\n';
        for (const BlockExpansion& block : p.Expansion.Blocks)
            out_ << Place(file_, block.Line) << ":   fields \"" << block.Name << "\": " << block.Valid << " valid of "
                 << block.Combinations << " combinations, " << block.Taken << " taken\n";
        // With 13 problems ten are printed and then "and 3 more problems"; with exactly ten the
        // closing line is left out.
        for (qsizetype k = 0; k < p.Problems.size() && k < ShownProblems; ++k)
            out_ << Place(file_, task.Line) << ":   " << OneLine(p.Problems[k]) << '\n';
        if (p.Problems.size() > ShownProblems)
            out_ << Place(file_, task.Line) << ":   and " << p.Problems.size() - ShownProblems << " more problems\n";
        // Ready() adds 1 or 0, so ready never exceeds tasks.
        ready += p.Ready();
    }

    QString file_;
    long long maxSteps_;
    QTextStream& out_;
};

}  // namespace

int RunVertorunCheck(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const CheckOptions options = ParseCheckCommandLine(arguments);
    if (!options.Help.isEmpty()) {
        out << options.Help;
        return ExitPassed;
    }
    if (!options.Fault.isEmpty()) {
        err << "vertorun check: " << options.Fault << "\nTry \"vertorun check --help\".\n";
        return ExitUnusable;
    }
    const LessonRead read = ReadLessonFile(options.File);
    // Without a lesson its messages are the whole result; Unopened tells a file that could not be
    // opened, status 2, from one that was opened but gave no lesson, status 1.
    if (!read.Lesson) {
        for (const TaskFileMessage& m : read.Messages)
            out << Place(m.File, m.Line) << ": " << OneLine(m.Text) << '\n';
        out.flush();
        return read.Unopened ? ExitUnusable : ExitProblems;
    }
    LessonChecker checker(options.File, options.MaxSteps, out);
    // Declared after the checker because its callback writes into it: the watcher is destroyed
    // first and never outlives what it refers to.
    const TerminationWatcher termination([&](int number) { checker.signal = number; });
    checker.check(*read.Lesson);
    // Tested before the summary, whose totals would pass for the whole lesson's after a walk cut
    // short.
    if (checker.signal) {
        out << options.File << ": interrupted by signal " << *checker.signal << '\n';
        out.flush();
        return ExitBySignal + *checker.signal;
    }
    out << options.File << ": " << checker.tasks << " tasks, " << checker.ready << " can be checked, "
        << checker.tasks - checker.ready << " with problems\n";
    out.flush();
    // A lesson without tasks gives 0 == 0 and passes.
    return checker.ready == checker.tasks ? ExitPassed : ExitProblems;
}
