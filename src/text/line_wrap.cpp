#include "line_wrap.h"

namespace zw::text {

namespace {

constexpr char32_t Space = U' ';

bool IsBreakChar(const TextBuffer& buf, Position pos) {
    return pos < buf.Length() && (buf.At(pos) == CR || buf.At(pos) == LF);
}

// Finds where the line that starts at lineStart ends (a CR or the end of the
// text), joining it with the following lines of its paragraph when asked and
// completing a lone CR that ends it to CR LF.
Position FindLineEnd(TextBuffer& buf, Position lineStart, bool join, int& caret, bool& overflow,
                     WrapResult& result) {
    Position from = lineStart;
    while (true) {
        const Position cr = buf.Find(CR, from);
        if (cr == NoPosition) {
            return buf.Length();
        }
        const bool crlf = cr + 1 < buf.Length() && buf.At(cr + 1) == LF;
        const bool lineNotEmpty = cr != lineStart;
        if (crlf) {
            if (join && lineNotEmpty && !IsBreakChar(buf, cr + 2)) {
                DeleteText(buf, cr, 1, caret, result.changed);
                buf.Put(cr, Space);
                result.netChange -= 1;
                from = cr;
                continue;
            }
            return cr;
        }
        const bool nextIsCr = cr + 1 < buf.Length() && buf.At(cr + 1) == CR;
        if (join && lineNotEmpty && !nextIsCr) {
            buf.Put(cr, Space);
            result.changed = true;
            from = cr;
            continue;
        }
        bool inserted = false;
        InsertText(buf, cr + 1, std::u32string_view(&LF, 1), caret, inserted, overflow);
        if (inserted) {
            result.changed = true;
            result.netChange += 1;
        }
        return cr;
    }
}

// The space at which a line of more than L characters breaks: the character
// right after the first L if it is a space, otherwise the last space among
// the first L.
std::optional<Position> FindBreakSpace(const TextBuffer& buf, Position lineStart, Position L) {
    if (buf.At(lineStart + L) == Space) {
        return lineStart + L;
    }
    for (Position i = L; i-- > 0;) {
        if (buf.At(lineStart + i) == Space) {
            return lineStart + i;
        }
    }
    return std::nullopt;
}

} // namespace

WrapResult WrapLines(TextBuffer& buf, bool joinParagraphs, int lineLength, int& caret,
                     bool& overflow) {
    WrapResult result;
    overflow = false;
    if (lineLength < 1) {
        return result;
    }
    const Position L = static_cast<Position>(lineLength);
    Position lineStart = 0;
    // After a break inside a line, the rest of it is a line of its own that
    // ends at the same CR: its end is known and need not be searched again.
    std::optional<Position> knownEnd;
    while (true) {
        const Position lineEnd =
            knownEnd ? *knownEnd
                     : FindLineEnd(buf, lineStart, joinParagraphs, caret, overflow, result);
        knownEnd.reset();
        if (overflow) {
            break;
        }
        Position nextStart;
        const Position n = lineEnd - lineStart;
        if (n <= L) {
            nextStart = lineEnd + 2;
        } else if (const auto space = FindBreakSpace(buf, lineStart, L)) {
            // The space becomes a CR only when its LF fits, so that a refused
            // break reports no change.
            if (!Fits(buf, 1)) {
                overflow = true;
                break;
            }
            buf.Put(*space, CR);
            result.changed = true;
            InsertText(buf, *space + 1, std::u32string_view(&LF, 1), caret, result.changed,
                       overflow);
            result.netChange += 1;
            nextStart = *space + 2;
            knownEnd = lineEnd + 1;
        } else {
            InsertText(buf, lineStart + L, U"\r\n", caret, result.changed, overflow);
            if (overflow) {
                break;
            }
            result.netChange += 2;
            nextStart = lineStart + L + 2;
            knownEnd = lineEnd + 2;
        }
        if (overflow || nextStart > buf.Length()) {
            break;
        }
        lineStart = nextStart;
    }
    return result;
}

bool RemoveLineBreaks(TextBuffer& buf, bool breaksToSpaces, int& caret) {
    bool changed = false;
    Position pos = 0;
    for (Position cr; (cr = buf.Find(CR, pos)) != NoPosition;) {
        pos = cr;
        const bool crlf = pos + 1 < buf.Length() && buf.At(pos + 1) == LF;
        if (breaksToSpaces) {
            if (crlf) {
                DeleteText(buf, pos, 1, caret, changed);
            }
            buf.Put(pos, Space);
            changed = true;
        } else {
            DeleteText(buf, pos, crlf ? 2 : 1, caret, changed);
        }
    }
    return changed;
}

} // namespace zw::text
