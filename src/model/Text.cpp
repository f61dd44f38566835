#include "model/Text.h"

#include <type_traits>

namespace tallomir {

namespace {

template <class TView>
TView TrimmedControl(TView AText)
{
    qsizetype LStart = 0;
    qsizetype LEnd = AText.size();
    const auto LIsControl = [&AText](qsizetype AIndex) {
        if constexpr (std::is_same_v<TView, QStringView>)
            return AText[AIndex].unicode() <= 0x20;
        else
            return static_cast<unsigned char>(AText[AIndex]) <= 0x20;
    };
    while (LStart < LEnd && LIsControl(LStart))
        ++LStart;
    while (LEnd > LStart && LIsControl(LEnd - 1))
        --LEnd;
    return AText.sliced(LStart, LEnd - LStart);
}

}  // namespace

QStringView TrimControl(QStringView AText)
{
    return TrimmedControl(AText);
}

QByteArrayView TrimControl(QByteArrayView AText)
{
    return TrimmedControl(AText);
}

QByteArrayView WithoutUtf8Bom(QByteArrayView AText)
{
    return AText.startsWith("\xEF\xBB\xBF") ? AText.sliced(3) : AText;
}

}  // namespace tallomir
