#include "display/FreshnessText.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"

#include <cmath>

namespace tallomir {

namespace {

// The time of the copy, with its day when it is not today's.
QString CopyTime(TDateTime ALastUtc, TDateTime ANowUtc)
{
    const TDateTime LLocal = UtcToLocal(ALastUtc);
    if (IsSameDay(LLocal, UtcToLocal(ANowUtc)))
        return LocalizedTimeText(LLocal);
    return LocalizedFormatDateTime(AppFormatSettings.DayMonthFormat + u' ' + AppFormatSettings.ShortTimeFormat, LLocal);
}

}  // namespace

QString FreshnessText(const TSyncFreshness& AFreshness, TDateTime ANowUtc)
{
    if (AFreshness.Updating)
        return AppTexts.FreshnessUpdating;
    if (AFreshness.Outcome == TSyncOutcome::SignInExpired)
        return AppTexts.FreshnessSignInExpired;
    if (AFreshness.LastSuccessUtc <= 0)
        return AFreshness.Outcome == TSyncOutcome::Offline ? AppTexts.FreshnessOfflineNoCopy
                                                           : AppTexts.FreshnessNeverUpdated;
    const QString LCopy = CopyTime(AFreshness.LastSuccessUtc, ANowUtc);
    if (AFreshness.Outcome == TSyncOutcome::Offline)
        return FormatText(AppTexts.FreshnessOfflineFmt, {LCopy});
    if (AFreshness.Outcome == TSyncOutcome::Failed)
        return FormatText(AppTexts.FreshnessFailedFmt, {LCopy});
    // A whole minute in days is not exact in binary: a hair more keeps 3:00 from reading as 2 minutes.
    const int LMinutes = static_cast<int>(std::floor((ANowUtc - AFreshness.LastSuccessUtc) * 24 * 60 + 1e-6));
    if (LMinutes < 1)
        return AppTexts.FreshnessJustNow;
    if (LMinutes < 60)
        return FormatText(AppTexts.FreshnessMinutesAgoFmt, {LMinutes});
    return FormatText(AppTexts.FreshnessUpdatedAtFmt, {LCopy});
}

}  // namespace tallomir
