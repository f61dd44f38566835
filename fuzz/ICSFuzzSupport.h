// What the ICS fuzz targets share: the process set-up, the checks of unfolding and of the events every parse keeps.
#pragma once

#include "i18n/Localization.h"
#include "model/Error.h"
#include "sources/ICSParser.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The logical lines of the whole text decoded, the plain way: what the lines decoded one by one must give.
inline QStringList DecodedThenUnfolded(const QByteArray& AFeed)
{
    const QString LText = QString::fromUtf8(AFeed);
    QStringList LResult;
    qsizetype LStart = 0;
    while (LStart < LText.size()) {
        qsizetype LEnd = LStart;
        while (LEnd < LText.size() && LText[LEnd] != u'\r' && LText[LEnd] != u'\n')
            ++LEnd;
        const QStringView LLine = QStringView(LText).sliced(LStart, LEnd - LStart);
        if (LStart > 0 && !LResult.isEmpty() && (LLine.startsWith(u' ') || LLine.startsWith(u'\t')))
            LResult.back() += LLine.sliced(1);
        else
            LResult.append(LLine.toString());
        LStart = LEnd + (LEnd + 1 < LText.size() && LText[LEnd] == u'\r' && LText[LEnd + 1] == u'\n' ? 2 : 1);
    }
    return LResult;
}

// The count agrees with the lines, and they read as the whole text decoded and then unfolded.
inline void CheckUnfolded(const QByteArray& AFeed)
{
    const TICSLines LLines = UnfoldLines(AFeed);
    Check(CountICSLines(QByteArrayView(AFeed)) == LLines.Count());
    const QStringList LExpected = DecodedThenUnfolded(AFeed);
    Check(LExpected.size() == LLines.Count());
    QString LBuffer;
    for (qsizetype LIndex = 0; LIndex < LLines.Count(); ++LIndex)
        Check(LLines.Line(LIndex, LBuffer) == LExpected[LIndex]);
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

// One run of a target: the set-up, the unfolding's checks, then AParse with the feed's bytes and a log that counts its
// lines; the events it returns are checked. A date part out of range ends a parse by design.
template <typename TParse>
int RunTarget(const uint8_t* AData, size_t ASize, TParse AParse)
{
    SetUpOnce();
    const QByteArray LFeed =
        QByteArray::fromRawData(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));
    CheckUnfolded(LFeed);
    qsizetype LLogLines = 0;
    try {
        const TICSLogProc LLog = [&LLogLines](const QString&) { ++LLogLines; };
        CheckEvents(AParse(LFeed, LLog));
        Check(LLogLines >= 1);
    } catch (const ConversionError&) {
    }
    return 0;
}

}  // namespace tallomir::fuzz
