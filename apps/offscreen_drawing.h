#pragma once
// A command-line tool that draws (flowrun --png, vertorun's field, flowtask results --pdf) makes a
// GUI application for the fonts, on Qt's offscreen platform unless another is asked for: it needs
// no screen. Where the session has no runtime folder (a cron job, a remote shell), it lends Qt a
// private one for the run, so that a normal run prints no warning of Qt's.

#include <QTemporaryDir>
#include <memory>

class OffscreenDrawing {
public:
    // Before the application is made.
    OffscreenDrawing();

private:
    std::unique_ptr<QTemporaryDir> runtime_;
};
