#pragma once
// The pause of a run in the window. It waits in a local event loop that a timer ends, so that the
// desktop, assistive technology, the stop button and the jumping walls' timers are answered while a
// run waits; the window's stages keep everything else disabled meanwhile.

class QEventLoop;

class RunPause {
public:
    // Returns when at least `ms` milliseconds have passed, or once Interrupt is called.
    void Wait(int ms);
    // Ends the wait in progress at once (the window is closing).
    void Interrupt();

private:
    QEventLoop* loop_ = nullptr;  // the wait in progress
    bool interrupted_ = false;
};
