#pragma once
// The one application object of the test program, made on first use: drawing text needs the font
// database and the window tests need widgets. Runs on the offscreen platform. It is destroyed when
// the tests end, before the program's exit, while Qt's own globals still live.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <ostream>

class TestAppEnvironment : public ::testing::Environment {
public:
    static QApplication& App()
    {
        static int argc = 1;
        static char name[] = "grid_executor_tests";
        static char* argv[] = {name, nullptr};
        if (!app_)
            app_ = new QApplication(argc, argv);
        return *app_;
    }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    static inline QApplication* app_ = nullptr;
};

inline ::testing::Environment* const testAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);

inline QApplication& TestApp() { return TestAppEnvironment::App(); }

// Readable strings in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
