#pragma once

#include <QStringList>

namespace tallomir {

// The program's name and version, what it is, who made it and where it is published, as the update check
// reaches it (an environment override included): the popup's Info button shows these lines, and the settings
// window shows them above its guide.
QStringList AboutLines();

}  // namespace tallomir
