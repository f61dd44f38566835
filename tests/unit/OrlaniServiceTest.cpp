#include "model/Error.h"
#include "sources/OrlaniService.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tallomir;
using namespace tallomir::test;

namespace {

class OrlaniServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(QFileInfo(TOrlaniService::DefaultPath()).path());
        QFile::remove(TOrlaniService::DefaultPath());
    }
    void TearDown() override { QFile::remove(TOrlaniService::DefaultPath()); }

    // The fixtures write their dates month first, as in American English.
    TScopedLanguage FUsFormats{TLanguage::English, QStringLiteral("en_US")};

    static TEventList Load(const QByteArray& AContent, TDate AFrom, TDate ATo)
    {
        WriteAll(TOrlaniService::DefaultPath(), AContent);
        return TOrlaniService::LoadEvents(AFrom, ATo);
    }
    static TEventList LoadYear2024(const QByteArray& AContent)
    {
        return Load(AContent, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
    }
};

struct TTaskLineCase {
    const char* Line;
    bool Accepted;
    const char* Title = "";
    int Year = 0, Month = 0, Day = 0;
    int ColorIndex = 0;
    const char* Notes = "";
};

}  // namespace

TEST_F(OrlaniServiceTest, DefaultPathIsTheTasksFileInTheDocumentsFolder)
{
    EXPECT_EQ(TOrlaniService::DefaultPath(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/orlani/tasks.tsv");
}

TEST_F(OrlaniServiceTest, EachLineIsReadOrSkippedByItsFields)
{
    // English dates: month/day/year. Range: the year 2024.
    const TTaskLineCase LCases[] = {
        {"2\tCall the bank\t10/03/2024", true, "Call the bank", 2024, 10, 3, 2},
        {"9\tNine\t01/02/2024", true, "Nine", 2024, 1, 2, 5},
        {"-3\tMinus three\t01/02/2024", true, "Minus three", 2024, 1, 2, 0},
        {"x\tNot a number\t01/02/2024", true, "Not a number", 2024, 1, 2, 1},
        {"\tEmpty colour\t01/02/2024", true, "Empty colour", 2024, 1, 2, 1},
        {"4294967296\tBeyond 32 bits\t01/02/2024", true, "Beyond 32 bits", 2024, 1, 2, 1},
        {" 4 \t  Padded  \t 1 / 2 / 2024 \t4th is not read\t  The notes  \tsixth", true, "Padded", 2024, 1, 2, 4,
         "The notes"},
        {"3\tFour fields\t01/02/2024\tnot notes", true, "Four fields", 2024, 1, 2, 3},
        {"3\tTrailing tab\t01/02/2024\t\t", true, "Trailing tab", 2024, 1, 2, 3},
        {"\"5\"\t\"Say \"\"hi\"\"\" and more\t\"01/02/2024\"\tx\t\"a \"\"b\"\"\"", true, "Say \"hi\"", 2024, 1, 2, 5,
         "a \"b\""},
        {"1\t\"Unclosed quote\t01/02/2024", true, "Unclosed quote", 2024, 1, 2, 1},
        {"1\tCaff\xc3\xa8\t12/31/2024", true, "Caff??", 2024, 12, 31, 1},
        {"1\tOnly two fields", false},
        {"1\t   \t01/02/2024", false},
        {"1\t\"\"\t01/02/2024", false},
        {"1\tBlank date\t  ", false},
        {"1\tMonth 13\t13/01/2024", false},
        {"1\tNo such day\t02/30/2024", false},
        {"1\tTwo-digit year\t01/02/24", false},
        {"1\tNo year\t01/02", false},
        {"1\tISO form\t2024-01-02", false},
        {"1\tWords\tJan 2 2024", false},
        {"1\tOut of range\t12/31/2023", false},
    };
    for (const TTaskLineCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Line);
        const TEventList LEvents = LoadYear2024(QByteArray(LCase.Line) + "\r\n");
        if (!LCase.Accepted) {
            EXPECT_TRUE(LEvents.empty());
            continue;
        }
        ASSERT_EQ(LEvents.size(), 1u);
        const TGoogleEventInfo& LEvent = *LEvents[0];
        EXPECT_EQ(LEvent.Title, QString::fromUtf8(LCase.Title));
        EXPECT_EQ(LEvent.StartAt, EncodeDate(LCase.Year, LCase.Month, LCase.Day));
        EXPECT_EQ(LEvent.OrlaniColorIndex, LCase.ColorIndex);
        EXPECT_EQ(LEvent.Notes, QString::fromUtf8(LCase.Notes));
    }
}

TEST_F(OrlaniServiceTest, TaskBecomesAnAllDayEventOfTheOrlaniCalendar)
{
    const TEventList LEvents = LoadYear2024("2\tCall the bank\t10/03/2024\t\tAsk about fees\n");
    ASSERT_EQ(LEvents.size(), 1u);
    const TGoogleEventInfo& LEvent = *LEvents[0];
    EXPECT_EQ(LEvent.EventId, "orlani_0");
    EXPECT_EQ(LEvent.CalendarId, "orlani_tasks");
    EXPECT_EQ(LEvent.CalendarName, "Orlani");
    EXPECT_TRUE(LEvent.AllDay);
    EXPECT_TRUE(LEvent.IsOrlani);
    EXPECT_EQ(LEvent.StartAt, EncodeDate(2024, 10, 3));
    EXPECT_EQ(LEvent.EndAt, EncodeDate(2024, 10, 4));
    EXPECT_EQ(LEvent.Notes, "Ask about fees");
    for (const QString* LEmpty : {&LEvent.CalendarColor, &LEvent.CalendarForegroundColor, &LEvent.Location,
                                  &LEvent.HtmlLink, &LEvent.Visibility})
        EXPECT_TRUE(LEmpty->isEmpty());
}

TEST_F(OrlaniServiceTest, ShortDateFollowsTheFormats)
{
    const QByteArray LLine = "2\tCall the bank\t10/03/2024\n";
    {
        TScopedLanguage LItalian(TLanguage::Italian);
        const TEventList LEvents = LoadYear2024(LLine);
        ASSERT_EQ(LEvents.size(), 1u);
        EXPECT_EQ(LEvents[0]->StartAt, EncodeDate(2024, 3, 10));
        // 31 March is a day only in day/month order.
        EXPECT_EQ(LoadYear2024("1\tEnd of March\t31/03/2024\n").size(), 1u);
    }
    {
        // English texts with British formats read the day first too.
        TScopedLanguage LBritish(TLanguage::English);
        ASSERT_EQ(LoadYear2024(LLine).size(), 1u);
        EXPECT_EQ(LoadYear2024(LLine)[0]->StartAt, EncodeDate(2024, 3, 10));
    }
    TScopedLanguage LAmerican(TLanguage::English, QStringLiteral("en_US"));
    const TEventList LEvents = LoadYear2024(LLine);
    ASSERT_EQ(LEvents.size(), 1u);
    EXPECT_EQ(LEvents[0]->StartAt, EncodeDate(2024, 10, 3));
    EXPECT_TRUE(LoadYear2024("1\tEnd of March\t31/03/2024\n").empty());
}

TEST_F(OrlaniServiceTest, MixedLineEndsBlankLinesAndByteOrderMark)
{
    // Written by hand: a UTF-8 byte-order mark, CR LF, LF and CR line ends, blank lines, quoted fields,
    // tasks outside March 2026 and malformed lines.
    WriteAll(TOrlaniService::DefaultPath(), ReadAll(TALLOMIR_TEST_FIXTURES "/tasks/mixed-line-ends.tsv"));
    const TEventList LEvents = TOrlaniService::LoadEvents(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    struct TExpected {
        const char* Title;
        int Day;
        int ColorIndex;
        const char* Notes;
    };
    const TExpected LExpected[] = {
        // The mark makes the first field "???3": not a number.
        {"Pay rent", 1, 1, "First line after a byte-order mark"},
        {"Call \"Ada\"", 5, 5, "Bring the \"blue\" folder"},
        {"Book club", 5, 2, ""},
        {"Caff?? with Luca", 31, 0, ""},
        {"Last line without a line end", 20, 2, ""},
    };
    ASSERT_EQ(LEvents.size(), std::size(LExpected));
    for (size_t I = 0; I < LEvents.size(); ++I) {
        SCOPED_TRACE(I);
        // Lines skipped for their date use up no number.
        EXPECT_EQ(LEvents[I]->EventId, QStringLiteral("orlani_%1").arg(I));
        EXPECT_EQ(LEvents[I]->Title, QString::fromUtf8(LExpected[I].Title));
        EXPECT_EQ(LEvents[I]->StartAt, EncodeDate(2026, 3, LExpected[I].Day));
        EXPECT_EQ(LEvents[I]->OrlaniColorIndex, LExpected[I].ColorIndex);
        EXPECT_EQ(LEvents[I]->Notes, QString::fromUtf8(LExpected[I].Notes));
    }
}

TEST_F(OrlaniServiceTest, RangeBoundsAreIncludedAndIdentifiersCountOnlyAcceptedTasks)
{
    const QByteArray LFile =
        "1\tBefore\t03/04/2026\n1\tFirst\t03/05/2026\n1\tSecond\t03/05/2026\n1\tAfter\t03/06/2026\n";
    const TEventList LOneDay = Load(LFile, EncodeDate(2026, 3, 5), EncodeDate(2026, 3, 5));
    ASSERT_EQ(LOneDay.size(), 2u);
    EXPECT_EQ(LOneDay[0]->Title, "First");
    EXPECT_EQ(LOneDay[0]->EventId, "orlani_0");
    EXPECT_EQ(LOneDay[1]->Title, "Second");
    EXPECT_EQ(LOneDay[1]->EventId, "orlani_1");
    const TEventList LWide = Load(LFile, EncodeDate(2026, 3, 4), EncodeDate(2026, 3, 6));
    ASSERT_EQ(LWide.size(), 4u);
    EXPECT_EQ(LWide[1]->EventId, "orlani_1");
    EXPECT_EQ(LWide[1]->Title, "First");
}

TEST_F(OrlaniServiceTest, MissingOrUnreadableFileIsAnError)
{
    EXPECT_FALSE(TOrlaniService::TasksFileExists());
    try {
        TOrlaniService::LoadEvents(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31));
        FAIL() << "a missing file must raise";
    } catch (const Error& LError) {
        EXPECT_TRUE(LError.Message().contains(TOrlaniService::DefaultPath())) << LError.what();
    }
    // A folder in the file's place is no tasks file.
    ASSERT_TRUE(QDir().mkpath(TOrlaniService::DefaultPath()));
    EXPECT_FALSE(TOrlaniService::TasksFileExists());
    EXPECT_THROW(TOrlaniService::LoadEvents(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)), Error);
    ASSERT_TRUE(QDir().rmdir(TOrlaniService::DefaultPath()));

    WriteAll(TOrlaniService::DefaultPath(), "");
    EXPECT_TRUE(TOrlaniService::TasksFileExists());
    EXPECT_TRUE(TOrlaniService::LoadEvents(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)).empty());
    if (geteuid() != 0) {
        QFile::setPermissions(TOrlaniService::DefaultPath(), QFileDevice::WriteOwner);
        EXPECT_THROW(TOrlaniService::LoadEvents(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)), Error);
    }
}

TEST(OrlaniTaskColorTest, IndexesOutsideTheTableGetTheColourOfOne)
{
    const std::pair<qint32, TAlphaColor> LCases[] = {
        {0, 0xFF9E9E9E}, {1, 0xFF00BCD4}, {2, 0xFFFFEB3B},  {3, 0xFFFF9800},         {4, 0xFFF44336},
        {5, 0xFF4CAF50}, {6, 0xFF00BCD4}, {-1, 0xFF00BCD4}, {INT32_MIN, 0xFF00BCD4}, {INT32_MAX, 0xFF00BCD4},
    };
    for (const auto& [LIndex, LColor] : LCases)
        EXPECT_EQ(OrlaniTaskColor(LIndex), LColor) << LIndex;
}
