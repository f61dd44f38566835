#include "support/TestSupport.h"
#include "ui/AboutText.h"

#include <gtest/gtest.h>

namespace tallomir {

// The popup and the settings window show one text, and the site it names is the one the update check asks.
TEST(AboutText, NamesTheUpdateSiteTheCheckReaches)
{
    const test::TScopedEnv LSite("TALLOMIR_UPDATE_SITE_BASE", "https://updates.example.org");
    const QStringList LLines = AboutLines();
    ASSERT_EQ(LLines.size(), 4);
    EXPECT_TRUE(LLines[0].startsWith(QStringLiteral("Tallomir "))) << LLines[0].toStdString();
    EXPECT_EQ(LLines[3], QStringLiteral("https://updates.example.org"));
}

TEST(AboutText, NamesNoSiteWhenThereIsNone)
{
    if (!QStringLiteral(TALLOMIR_UPDATE_SITE_BASE).isEmpty())
        GTEST_SKIP() << "this build names an update site";
    const test::TScopedEnv LSite("TALLOMIR_UPDATE_SITE_BASE");
    EXPECT_EQ(AboutLines().size(), 3);
}

}  // namespace tallomir
