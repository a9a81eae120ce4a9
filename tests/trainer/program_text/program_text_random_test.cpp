// Random schemes, each written in Python, Pascal and C++; each program is run on the scheme's test
// line and must print what the engine's output blocks show and leave the final values the engine
// leaves. PROGRAM_TEXT_SCHEMES sets how many schemes are tried (100 by default), from the seed
// PROGRAM_TEXT_SEED on (1 by default); the schemes the engine does not run to their end without a
// message box are passed over.

#include "program_check.h"
#include "random_schemes.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <cstdio>

namespace {

int SchemeCount()
{
    const int wanted = qEnvironmentVariableIntValue("PROGRAM_TEXT_SCHEMES");
    return wanted > 0 ? wanted : 100;
}

bool Available(const char* tool) { return !QStandardPaths::findExecutable(tool).isEmpty(); }

struct Tried {
    unsigned Seed = 0;
    SchemeDocument Document;
    QStringList Engine;
    QStringList Input;
};

// The first `count` random schemes the engine runs to their end.
std::vector<Tried> RunnableSchemes(int count)
{
    std::vector<Tried> schemes;
    const unsigned first = unsigned(std::max(1, qEnvironmentVariableIntValue("PROGRAM_TEXT_SEED")));
    for (unsigned seed = first; int(schemes.size()) < count && seed < first + unsigned(count) * 20; ++seed) {
        RandomScheme scheme = MakeRandomScheme(seed);
        if (const std::optional<EngineRun> run = RunOnEngine(scheme.Document, QDir::temp()))
            schemes.push_back({seed, scheme.Document, run->Lines, run->Input});
    }
    return schemes;
}

class RandomSchemes : public ::testing::TestWithParam<CodeLanguage> {};

TEST_P(RandomSchemes, ProgramsLeaveWhatTheEngineLeaves)
{
    const CodeLanguage language = GetParam();
    const char* tool = language == CodeLanguage::Python ? "python3" : language == CodeLanguage::Pascal ? "fpc" : "g++";
    if (!Available(tool))
        GTEST_SKIP() << tool << " is not installed";
    const int count = SchemeCount();
    const std::vector<Tried> schemes = RunnableSchemes(count);
    ASSERT_GE(int(schemes.size()), count * 9 / 10) << "too few random schemes run to their end";
    std::vector<ProgramJob> jobs;
    for (const Tried& scheme : schemes) {
        RecordingSink sink;
        const std::optional<QString> text = ProgramText(scheme.Document, language, sink, true);
        ASSERT_TRUE(text) << sink.single().toStdString();
        jobs.push_back({language, *text, scheme.Input, {}, {}});
    }
    RunPrograms(jobs);
    int agreed = 0;
    for (std::size_t n = 0; n < jobs.size(); ++n) {
        const std::optional<QString> difference =
            jobs[n].Fault.isEmpty() ? Difference(schemes[n].Engine, jobs[n].Output) : jobs[n].Fault;
        if (!difference) {
            ++agreed;
            continue;
        }
        ADD_FAILURE() << "scheme " << n << " (seed " << schemes[n].Seed << "): " << difference->toStdString() << "\n" << jobs[n].Text.toStdString();
    }
    std::printf("%s: %d of %d schemes agreed\n", tool, agreed, int(jobs.size()));
}

INSTANTIATE_TEST_SUITE_P(Languages, RandomSchemes,
                         ::testing::Values(CodeLanguage::Python, CodeLanguage::Pascal, CodeLanguage::Cpp),
                         [](const auto& info) { return CodeLanguageSuffix(info.param).toStdString(); });

}  // namespace
