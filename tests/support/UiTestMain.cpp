#include "support/TestEnvironment.h"

#include <QApplication>

namespace {

// As in the program, only an explicit quit ends the application's loop: a window a test closes while that loop
// runs must not leave a quit pending for the tests after it.
class TUiTestApplication : public QApplication {
public:
    TUiTestApplication(int& AArgc, char** AArgv) : QApplication(AArgc, AArgv) { setQuitOnLastWindowClosed(false); }
};

}  // namespace

int main(int argc, char** argv)
{
    // Headless unless a run asks for a display (the StatusNotifierItem tests under in_display.sh); test discovery
    // runs without CTest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return tallomir::test::RunAllTestsIn<TUiTestApplication>(argc, argv);
}
