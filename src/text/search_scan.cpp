/*
 * Finds a pattern in a text and runs find and replace on a field. ReplaceInField first replaces a
 * selection that matches; FindAndSelectIn then takes the field's text, has ScanBuffer look for the
 * next hit and selects it. The field's selection carries the position from one search to the next,
 * as ScanBuffer starts at its edge. In whole-word searches SkipToWordStart moves the candidate
 * before each comparison.
 */
#include "search_scan.h"

#include <algorithm>
#include <string>

namespace zw::text {

namespace {

// The character at pos; the end of the text reads as a 0, a separator.
char32_t CharAt(std::u32string_view text, std::ptrdiff_t pos) {
    return static_cast<std::size_t>(pos) < text.size() ? text[static_cast<std::size_t>(pos)] : 0;
}

bool IsSeparator(std::u32string_view text, std::ptrdiff_t pos) {
    return WordSeparators.Contains(CharAt(text, pos));
}

// Takes the place of a null fold, which could not be called, and makes the comparison exact.
char32_t Identity(char32_t c) {
    return c;
}

} // namespace

bool SameIgnoringCase(std::u32string_view a, std::u32string_view b, CaseFolding fold) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// Moves pos and remaining in step: downward their sum stays the same, upward their difference, so
// the caller's count of candidates still holds afterwards.
bool SkipToWordStart(std::u32string_view text, bool down, std::ptrdiff_t& pos,
                     std::ptrdiff_t& remaining) {
    if (down) {
        while (remaining > 0 && !IsSeparator(text, pos)) {
            ++pos;
            --remaining;
        }
        while (remaining > 0 && IsSeparator(text, pos)) {
            ++pos;
            --remaining;
        }
        // In "foo bar" from 0 with 4 remaining, pos passes "foo" and the space and reaches 4 with
        // 0 remaining; the separator in front makes that a word start.
        return !(pos > 0 && !IsSeparator(text, pos - 1) && !IsSeparator(text, pos));
    }
    const std::ptrdiff_t candidate = pos;
    while (remaining > 0 && IsSeparator(text, pos)) {
        --pos;
        --remaining;
    }
    while (remaining > 0 && !IsSeparator(text, pos)) {
        --pos;
        --remaining;
    }
    if (IsSeparator(text, pos)) {
        // Only a separator at candidate 0 leaves pos unmoved here; going up to 1 would make the
        // caller step down to 0 again without end.
        if (pos + 1 > candidate) {
            return false;
        }
        ++pos;
        ++remaining;
    }
    return true;
}

Position ScanBuffer(std::u32string_view text, Position selStart, std::size_t selLength,
                    std::u32string_view pattern, SearchOptions options, CaseFolding fold) {
    const auto n = static_cast<std::ptrdiff_t>(text.size());
    const auto m = static_cast<std::ptrdiff_t>(pattern.size());
    if (n <= 0 || m <= 0) {
        return NoPosition;
    }
    std::ptrdiff_t start = 0;
    std::ptrdiff_t remaining = 0;
    if (options.down) {
        start = static_cast<std::ptrdiff_t>(selStart + selLength);
        // Counts the candidates after the first: "ab" in "abab" from 0 gives 2, so 0, 1 and 2 are
        // tried.
        remaining = n - start - m;
        if (remaining < 0) {
            return NoPosition;
        }
    } else {
        // A selection beyond the end of the text starts the search at the end.
        start = static_cast<std::ptrdiff_t>(std::min<std::size_t>(selStart, text.size())) - m;
        remaining = start;
    }
    // Upward, start is negative when fewer than m characters lie in front of the selection.
    if (start < 0 || start > n) {
        return NoPosition;
    }

    const CaseFolding compareAs = options.matchCase || !fold ? Identity : fold;
    std::u32string wanted(pattern);
    for (char32_t& c : wanted) {
        c = compareAs(c);
    }
    const std::ptrdiff_t step = options.down ? 1 : -1;
    for (std::ptrdiff_t pos = start; remaining >= 0; pos += step, --remaining) {
        if (options.wholeWord && !SkipToWordStart(text, options.down, pos, remaining)) {
            return NoPosition;
        }
        std::ptrdiff_t i = 0;
        // pos never exceeds n - m, so pos + i stays inside the text.
        while (i < m && compareAs(text[static_cast<std::size_t>(pos + i)]) ==
                            wanted[static_cast<std::size_t>(i)]) {
            ++i;
        }
        if (i == m && (!options.wholeWord || IsSeparator(text, pos + m))) {
            return static_cast<Position>(pos);
        }
    }
    return NoPosition;
}

bool FindAndSelectIn(SearchField& field, std::u32string_view pattern, SearchOptions options,
                     CaseFolding fold) {
    if (pattern.empty()) {
        return false;
    }
    const std::u32string text = field.Text();
    if (text.empty()) {
        return false;
    }
    const Position hit =
        ScanBuffer(text, field.SelStart(), field.SelLength(), pattern, options, fold);
    if (hit == NoPosition) {
        return false;
    }
    field.SetSel(hit, pattern.size());
    return true;
}

ReplaceOutcome ReplaceInField(SearchField& field, std::u32string_view pattern,
                              std::u32string_view replacement, SearchOptions options,
                              CaseFolding fold, bool all) {
    ReplaceOutcome outcome;
    // Where the last replacement put its text.
    Position insertedStart = NoPosition;
    auto replaceSelection = [&] {
        const Position start = field.SelStart();
        if (!field.ReplaceSel(replacement)) {
            outcome.refused = true;
            return false;
        }
        insertedStart = start;
        ++outcome.count;
        return true;
    };
    // After a replacement the caret stands behind the new text, where an upward search could hit
    // that text again: "a" replaced by "aa" would go on until the field refuses. So the search
    // starts at insertedStart, and the caret goes back if nothing is found.
    auto findNext = [&] {
        if (options.down || insertedStart == NoPosition) {
            return FindAndSelectIn(field, pattern, options, fold);
        }
        const Position insertedEnd = field.SelStart();
        field.SetSel(insertedStart, 0);
        if (FindAndSelectIn(field, pattern, options, fold)) {
            return true;
        }
        field.SetSel(insertedEnd, 0);
        return false;
    };

    // An empty pattern matches no selection: it would insert the
    // replacement at the caret.
    if (!pattern.empty()) {
        const std::u32string text = field.Text();
        // substr throws for a start beyond the end, but cuts an overlong length itself.
        const Position selStart = std::min<Position>(field.SelStart(), text.size());
        const std::u32string_view selected =
            std::u32string_view(text).substr(selStart, field.SelLength());
        if (SameIgnoringCase(selected, pattern, fold ? fold : Identity)) {
            replaceSelection();
        }
    }
    // Without all, the loop ends with the hit selected, ready for the next call to replace. After
    // a refusal, count still holds the replacements already made.
    while (!outcome.refused) {
        outcome.found = findNext();
        if (!outcome.found || !all || !replaceSelection()) {
            break;
        }
    }
    return outcome;
}

} // namespace zw::text
