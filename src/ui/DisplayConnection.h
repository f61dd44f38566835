#pragma once

#include <QString>

namespace tallomir {

// Empty when the display Qt is about to open accepts a connection; otherwise the one line that tells the user
// why the program cannot start. Qt itself would abort with a core dump. Platforms that need no display
// (QT_QPA_PLATFORM=offscreen and the like) are left to Qt.
QString DisplayUnavailableReason();

}  // namespace tallomir
