#include "ui/DisplayConnection.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

#include <array>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace tallomir {

namespace {

enum class TAnswer { Accepted, Refused, Silent };

// ATry on a thread of its own: a server that takes the connection and then says nothing would hold the start
// for good. A thread still waiting is left behind; the program ends right after.
TAnswer AnswerWithin(std::chrono::milliseconds ATimeout, std::function<bool()> ATry)
{
    auto LPromise = std::make_shared<std::promise<bool>>();
    std::future<bool> LAnswer = LPromise->get_future();
    std::thread([LPromise, ATry = std::move(ATry)] { LPromise->set_value(ATry()); }).detach();
    if (LAnswer.wait_for(ATimeout) != std::future_status::ready)
        return TAnswer::Silent;
    return LAnswer.get() ? TAnswer::Accepted : TAnswer::Refused;
}

bool XServerAccepts()
{
    xcb_connection_t* LConnection = xcb_connect(nullptr, nullptr);
    const bool LAccepted = xcb_connection_has_error(LConnection) == 0;
    xcb_disconnect(LConnection);
    return LAccepted;
}

// A compositor listens on a socket named by WAYLAND_DISPLAY, relative to XDG_RUNTIME_DIR unless absolute; one
// that answers a wl_display.sync within ATimeout is there.
TAnswer WaylandCompositorAnswer(const QString& AName, std::chrono::milliseconds ATimeout)
{
    const QString LPath =
        QDir::isAbsolutePath(AName) ? AName : qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + AName;
    const QByteArray LEncoded = QFile::encodeName(LPath);
    sockaddr_un LAddress{};
    LAddress.sun_family = AF_UNIX;
    if (LEncoded.size() >= static_cast<qsizetype>(sizeof(LAddress.sun_path)))
        return TAnswer::Refused;
    std::memcpy(LAddress.sun_path, LEncoded.constData(), static_cast<size_t>(LEncoded.size()));
    const int LSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (LSocket < 0)
        return TAnswer::Refused;
    TAnswer LAnswer = TAnswer::Refused;
    if (connect(LSocket, reinterpret_cast<const sockaddr*>(&LAddress), sizeof(LAddress)) == 0) {
        // wl_display (object 1) sync (opcode 0), 12 bytes, new callback object 2: the compositor always answers.
        const std::array<quint32, 3> LSync{1, 12u << 16, 2};
        pollfd LPoll{LSocket, POLLIN, 0};
        char LByte = 0;
        if (send(LSocket, LSync.data(), sizeof(LSync), MSG_NOSIGNAL) != sizeof(LSync))
            LAnswer = TAnswer::Refused;
        else if (poll(&LPoll, 1, static_cast<int>(ATimeout.count())) != 1)
            LAnswer = TAnswer::Silent;
        else
            LAnswer = recv(LSocket, &LByte, 1, MSG_DONTWAIT) == 1 ? TAnswer::Accepted : TAnswer::Refused;
    }
    close(LSocket);
    return LAnswer;
}

// Qt's platform plugins are found in QT_PLUGIN_PATH and in Qt's own folder.
bool WaylandPluginInstalled()
{
    QStringList LFolders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    LFolders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    for (const QString& LFolder : LFolders)
        if (!QDir(LFolder + QStringLiteral("/platforms"))
                 .entryList({QStringLiteral("libqwayland*.so")}, QDir::Files)
                 .isEmpty())
            return true;
    return false;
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
        const TAnswer LAnswer = WaylandCompositorAnswer(LName, DisplayAnswerTimeout);
        if (LAnswer == TAnswer::Refused)
            return FormatText(AppTexts.DisplayRefusedFmt, {LName});
        if (LAnswer == TAnswer::Silent)
            return FormatText(AppTexts.DisplayNoAnswerFmt, {LName});
        // Qt would abort with a core dump.
        return WaylandPluginInstalled() ? QString() : FormatText(AppTexts.WaylandPluginMissingFmt, {LName});
    }
    switch (AnswerWithin(DisplayAnswerTimeout, XServerAccepts)) {
        case TAnswer::Accepted:
            return {};
        case TAnswer::Refused:
            return FormatText(AppTexts.DisplayRefusedFmt, {LX11Name});
        case TAnswer::Silent:
            break;
    }
    return FormatText(AppTexts.DisplayNoAnswerFmt, {LX11Name});
}

}  // namespace tallomir
