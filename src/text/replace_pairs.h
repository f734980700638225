#pragma once

#include "text_buffer.h"

#include <array>
#include <string>

namespace zw::text {

// One of the nine user-defined pairs of the free global replace.
struct ReplacePair {
    std::u32string A; // searched going forward, inserted going backward
    std::u32string B; // inserted going forward, searched going backward
    bool OK = false;  // the pair's switch

    // Only a switched-on pair with both strings filled takes part, so a pair
    // never deletes text.
    bool Usable() const { return OK && !A.empty() && !B.empty(); }

    bool operator==(const ReplacePair&) const = default;
};

// Pairs 1 to 9 at indices 0 to 8.
using ReplacePairs = std::array<ReplacePair, 9>;

enum class ReplaceDirection { Forward, Backward };

// Whether at least one of the pairs is usable.
bool AnyPairUsable(const ReplacePairs& pairs);

// Applies every usable pair, always in the order 1 to 9 and in either
// direction, each as one replacement of all its non-overlapping occurrences;
// a pair of two equal strings is passed over, as it changes nothing.
// Later pairs see what earlier ones inserted, so going backward is not in
// general the inverse of going forward. Clears overflow first and stops once
// it is set (the buffer must then be discarded). Returns whether anything
// was replaced.
bool ApplyReplacePairs(TextBuffer& buf, const ReplacePairs& pairs, ReplaceDirection direction,
                       int& caret, bool& overflow);

} // namespace zw::text
