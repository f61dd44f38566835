// Unfolding and the parse alone: without libical's expansion, many times the executions per second reach deeper
// into the parser's own states.
#include "ICSFuzzSupport.h"
#include "model/Error.h"

using namespace tallomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    fuzz::SetUpOnce();
    const QString LText = fuzz::TextOf(AData, ASize);
    fuzz::CheckUnfolded(LText);

    qsizetype LLogLines = 0;
    try {
        const TICSLogProc LLog = [&LLogLines](const QString&) { ++LLogLines; };
        fuzz::CheckEvents(ParseICSEvents(LText, fuzz::FuzzCalendarId(), QString(), QStringLiteral("#FF112233"), LLog));
        fuzz::Check(LLogLines >= 1);
    } catch (const ConversionError&) {
        // A date part that is a number out of range ends the parse by design.
    }
    return 0;
}
