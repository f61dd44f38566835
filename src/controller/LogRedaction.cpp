#include "controller/LogRedaction.h"

#include <QStringView>

namespace tallomir {

namespace {

const QString Hidden = QStringLiteral("***");
const QString PrivatePrefix = QStringLiteral("private-");

// Length of "http://" or "https://" at APos (any letter case), 0 when neither starts there.
qsizetype SchemeLength(QStringView AText, qsizetype APos)
{
    const QStringView LRest = AText.mid(APos);
    if (LRest.startsWith(u"http://", Qt::CaseInsensitive))
        return 7;
    if (LRest.startsWith(u"https://", Qt::CaseInsensitive))
        return 8;
    return 0;
}

bool EndsAddress(QChar AChar)
{
    return AChar.isSpace() || AChar.unicode() < 0x20 || AChar == u'"' || AChar == u'<' || AChar == u'>' ||
           AChar == u'`';
}

void AppendAuthority(QString& AOut, QStringView AAuthority)
{
    // The last "@" ends the user information: a password may hold an unencoded "@".
    const qsizetype LAt = AAuthority.lastIndexOf(u'@');
    if (LAt < 0) {
        AOut += AAuthority;
        return;
    }
    AOut += AAuthority.first(LAt).contains(u':') ? Hidden + u':' + Hidden : Hidden;
    AOut += AAuthority.mid(LAt);
}

// Appends AText with each part between two ASeparator characters replaced by what AAppendPart writes for it.
template <typename TAppendPart>
void AppendParts(QString& AOut, QStringView AText, QChar ASeparator, TAppendPart AAppendPart)
{
    qsizetype LStart = 0;
    for (;;) {
        const qsizetype LEnd = AText.indexOf(ASeparator, LStart);
        AAppendPart(AText.mid(LStart, (LEnd < 0 ? AText.size() : LEnd) - LStart));
        if (LEnd < 0)
            return;
        AOut += ASeparator;
        LStart = LEnd + 1;
    }
}

void AppendPath(QString& AOut, QStringView APath)
{
    AppendParts(AOut, APath, u'/', [&](QStringView ASegment) {
        if (!ASegment.startsWith(PrivatePrefix, Qt::CaseInsensitive)) {
            AOut += ASegment;
            return;
        }
        AOut += ASegment.first(PrivatePrefix.size());
        AOut += Hidden;
    });
}

// Only "&" separates parameters: splitting at ";" too would leave the part of a value after a ";" in the clear.
void AppendQuery(QString& AOut, QStringView AQuery)
{
    AppendParts(AOut, AQuery, u'&', [&](QStringView AItem) {
        const qsizetype LEquals = AItem.indexOf(u'=');
        // A bare item may be a key of its own ("?s3cr3t"): it is hidden like a value.
        if (LEquals >= 0)
            AOut += AItem.first(LEquals + 1);
        if (LEquals >= 0 || !AItem.isEmpty())
            AOut += Hidden;
    });
}

void AppendRedactedAddress(QString& AOut, QStringView AAddress, qsizetype ASchemeLength)
{
    AOut += AAddress.first(ASchemeLength);
    const QStringView LRest = AAddress.mid(ASchemeLength);
    qsizetype LAuthorityEnd = 0;
    while (LAuthorityEnd < LRest.size() && LRest[LAuthorityEnd] != u'/' && LRest[LAuthorityEnd] != u'?' &&
           LRest[LAuthorityEnd] != u'#')
        ++LAuthorityEnd;
    AppendAuthority(AOut, LRest.first(LAuthorityEnd));

    const QStringView LAfter = LRest.mid(LAuthorityEnd);
    const qsizetype LHash = LAfter.indexOf(u'#');
    const QStringView LBeforeFragment = LHash < 0 ? LAfter : LAfter.first(LHash);
    const qsizetype LQuestion = LBeforeFragment.indexOf(u'?');
    AppendPath(AOut, LQuestion < 0 ? LBeforeFragment : LBeforeFragment.first(LQuestion));
    if (LQuestion >= 0) {
        AOut += u'?';
        AppendQuery(AOut, LBeforeFragment.mid(LQuestion + 1));
    }
    if (LHash >= 0)
        AOut += u'#' + Hidden;
}

}  // namespace

QString RedactUrls(const QString& AText)
{
    const QStringView LText(AText);
    QString LResult;
    qsizetype LCopied = 0;
    qsizetype LPos = LText.indexOf(u"http", 0, Qt::CaseInsensitive);
    while (LPos >= 0) {
        const qsizetype LScheme = SchemeLength(LText, LPos);
        if (LScheme == 0) {
            LPos = LText.indexOf(u"http", LPos + 4, Qt::CaseInsensitive);
            continue;
        }
        qsizetype LEnd = LPos + LScheme;
        while (LEnd < LText.size() && !EndsAddress(LText[LEnd]))
            ++LEnd;
        if (LResult.isEmpty())
            LResult.reserve(AText.size() + 16);
        LResult += LText.mid(LCopied, LPos - LCopied);
        AppendRedactedAddress(LResult, LText.mid(LPos, LEnd - LPos), LScheme);
        LCopied = LEnd;
        LPos = LText.indexOf(u"http", LEnd, Qt::CaseInsensitive);
    }
    if (LCopied == 0)
        return AText;
    LResult += LText.mid(LCopied);
    return LResult;
}

}  // namespace tallomir
