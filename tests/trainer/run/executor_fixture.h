#pragma once
// A trainer session without a window: context, recording view and executor over a private folder,
// with small schemes written in the scheme text format.

#include "recording_view.h"

#include "trainer/scheme/scheme_file.h"
#include "trainer/scheme/scheme_split.h"
#include "trainer/scheme/text_file.h"
#include "trainer/scheme/work_files.h"
#include "trainer/run/step_executor.h"
#include "trainer/run/task_startup.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// One cell of a row line: kind, text, link, level.
inline QString Cell(int kind, const char* text = "", int link = 0, int level = 0)
{
    return QString("%1\\ %2\\ %3\\ %4\\\\  ").arg(kind).arg(Q(text)).arg(link).arg(level);
}

using Rows = QStringList;  // each row line made of its cells

// A scheme text: header lines and rows, all rows as wide as the first.
inline QStringList SchemeText(const Rows& rows)
{
    const int columns = rows.isEmpty() ? 1 : int(rows.front().count("\\\\  "));
    return QStringList{QString("#LastBlRow = %1").arg(rows.size()), QString("#LastBlCol = %1").arg(columns)} + rows;
}

struct Session {
    RecordingSink sink;
    TrainerContext ctx{sink};
    RecordingView view;
    QTemporaryDir dir;
    StepExecutor exec{ctx, view};

    QDir Folder() const { return QDir(dir.path()); }

    // The main scheme, then each procedure's, as one multi-scheme text; the test lines of the task.
    void Load(const Rows& main, const QStringList& tests = {}, const std::vector<Rows>& procedures = {})
    {
        QStringList text = SchemeText(main);
        for (const Rows& procedure : procedures)
            text += SchemeText(procedure);
        text << "!";
        const QString source = Folder().filePath("source.txt");
        ASSERT_TRUE(WriteTextFile(source, text));
        ASSERT_TRUE(SplitSchemeFile(source, MainSchemeFile(Folder()), Folder(), ctx.Scheme, sink));
        SchemeState& scheme = ctx.Scheme;
        ASSERT_TRUE(ReadSchemeInto(MainSchemeFile(Folder()), scheme, sink));
        NameProcedures(scheme, sink);
        ctx.Flags.DemoInput = true;
        ctx.Flags.ExampleMode = true;
        exec.SetTask(TaskInfo{7, 0, "task", tests, 0}, Folder());
        if (!tests.isEmpty())
            exec.LoadTest(1);
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text.toStdString();
    }

    void Start(const ExampleTask& example) { StartExampleTask(exec, ctx, example, Folder()); }

    // Steps until the run ends, at most `limit` steps; the number of steps taken.
    int StepToEnd(int limit = 10000)
    {
        int steps = 0;
        while (ctx.Flags.RunActive && steps < limit) {
            exec.NextBlockCommand();
            ++steps;
        }
        return steps;
    }

    std::pair<int, int> Cur() const { return {ctx.Scheme.CurRow, ctx.Scheme.CurCol}; }

    Real Var(const char* name)
    {
        const int n = FindVar(ctx.Store.Vars, ctx.Store.VarCount, Q(name));
        return n ? ctx.Store.Vars[n].Value : -12345;
    }
    std::vector<int> Vector(const char* name)
    {
        const int n = FindVect(ctx.Store.Vects, ctx.Store.VectCount, Q(name));
        std::vector<int> values;
        for (int i = 1; n && i <= ctx.Store.Vects[n].Len; ++i)
            values.push_back(int(ctx.Store.Vects[n].Elem[i]));
        return values;
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const RecordedMessage& m : sink.messages)
            texts << m.text;
        return texts;
    }
};
