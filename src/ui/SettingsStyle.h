#pragma once

#include "ui/StyleBook.h"

namespace tallomir {

// The settings window's two looks.
TStyleBook SettingsDarkStyleBook();
TStyleBook SettingsLightStyleBook();

}  // namespace tallomir
