#pragma once

namespace tallomir {

// Hands the heap's free pages back to the system. A program that stays running all day keeps the peak of a
// cache load or a synchronization otherwise, although that memory is free again.
void ReturnFreedMemory();

}  // namespace tallomir
