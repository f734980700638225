#pragma once

#include "text_buffer.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zw::text {

// How one search runs.
struct SearchOptions {
    bool down = true;       // towards the end of the text; otherwise towards its start
    bool matchCase = false; // otherwise characters compare by their upper case
    bool wholeWord = false; // a hit must be a word of its own
};

// The upper case of one character. The engine knows no alphabet beyond
// ASCII, so the window system's mapping is passed in.
using CaseFolding = char32_t (*)(char32_t);

// The characters that end a word: every character but the ASCII digits and
// letters. Umlauts, ß and everything beyond ASCII are separators, and so is
// the end of the text.
struct WordSeparatorSet {
    constexpr bool Contains(char32_t c) const {
        return !((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'));
    }
};
inline constexpr WordSeparatorSet WordSeparators{};

// Whether a and b have the same length and the same characters after folding
// each through fold.
bool SameIgnoringCase(std::u32string_view a, std::u32string_view b, CaseFolding fold);

// Searches text for pattern from a selection of selLength characters at
// selStart, and returns where the hit starts, or NoPosition.
//
// Downward the candidates run from the end of the selection to the last place
// where pattern still fits; upward from selStart - |pattern| down to 0, so an
// upward hit always ends at or before the selection's start (or the text's
// end, for a selection beyond it). No wrap-around.
// Without matchCase, text and pattern are compared through fold (exactly when
// fold is null). With
// wholeWord, a hit starts where SkipToWordStart puts the candidate and is
// followed by a separator or the end of the text. An empty text or pattern,
// or a pattern longer than the room left in the search direction, has no hit.
Position ScanBuffer(std::u32string_view text, Position selStart, std::size_t selLength,
                    std::u32string_view pattern, SearchOptions options, CaseFolding fold);

// Moves the whole-word candidate pos, with remaining candidates after it in
// the search direction, to a word start; returns false when none is left.
//
// Downward it skips the rest of the word pos stands in (even from its first
// character) and the separators behind it; it fails when the candidates run
// out inside a word. Upward it goes to the start of the word that holds pos,
// or of the word before it, but never above pos: where that would be (only
// separators from pos down to the text's start) it fails, since the places
// above pos were tested already and going back up would search forever.
bool SkipToWordStart(std::u32string_view text, bool down, std::ptrdiff_t& pos,
                     std::ptrdiff_t& remaining);

// A text field as find and replace work on it: its text and selection, and
// the replacement of the selection, which leaves the caret behind the new
// text with nothing selected, or is refused when the text would grow too
// long.
class SearchField {
  public:
    virtual ~SearchField() = default;
    virtual std::u32string Text() const = 0;
    virtual Position SelStart() const = 0;
    virtual std::size_t SelLength() const = 0;
    virtual void SetSel(Position start, std::size_t length) = 0;
    virtual bool ReplaceSel(std::u32string_view s) = 0;
};

// Scans field's text from its selection (see ScanBuffer) and selects the hit.
// An empty pattern or text has no hit; without one the selection stays.
bool FindAndSelectIn(SearchField& field, std::u32string_view pattern, SearchOptions options,
                     CaseFolding fold);

struct ReplaceOutcome {
    int count = 0;        // replacements made
    bool found = false;   // the last search selected a further hit
    bool refused = false; // a replacement would have made the text too long
};

// One press of Replace (all false) or Replace All. A selection that equals
// pattern through fold (whatever the options) is replaced first; then the
// next hit is selected, and with all replaced in turn until none is left or
// a replacement is refused. No hit takes in text that was just inserted:
// downward the search goes on behind it, upward in front of it, so a
// replacement that holds the pattern is never searched again. With no
// further hit the caret stays behind the last inserted text.
ReplaceOutcome ReplaceInField(SearchField& field, std::u32string_view pattern,
                              std::u32string_view replacement, SearchOptions options,
                              CaseFolding fold, bool all);

} // namespace zw::text
