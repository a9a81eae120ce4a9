#pragma once
// SIGTERM, SIGHUP and SIGINT (the end of a classroom session, a closed terminal, Ctrl+C) end the
// grid executor's programs as if they were closed. The three signals are blocked in every thread
// and read from a signalfd that the event loop watches: no signal handler runs at all, and the
// program ends by its own ordinary path, with nothing half written.

#include <functional>
#include <memory>

class QSocketNotifier;

// Blocks the three signals in the calling thread and in every thread it starts afterwards: the
// first thing main does, before the application object starts threads of its own.
void BlockTerminationSignals();

// Hands each of the blocked signals that arrives to `onSignal` (with its number) from the event
// loop. After the first one the main thread takes the signals' default action again, so that a
// second signal ends a program that does not end by itself.
class TerminationWatcher {
public:
    explicit TerminationWatcher(std::function<void(int signal)> onSignal);
    ~TerminationWatcher();
    TerminationWatcher(const TerminationWatcher&) = delete;
    TerminationWatcher& operator=(const TerminationWatcher&) = delete;

private:
    void readSignal();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void(int)> onSignal_;
};
