#include "quote_wrap.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zw::text {

namespace {

constexpr char32_t Space = U' ';
constexpr char32_t QuoteMark = U'>';

// Where the line that goes on at from ends: its CR, or the end of the text.
// Whether s is a sequence of marks: each '>' optionally followed by one space.
bool IsMarks(std::u32string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != QuoteMark && !(s[i] == Space && i > 0 && s[i - 1] == QuoteMark)) {
            return false;
        }
    }
    return !s.empty();
}

Position LineEnd(const TextBuffer& buf, Position from) {
    const Position cr = buf.Find(CR, from);
    return cr == NoPosition ? buf.Length() : cr;
}

std::u32string Slice(const TextBuffer& buf, Position from, std::size_t count) {
    std::u32string s;
    s.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        s.push_back(buf.At(from + i));
    }
    return s;
}

// Joins the line at lineStart (prefix of prefixLength characters, ending at
// lineEnd) with the following lines of its paragraph: each break and the
// prefix behind it become one space. Returns where the joined line ends.
Position JoinParagraph(TextBuffer& buf, Position lineStart, std::size_t prefixLength,
                       Position lineEnd, std::u32string_view quote, int& caret,
                       WrapResult& result) {
    const std::u32string prefix = Slice(buf, lineStart, prefixLength);
    while (lineEnd > lineStart + prefixLength && lineEnd < buf.Length()) {
        const bool crlf = lineEnd + 1 < buf.Length() && buf.At(lineEnd + 1) == LF;
        const Position next = lineEnd + (crlf ? 2 : 1);
        const Position nextBody = next + prefixLength;
        if (QuotePrefixLength(buf, next, quote) != prefixLength || !buf.Matches(next, prefix) ||
            nextBody >= buf.Length() || buf.At(nextBody) == CR) {
            break;
        }
        const std::size_t gone = nextBody - (lineEnd + 1);
        buf.Put(lineEnd, Space);
        result.changed = true;
        DeleteText(buf, lineEnd + 1, gone, caret, result.changed);
        result.netChange -= static_cast<int>(gone);
        lineEnd = LineEnd(buf, lineEnd + 1);
    }
    return lineEnd;
}

} // namespace

std::size_t QuotePrefixLength(const TextBuffer& buf, Position lineStart,
                              std::u32string_view quote) {
    // A quote string with a break in it would swallow lines, and one made of
    // marks only reaches nothing the marks do not.
    if (quote.find_first_of(U"\r\n") != std::u32string_view::npos || IsMarks(quote)) {
        quote = {};
    }
    const Position end = buf.Length();
    if (quote.empty()) {
        Position p = lineStart;
        while (p < end && buf.At(p) == QuoteMark) {
            ++p;
            if (p < end && buf.At(p) == Space) {
                ++p;
            }
        }
        return p - lineStart;
    }
    // Marks and copies of the quote string can overlap ("> " against a quote
    // string ">x"), so no greedy choice finds the longest prefix: mark every
    // place a sequence of them reaches, in order, until none lies ahead.
    // reached holds the places from i to the furthest step ahead of it.
    const std::size_t size = std::max<std::size_t>(quote.size(), 2) + 1;
    std::vector<bool> reached(size, false);
    reached[0] = true;
    Position longest = lineStart;
    Position furthest = lineStart;
    for (Position i = lineStart; i <= furthest; ++i) {
        if (!reached[(i - lineStart) % size]) {
            continue;
        }
        reached[(i - lineStart) % size] = false;
        longest = i;
        auto reach = [&](Position to) {
            reached[(to - lineStart) % size] = true;
            furthest = std::max(furthest, to);
        };
        if (i < end && buf.At(i) == QuoteMark) {
            reach(i + 1);
            if (i + 1 < end && buf.At(i + 1) == Space) {
                reach(i + 2);
            }
        }
        if (buf.Matches(i, quote)) {
            reach(i + quote.size());
        }
    }
    return longest - lineStart;
}

WrapResult WrapQuotedLines(TextBuffer& buf, bool joinParagraphs, int lineLength,
                           std::u32string_view quote, int& caret, bool& overflow) {
    WrapResult result;
    overflow = false;
    if (lineLength < 1) {
        return result;
    }
    const Position L = static_cast<Position>(lineLength);
    Position lineStart = 0;
    while (true) {
        const std::size_t p = QuotePrefixLength(buf, lineStart, quote);
        Position lineEnd = LineEnd(buf, lineStart + p);
        if (p < L) {
            if (joinParagraphs) {
                lineEnd = JoinParagraph(buf, lineStart, p, lineEnd, quote, caret, result);
            }
            // Every piece but the first begins with a break and the prefix.
            std::u32string breakAndPrefix = U"\r\n" + Slice(buf, lineStart, p);
            const Position room = L - p;
            Position pieceStart = lineStart;
            while (lineEnd - pieceStart > L) {
                const Position bodyStart = pieceStart + p;
                Position cut = bodyStart + room;
                while (cut > bodyStart && buf.At(cut) != Space) {
                    --cut;
                }
                if (cut > bodyStart) {
                    // The space becomes the CR only when the rest of the break
                    // and the prefix fit, so that a refused break reports no
                    // change.
                    if (!Fits(buf, p + 1)) {
                        overflow = true;
                        return result;
                    }
                    buf.Put(cut, CR);
                    result.changed = true;
                    const std::u32string_view rest = std::u32string_view(breakAndPrefix).substr(1);
                    InsertText(buf, cut + 1, rest, caret, result.changed, overflow);
                    result.netChange += static_cast<int>(rest.size());
                    lineEnd += rest.size();
                } else {
                    cut = bodyStart + room;
                    InsertText(buf, cut, breakAndPrefix, caret, result.changed, overflow);
                    result.netChange += static_cast<int>(breakAndPrefix.size());
                    lineEnd += breakAndPrefix.size();
                }
                if (overflow) {
                    return result;
                }
                pieceStart = cut + 2;
            }
        }
        if (lineEnd >= buf.Length()) {
            return result;
        }
        if (lineEnd + 1 == buf.Length() || buf.At(lineEnd + 1) != LF) {
            bool inserted = false;
            InsertText(buf, lineEnd + 1, std::u32string_view(&LF, 1), caret, inserted, overflow);
            if (overflow) {
                return result;
            }
            result.changed = true;
            result.netChange += 1;
        }
        lineStart = lineEnd + 2;
    }
}

} // namespace zw::text
