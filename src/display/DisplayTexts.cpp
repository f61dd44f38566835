#include "display/DisplayTexts.h"

#include "i18n/Localization.h"

namespace tallomir {

QString DisplayTime(const TGoogleEventInfo& AEvent)
{
    if (AEvent.AllDay)
        return AppTexts.AllDay;
    if (DateOf(AEvent.StartAt) != DateOf(AEvent.EndAt))
        return LocalizedFormatDateTime(QStringLiteral("dd mmm hh:nn"), AEvent.StartAt) + QStringLiteral(" - ") +
               LocalizedFormatDateTime(QStringLiteral("dd mmm hh:nn"), AEvent.EndAt);
    return LocalizedFormatDateTime(QStringLiteral("hh:nn"), AEvent.StartAt) + QStringLiteral(" - ") +
           LocalizedFormatDateTime(QStringLiteral("hh:nn"), AEvent.EndAt);
}

QString DisplayName(const TGoogleToken& AToken)
{
    if (!AToken.UserEmail.isEmpty())
        return AToken.UserEmail;
    if (!AToken.UserName.isEmpty())
        return AToken.UserName;
    return AppTexts.GoogleAccountDefault;
}

}  // namespace tallomir
