#include "support/TestEnvironment.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Headless unless a run asks for a display (the StatusNotifierItem tests under in_display.sh); test discovery
    // runs without CTest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return tallomir::test::RunAllTestsIn<QApplication>(argc, argv);
}
