#pragma once

namespace tallomir {

// Whether the session's tray is a StatusNotifierItem host (KDE Plasma, GNOME's AppIndicator extension): the same
// question Qt asks once, when the first tray icon is made, to choose between D-Bus and an X11 tray. Asked once;
// later calls give the first answer, as Qt keeps its choice.
bool StatusNotifierHostRegistered();

}  // namespace tallomir
