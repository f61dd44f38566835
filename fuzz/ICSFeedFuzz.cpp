// A feed's whole way through: unfolding, the parse, and the expansion of rules and zones over a range.
#include "ICSFuzzSupport.h"
#include "model/Error.h"
#include "sources/ICSRecurrence.h"

using namespace tallomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    fuzz::SetUpOnce();
    const QString LText = fuzz::TextOf(AData, ASize);
    fuzz::CheckUnfolded(LText);

    qsizetype LLogLines = 0;
    try {
        const TICSLogProc LLog = [&LLogLines](const QString&) { ++LLogLines; };
        TICSFeed LFeed = ReadICSFeed(LText, fuzz::FuzzCalendarId(), QString(), QStringLiteral("#FF112233"), LLog);
        // The seeds' dates fall in this range, so rules, EXDATEs and zones are followed.
        fuzz::CheckEvents(ExpandICSEvents(LFeed, EncodeDate(2024, 3, 1), EncodeDate(2024, 5, 1), LLog));
        fuzz::Check(LLogLines >= 1);
    } catch (const ConversionError&) {
        // A date part that is a number out of range ends the parse by design.
    }
    return 0;
}
