#pragma once

#include "model/DateTime.h"

#include <vector>

namespace tallomir {

// Days as a set of whole-day spans, each from its first to its last day (both included). Kept sorted, and
// spans that overlap or touch are one: a month added beside another makes one longer span.
class TDayRanges {
public:
    struct TSpan {
        TDate First = 0;
        TDate Last = 0;
        bool operator==(const TSpan&) const = default;
    };

    // Nothing for a span whose last day comes before its first.
    void Add(TDate AFirst, TDate ALast);
    // Every day from AFirst to ALast is in the set.
    bool Covers(TDate AFirst, TDate ALast) const;
    bool Contains(TDate ADay) const { return Covers(ADay, ADay); }
    bool Empty() const { return FSpans.empty(); }
    const std::vector<TSpan>& Spans() const { return FSpans; }
    void Clear() { FSpans.clear(); }

private:
    std::vector<TSpan> FSpans;
};

}  // namespace tallomir
