/*
 * Picks the worse outcome by enumerator order, where later counts worse.
 */
#include "model/SyncFreshness.h"

#include <algorithm>

namespace tallomir {

TSyncOutcome WorseOutcome(TSyncOutcome ALeft, TSyncOutcome ARight)
{
    return std::max(ALeft, ARight);
}

}  // namespace tallomir
