// flowrun --code: the scheme with its procedures printed as a program in each language, exactly
// the golden file of the program tests; an unknown language, a file that is no scheme and a block
// that does not translate, each with its exit status and nothing on the output.

#include "tool_run.h"
#include "trainer/tools/flowrun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString SchemeFile(const char* name) { return QStringLiteral(SCHEME_DATA_DIR "/") + QString::fromLatin1(name); }

QString Golden(const char* name)
{
    QFile file(QStringLiteral(SCHEME_DATA_DIR "/../../program_text/data/golden/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

TEST(FlowrunCode, PrintsTheProgramInEachLanguage)
{
    const struct {
        const char* Language;
        const char* Golden;
    } cases[] = {{"python", "procedures.py"}, {"pascal", "procedures.pas"}, {"cpp", "procedures.cpp"},
                 {"school", "procedures.kum"}};
    for (const auto& c : cases) {
        const ToolRun run = RunTool(RunFlowrun, {SchemeFile("procedures_example.txt"), "--code", c.Language});
        EXPECT_EQ(run.status, 0) << c.Language;
        EXPECT_EQ(run.out, Golden(c.Golden)) << c.Language;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(FlowrunCode, RefusesWithItsStatusAndWritesNothing)
{
    const struct {
        QStringList Arguments;
        int Status;
        QString Said;
    } cases[] = {
        {{SchemeFile("gcd_example.txt"), "--code", "basic"}, 2, "--code takes one of python, pascal, cpp, school"},
        {{SchemeFile("broken_truncated.txt"), "--code", "python"}, 2, "could not be read"},
        {{SchemeFile("two_procedures.txt"), "--code", "cpp"}, 1,
         "Блок «Sum(Вход: Цел 16; Вещ A; Выход: Вещ Total)» схемы алгоритма"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(RunFlowrun, c.Arguments);
        EXPECT_EQ(run.status, c.Status) << c.Arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.Said)) << run.err.toStdString();
    }
}

}  // namespace
