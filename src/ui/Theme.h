#pragma once

#include <QString>

namespace tallomir {

// The program's two looks as Qt style sheets: every window wears one of them, chosen by the theme setting.
QString ThemeStyleSheet(bool ALight);

}  // namespace tallomir
