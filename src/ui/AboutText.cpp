#include "ui/AboutText.h"

#include "i18n/Localization.h"
#include "sources/Endpoints.h"
#include "update/UpdateHelper.h"

namespace tallomir {

QStringList AboutLines()
{
    return {AppTexts.AppTitle + QLatin1Char(' ') + CurrentAppVersion(), AppTexts.InfoTagline, AppTexts.InfoMadeBy,
            Endpoints::UpdateSiteBase()};
}

}  // namespace tallomir
