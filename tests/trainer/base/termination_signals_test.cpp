// The three signals that end a program are noted, wake the event loop once, and end the program by
// the same signal once it has cleaned up; a second signal ends it at once; the handlers go away
// with their object.

#include "trainer/base/termination_signals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <utility>
#include <gtest/gtest.h>

namespace {

class EndingSignal : public ::testing::TestWithParam<int> {};

// The program notices the signal at its next question, and ends by it once it is done.
TEST_P(EndingSignal, IsNotedAndEndsTheProgramByItself)
{
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            const TerminationSignals termination;
            if (termination.Received() != 0 || termination.Finish(7) != 7)
                std::exit(1);
            ::raise(signal);  // the program goes on
            if (termination.Received() != signal)
                std::exit(2);
            std::exit(termination.Finish(0));
        },
        ::testing::KilledBySignal(signal), "");
}

INSTANTIATE_TEST_SUITE_P(TermHupInt, EndingSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

// A program that has not ended by itself after one signal (it never asks) is ended by the next,
// whichever of the three it is, by that second signal.
TEST(TerminationSignals, ASecondSignalEndsTheProgramAtOnce)
{
    for (const auto& [first, second] : {std::pair{SIGTERM, SIGTERM}, std::pair{SIGHUP, SIGINT}, std::pair{SIGINT, SIGTERM}}) {
        SCOPED_TRACE(second);
        EXPECT_EXIT(
            {
                const TerminationSignals termination;
                ::raise(first);
                if (termination.Received() != first)
                    std::exit(1);
                ::raise(second);
                std::exit(2);  // not reached
            },
            ::testing::KilledBySignal(second), "");
    }
}

// Runs an event loop until `react` has been called or `waitMs` have passed; how often it was called.
int CallsInTheEventLoop(TerminationSignals& termination, const std::function<void()>& during, int waitMs = 1000)
{
    int calls = 0;
    QEventLoop loop;
    termination.WhenReceived([&] {
        ++calls;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);  // time for a second call, which must not come
    });
    QTimer::singleShot(0, during);
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return calls;
}

TEST(TerminationSignals, WakeTheEventLoopOnceForTheFirstSignal)
{
    int argc = 1;
    char name[] = "base_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    {
        TerminationSignals termination;
        EXPECT_EQ(CallsInTheEventLoop(termination, [] { ::raise(SIGHUP); }), 1);
        EXPECT_EQ(termination.Received(), SIGHUP);
    }
    {
        // A signal that came before the loop listened is answered as soon as it listens.
        TerminationSignals termination;
        ::raise(SIGINT);
        EXPECT_EQ(CallsInTheEventLoop(termination, [] {}), 1);
        EXPECT_EQ(termination.Received(), SIGINT);
    }
    TerminationSignals quiet;
    EXPECT_EQ(CallsInTheEventLoop(quiet, [] {}, 100), 0);
    EXPECT_EQ(quiet.Received(), 0);
}

TEST(TerminationSignals, GiveTheFormerActionsBack)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction former {};
    sigaction(SIGHUP, &ignore, &former);
    {
        const TerminationSignals termination;
        struct sigaction during {};
        sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    sigaction(SIGHUP, &former, nullptr);
}

}  // namespace
