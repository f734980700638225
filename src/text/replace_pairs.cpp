#include "replace_pairs.h"

#include <algorithm>

namespace zw::text {

bool AnyPairUsable(const ReplacePairs& pairs) {
    return std::any_of(pairs.begin(), pairs.end(), [](const ReplacePair& p) { return p.Usable(); });
}

bool ApplyReplacePairs(TextBuffer& buf, const ReplacePairs& pairs, ReplaceDirection direction,
                       int& caret, bool& overflow) {
    bool changed = false;
    overflow = false;
    for (const ReplacePair& pair : pairs) {
        // A pair of equal strings would put each match back as it was: no
        // change, and no step to undo.
        if (!pair.Usable() || pair.A == pair.B) {
            continue;
        }
        const bool forward = direction == ReplaceDirection::Forward;
        ReplaceStringByString(buf, forward ? pair.A : pair.B, forward ? pair.B : pair.A, caret,
                              changed, overflow);
        if (overflow) {
            break;
        }
    }
    return changed;
}

} // namespace zw::text
