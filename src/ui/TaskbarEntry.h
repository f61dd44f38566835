#pragma once

class QWindow;

namespace tallomir {

// Whether the desktop's taskbar and pager list a window. On X11 this is the window manager state
// _NET_WM_STATE_SKIP_TASKBAR / _SKIP_PAGER: written on the window before it is mapped (the window manager reads
// it then) and asked of the window manager while it is shown. Elsewhere nothing is done.
void SetListedInTaskbar(QWindow* AWindow, bool AListed);

}  // namespace tallomir
