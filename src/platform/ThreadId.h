#pragma once

#include <QtGlobal>

namespace tallomir {

// The operating system's number of the calling thread (the one tools such as top and gdb show).
quint64 CurrentOsThreadId();

}  // namespace tallomir
