/*
 * Expands %s, %d and %% in one left-to-right pass over the format, taking the arguments in order.
 * After a %d it replaces a following {one|other} pair by one side, chosen through IsSingularCount.
 * The two-argument FormatText forwards to the three-argument one with AppLanguage.
 */
#include "i18n/TextFormat.h"

namespace tallomir {

bool IsSingularCount(TLanguage ALanguage, qlonglong ACount)
{
    return ACount == 1 || (ALanguage == TLanguage::French && ACount == 0);
}

QString FormatText(const QString& AFormat, std::initializer_list<TTextArg> AArgs)
{
    return FormatText(AppLanguage, AFormat, AArgs);
}

QString FormatText(TLanguage ALanguage, const QString& AFormat, std::initializer_list<TTextArg> AArgs)
{
    QString LResult;
    qsizetype LLength = AFormat.size();
    for (const TTextArg& LArg : AArgs)
        LLength += LArg.Text().size();
    // The format length plus the text of every argument is an upper bound on the result, so
    // appending never has to reallocate.
    LResult.reserve(LLength);
    const TTextArg* LNext = AArgs.begin();
    const qsizetype LSize = AFormat.size();
    std::optional<qlonglong> LCount;
    for (qsizetype LIndex = 0; LIndex < LSize; ++LIndex) {
        const QChar LChar = AFormat[LIndex];
        if (LChar == u'{' && LCount) {
            const qsizetype LBar = AFormat.indexOf(u'|', LIndex + 1);
            const qsizetype LClose = AFormat.indexOf(u'}', LIndex + 1);
            const qsizetype LInner = AFormat.indexOf(u'{', LIndex + 1);
            // A pair needs a bar, then a close, with no other '{' before the close. In "{a{b|c}"
            // the first brace fails this test and is copied; the second brace picks a side.
            if (LBar > LIndex && LClose > LBar && (LInner < 0 || LInner > LClose)) {
                LResult += IsSingularCount(ALanguage, *LCount) ? QStringView(AFormat).mid(LIndex + 1, LBar - LIndex - 1)
                                                               : QStringView(AFormat).mid(LBar + 1, LClose - LBar - 1);
                LIndex = LClose;
                continue;
            }
        }
        if (LChar != u'%' || LIndex + 1 >= LSize) {
            LResult += LChar;
            continue;
        }
        const QChar LKind = AFormat[LIndex + 1];
        if (LKind == u'%') {
            LResult += u'%';
            ++LIndex;
        } else if ((LKind == u's' || LKind == u'd') && LNext != AArgs.end()) {
            LResult += LNext->Text();
            if (LKind == u'd')
                LCount = LNext->Number();
            ++LNext;
            ++LIndex;
        } else {
            LResult += LChar;
        }
    }
    return LResult;
}

}  // namespace tallomir
