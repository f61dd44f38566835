// Unfolding and the parse alone: without libical's expansion, many times the executions per second reach deeper
// into the parser's own states.
#include "ICSFuzzSupport.h"

using namespace tallomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    return fuzz::RunTarget(AData, ASize, [](const QByteArray& AFeed, const TICSLogProc& ALog) {
        return ParseICSEvents(AFeed, fuzz::FuzzCalendarId(), QString(), QStringLiteral("#FF112233"), ALog);
    });
}
