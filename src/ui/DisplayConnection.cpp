#include "ui/DisplayConnection.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace tallomir {

namespace {

bool XServerAccepts()
{
    xcb_connection_t* LConnection = xcb_connect(nullptr, nullptr);
    const bool LAccepted = xcb_connection_has_error(LConnection) == 0;
    xcb_disconnect(LConnection);
    return LAccepted;
}

// A compositor listens on a socket named by WAYLAND_DISPLAY, relative to XDG_RUNTIME_DIR unless absolute.
bool WaylandCompositorAccepts(const QString& AName)
{
    const QString LPath =
        QDir::isAbsolutePath(AName) ? AName : qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + AName;
    const QByteArray LEncoded = QFile::encodeName(LPath);
    sockaddr_un LAddress{};
    LAddress.sun_family = AF_UNIX;
    if (LEncoded.size() >= static_cast<qsizetype>(sizeof(LAddress.sun_path)))
        return false;
    std::memcpy(LAddress.sun_path, LEncoded.constData(), static_cast<size_t>(LEncoded.size()));
    const int LSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (LSocket < 0)
        return false;
    const bool LAccepted = connect(LSocket, reinterpret_cast<const sockaddr*>(&LAddress), sizeof(LAddress)) == 0;
    close(LSocket);
    return LAccepted;
}

}  // namespace

QString DisplayUnavailableReason()
{
    const QString LPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool LXcb = LPlatform.startsWith(QStringLiteral("xcb"));
    const bool LWayland = LPlatform.startsWith(QStringLiteral("wayland"));
    if (!LPlatform.isEmpty() && !LXcb && !LWayland)
        return {};
    const QString LX11Name = qEnvironmentVariable("DISPLAY");
    const QString LWaylandName = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (LX11Name.isEmpty() && LWaylandName.isEmpty())
        return AppTexts.NoDisplaySession;
    // Without a platform named, Qt takes X11 when DISPLAY is set (the entry prefers XWayland) and Wayland otherwise.
    if (LWayland || (!LXcb && LX11Name.isEmpty())) {
        // Qt's own default name when WAYLAND_DISPLAY is unset.
        const QString LName = LWaylandName.isEmpty() ? QStringLiteral("wayland-0") : LWaylandName;
        return WaylandCompositorAccepts(LName) ? QString() : FormatText(AppTexts.DisplayRefusedFmt, {LName});
    }
    return XServerAccepts() ? QString() : FormatText(AppTexts.DisplayRefusedFmt, {LX11Name});
}

}  // namespace tallomir
