#pragma once

#include "controller/AppController.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <memory>

namespace tallomir::test {

// A controller on a profile of its own, so each test starts from the default settings and can read back what
// was saved.
class TUiTestProfile {
public:
    TUiTestProfile() : FLocalAppData("LOCALAPPDATA", FFolder.path().toUtf8()) {}

    TAppController& Controller()
    {
        if (!FController)
            FController = std::make_unique<TAppController>();
        return *FController;
    }
    // The settings as stored on disk now.
    std::unique_ptr<TAppSettings> StoredSettings() const
    {
        return TAppStorage(QStringLiteral("tallomir")).LoadSettings();
    }

private:
    QTemporaryDir FFolder;
    TScopedEnv FLocalAppData;
    std::unique_ptr<TAppController> FController;
};

}  // namespace tallomir::test
