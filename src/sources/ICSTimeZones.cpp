#include "sources/ICSTimeZones.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "platform/ZoneDatabase.h"
#include "sources/ICSLog.h"
#include "sources/ICalHandle.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>
#include <optional>
#include <vector>

namespace tallomir {

namespace {

TDateTime EncodeWall(const TICSWallClock& AWall)
{
    return EncodeDateTime(AWall.Year, AWall.Month, AWall.Day, AWall.Hour, AWall.Minute, AWall.Second);
}

class TLocalZone final : public TICSZone {
public:
    TDateTime ToLocal(const TICSWallClock& AWall) const override { return EncodeWall(AWall); }
    TICSWallClock WallAtUtc(qint64 AUtcSecs) const override
    {
        return WallOf(UtcToLocal(FromUnixMSecs(AUtcSecs * 1000)));
    }
};

class TUtcZone final : public TICSZone {
public:
    TDateTime ToLocal(const TICSWallClock& AWall) const override { return UtcToLocal(EncodeWall(AWall)); }
    TICSWallClock WallAtUtc(qint64 AUtcSecs) const override { return WallOf(FromUnixMSecs(AUtcSecs * 1000)); }
};

// Qt's zones, with the stretches between transitions already met: inside one, far from its ends, a wall-clock
// time is that stretch's offset from UTC, so only a time near a transition or in a new stretch asks Qt.
class TQtZone final : public TICSZone {
public:
    explicit TQtZone(QTimeZone AZone) : FZone(std::move(AZone)) {}
    TDateTime ToLocal(const TICSWallClock& AWall) const override
    {
        const std::optional<qint64> LWallMs = WallMSecs(AWall);
        if (LWallMs) {
            for (const TStretch& LStretch : FStretches) {
                const qint64 LUtc = *LWallMs - LStretch.OffsetMSecs;
                if (LUtc >= LStretch.FromUtc + Margin && LUtc < LStretch.ToUtc - Margin)
                    return UtcToLocal(FromUnixMSecs(LUtc));
            }
        }
        const QDateTime LAt(QDate(AWall.Year, AWall.Month, AWall.Day), QTime(AWall.Hour, AWall.Minute, AWall.Second),
                            FZone);
        const qint64 LUtc = LAt.toMSecsSinceEpoch();
        if (LWallMs && LAt.isValid())
            Learn(LAt, LUtc, *LWallMs - LUtc);
        return UtcToLocal(FromUnixMSecs(LUtc));
    }
    TICSWallClock WallAtUtc(qint64 AUtcSecs) const override
    {
        const QDateTime LAt = QDateTime::fromSecsSinceEpoch(AUtcSecs, FZone);
        return WallOf(EncodeDateTime(LAt.date().year(), LAt.date().month(), LAt.date().day(), LAt.time().hour(),
                                     LAt.time().minute(), LAt.time().second()));
    }

private:
    // Wall-clock times within two days of a transition are left to Qt: its gaps and overlaps are never guessed.
    static constexpr qint64 Margin = 2 * MSecsPerDay;
    static constexpr size_t MaxStretches = 64;

    struct TStretch {
        qint64 FromUtc;
        qint64 ToUtc;
        qint64 OffsetMSecs;
    };

    // The wall-clock time as milliseconds since the epoch, read as if it were UTC; none for a time Qt would not
    // take as it stands.
    static std::optional<qint64> WallMSecs(const TICSWallClock& AWall)
    {
        TDateTime LDay = 0;
        if (!TryEncodeDate(AWall.Year, AWall.Month, AWall.Day, LDay) ||
            !QTime::isValid(AWall.Hour, AWall.Minute, AWall.Second))
            return std::nullopt;
        return ToUnixMSecs(LDay) + (AWall.Hour * 3600 + AWall.Minute * 60 + AWall.Second) * qint64{1000};
    }

    // Keeps the stretch around AAt when the time sits well inside it and its offset is the one Qt gave.
    void Learn(const QDateTime& AAt, qint64 AUtc, qint64 AOffsetMSecs) const
    {
        if (FStretches.size() >= MaxStretches || AOffsetMSecs != qint64{AAt.offsetFromUtc()} * 1000)
            return;
        // Near the end of a known stretch: asking for its transitions again would find the same ones.
        for (const TStretch& LKnown : FStretches)
            if (AUtc >= LKnown.FromUtc && AUtc < LKnown.ToUtc)
                return;
        TStretch LStretch{std::numeric_limits<qint64>::min() / 2, std::numeric_limits<qint64>::max() / 2, AOffsetMSecs};
        if (FZone.hasTransitions()) {
            const QTimeZone::OffsetData LBefore = FZone.previousTransition(AAt.addMSecs(1));
            const QTimeZone::OffsetData LAfter = FZone.nextTransition(AAt);
            if (LBefore.atUtc.isValid())
                LStretch.FromUtc = LBefore.atUtc.toMSecsSinceEpoch();
            if (LAfter.atUtc.isValid())
                LStretch.ToUtc = LAfter.atUtc.toMSecsSinceEpoch();
            // With daylight time, no next transition means the rules ran out, not that the offset stays.
            else if (FZone.hasDaylightTime())
                return;
        }
        if (AUtc >= LStretch.FromUtc + Margin && AUtc < LStretch.ToUtc - Margin)
            FStretches.push_back(LStretch);
    }

    QTimeZone FZone;
    mutable std::vector<TStretch> FStretches;
};

class TVTimezoneZone final : public TICSZone {
public:
    explicit TVTimezoneZone(TICalTimeZone AZone) : FZone(std::move(AZone)) {}
    TDateTime ToLocal(const TICSWallClock& AWall) const override
    {
        icaltimetype LTime = ICalTime(AWall);
        LTime.is_date = 0;
        const time_t LUtc = icaltime_as_timet_with_zone(LTime, FZone.get());
        return UtcToLocal(FromUnixMSecs(static_cast<qint64>(LUtc) * 1000));
    }
    TICSWallClock WallAtUtc(qint64 AUtcSecs) const override
    {
        return ICalWallClock(icaltime_from_timet_with_zone(static_cast<time_t>(AUtcSecs), 0, FZone.get()), false);
    }

private:
    TICalTimeZone FZone;
};

std::optional<QTimeZone> OpenZoneDatabaseName(const QByteArray& AId)
{
    // The names the database keeps as links are not listed as available, yet QTimeZone opens them.
    if (AId.isEmpty() || (!QTimeZone::isTimeZoneIdAvailable(AId) && !IsZoneDatabaseName(AId)))
        return std::nullopt;
    QTimeZone LZone(AId);
    if (!LZone.isValid())
        return std::nullopt;
    return LZone;
}

// A VTIMEZONE is a few hundred bytes; a bigger one is no zone we would trust libical to read from a feed.
constexpr qsizetype MaxVTimezoneChars = 64 * 1024;

// Real zones change their offset by yearly rules on a month, a weekday or a day of the month. libical expands a
// block's rules into every change up to its horizon for each conversion it cannot answer from what it has, so a
// rule that repeats each minute, or picks hours or days of the year, would hold a sync for minutes.
bool HasOnlyZoneLikeRules(const QString& AVTimezone)
{
    const auto LUnused = [](const short* AParts) { return AParts[0] == ICAL_RECURRENCE_ARRAY_MAX; };
    for (QStringView LLine : QStringView(AVTimezone).split(u'\n')) {
        LLine = LLine.trimmed();
        if (!LLine.startsWith(u"RRULE", Qt::CaseInsensitive))
            continue;
        const icalrecurrencetype LRule = icalrecurrencetype_from_string(ValueAfterColon(LLine).toUtf8().constData());
        if (LRule.freq != ICAL_YEARLY_RECURRENCE || !LUnused(LRule.by_second) || !LUnused(LRule.by_minute) ||
            !LUnused(LRule.by_hour) || !LUnused(LRule.by_year_day) || !LUnused(LRule.by_week_no) ||
            !LUnused(LRule.by_set_pos))
            return false;
    }
    return true;
}

}  // namespace

TICSWallClock WallOf(TDateTime AValue)
{
    const TDateParts LParts = DecodeDateTime(AValue);
    TICSWallClock LWall;
    LWall.Year = LParts.Year;
    LWall.Month = LParts.Month;
    LWall.Day = LParts.Day;
    LWall.Hour = LParts.Hour;
    LWall.Minute = LParts.Minute;
    LWall.Second = LParts.Second;
    return LWall;
}

const TICSZone& LocalICSZone()
{
    static const TLocalZone LZone;
    return LZone;
}

const TICSZone& UtcICSZone()
{
    static const TUtcZone LZone;
    return LZone;
}

TICSZones::TICSZones(QString AFeedName, TICSLogProc ALog, std::shared_ptr<TICSContentLog> AContentLog)
    : FFeedName(std::move(AFeedName)),
      FLog(std::move(ALog)),
      FContentLog(AContentLog ? std::move(AContentLog) : std::make_shared<TICSContentLog>())
{
}

TICSZones::~TICSZones() = default;

void TICSZones::AddVTimezone(const QString& ATzid, QString AText)
{
    if (ATzid.isEmpty() || AText.size() > MaxVTimezoneChars)
        return;
    // TZID is a text value: a producer may escape the commas that a quoted TZID parameter writes plainly.
    const QString LUnescaped = UnescapeText(ATzid);
    if (LUnescaped != ATzid && !FVTimezones.contains(LUnescaped))
        FVTimezones.insert(LUnescaped, AText);
    if (!FVTimezones.contains(ATzid))
        FVTimezones.insert(ATzid, std::move(AText));
}

std::unique_ptr<TICSZone> TICSZones::ResolveByName(const QString& ATzid)
{
    const QByteArray LId = ATzid.toUtf8();
    if (std::optional<QTimeZone> LZone = OpenZoneDatabaseName(LId))
        return std::make_unique<TQtZone>(std::move(*LZone));
    const QByteArray LIana = QTimeZone::windowsIdToDefaultIanaId(LId);
    if (std::optional<QTimeZone> LZone = OpenZoneDatabaseName(LIana))
        return std::make_unique<TQtZone>(std::move(*LZone));
    // "/mozilla.org/20050126_1/America/New_York": the longest tail after a slash that is a known name.
    for (qsizetype LSlash = LId.indexOf('/'); LSlash >= 0; LSlash = LId.indexOf('/', LSlash + 1))
        if (std::optional<QTimeZone> LZone = OpenZoneDatabaseName(LId.mid(LSlash + 1)))
            return std::make_unique<TQtZone>(std::move(*LZone));
    return nullptr;
}

std::unique_ptr<TICSZone> TICSZones::Resolve(const QString& ATzid) const
{
    if (std::unique_ptr<TICSZone> LZone = ResolveByName(ATzid))
        return LZone;
    const auto LBlock = FVTimezones.constFind(ATzid);
    if (LBlock != FVTimezones.constEnd() && HasOnlyZoneLikeRules(*LBlock)) {
        if (TICalTimeZone LZone = NewICalTimeZone(LBlock->toUtf8().constData()))
            return std::make_unique<TVTimezoneZone>(std::move(LZone));
    }
    return nullptr;
}

const TICSZone& TICSZones::Zone(const QString& ATzid)
{
    auto LFound = FResolved.find(ATzid);
    if (LFound == FResolved.end()) {
        std::shared_ptr<TICSZone> LZone = Resolve(ATzid);
        if (!LZone && FContentLog->Admit())
            LogICS(FLog, FormatText(AppTexts.LogIcsUnknownTimeZoneFmt, {QuotedFeedText(ATzid), FFeedName}));
        LFound = FResolved.insert(ATzid, std::move(LZone));
    }
    return *LFound ? **LFound : LocalICSZone();
}

const TICSZone* TICSZones::KnownZone(const QString& ATzid)
{
    auto LFound = FResolved.find(ATzid);
    if (LFound == FResolved.end()) {
        std::shared_ptr<TICSZone> LZone = ResolveByName(ATzid);
        if (!LZone)
            return nullptr;
        LFound = FResolved.insert(ATzid, std::move(LZone));
    }
    return LFound->get();
}

const TICSZone& TICSZones::ZoneOf(const TICSWallClock& AWall, const QString& ATzid)
{
    if (AWall.IsUtc)
        return UtcICSZone();
    if (AWall.IsDate || ATzid.isEmpty())
        return LocalICSZone();
    return Zone(ATzid);
}

}  // namespace tallomir
