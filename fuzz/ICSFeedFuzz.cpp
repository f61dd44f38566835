// A feed's whole way through: unfolding, the parse, and the expansion of rules and zones over a range.
#include "ICSFuzzSupport.h"
#include "sources/ICSRecurrence.h"

using namespace tallomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    return fuzz::RunTarget(AData, ASize, [](const QByteArray& AFeed, const TICSLogProc& ALog) {
        TICSFeed LFeed = ReadICSFeed(AFeed, fuzz::FuzzCalendarId(), QString(), QStringLiteral("#FF112233"), ALog);
        // The seeds' dates fall in this range, so rules, EXDATEs and zones are followed.
        return ExpandICSEvents(LFeed, EncodeDate(2024, 3, 1), EncodeDate(2024, 5, 1), ALog);
    });
}
