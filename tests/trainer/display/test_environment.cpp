// An application for the whole test run, on the offscreen platform, with the trainer's fonts: a
// GUI application for the pictures and texts, a widgets application (WIDGETS_TESTS) for the windows.
#include "trainer/display/trainer_fonts.h"

#include <gtest/gtest.h>

#ifdef WIDGETS_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = new TestApplication(argc_, argv_);
        UseTrainerFonts();
    }
    void TearDown() override { delete app_; }

private:
    int argc_ = 1;
    char name_[16] = "display_tests";
    char* argv_[2] = {name_, nullptr};
    TestApplication* app_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
