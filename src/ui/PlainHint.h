#pragma once

#include <QString>

namespace tallomir {

// A hint (tooltip) for text that comes from outside: an event's title, a feed's or Google's calendar name. Qt
// takes a hint that looks like HTML for rich text, which loads the images it names and shows live links; the
// hint comes back escaped, with its line breaks kept.
QString PlainHint(const QString& AText);

}  // namespace tallomir
