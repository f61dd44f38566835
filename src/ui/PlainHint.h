#pragma once

#include <QString>

namespace tallomir {

// A hint (tooltip) for text that comes from outside: an event's title, a feed's or Google's calendar name. Qt
// takes a hint that looks like HTML for rich text, which loads the images it names and shows live links; the
// hint comes back escaped, with its line breaks kept.
QString PlainHint(const QString& AText);

// Where the tray's texts (its tooltip, its balloon messages) are read.
enum class TTrayReader {
    // An X11 tray: Qt shows them itself, guessing rich text.
    QtWidgets,
    // A StatusNotifierItem host or a notification service over D-Bus, which read markup.
    MarkupHost
};

// Outside text for the tray: unchanged when it holds nothing markup could read, else escaped for AReader.
QString PlainTrayText(const QString& AText, TTrayReader AReader);

}  // namespace tallomir
