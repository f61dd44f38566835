#include "i18n/Localization.h"
#include "model/Error.h"
#include "sources/ICSParser.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

using namespace tallomir;

namespace {

// A fixed zone with daylight-saving time, so UTC conversions take the interesting paths.
int Setup()
{
    setenv("TZ", "Europe/Rome", 1);
    tzset();
    LoadEnglishTexts(AppTexts);
    return 0;
}

void Check(bool ACondition)
{
    if (!ACondition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    static const int LReady = Setup();
    (void)LReady;
    const QString LText = QString::fromUtf8(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));

    // No logical line keeps a break, and none is longer than the text.
    const TICSLines LLines = UnfoldLines(LText);
    QString LBuffer;
    for (qsizetype LIndex = 0; LIndex < LLines.Count(); ++LIndex) {
        const QStringView LLine = LLines.Line(LIndex, LBuffer);
        Check(LLine.size() <= LText.size());
        Check(!LLine.contains(u'\r') && !LLine.contains(u'\n'));
    }

    qsizetype LLogLines = 0;
    try {
        const TEventList LEvents =
            ParseICSEvents(LText, QStringLiteral("ics_fuzz"), QString(), QStringLiteral("#FF112233"),
                           [&LLogLines](const QString&) { ++LLogLines; });
        // What the closing rules promise for every event they keep.
        for (const auto& LEvent : LEvents) {
            Check(LEvent->StartAt > 0);
            Check(LEvent->EndAt != 0);
            Check(!LEvent->Title.isEmpty());
            Check(LEvent->CalendarId == QStringLiteral("ics_fuzz"));
        }
        Check(LLogLines >= 1);
    } catch (const ConversionError&) {
        // A date part that is a number out of range ends the parse by design.
    }
    return 0;
}
