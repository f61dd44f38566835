#include "display/FreshnessText.h"
#include "i18n/Localization.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tallomir {
namespace {

TEST(FreshnessText, EachStateInBothLanguages)
{
    // 10:42 in Rome is 08:42 UTC in May.
    const TDateTime LCopyUtc = EncodeDateTime(2026, 5, 11, 8, 42, 0);
    const TDateTime LNowUtc = EncodeDateTime(2026, 5, 11, 8, 45, 30);
    struct TCase {
        const char* Name;
        TSyncFreshness Facts;
        TDateTime Now;
        const char* English;
        const char* Italian;
    };
    const TCase LCases[] = {
        {"updating", {true, LCopyUtc, TSyncOutcome::Offline}, LNowUtc, "Updating…", "Aggiornamento…"},
        {"minutes ago",
         {false, LCopyUtc, TSyncOutcome::Succeeded},
         LNowUtc,
         "Updated 3 min ago",
         "Aggiornato 3 min fa"},
        {"just now",
         {false, LCopyUtc, TSyncOutcome::Succeeded},
         LCopyUtc + 20.0 / 86400,
         "Updated just now",
         "Aggiornato adesso"},
        {"hours ago",
         {false, LCopyUtc, TSyncOutcome::None},
         LCopyUtc + 3.0 / 24,
         "Updated at 10:42",
         "Aggiornato: 10:42"},
        {"yesterday's copy",
         {false, LCopyUtc, TSyncOutcome::Succeeded},
         LCopyUtc + 1,
         "Updated at 11 May 10:42",
         "Aggiornato: 11 mag 10:42"},
        {"offline",
         {false, LCopyUtc, TSyncOutcome::Offline},
         LNowUtc,
         "Offline – showing the copy from 10:42",
         "Offline – mostro la copia salvata (10:42)"},
        {"a server failed",
         {false, LCopyUtc, TSyncOutcome::Failed},
         LNowUtc,
         "Update failed – showing the copy from 10:42",
         "Aggiornamento non riuscito – mostro la copia salvata (10:42)"},
        {"sign-in expired",
         {false, LCopyUtc, TSyncOutcome::SignInExpired},
         LNowUtc,
         "Google: sign-in expired – open Settings",
         "Google: accesso scaduto – apri le Impostazioni"},
        {"never", {false, 0, TSyncOutcome::None}, LNowUtc, "Not synchronized yet", "Non ancora sincronizzato"},
        {"offline, never",
         {false, 0, TSyncOutcome::Offline},
         LNowUtc,
         "Offline – nothing synchronized yet",
         "Offline – nessuna sincronizzazione finora"},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        EXPECT_EQ(FreshnessText(LCase.Facts, LCase.Now), QString::fromUtf8(LCase.English));
        test::TScopedLanguage LItalian(TLanguage::Italian);
        EXPECT_EQ(FreshnessText(LCase.Facts, LCase.Now), QString::fromUtf8(LCase.Italian));
    }
}

TEST(FreshnessText, TheWorseOutcomeWins)
{
    EXPECT_EQ(WorseOutcome(TSyncOutcome::Succeeded, TSyncOutcome::Offline), TSyncOutcome::Offline);
    EXPECT_EQ(WorseOutcome(TSyncOutcome::SignInExpired, TSyncOutcome::Offline), TSyncOutcome::SignInExpired);
    EXPECT_EQ(WorseOutcome(TSyncOutcome::Failed, TSyncOutcome::None), TSyncOutcome::Failed);
}

}  // namespace
}  // namespace tallomir
