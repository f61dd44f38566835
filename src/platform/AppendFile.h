#pragma once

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
    // One write of all the bytes; false when it failed.
    bool Write(QByteArrayView AData);
    // Asks the system to put the written data on disk; failures are ignored.
    void Sync();

private:
    int FHandle = -1;
};

}  // namespace tallomir
