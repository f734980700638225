/*
 * Adds or strips a quote string at line starts in one forward pass, with NextLine leading from
 * each line start to the next. The edits go through InsertText and DeleteText, which also shift
 * the caret and set changed.
 */
#include "quote_lines.h"

#include <string>

namespace zw::text {

bool QuoteLines(TextBuffer& buf, std::u32string_view quote, int& caret, bool& overflow) {
    bool changed = false;
    overflow = false;
    const std::u32string afterLoneCr = LF + std::u32string(quote);
    Position pos = 0;
    bool followsLoneCr = false;
    while (true) {
        const std::u32string_view insert = followsLoneCr ? afterLoneCr : quote;
        InsertText(buf, pos, insert, caret, changed, overflow);
        if (overflow) {
            break;
        }
        // The end of the line just quoted lies behind what was inserted.
        const auto next = NextLine(buf, pos + insert.size());
        if (!next) {
            break;
        }
        // The missing LF goes in with the next insertion: a, CR, b quoted with ">" becomes >a, CR
        // LF, >b.
        followsLoneCr = !next->crlf;
        pos = next->next;
    }
    return changed;
}

bool UnquoteLines(TextBuffer& buf, std::u32string_view quote, int& caret) {
    bool changed = false;
    Position pos = 0;
    while (true) {
        // Tested once per line start, so ">>a" with the quote ">" becomes ">a".
        if (!quote.empty() && buf.Matches(pos, quote)) {
            DeleteText(buf, pos, quote.size(), caret, changed);
        }
        const auto next = NextLine(buf, pos);
        if (!next) {
            break;
        }
        pos = next->next;
    }
    return changed;
}

} // namespace zw::text
