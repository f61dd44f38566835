#pragma once

#include <QString>

namespace tallomir {

// Makes a rename or link inside the folder durable; without it a power cut can bring the old name back.
// Failures only cost durability, never atomicity, so they are ignored.
void SyncFolder(const QString& AFolder);

}  // namespace tallomir
