#pragma once

#include <QByteArray>
#include <QString>

namespace tallomir {

// What a read of a profile file found.
struct TFileText {
    enum class TState {
        Missing,
        Read,
        // There, but no regular file (a pipe would block the reader), or a read failed: Problem says why.
        Unreadable
    };
    TState State = TState::Missing;
    QByteArray Data;
    QString Problem;
};

// Reads the whole file without ever blocking on it; APadding more bytes are allocated behind its end.
TFileText ReadWholeFile(const QString& APath, qsizetype APadding = 0);

// Moves an unreadable file out of the way of the next save, as APath plus ".unreadable" (replacing an older one),
// so that what it held is not lost. Raises Error with the system's message.
QString SetFileAside(const QString& APath);

}  // namespace tallomir
