/*
 * Checks the update helper's version handling: NormalizeVersionText cleans raw text, IsVersionText
 * decides whether cleaned text counts as a version, EvaluateSiteVersion compares a site's text
 * with the running version, and ChooseAppVersion and FormatFileVersion pick the running version.
 * SampleOneIn is tested with an injected drawing function and with a generator set through
 * UpdateRandom. The last test puts its own generator in place, so it resets it with nullptr at the
 * end to keep it out of other tests.
 */
#include "update/UpdateHelper.h"

#include <gtest/gtest.h>

using namespace tallomir;

TEST(UpdateVersionTest, NormalizationKeepsTheFirstWordWithLineBreaksRemoved)
{
    // Outer blanks, tabs and line breaks are trimmed and a space ends the first word, but an inner
    // tab does not: "1.2\t.3 x" keeps "1.2\t.3". Line breaks are dropped first, so "1.2.0\r\nnotes
    // and more" becomes "1.2.0notes and more" and then "1.2.0notes".
    const std::pair<const char*, const char*> LCases[] = {
        {"1.2.0", "1.2.0"},
        {"  1.2.0 \t\r\n", "1.2.0"},
        {"1.2.0 beta\n", "1.2.0"},
        // Line breaks are removed, not turned into blanks.
        {"1.2.0\nnotes", "1.2.0notes"},
        {"1.2.0\r\nnotes and more", "1.2.0notes"},
        {"1.\r2.\n3", "1.2.3"},
        {"", ""},
        {" \r\n\t ", ""},
        {"1.2\t.3 x", "1.2\t.3"},
    };
    for (const auto& [LInput, LExpected] : LCases)
        EXPECT_EQ(NormalizeVersionText(LInput), LExpected) << LInput;
}

TEST(UpdateVersionTest, OnlyDigitsAndDotsOfBoundedLengthAreAVersion)
{
    // The longest accepted text is 32 characters, so one digit more fails. A part of ten digits
    // fails because it is past what the comparison reads as a number.
    const std::pair<const char*, bool> LCases[] = {
        {"1", true},
        {"1.2.0", true},
        {"1.1.0.5", true},
        {"123456789.0", true},
        {"1.2.3.4.5.6.7.8.9.10.11.12.13.14", true},  // 32 characters
        {"1.2.3.4.5.6.7.8.9.10.11.12.13.145", false},
        {"1234567890.0", false},  // past what the comparison reads as a number
        {"", false},
        {"9.<a", false},
        {"1.2.0notes", false},
        {"1..2", false},
        {".1", false},
        {"1.", false},
        {"v1.2", false},
        {"-1.2", false},
        {"1,2", false},
        {"\u0661.2", false},  // an Arabic-Indic digit
    };
    for (const auto& [LText, LExpected] : LCases)
        EXPECT_EQ(IsVersionText(QString::fromUtf8(LText)), LExpected) << LText;
}

TEST(UpdateVersionTest, OnlyTheFirstThreeNumbersCompareAsIntegers)
{
    struct TCase {
        const char* Running;
        const char* Site;
        bool Newer;
        int Major, Minor, Patch;
    };
    const TCase LCases[] = {
        {"1.1.0", "1.1.0.5", false, 1, 1, 0},
        {"1.1.0", "1.2", true, 1, 2, 0},
        {"1.10.0", "1.9.9", false, 1, 9, 9},
        {"1.9.9", "1.10.0", true, 1, 10, 0},
        {"1.1.0", "1.1.0", false, 1, 1, 0},
        {"1.1.0", "1.1.1", true, 1, 1, 1},
        {"1.1.9", "2", true, 2, 0, 0},
        {"2.0.0", "1.99.99", false, 1, 99, 99},
        {"1.1.0.7", "1.1.0", false, 1, 1, 0},
        // A running version that is not normalized yet is normalized before it is compared.
        {" 1.1.0 beta\n", "1.1.1", true, 1, 1, 1},
        // "0notes" is no number: 1.2.0notes reads as 1.2.0.
        {"1.1.0", "1.2.0notes", true, 1, 2, 0},
        {"1.2.0", "1.2.1notes", false, 1, 2, 0},
        // An error page is no version: 0.0.0, never newer.
        {"0.1.0", "<html>", false, 0, 0, 0},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(std::string(LCase.Running) + " vs " + LCase.Site);
        const TVersion LVersion = EvaluateSiteVersion(LCase.Running, LCase.Site);
        // Version keeps the site text as given, even "<html>", while the numbers fall to 0.0.0.
        EXPECT_EQ(LVersion.Version, LCase.Site);
        EXPECT_EQ(LVersion.NewVersion, LCase.Newer);
        EXPECT_EQ(LVersion.Major, LCase.Major);
        EXPECT_EQ(LVersion.Minor, LCase.Minor);
        EXPECT_EQ(LVersion.Patch, LCase.Patch);
    }
}

TEST(UpdateVersionTest, RunningVersionFallsBackToThePlatformThenToOneZeroZero)
{
    EXPECT_EQ(FormatFileVersion(1, 2, 3, 0), "1.2.3");
    EXPECT_EQ(FormatFileVersion(1, 2, 0, 4), "1.2.0.4");
    EXPECT_EQ(ChooseAppVersion("2.0.1", "9.9.9"), "2.0.1");
    // An empty first choice falls back to the second, normalized. When both are blank the result
    // is 1.0.0.
    EXPECT_EQ(ChooseAppVersion("", " 3.1.4 \n"), "3.1.4");
    EXPECT_EQ(ChooseAppVersion("", " "), "1.0.0");
    EXPECT_EQ(ChooseAppVersion("", ""), "1.0.0");
    // The build's project version stands in for the version resource.
    EXPECT_EQ(CurrentAppVersion(), FileVersionText());
    EXPECT_EQ(EvaluateSiteVersion(FileVersionText(), TALLOMIR_VERSION).NewVersion, false);
}

TEST(UpdateVersionTest, SamplingDrawsOnceAndPassesOnlyOnZero)
{
    std::vector<int> LBounds;
    // Builds a generator that records each upper bound it is asked for and returns a fixed draw.
    const auto LDrawing = [&LBounds](int ADraw) {
        return [&LBounds, ADraw](int AUpperExclusive) {
            LBounds.push_back(AUpperExclusive);
            return ADraw;
        };
    };
    EXPECT_TRUE(SampleOneIn(10, LDrawing(0)));
    EXPECT_FALSE(SampleOneIn(10, LDrawing(1)));
    EXPECT_FALSE(SampleOneIn(10, LDrawing(9)));
    // Each call draws exactly once, with the given bound of 10 as the exclusive upper limit.
    EXPECT_EQ(LBounds, (std::vector<int>{10, 10, 10}));
    // One in one (or fewer) always passes, without a draw.
    LBounds.clear();
    EXPECT_TRUE(SampleOneIn(1, LDrawing(5)));
    EXPECT_TRUE(SampleOneIn(0, LDrawing(5)));
    EXPECT_TRUE(SampleOneIn(-4, LDrawing(5)));
    EXPECT_TRUE(LBounds.empty());
}

TEST(UpdateVersionTest, UnitGeneratorPassesAboutOneCallInTen)
{
    int LPassed = 0;
    // No generator is set here, so these calls use the default one.
    for (int I = 0; I < 10000; ++I)
        LPassed += SampleOneIn(10) ? 1 : 0;
    // Expected 1000, standard deviation 30: the bounds are more than eight deviations away.
    EXPECT_GT(LPassed, 750);
    EXPECT_LT(LPassed, 1250);

    UpdateRandom::Set([](int) { return 0; });
    EXPECT_TRUE(SampleOneIn(10));
    // The highest possible draw, 9, is not zero and fails.
    UpdateRandom::Set([](int AUpperExclusive) { return AUpperExclusive - 1; });
    EXPECT_FALSE(SampleOneIn(10));
    UpdateRandom::Set(nullptr);
}
