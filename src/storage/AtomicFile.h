#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace tallomir {

enum class TFileAccess {
    // Mode of the file it replaces, or the umask's default for a new file.
    Default,
    // 0600 whatever the umask or the old file's mode: for files that hold secrets.
    OwnerOnly
};

// Replaces the whole file in one step: the data goes to a hidden temporary file in the same folder, is flushed
// to disk and renamed over the old file, so a crash at any moment leaves either the old or the new complete
// text. The parts are written one after the other. Only a regular file is replaced: a link to one in the same
// folder replaces its target, anything else raises. Raises Error with the system's message; the old file is then
// untouched.
void WriteFileAtomically(const QString& APath, std::initializer_list<QByteArrayView> AParts,
                         TFileAccess AAccess = TFileAccess::Default);
inline void WriteFileAtomically(const QString& APath, QByteArrayView AData, TFileAccess AAccess = TFileAccess::Default)
{
    WriteFileAtomically(APath, {AData}, AAccess);
}

// Creates the folder and its missing parents, each 0700; one that exists (also one made by another thread just
// now) is fine, and when it is the user's and wider than 0700 it is narrowed. Raises Error with the system's
// message.
void EnsureFolder(const QString& APath);

// Deletes the temporaries that saves of the named files left behind when their process was killed, recognised
// by a name only our saves make. Only for start-up, while no save of these files can be running.
void RemoveStaleTemporaries(const QString& AFolder, const QStringList& AFileNames);

}  // namespace tallomir
