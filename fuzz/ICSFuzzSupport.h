// What the ICS fuzz targets share: the process set-up, the checks of unfolding and of the events every parse keeps.
#pragma once

#include "i18n/Localization.h"
#include "model/Error.h"
#include "sources/ICSParser.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace tallomir::fuzz {

// A fixed zone with daylight-saving time, so UTC conversions take the interesting paths.
inline void SetUpOnce()
{
    static const bool LReady = [] {
        setenv("TZ", "Europe/Rome", 1);
        tzset();
        LoadEnglishTexts(AppTexts);
        return true;
    }();
    (void)LReady;
}

inline void Check(bool ACondition)
{
    if (!ACondition)
        std::abort();
}

inline QString TextOf(const uint8_t* AData, size_t ASize)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));
}

// The count agrees with the lines; no logical line keeps a break, and none is longer than the text.
inline void CheckUnfolded(const QString& AText)
{
    const TICSLines LLines = UnfoldLines(AText);
    Check(CountICSLines(AText) == LLines.Count());
    QString LBuffer;
    for (qsizetype LIndex = 0; LIndex < LLines.Count(); ++LIndex) {
        const QStringView LLine = LLines.Line(LIndex, LBuffer);
        Check(LLine.size() <= AText.size());
        Check(!LLine.contains(u'\r') && !LLine.contains(u'\n'));
    }
}

inline const QString& FuzzCalendarId()
{
    static const QString LId = QStringLiteral("ics_fuzz");
    return LId;
}

// What the closing rules promise for every event they keep.
inline void CheckEvents(const TEventList& AEvents)
{
    for (const auto& LEvent : AEvents) {
        Check(LEvent->StartAt > 0);
        Check(LEvent->EndAt != 0);
        Check(!LEvent->Title.isEmpty());
        Check(LEvent->CalendarId == FuzzCalendarId());
    }
}

// One run of a target: the set-up, the unfolding's checks, then AParse with the text and a log that counts its
// lines; the events it returns are checked. A date part out of range ends a parse by design.
template <typename TParse>
int RunTarget(const uint8_t* AData, size_t ASize, TParse AParse)
{
    SetUpOnce();
    const QString LText = TextOf(AData, ASize);
    CheckUnfolded(LText);
    qsizetype LLogLines = 0;
    try {
        const TICSLogProc LLog = [&LLogLines](const QString&) { ++LLogLines; };
        CheckEvents(AParse(LText, LLog));
        Check(LLogLines >= 1);
    } catch (const ConversionError&) {
    }
    return 0;
}

}  // namespace tallomir::fuzz
