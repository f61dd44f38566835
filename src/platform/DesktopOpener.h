#pragma once

#include <QString>

namespace tallomir {

// Hands an address (http, https) or one of our own files to the desktop's opener without waiting for it.
// Returns 0 when the opener was started, else a failure code (ENOENT: no opener installed; another errno
// value: it could not be started). Callers decide which addresses may be opened.
int OpenWithDesktop(const QString& AUrlOrPath);

}  // namespace tallomir
