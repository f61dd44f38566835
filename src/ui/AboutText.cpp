/*
 * Builds the about lines: the title followed by the current version, the tagline, the maker line,
 * and the update site when one is set.
 */
#include "ui/AboutText.h"

#include "i18n/Localization.h"
#include "sources/Endpoints.h"
#include "update/UpdateHelper.h"

namespace tallomir {

QStringList AboutLines()
{
    QStringList LLines{AppTexts.AppTitle + QLatin1Char(' ') + CurrentAppVersion(), AppTexts.InfoTagline,
                       AppTexts.InfoMadeBy};
    if (Endpoints::HasUpdateSite())
        LLines.append(Endpoints::UpdateSiteBase());
    return LLines;
}

}  // namespace tallomir
