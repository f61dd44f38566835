/*
 * Keeps the day set as sorted whole-day spans: Add folds every span that overlaps or touches the
 * new one into it, and Covers needs a single span holding the whole query.
 */
#include "model/DayRanges.h"

#include <algorithm>

namespace tallomir {

void TDayRanges::Add(TDate AFirst, TDate ALast)
{
    TSpan LNew{DateOf(AFirst), DateOf(ALast)};
    if (LNew.Last < LNew.First)
        return;
    std::vector<TSpan> LResult;
    LResult.reserve(FSpans.size() + 1);
    for (const TSpan& LSpan : FSpans) {
        // Apart by at least one whole day: the two stay separate.
        if (LSpan.Last + 1 < LNew.First || LNew.Last + 1 < LSpan.First) {
            LResult.push_back(LSpan);
            continue;
        }
        // This span overlaps or touches the new one and is absorbed: adding 6..9 beside 1..5 gives
        // 1..9, since 5 + 1 is not below 6.
        LNew.First = std::min(LNew.First, LSpan.First);
        LNew.Last = std::max(LNew.Last, LSpan.Last);
    }
    LResult.push_back(LNew);
    // The merged span is appended last, so sorting restores order; the spans left never overlap,
    // so First alone orders them.
    std::sort(LResult.begin(), LResult.end(), [](const TSpan& A, const TSpan& B) { return A.First < B.First; });
    FSpans = std::move(LResult);
}

bool TDayRanges::Covers(TDate AFirst, TDate ALast) const
{
    const TDate LFirst = DateOf(AFirst);
    const TDate LLast = DateOf(ALast);
    return std::any_of(FSpans.begin(), FSpans.end(),
                       [&](const TSpan& ASpan) { return ASpan.First <= LFirst && LLast <= ASpan.Last; });
}

}  // namespace tallomir
