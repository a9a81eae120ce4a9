#pragma once
// The one application object of the test program, made on first use: drawing text needs the font
// database and the window tests need widgets. Runs on the offscreen platform.

#include <QApplication>
#include <QString>
#include <ostream>

inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "grid_executor_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Readable strings in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
