#pragma once

#include "ui/StyleBook.h"

namespace tallomir {

// The settings window's two looks: StyleBook1 is the dark one, StyleBook2 the light one.
TStyleBook SettingsDarkStyleBook();
TStyleBook SettingsLightStyleBook();

}  // namespace tallomir
