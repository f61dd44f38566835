#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tallomir {

// A file opened for appending only, shared with other writers: every write lands at the end of the file at the
// moment it happens, so whole writes of several processes never cut into each other. Never raises.
class TAppendFile {
public:
    TAppendFile() = default;
    ~TAppendFile();
    TAppendFile(const TAppendFile&) = delete;
    TAppendFile& operator=(const TAppendFile&) = delete;

    // Opens (creating when missing) the file; false when it cannot be opened.
    bool Open(const QString& APath);
    void Close();
    bool IsOpen() const { return FHandle >= 0; }
    // One write of all the bytes; the number of bytes that reached the file (fewer when the write stopped
    // partway, 0 when it failed).
    qsizetype Write(QByteArrayView AData);
    // Whether the file's last byte is not ALast: a line that an earlier write left unfinished. False for an
    // empty or unreadable file.
    bool EndsWithout(char ALast) const;
    // Asks the system to put the written data on disk; failures are ignored.
    void Sync();

private:
    int FHandle = -1;
    QByteArray FPath;
};

}  // namespace tallomir
