#pragma once

#include <QString>

#include <chrono>

namespace tallomir {

// How long a display may take to answer before the start gives up on it.
inline constexpr std::chrono::milliseconds DisplayAnswerTimeout{1000};

// Empty when the display Qt is about to open answers, and Qt can speak to it; otherwise the one line that tells the
// user why the program cannot start (refused, silent for DisplayAnswerTimeout, or a Wayland display without Qt's
// Wayland plugin). Qt itself would abort with a core dump, or wait for ever. Platforms that need no display
// (QT_QPA_PLATFORM=offscreen and the like) are left to Qt.
QString DisplayUnavailableReason();

}  // namespace tallomir
