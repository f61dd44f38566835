#include "sources/ICSTimeZones.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "sources/ICalHandle.h"

#include <QDateTime>
#include <QTimeZone>

namespace tallomir {

namespace {

int Digits(QStringView AText, bool& AOk)
{
    int LValue = 0;
    for (QChar LChar : AText) {
        if (LChar < u'0' || LChar > u'9') {
            AOk = false;
            return 0;
        }
        LValue = LValue * 10 + (LChar.unicode() - u'0');
    }
    return LValue;
}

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

class TQtZone final : public TICSZone {
public:
    explicit TQtZone(QTimeZone AZone) : FZone(std::move(AZone)) {}
    TDateTime ToLocal(const TICSWallClock& AWall) const override
    {
        const QDateTime LAt(QDate(AWall.Year, AWall.Month, AWall.Day), QTime(AWall.Hour, AWall.Minute, AWall.Second),
                            FZone);
        return UtcToLocal(FromUnixMSecs(LAt.toMSecsSinceEpoch()));
    }
    TICSWallClock WallAtUtc(qint64 AUtcSecs) const override
    {
        const QDateTime LAt = QDateTime::fromSecsSinceEpoch(AUtcSecs, FZone);
        return WallOf(EncodeDateTime(LAt.date().year(), LAt.date().month(), LAt.date().day(), LAt.time().hour(),
                                     LAt.time().minute(), LAt.time().second()));
    }

private:
    QTimeZone FZone;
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

// A VTIMEZONE is a few hundred bytes; a bigger one is no zone we would trust libical to read from a feed.
constexpr qsizetype MaxVTimezoneChars = 64 * 1024;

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

bool ReadICSWallClock(QStringView AValue, TICSWallClock& AResult)
{
    AResult = TICSWallClock();
    QStringView LText = AValue;
    if (LText.endsWith(u'Z')) {
        AResult.IsUtc = true;
        LText.chop(1);
    }
    bool LOk = true;
    if (LText.size() == 8) {
        AResult.IsDate = !AResult.IsUtc;
    } else if (LText.size() != 15 || LText[8] != u'T') {
        return false;
    } else {
        AResult.Hour = Digits(LText.sliced(9, 2), LOk);
        AResult.Minute = Digits(LText.sliced(11, 2), LOk);
        AResult.Second = Digits(LText.sliced(13, 2), LOk);
    }
    AResult.Year = Digits(LText.sliced(0, 4), LOk);
    AResult.Month = Digits(LText.sliced(4, 2), LOk);
    AResult.Day = Digits(LText.sliced(6, 2), LOk);
    TDateTime LUnused = 0;
    return LOk && AResult.Hour < 24 && AResult.Minute < 60 && AResult.Second < 61 &&
           TryEncodeDate(AResult.Year, AResult.Month, AResult.Day, LUnused) && AResult.Year > 0;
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

TICSZones::TICSZones(QString AFeedName, TICSLogProc ALog) : FFeedName(std::move(AFeedName)), FLog(std::move(ALog)) {}

TICSZones::~TICSZones() = default;

void TICSZones::AddVTimezone(const QString& ATzid, QString AText)
{
    if (!ATzid.isEmpty() && !FVTimezones.contains(ATzid) && AText.size() <= MaxVTimezoneChars)
        FVTimezones.insert(ATzid, std::move(AText));
}

std::unique_ptr<TICSZone> TICSZones::Resolve(const QString& ATzid) const
{
    const QByteArray LId = ATzid.toUtf8();
    if (QTimeZone::isTimeZoneIdAvailable(LId))
        return std::make_unique<TQtZone>(QTimeZone(LId));
    const QByteArray LIana = QTimeZone::windowsIdToDefaultIanaId(LId);
    if (!LIana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(LIana))
        return std::make_unique<TQtZone>(QTimeZone(LIana));
    // "/mozilla.org/20050126_1/America/New_York": the longest tail after a slash that is a known name.
    for (qsizetype LSlash = LId.indexOf('/'); LSlash >= 0; LSlash = LId.indexOf('/', LSlash + 1)) {
        const QByteArray LTail = LId.mid(LSlash + 1);
        if (!LTail.isEmpty() && QTimeZone::isTimeZoneIdAvailable(LTail))
            return std::make_unique<TQtZone>(QTimeZone(LTail));
    }
    const auto LBlock = FVTimezones.constFind(ATzid);
    if (LBlock != FVTimezones.constEnd()) {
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
        if (!LZone)
            LogICS(FLog, FormatText(AppTexts.LogIcsUnknownTimeZoneFmt, {ATzid, FFeedName}));
        LFound = FResolved.insert(ATzid, std::move(LZone));
    }
    return *LFound ? **LFound : LocalICSZone();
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
