#include "trainer/base/termination_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> CaughtSignals{SIGTERM, SIGHUP, SIGINT};

// All a signal handler may touch: the signal noted, and the pipe's end that wakes the event loop.
// They belong to the one TerminationSignals object alive, which sets them up and clears them.
volatile std::sig_atomic_t receivedSignal = 0;
volatile std::sig_atomic_t wakeWrite = -1;

// The signal's default action from now on, and the signal once more: the program ends by it as
// soon as the handler returns (the signal is held back while its handler runs).
void EndBySignal(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    ::raise(signal);
}

extern "C" void NoteSignal(int signal)
{
    // The first signal counts; a second one ends a program that has not ended by itself (its output
    // stuck, a loop that does not ask) at once.
    if (receivedSignal != 0) {
        EndBySignal(signal);
        return;
    }
    receivedSignal = signal;
    const int savedErrno = errno;
    const char byte = 0;
    if (::write(wakeWrite, &byte, 1) < 0) {
        // A full pipe already wakes the loop.
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = ends[0];
        wakeWrite = ends[1];
    }
    receivedSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    action.sa_flags = SA_RESTART;  // reads and writes under way go on undisturbed
    sigemptyset(&action.sa_mask);
    for (const int signal : CaughtSignals)
        sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < CaughtSignals.size(); ++i)
        sigaction(CaughtSignals[i], &action, &former_[i]);
}

TerminationSignals::~TerminationSignals()
{
    notifier_.reset();
    for (std::size_t i = 0; i < CaughtSignals.size(); ++i)
        sigaction(CaughtSignals[i], &former_[i], nullptr);
    if (wakeRead_ >= 0) {
        ::close(wakeRead_);
        ::close(wakeWrite);
    }
    wakeWrite = -1;
    receivedSignal = 0;
}

int TerminationSignals::Received() const { return receivedSignal; }

void TerminationSignals::WhenReceived(std::function<void()> react)
{
    if (wakeRead_ < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(wakeRead_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this, react = std::move(react)] {
                         char bytes[16];
                         while (::read(wakeRead_, bytes, sizeof bytes) > 0) {
                         }
                         notifier_->setEnabled(false);  // once
                         react();
                     });
}

int TerminationSignals::Finish(int status) const
{
    const int signal = Received();
    if (signal == 0)
        return status;
    EndBySignal(signal);
    return 128 + signal;  // as a shell reports a program ended by a signal, should it survive
}
