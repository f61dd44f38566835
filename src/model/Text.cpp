#include "model/Text.h"

namespace tallomir {

QStringView TrimControl(QStringView AText)
{
    qsizetype LStart = 0;
    qsizetype LEnd = AText.size();
    while (LStart < LEnd && AText[LStart].unicode() <= 0x20)
        ++LStart;
    while (LEnd > LStart && AText[LEnd - 1].unicode() <= 0x20)
        --LEnd;
    return AText.sliced(LStart, LEnd - LStart);
}

}  // namespace tallomir
