#pragma once

#include <QString>
#include <QStringList>

namespace tallomir {

// The locale the user formats dates with: the first non-empty of LC_ALL, LC_TIME, LANG, as written
// (e.g. "it_IT.UTF-8"); empty when none is set.
QString UserLocaleName();

// The user's message language, in gettext's order: the first entry of LANGUAGE, else the first non-empty of LC_ALL,
// LC_MESSAGES, LANG; empty when none is set.
QString UserUILanguage();

// The machine's language: the LANG value of the first file that sets one, quotes removed; empty when none.
QString SystemUILanguage(const QStringList& AFiles = {QStringLiteral("/etc/default/locale"),
                                                      QStringLiteral("/etc/locale.conf")});

}  // namespace tallomir
