/*
 * Returns the calling thread's kernel thread id from gettid.
 */
#include "platform/ThreadId.h"

#include <unistd.h>

namespace tallomir {

quint64 CurrentOsThreadId()
{
    return static_cast<quint64>(::gettid());
}

}  // namespace tallomir
