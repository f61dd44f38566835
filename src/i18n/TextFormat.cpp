#include "i18n/TextFormat.h"

namespace tallomir {

QString FormatText(const QString& AFormat, std::initializer_list<TTextArg> AArgs)
{
    QString LResult;
    qsizetype LLength = AFormat.size();
    for (const TTextArg& LArg : AArgs)
        LLength += LArg.Text().size();
    LResult.reserve(LLength);
    const TTextArg* LNext = AArgs.begin();
    const qsizetype LSize = AFormat.size();
    for (qsizetype LIndex = 0; LIndex < LSize; ++LIndex) {
        const QChar LChar = AFormat[LIndex];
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
            ++LNext;
            ++LIndex;
        } else {
            LResult += LChar;
        }
    }
    return LResult;
}

}  // namespace tallomir
