#pragma once
// The one application object of the test program, made on first use: drawing text needs the font
// database (a QGuiApplication) and the window tests need widgets (a QApplication). Runs on the offscreen platform. It is destroyed when
// the tests end, before the program's exit, while Qt's own globals still live.

#include "grid_executor/field_painter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QString>
#include <ostream>

class TestAppEnvironment : public ::testing::Environment {
public:
    template <typename App>
    static App& Make()
    {
        static int argc = 1;
        static char name[] = "grid_executor_tests";
        static char* argv[] = {name, nullptr};
        if (!app_) {
            app_ = new App(argc, argv);
            UseLayoutFonts();  // as the program does at start-up
        }
        return static_cast<App&>(*app_);
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    static inline QGuiApplication* app_ = nullptr;
};

inline ::testing::Environment* const testAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);

template <typename App = QGuiApplication>
App& TestApp()
{
    return TestAppEnvironment::Make<App>();
}

// Readable strings in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
