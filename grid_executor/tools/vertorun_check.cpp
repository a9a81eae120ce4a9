#include "grid_executor/tools/vertorun_check.h"

#include "grid_executor/tasks/prepared_task.h"
#include "grid_executor/tasks/task_file.h"
#include "grid_executor/termination_signals.h"
#include "grid_executor/tools/vertorun_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <optional>

namespace {

constexpr int ExitPassed = 0;
constexpr int ExitProblems = 1;
constexpr int ExitUnusable = 2;
constexpr int ExitBySignal = 128;

// Problems of one task listed; a family on which the reference fails gives one for every field.
constexpr qsizetype ShownProblems = 10;

struct CheckOptions {
    QString File;
    long long MaxSteps = DefaultStepBudget;
    QString Fault;
    QString Help;
};

CheckOptions ParseCheckCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(VertorunText::tr(
        "Checks a task file of Шустрилка lessons: reads it as the lesson does, expands every task's\n"
        "fields and families, and runs each task's reference listing on every field and every\n"
        "combination of its jumping walls.\n"
        "Exit status: 0 every task can be checked, 1 the file gave messages or a task has problems,\n"
        "2 the file or the command line could not be used, 128 + N ended by signal N."));
    const QCommandLineOption help({"h", "help"}, VertorunText::tr("Prints this text."));
    const QCommandLineOption maxSteps("max-steps", VertorunText::tr("Check points a run may pass (default %1).")
                                      .arg(DefaultStepBudget), "N");
    parser.addOptions({help, maxSteps});
    parser.addPositionalArgument("FILE", VertorunText::tr("The task file (Windows-1251 or UTF-8)."));
    CheckOptions options;
    if (!parser.parse(QStringList{"vertorun"} + arguments)) {
        options.Fault = parser.errorText();
        return options;
    }
    if (parser.isSet(help)) {
        options.Help = HelpNamed(parser.helpText(), "vertorun check");
        return options;
    }
    if (parser.isSet(maxSteps)) {
        bool ok = false;
        options.MaxSteps = parser.value(maxSteps).toLongLong(&ok);
        if (!ok || options.MaxSteps < 1)
            options.Fault = CountFault("max-steps", parser.value(maxSteps));
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        options.Fault = MissingArgument("FILE");
    else if (files.size() > 1)
        options.Fault = UnexpectedArgument(files[1]);
    else
        options.File = files[0];
    return options;
}

QString Place(const QString& file, int line)
{
    return line > 0 ? file + ":" + QString::number(line) : file;
}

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

    std::optional<int> signal;
    int tasks = 0, ready = 0;

    void check(const VertoLesson& lesson)
    {
        for (const VertoMark& mark : lesson.Marks) {
            out_ << file_ << ": "
                 << VertorunText::tr("mark %1: questions %2, needed %3, time for a task %4")
                        .arg(mark.Mark)
                        .arg(mark.Questions.size())
                        .arg(mark.QuestionsNeeded)
                        .arg(mark.TimeForTask.toString("m:ss"))
                 << '\n';
            for (size_t q = 0; q < mark.Questions.size(); ++q)
                for (const VertoTask& task : mark.Questions[q].Tasks) {
                    QCoreApplication::processEvents();  // a termination signal is heard here
                    if (signal)
                        return;
                    checkTask(mark.Mark, int(q) + 1, task);
                }
        }
    }

private:
    void checkTask(int mark, int question, const VertoTask& task)
    {
        ++tasks;
        const TaskPreparation p = PrepareTask(task, maxSteps_);
        const PreparedTask& prepared = p.Prepared;
        const QString solution = task.HasReference()
                                     ? VertorunText::tr("reference listing")
                                     : VertorunText::tr("pattern of %1 segments").arg(task.Pattern.size());
        const QString verdict = p.Ready() ? VertorunText::tr("can be checked")
                                          : VertorunText::tr("%1 problems").arg(p.Problems.size());
        out_ << Place(file_, task.Line) << ": "
             << VertorunText::tr("task %1 (mark %2, question %3): fields %4, runs %5, %6: %7")
                    .arg(QString::number(task.Number), QString::number(mark), QString::number(question),
                         QString::number(prepared.Fields.size()), QString::number(prepared.RunCount()), solution,
                         verdict)
             << '\n';
        for (const BlockExpansion& block : p.Expansion.Blocks)
            out_ << Place(file_, block.Line) << ":   "
                 << VertorunText::tr("fields \"%1\": %2 valid of %3 combinations, %4 taken")
                        .arg(block.Name, QString::number(block.Valid), QString::number(block.Combinations),
                             QString::number(block.Taken))
                 << '\n';
        for (qsizetype k = 0; k < p.Problems.size() && k < ShownProblems; ++k)
            out_ << Place(file_, task.Line) << ":   " << OneLine(p.Problems[k]) << '\n';
        if (p.Problems.size() > ShownProblems)
            out_ << Place(file_, task.Line) << ":   "
                 << VertorunText::tr("and %1 more problems").arg(p.Problems.size() - ShownProblems) << '\n';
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
        err << "vertorun: check: " << options.Fault << '\n' << TryHelp("vertorun check") << '\n';
        return ExitUnusable;
    }
    if (const QString why = FileUnfit(options.File); !why.isEmpty()) {
        err << "vertorun: " << options.File << ": " << why << '\n';
        return ExitUnusable;
    }
    const LessonRead read = ReadLessonFile(options.File);
    if (!read.Lesson) {
        for (const TaskFileMessage& m : read.Messages)
            out << Place(m.File, m.Line) << ": " << OneLine(m.Text) << '\n';
        out.flush();
        return read.Unopened ? ExitUnusable : ExitProblems;
    }
    LessonChecker checker(options.File, options.MaxSteps, out);
    const TerminationWatcher termination([&](int number) { checker.signal = number; });
    checker.check(*read.Lesson);
    if (checker.signal) {
        out << options.File << ": " << VertorunText::tr("interrupted by signal %1").arg(*checker.signal) << '\n';
        out.flush();
        return ExitBySignal + *checker.signal;
    }
    out << options.File << ": "
        << VertorunText::tr("%1 tasks, %2 can be checked, %3 with problems")
               .arg(checker.tasks)
               .arg(checker.ready)
               .arg(checker.tasks - checker.ready)
        << '\n';
    out.flush();
    return checker.ready == checker.tasks ? ExitPassed : ExitProblems;
}
