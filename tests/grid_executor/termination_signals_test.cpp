// The three signals that end a program are heard however busy its main thread is: the first is
// noted, and the program ends by it once it has cleaned up; a second one ends it at once.

#include "grid_executor/termination_signals.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

// Waits up to two seconds for the watcher to have heard a signal sent to the whole program.
bool Heard(const TerminationWatcher& termination, int signal)
{
    QElapsedTimer clock;
    clock.start();
    while (termination.Received() != signal && clock.elapsed() < 2000)
        QThread::msleep(5);
    return termination.Received() == signal;
}

class EndingSignal : public ::testing::TestWithParam<int> {};

// The main thread never looks: the signal is noted all the same, and the program ends by it.
TEST_P(EndingSignal, IsNotedAndEndsTheProgramByItself)
{
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            const TerminationWatcher termination;
            if (termination.Received() != 0 || termination.Finish(7) != 7)
                std::exit(1);
            ::kill(::getpid(), signal);
            if (!Heard(termination, signal))
                std::exit(2);
            std::exit(termination.Finish(0));
        },
        ::testing::KilledBySignal(signal), "");
}

INSTANTIATE_TEST_SUITE_P(TermHupInt, EndingSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

// A program that has not ended by itself after one signal (its main thread busy) is ended by the
// next, by that second signal.
TEST(TerminationWatcher, ASecondSignalEndsTheProgramAtOnce)
{
    for (const auto& [first, second] : {std::pair{SIGTERM, SIGTERM}, std::pair{SIGHUP, SIGINT}, std::pair{SIGINT, SIGTERM}}) {
        SCOPED_TRACE(second);
        EXPECT_EXIT(
            {
                const TerminationWatcher termination;
                ::kill(::getpid(), first);
                if (!Heard(termination, first))
                    std::exit(1);
                ::kill(::getpid(), second);
                QThread::sleep(5);  // busy
                std::exit(2);
            },
            ::testing::KilledBySignal(second), "");
    }
}

}  // namespace
