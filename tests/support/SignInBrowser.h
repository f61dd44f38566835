#pragma once

#include "support/TestSupport.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace tallomir::test {

// The desktop's browser for a test, reached the way the program opens any address (xdg-open honours BROWSER
// when no desktop is detected). Recording: the script only writes down the address, and the test plays the
// browser. Chromium: headless Chromium loads the address, follows the consent redirect and exits.
class TSignInBrowser {
public:
    enum class TKind { Recording, Chromium };

    explicit TSignInBrowser(TKind AKind = TKind::Recording);

    // The address the program opened, once it has; empty when none came within ATimeoutMs.
    QString WaitForOpenedUrl(int ATimeoutMs = 10000) const;
    bool WasOpened() const;

private:
    QString OpenedPath() const;

    QTemporaryDir FDir;
    std::vector<std::unique_ptr<TScopedEnv>> FEnvs;
};

}  // namespace tallomir::test
