#include "sources/OrlaniService.h"

#include "i18n/Localization.h"
#include "model/CalendarIds.h"
#include "model/Error.h"
#include "model/Text.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>

namespace tallomir {

namespace {

const QString OrlaniCalendarName = QStringLiteral("Orlani");

constexpr qint32 DefaultColorIndex = 1;
constexpr qint32 MaxColorIndex = 5;

// The file is 7-bit ASCII: a byte above 127 (and so a UTF-8 byte-order mark) becomes "?", never a letter.
QString DecodeAscii(const QByteArray& ABytes)
{
    QString LText(ABytes.size(), Qt::Uninitialized);
    QChar* LOut = LText.data();
    for (const char LByte : ABytes) {
        const auto LCode = static_cast<unsigned char>(LByte);
        *LOut++ = QChar(LCode < 0x80 ? LCode : u'?');
    }
    return LText;
}

// CR LF, a lone LF and a lone CR each end a line.
QStringList SplitLines(const QString& AText)
{
    QStringList LLines;
    qsizetype LStart = 0;
    for (qsizetype I = 0; I < AText.size(); ++I) {
        const QChar LChar = AText[I];
        if (LChar != u'\r' && LChar != u'\n')
            continue;
        LLines.append(AText.mid(LStart, I - LStart));
        if (LChar == u'\r' && I + 1 < AText.size() && AText[I + 1] == u'\n')
            ++I;
        LStart = I + 1;
    }
    if (LStart < AText.size())
        LLines.append(AText.mid(LStart));
    return LLines;
}

// Trimmed; a field that begins with a double quote loses its quotes, "" inside standing for one quote and
// anything after the closing quote dropped. Quotes protect quote characters, not blanks: the result is
// trimmed again, so a quoted blank title is still blank.
QString ReadField(const QString& AField)
{
    const QStringView LText = TrimControl(QStringView(AField));
    if (!LText.startsWith(u'"'))
        return LText.toString();
    QString LResult;
    for (qsizetype I = 1; I < LText.size(); ++I) {
        if (LText[I] == u'"') {
            if (I + 1 < LText.size() && LText[I + 1] == u'"') {
                LResult += u'"';
                ++I;
                continue;
            }
            break;
        }
        LResult += LText[I];
    }
    return TrimControl(LResult);
}

qint32 ReadColorIndex(const QString& AText)
{
    bool LOk = false;
    const qint32 LValue = AText.toInt(&LOk, 10);
    if (!LOk)
        return DefaultColorIndex;
    return qBound(0, LValue, MaxColorIndex);
}

bool ReadNumber(QStringView AText, int AMinDigits, int AMaxDigits, int& AValue)
{
    const QStringView LDigits = TrimControl(AText);
    if (LDigits.size() < AMinDigits || LDigits.size() > AMaxDigits)
        return false;
    AValue = 0;
    for (const QChar LChar : LDigits) {
        if (LChar < u'0' || LChar > u'9')
            return false;
        AValue = AValue * 10 + (LChar.unicode() - u'0');
    }
    return true;
}

// The short date of the interface language: the order of day, month and year comes from its short date
// pattern (en-US month/day/year, it-IT day/month/year), the numbers are separated by its date separator.
// Lenient only in this: blanks around the numbers, and a day or month of one digit. The year must have four
// digits, so a date is never read in the wrong century; a missing year or a two-digit one skips the task.
bool TryReadShortDate(const QString& AText, const TFormatSettings& ASettings, TDate& ADate)
{
    std::array<qsizetype, 3> LPositions{};
    const std::array<QChar, 3> LLetters{u'd', u'm', u'y'};
    for (size_t I = 0; I < LLetters.size(); ++I) {
        LPositions[I] = ASettings.ShortDateFormat.indexOf(LLetters[I]);
        if (LPositions[I] < 0)
            return false;
    }
    const QList<QStringView> LParts = QStringView(AText).split(ASettings.DateSeparator);
    if (LParts.size() != 3)
        return false;
    // The rank of each letter's position is the index of its part.
    const auto LRank = [&](size_t ALetter) {
        int LRankValue = 0;
        for (const qsizetype LOther : LPositions)
            if (LOther < LPositions[ALetter])
                ++LRankValue;
        return LRankValue;
    };
    int LDay = 0;
    int LMonth = 0;
    int LYear = 0;
    if (!ReadNumber(LParts[LRank(0)], 1, 2, LDay) || !ReadNumber(LParts[LRank(1)], 1, 2, LMonth) ||
        !ReadNumber(LParts[LRank(2)], 4, 4, LYear))
        return false;
    TDateTime LDate = 0;
    if (!TryEncodeDate(LYear, LMonth, LDay, LDate))
        return false;
    ADate = LDate;
    return true;
}

}  // namespace

QString TOrlaniService::DefaultPath()
{
    return DocumentsFolder() + QStringLiteral("/orlani/tasks.tsv");
}

bool TOrlaniService::TasksFileExists()
{
    return QFileInfo(DefaultPath()).isFile();
}

bool TOrlaniService::InLoadedDays(const TGoogleEventInfo& AEvent, TDate AFromDate, TDate AToDate)
{
    const TDate LDay = DateOf(AEvent.StartAt);
    return LDay >= AFromDate && LDay <= AToDate;
}

TEventList TOrlaniService::LoadEvents(TDate AFromDate, TDate AToDate)
{
    const QString LPath = DefaultPath();
    QFile LFile(LPath);
    if (!LFile.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(LPath, LFile.errorString()));
    const QByteArray LBytes = LFile.readAll();
    if (LFile.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read file \"%1\". %2").arg(LPath, LFile.errorString()));

    const TFormatSettings LSettings = AppFormatSettings;
    TEventList LEvents;
    for (const QString& LLine : SplitLines(DecodeAscii(LBytes))) {
        if (TrimControl(QStringView(LLine)).isEmpty())
            continue;
        const QStringList LFields = LLine.split(u'\t');
        if (LFields.size() < 3)
            continue;
        const QString LTitle = ReadField(LFields[1]);
        if (LTitle.isEmpty())
            continue;
        TDate LDate = 0;
        const QString LDateText = ReadField(LFields[2]);
        if (LDateText.isEmpty() || !TryReadShortDate(LDateText, LSettings, LDate))
            continue;
        if (LDate < AFromDate || LDate > AToDate)
            continue;

        auto LEvent = std::make_unique<TGoogleEventInfo>();
        LEvent->EventId = QStringLiteral("orlani_%1").arg(LEvents.size());
        LEvent->CalendarId = OrlaniCalendarId;
        LEvent->CalendarName = OrlaniCalendarName;
        LEvent->Title = LTitle;
        if (LFields.size() >= 5)
            LEvent->Notes = ReadField(LFields[4]);
        LEvent->AllDay = true;
        LEvent->StartAt = LDate;
        LEvent->EndAt = LDate + 1;
        LEvent->IsOrlani = true;
        LEvent->OrlaniColorIndex = ReadColorIndex(ReadField(LFields[0]));
        LEvents.push_back(std::move(LEvent));
    }
    return LEvents;
}

TAlphaColor OrlaniTaskColor(qint32 AIndex)
{
    static constexpr std::array<TAlphaColor, 6> Colors{0xFF9E9E9E, 0xFF00BCD4, 0xFFFFEB3B,
                                                       0xFFFF9800, 0xFFF44336, 0xFF4CAF50};
    if (AIndex < 0 || AIndex > MaxColorIndex)
        return Colors[DefaultColorIndex];
    return Colors[static_cast<size_t>(AIndex)];
}

}  // namespace tallomir
