/*
 * Tests TDayRanges, which keeps whole-day spans merged as they are added, and its storage as
 * "loadedDays" in TSyncCache text. D builds 2026 dates so that cases read as month and day. The
 * first two tests drive Add from a table and probe Covers and Contains. The last writes a cache
 * with ToText, reads it back through FromPaddedText, FromJSON and Clone, and feeds FromJSON
 * malformed and older JSON.
 */
#include "model/DayRanges.h"
#include "model/StoredRecords.h"

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// Day number for a date in 2026; D(5, 31) is 31 May.
TDate D(int AMonth, int ADay)
{
    return EncodeDate(2026, AMonth, ADay);
}

// Spans that overlap or touch become one; a gap of a day keeps them apart; a reversed span adds nothing.
TEST(DayRanges, AddedSpansJoinWhenTheyOverlapOrTouch)
{
    using TSpans = std::vector<TDayRanges::TSpan>;
    // One row gives the spans added in order and the merged spans Spans() must then return.
    struct TCase {
        const char* Name;
        TSpans Added;
        TSpans Expected;
    };
    // Spans are inclusive of both ends, so 31 May and 1 June touch and merge; in the last row,
    // 0.75 and 0.25 of a day are 18:00 and 06:00, and both fall back to their whole days.
    const TCase LCases[] = {
        {"one", {{D(5, 1), D(5, 31)}}, {{D(5, 1), D(5, 31)}}},
        {"touching", {{D(5, 1), D(5, 31)}, {D(6, 1), D(6, 30)}}, {{D(5, 1), D(6, 30)}}},
        {"a day apart", {{D(5, 1), D(5, 30)}, {D(6, 1), D(6, 30)}}, {{D(5, 1), D(5, 30)}, {D(6, 1), D(6, 30)}}},
        {"added out of order", {{D(9, 1), D(9, 30)}, {D(5, 1), D(5, 31)}}, {{D(5, 1), D(5, 31)}, {D(9, 1), D(9, 30)}}},
        {"bridging two", {{D(5, 1), D(5, 10)}, {D(5, 20), D(5, 31)}, {D(5, 5), D(5, 25)}}, {{D(5, 1), D(5, 31)}}},
        {"inside another", {{D(5, 1), D(5, 31)}, {D(5, 3), D(5, 4)}}, {{D(5, 1), D(5, 31)}}},
        {"reversed", {{D(5, 31), D(5, 1)}}, {}},
        {"times of day count as their day", {{D(5, 1) + 0.75, D(5, 2) + 0.25}}, {{D(5, 1), D(5, 2)}}},
    };
    for (const TCase& LCase : LCases) {
        TDayRanges LRanges;
        for (const auto& LSpan : LCase.Added)
            LRanges.Add(LSpan.First, LSpan.Last);
        EXPECT_EQ(LRanges.Spans(), LCase.Expected) << LCase.Name;
    }
}

TEST(DayRanges, CoversOnlyWhatOneSpanHoldsWhole)
{
    TDayRanges LRanges;
    LRanges.Add(D(5, 1), D(5, 31));
    LRanges.Add(D(9, 1), D(9, 30));
    EXPECT_TRUE(LRanges.Covers(D(5, 1), D(5, 31)));
    EXPECT_TRUE(LRanges.Contains(D(9, 30)));
    EXPECT_FALSE(LRanges.Contains(D(6, 1)));
    // The span must lie inside a single stored span; a partial overlap is not enough.
    EXPECT_FALSE(LRanges.Covers(D(5, 20), D(6, 2))) << "runs past the end";
    // Covering both ends in separate spans is still not covered, because June to August is
    // missing.
    EXPECT_FALSE(LRanges.Covers(D(5, 1), D(9, 30))) << "the months between are not loaded";
    // A default-built TDayRanges contains no day.
    EXPECT_FALSE(TDayRanges().Contains(D(5, 1)));
}

// The loaded days are kept in the cache file, by both of its readers; a cache without them (an older version's)
// reads as nothing loaded, and pairs that are no dates are left out.
TEST(DayRanges, TheCacheKeepsTheLoadedDays)
{
    TSyncCache LCache;
    // An empty set writes no loadedDays key at all.
    EXPECT_EQ(LCache.ToText().find("loadedDays"), std::string::npos) << "nothing loaded, nothing written";
    LCache.LoadedDays.Add(D(5, 1), D(6, 13));
    LCache.LoadedDays.Add(D(8, 30), D(10, 17));
    const std::string LText = LCache.ToText();
    // Each span is written as a pair of yyyy-mm-dd texts, in order.
    EXPECT_NE(LText.find(R"("loadedDays":[["2026-05-01","2026-06-13"],["2026-08-30","2026-10-17"]])"),
              std::string::npos)
        << LText;
    std::string LPadded = LText;
    // FromPaddedText reads up to TextPadding bytes past the text, so the buffer is zero-filled
    // beyond it while the view covers only the text itself.
    LPadded.resize(LText.size() + TSyncCache::TextPadding);
    const auto LFast = TSyncCache::FromPaddedText(std::string_view(LPadded.data(), LText.size()));
    EXPECT_EQ(LFast->LoadedDays.Spans(), LCache.LoadedDays.Spans());
    const auto LJson = ParseJsonText(LText);
    ASSERT_TRUE(LJson);
    EXPECT_EQ(TSyncCache::FromJSON(&*LJson)->LoadedDays.Spans(), LCache.LoadedDays.Spans());
    EXPECT_EQ(LCache.Clone()->LoadedDays.Spans(), LCache.LoadedDays.Spans());

    // Only the last entry is a pair of valid dates; the one-element pair, the pair holding "x" and
    // the bare 7 are each skipped.
    const auto LOdd =
        ParseJsonText(R"({"loadedDays":[["2026-05-01"],["x","2026-05-03"],7,["2026-07-01","2026-07-02"]]})");
    ASSERT_TRUE(LOdd);
    const auto LRead = TSyncCache::FromJSON(&*LOdd);
    ASSERT_EQ(LRead->LoadedDays.Spans().size(), 1u);
    EXPECT_TRUE(LRead->LoadedDays.Covers(D(7, 1), D(7, 2)));
    const auto LOld = ParseJsonText(R"({"lastSyncUtc":"2026-05-11T07:00:00Z","events":[]})");
    // JSON without loadedDays reads as nothing loaded rather than failing.
    EXPECT_TRUE(TSyncCache::FromJSON(&*LOld)->LoadedDays.Empty());
}

}  // namespace
}  // namespace tallomir
