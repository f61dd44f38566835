#pragma once

#include <QWidget>

namespace tallomir {

// Keeps a top-level window out of the taskbar and the pager. On X11 a tool window alone is not enough: panels
// such as tint2 list utility windows unless _NET_WM_STATE_SKIP_TASKBAR is set. Elsewhere nothing is done.
void KeepOutOfTaskbar(QWidget* AWindow);

}  // namespace tallomir
