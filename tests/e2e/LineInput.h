#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <functional>
#include <unistd.h>

// Hands each line of standard input to a handler as it arrives; quits the application at the input's end.
// Reads the descriptor directly: a buffered reader would keep a second line from waking the notifier again.
class TLineInput {
public:
    explicit TLineInput(std::function<void(const QByteArray& ALine)> AHandler)
        : FNotifier(STDIN_FILENO, QSocketNotifier::Read), FHandler(std::move(AHandler))
    {
        QObject::connect(&FNotifier, &QSocketNotifier::activated, [this] { Read(); });
    }

private:
    void Read()
    {
        char LBuffer[4096];
        const ssize_t LCount = ::read(STDIN_FILENO, LBuffer, sizeof LBuffer);
        if (LCount <= 0) {
            FNotifier.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        FPending.append(LBuffer, LCount);
        for (qsizetype LEnd = FPending.indexOf('\n'); LEnd >= 0; LEnd = FPending.indexOf('\n')) {
            const QByteArray LLine = FPending.left(LEnd).trimmed();
            FPending.remove(0, LEnd + 1);
            FHandler(LLine);
        }
    }

    QSocketNotifier FNotifier;
    std::function<void(const QByteArray& ALine)> FHandler;
    QByteArray FPending;
};
