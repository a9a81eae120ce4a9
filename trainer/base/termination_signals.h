#pragma once
// A program of the trainer ends on SIGTERM, SIGHUP and SIGINT as if it were closed: its work folder
// removed, nothing half written. The handler only notes the signal; the program notices it where
// that is safe (a window program in its event loop, a tool in its run loop) and ends the ordinary
// way, its destructors removing what it made. Last of all it ends by the same signal, as a killed
// program ends, so that whoever sent the signal sees it. A second signal ends a program that has not
// ended by itself at once, by that signal.
//
//     int main(int argc, char* argv[])
//     {
//         const TerminationSignals termination;  // first, before anything a signal must clean away
//         ...
//         return termination.Finish(status);  // last, when everything made is gone
//     }

#include <signal.h>

#include <array>
#include <functional>
#include <memory>

class QSocketNotifier;

// The question a long loop asks now and then: is the program to end? Empty for never.
using StopCheck = std::function<bool()>;

class TerminationSignals {
public:
    // Catches the three signals from now on. One object at a time in a program: a signal handler
    // can reach only process-wide state, and this object is its one owner.
    TerminationSignals();
    // The signals' former actions back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The first of the signals that came, 0 while none did; cheap enough to ask at every step.
    int Received() const;

    // Once an event loop runs (a QCoreApplication exists), `react` is called in it when a signal has
    // come, once; also for a signal that came before this call.
    void WhenReceived(std::function<void()> react);

    // What main returns: `status` when no signal came. After one, the program ends by it here.
    int Finish(int status) const;

private:
    std::array<struct sigaction, 3> former_{};
    int wakeRead_ = -1;  // the pipe through which the handler wakes the event loop
    std::unique_ptr<QSocketNotifier> notifier_;
};
