#pragma once
// What the interpreter needs of a window: only what a window can do. The main window implements it
// with widgets; tests and headless tools record the calls.

#include <QString>

class RunView {
public:
    virtual ~RunView() = default;

    // Selects line i of the listing.
    virtual void SelectLine(int i) = 0;
    // Processes pending window events (the stop button acts here).
    virtual void ProcessEvents() = 0;
    // Copies the part of the field picture drawn since the last showing to the screen.
    virtual void ShowField() = 0;

    // Tells assistive technology what just happened, politely: after what it is saying now.
    virtual void Announce(const QString& text) = 0;

    // Modal message boxes with an OK button.
    virtual void ShowInformation(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;

    // The menu item "Разработка".
    virtual void EnableDevelopment(bool enabled) = 0;
    // The timer of jumping wall k (0, 1 or 2).
    virtual void EnableJumpingTimer(int k, bool enabled) = 0;
};
