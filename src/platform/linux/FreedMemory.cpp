/*
 * Asks glibc's allocator to hand free heap memory back to the system.
 */
#include "platform/FreedMemory.h"

#include <malloc.h>

namespace tallomir {

void ReturnFreedMemory()
{
    malloc_trim(0);
}

}  // namespace tallomir
