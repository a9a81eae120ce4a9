/*
 * Turns termination signals into event-loop callbacks: a blocked signal stays pending until the
 * notifier sees the signalfd readable and readSignal takes it. Blocking must come first, or the
 * default action ends the program before the descriptor is read.
 */
#include "grid_executor/termination_signals.h"

#include <QSocketNotifier>

#include <pthread.h>
#include <signal.h>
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

}  // namespace

void BlockTerminationSignals()
{
    const sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationWatcher::TerminationWatcher(std::function<void(int signal)> onSignal) : onSignal_(std::move(onSignal))
{
    const sigset_t set = TerminationSet();
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0)
        return;  // without a signalfd the signals keep their default action where they are not blocked
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readSignal(); });
}

TerminationWatcher::~TerminationWatcher()
{
    // The notifier goes before its descriptor is closed, so the event loop never watches a closed
    // one.
    notifier_.reset();
    if (fd_ >= 0)
        close(fd_);
}

void TerminationWatcher::readSignal()
{
    signalfd_siginfo info;
    // The descriptor is non-blocking, so the read fails and ends the loop once nothing is pending.
    while (read(fd_, &info, sizeof info) == ssize_t(sizeof info)) {
        const sigset_t set = TerminationSet();
        // Unblocked before the callback, so a further signal acts even while onSignal_ is still
        // running.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        onSignal_(int(info.ssi_signo));
    }
}
