#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

namespace tallomir {

// A second start of the program asks the running copy to show its popup, so that the desktop's launcher always
// brings it up, also where no tray icon can be seen. The socket is the user's own (in XDG_RUNTIME_DIR, 0700)
// and the running copy accepts one request only: a peer of the same user that sends "show" and a line end
// within a second. Anything else is dropped unread.
class TLaunchRequestServer : public QObject {
    Q_OBJECT

public:
    static constexpr int RequestTimeoutMs = 1000;
    static constexpr int MaxPendingConnections = 8;

    TLaunchRequestServer(std::function<void()> AOnShow, QObject* AParent = nullptr);
    // Removes a socket left by a copy that ended abnormally (the instance lock says none runs now) and listens.
    bool Listen();
    QString ErrorText() const { return FServer.errorString(); }

private:
    void Accept();

    QLocalServer FServer;
    std::function<void()> FOnShow;
    int FPending = 0;
};

// The socket's path for the current user; its folder is made 0700 when it has to be made.
QString LaunchRequestSocketPath();

// Sends the show request to the running copy; false when none answers within ATimeoutMs.
bool SendLaunchRequest(int ATimeoutMs = 1000);

}  // namespace tallomir
