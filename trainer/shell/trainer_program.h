#pragma once
// What every window program of the trainer runs: the application with the trainer's fonts, its main
// window fitted to the screen and centred on it, the message loop. SIGTERM, SIGHUP and SIGINT close
// every window as the user would close it (a run stopped, the work files deleted); once the window
// and its work folder are gone, the program ends by that signal.

#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>

// Builds the program's main window for a screen of the given size.
using MakeMainWindow = std::function<std::unique_ptr<QWidget>(QSize screen)>;

int RunTrainerProgram(int argc, char** argv, const MakeMainWindow& makeWindow);

// What a signal does to a running window program: every window closed as the user would close it,
// modal ones first, and the message loop ended. Loops that wait for the pupil end with their window.
// Each window is first given the property ProgramEnding, so that it asks nobody anything as it closes.
void EndAsIfClosed();
inline constexpr const char* ProgramEnding = "programEnding";
