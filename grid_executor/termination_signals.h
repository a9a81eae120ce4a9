#pragma once
// SIGTERM, SIGHUP and SIGINT (the end of a classroom session, a closed terminal, Ctrl+C) end the
// grid executor's programs as if they were closed, and then by the signal itself, as a killed
// program ends, so that whoever sent it sees which one it was. The three signals are blocked in
// every thread and read from a signalfd: no signal handler runs at all. The first one is handed to
// the event loop and the program ends by its ordinary path; a second one, should the program not
// have ended by then (its output stuck, its main thread busy), ends it at once. A thread of the
// watcher's own waits for it, so that it is heard however busy the main thread is.
//
//     int main(int argc, char* argv[])
//     {
//         TerminationWatcher termination;  // first, before anything starts a thread
//         int status = 0;
//         {
//             QApplication app(argc, argv);
//             ...
//             termination.WhenReceived([&](int) { window.CloseForTermination(); });
//             status = app.exec();
//         }
//         return termination.Finish(status);  // last, when everything made is gone
//     }

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QSocketNotifier;

// Blocks the three signals in the calling thread and in every thread it starts afterwards.
void BlockTerminationSignals();

class TerminationWatcher {
public:
    // Blocks the three signals and listens for them from now on.
    TerminationWatcher();
    // The same, with `onSignal` called in the event loop for the first signal.
    explicit TerminationWatcher(std::function<void(int signal)> onSignal);
    ~TerminationWatcher();
    TerminationWatcher(const TerminationWatcher&) = delete;
    TerminationWatcher& operator=(const TerminationWatcher&) = delete;

    // The first of the signals that came, 0 while none did; safe to ask at every step.
    int Received() const { return received_; }

    // Once an event loop runs, `react` is called in it for the first signal, once; also for a
    // signal that came before this call.
    void WhenReceived(std::function<void(int signal)> react);

    // What main returns: `status` when no signal came. After one, the program ends by it here.
    int Finish(int status) const;

private:
    void readSignals();
    void note(int signal);
    void waitForSignals();

    int signalFd_ = -1;
    int wakeFd_ = -1;  // tells the event loop that the first signal came
    int stopFd_ = -1;  // tells the waiting thread to end
    std::atomic<int> received_{0};
    std::thread waiter_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
    std::unique_ptr<QSocketNotifier> wakeNotifier_;
};
