#include "grid_executor/termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t TerminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGINT);
    return set;
}

// The signal's default action, taken by the calling thread now: the program ends by it.
void EndBySignal(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(signal);
}

void Signal(int fd)
{
    const std::uint64_t one = 1;
    if (::write(fd, &one, sizeof one) < 0) {
        // The counter is already raised: whoever waits on it wakes.
    }
}

}  // namespace

void BlockTerminationSignals()
{
    const sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationWatcher::TerminationWatcher()
{
    BlockTerminationSignals();
    const sigset_t set = TerminationSet();
    signalFd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    stopFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (signalFd_ < 0 || wakeFd_ < 0 || stopFd_ < 0)
        return;  // the signals stay blocked and pending: the program ends by its own path only
    waiter_ = std::thread([this] { waitForSignals(); });
}

TerminationWatcher::TerminationWatcher(std::function<void(int signal)> onSignal) : TerminationWatcher()
{
    WhenReceived(std::move(onSignal));
}

TerminationWatcher::~TerminationWatcher()
{
    signalNotifier_.reset();
    wakeNotifier_.reset();
    if (waiter_.joinable()) {
        Signal(stopFd_);
        waiter_.join();
    }
    for (const int fd : {signalFd_, wakeFd_, stopFd_})
        if (fd >= 0)
            ::close(fd);
}

void TerminationWatcher::WhenReceived(std::function<void(int signal)> react)
{
    if (!waiter_.joinable())
        return;
    // Signals sent to the main thread alone (raise) reach only its own reading.
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalFd_, QSocketNotifier::Read);
    QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, [this] { readSignals(); });
    wakeNotifier_ = std::make_unique<QSocketNotifier>(wakeFd_, QSocketNotifier::Read);
    QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, [this, react = std::move(react)] {
        wakeNotifier_->setEnabled(false);  // once
        react(received_);
    });
    if (received_ != 0)
        Signal(wakeFd_);
}

int TerminationWatcher::Finish(int status) const
{
    const int signal = received_;
    if (signal == 0)
        return status;
    EndBySignal(signal);
    return 128 + signal;  // as a shell reports a program ended by a signal, should it survive
}

// Called in the waiting thread and in the event loop, whichever reads the signal.
void TerminationWatcher::readSignals()
{
    signalfd_siginfo info;
    while (::read(signalFd_, &info, sizeof info) == ssize_t(sizeof info))
        note(int(info.ssi_signo));
}

void TerminationWatcher::note(int signal)
{
    int none = 0;
    if (received_.compare_exchange_strong(none, signal))
        Signal(wakeFd_);
    else
        EndBySignal(signal);  // the second: the program did not end by itself in time
}

void TerminationWatcher::waitForSignals()
{
    pollfd watched[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[1].revents != 0)
            return;
        if (watched[0].revents != 0)
            readSignals();
    }
}
