#pragma once

#include "i18n/Localization.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallomir::test {

// Gives the run a private HOME and XDG folders, a fixed zone ahead of UTC with daylight-saving time, and
// English; the real user's files and settings are never touched. AHome must outlive the run.
void PinTestEnvironment(const QTemporaryDir& AHome);

// The main of a test executable: pins the environment, then runs every test inside an application object
// of the given kind (QCoreApplication, or QApplication for widgets).
template <class TApplication>
int RunAllTestsIn(int argc, char** argv)
{
    QTemporaryDir LHome;
    if (!LHome.isValid())
        return 2;
    PinTestEnvironment(LHome);
    TApplication LApp(argc, argv);
    InitializeLocalization();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace tallomir::test
