#pragma once

// A plain model of every transformation of the engine, written straight from
// the rules on a std::u32string: no gap buffer, no shortcuts, no search
// optimisations. Tests and fuzz targets run the engine and the model on the
// same text and caret and compare the outcome.
//
// Rules the model follows for every edit:
// - An insertion that would make the text reach the capacity (text plus
//   terminator) is refused as a whole, together with whatever the same
//   replacement would have overwritten or deleted: it sets overflow and
//   leaves text, caret, changed and the net change as they were. Every loop
//   stops once overflow is set.
// - An insertion of n characters at pos moves a caret at or behind pos by n;
//   a deletion of [pos, pos + n) moves a caret behind it back by n and a
//   caret inside it to pos; a negative caret never moves; overwriting a
//   character moves nothing.
// - changed is set by every edit (a deletion, an insertion, a character
//   overwritten by another) and never cleared, even where a later edit puts
//   back what an earlier one took away.

#include "text/replace_pairs.h"
#include "text/search_scan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zw::text::reference {

struct Run {
    std::u32string text;
    std::size_t capacity; // text plus terminator
    int caret;
    bool changed = false;
    bool overflow = false;
    int netChange = 0; // wrapping only: how much longer the text became
};

inline constexpr char32_t Cr = U'\r';
inline constexpr char32_t Lf = U'\n';

// --- Edits -------------------------------------------------------------------

inline bool Fits(const Run& r, std::size_t growth) {
    return r.text.size() + growth < r.capacity;
}

// Replaces count characters at pos by s, as one edit: a caret inside the
// replaced characters goes to pos, a caret behind them moves by the
// difference in length; with nothing replaced, a caret at pos moves behind s.
// Refused (overflow) when the longer text would not fit.
inline bool Replace(Run& r, std::size_t pos, std::size_t count, std::u32string_view s) {
    if (r.overflow) {
        return false;
    }
    if (s.size() > count && !Fits(r, s.size() - count)) {
        r.overflow = true;
        return false;
    }
    if (count == 0 && s.empty()) {
        return true;
    }
    r.text.replace(pos, count, s);
    r.changed = true;
    if (r.caret >= 0) {
        const auto caret = static_cast<std::size_t>(r.caret);
        if (count == 0) {
            if (caret >= pos) {
                r.caret += static_cast<int>(s.size());
            }
        } else if (caret >= pos + count) {
            r.caret += static_cast<int>(s.size()) - static_cast<int>(count);
        } else if (caret > pos) {
            r.caret = static_cast<int>(pos);
        }
    }
    return true;
}

inline bool Insert(Run& r, std::size_t pos, std::u32string_view s) {
    return Replace(r, pos, 0, s);
}

inline void Erase(Run& r, std::size_t pos, std::size_t count) {
    Replace(r, pos, count, U"");
}

inline void Overwrite(Run& r, std::size_t pos, char32_t c) {
    if (r.text[pos] != c) {
        r.text[pos] = c;
        r.changed = true;
    }
}

inline bool StartsAt(const std::u32string& text, std::size_t pos, std::u32string_view s) {
    return pos <= text.size() && text.size() - pos >= s.size() &&
           std::u32string_view(text).substr(pos, s.size()) == s;
}

// --- Umlaut conversions ------------------------------------------------------

struct UmlautForms {
    char32_t windows;
    char32_t dos; // the DOS byte as the field shows it (its Windows character)
    std::u32string_view html, mime, plain;
};

inline constexpr std::array<UmlautForms, 7> Umlauts = {{
    {U'\u00E4', U'\u201E', U"&auml;", U"=E4", U"ae"},
    {U'\u00F6', U'\u201D', U"&ouml;", U"=F6", U"oe"},
    {U'\u00FC', U'\u0081', U"&uuml;", U"=FC", U"ue"},
    {U'\u00C4', U'\u017D', U"&Auml;", U"=C4", U"Ae"},
    {U'\u00D6', U'\u2122', U"&Ouml;", U"=D6", U"Oe"},
    {U'\u00DC', U'\u0161', U"&Uuml;", U"=DC", U"Ue"},
    {U'\u00DF', U'\u00E1', U"&szlig;", U"=DF", U"ss"},
}};

enum class Conversion {
    WinToHtml,
    HtmlToWin,
    DosToWin,
    WinToDos,
    WinToPlain,
    WinToMime,
    MimeToWin
};

// Each umlaut in turn, one scan of the whole text each, every occurrence
// replaced; the scan goes on behind what was written.
inline void Convert(Run& r, Conversion conversion) {
    for (const UmlautForms& u : Umlauts) {
        std::u32string_view from, to;
        const std::u32string_view windows(&u.windows, 1), dos(&u.dos, 1);
        switch (conversion) {
        case Conversion::WinToHtml:
            from = windows, to = u.html;
            break;
        case Conversion::HtmlToWin:
            from = u.html, to = windows;
            break;
        case Conversion::DosToWin:
            from = dos, to = windows;
            break;
        case Conversion::WinToDos:
            from = windows, to = dos;
            break;
        case Conversion::WinToPlain:
            from = windows, to = u.plain;
            break;
        case Conversion::WinToMime:
            from = windows, to = u.mime;
            break;
        case Conversion::MimeToWin:
            from = u.mime, to = windows;
            break;
        }
        for (std::size_t pos = r.text.find(from); pos != std::u32string::npos;
             pos = r.text.find(from, pos + to.size())) {
            if (!Replace(r, pos, from.size(), to)) {
                return;
            }
        }
    }
}

// --- Quote and unquote -------------------------------------------------------

// Where the next line starts after the first CR at or after pos, and whether
// that break was CR LF; npos when there is no CR.
struct Break {
    std::size_t next;
    bool crlf;
};
inline Break NextBreak(const std::u32string& text, std::size_t pos) {
    const std::size_t cr = text.find(Cr, pos);
    if (cr == std::u32string::npos) {
        return {std::u32string::npos, false};
    }
    const bool crlf = cr + 1 < text.size() && text[cr + 1] == Lf;
    return {cr + (crlf ? 2 : 1), crlf};
}

inline void Quote(Run& r, std::u32string_view quote) {
    std::size_t pos = 0;
    bool afterLoneCr = false;
    while (true) {
        const std::u32string insert =
            (afterLoneCr ? std::u32string(1, Lf) : U"") + std::u32string(quote);
        if (!Insert(r, pos, insert)) {
            return;
        }
        const Break b = NextBreak(r.text, pos + insert.size());
        if (b.next == std::u32string::npos) {
            return;
        }
        afterLoneCr = !b.crlf;
        pos = b.next;
    }
}

inline void Unquote(Run& r, std::u32string_view quote) {
    std::size_t pos = 0;
    while (true) {
        if (!quote.empty() && StartsAt(r.text, pos, quote)) {
            Erase(r, pos, quote.size());
        }
        const Break b = NextBreak(r.text, pos);
        if (b.next == std::u32string::npos) {
            return;
        }
        pos = b.next;
    }
}

// --- Wrapping and break removal ----------------------------------------------

inline bool IsBreakChar(const std::u32string& text, std::size_t pos) {
    return pos < text.size() && (text[pos] == Cr || text[pos] == Lf);
}

inline void Wrap(Run& r, bool join, std::size_t L) {
    std::size_t lineStart = 0;
    while (true) {
        // The end of the line, joining the lines of a paragraph on the way.
        std::size_t lineEnd;
        for (std::size_t from = lineStart;;) {
            const std::size_t cr = r.text.find(Cr, from);
            if (cr == std::u32string::npos) {
                lineEnd = r.text.size();
                break;
            }
            const bool notEmpty = cr != lineStart;
            if (cr + 1 < r.text.size() && r.text[cr + 1] == Lf) {
                if (join && notEmpty && !IsBreakChar(r.text, cr + 2)) {
                    Replace(r, cr, 2, U" "); // CR LF becomes one space
                    r.netChange -= 1;
                    from = cr;
                    continue;
                }
            } else if (join && notEmpty && !(cr + 1 < r.text.size() && r.text[cr + 1] == Cr)) {
                Overwrite(r, cr, U' ');
                from = cr;
                continue;
            } else if (Insert(r, cr + 1, U"\n")) {
                r.netChange += 1;
            }
            lineEnd = cr;
            break;
        }
        if (r.overflow) {
            return;
        }
        std::size_t nextStart;
        if (lineEnd - lineStart <= L) {
            nextStart = lineEnd + 2;
        } else {
            // The first character beyond the length if it is a space, else
            // the last space within the length.
            std::size_t space = std::u32string::npos;
            if (r.text[lineStart + L] == U' ') {
                space = lineStart + L;
            } else {
                for (std::size_t i = lineStart; i < lineStart + L; ++i) {
                    if (r.text[i] == U' ') {
                        space = i;
                    }
                }
            }
            if (space != std::u32string::npos) {
                if (!Replace(r, space, 1, U"\r\n")) {
                    return;
                }
                r.netChange += 1;
                nextStart = space + 2;
            } else {
                if (!Insert(r, lineStart + L, U"\r\n")) {
                    return;
                }
                r.netChange += 2;
                nextStart = lineStart + L + 2;
            }
        }
        if (nextStart > r.text.size()) {
            return;
        }
        lineStart = nextStart;
    }
}

inline void RemoveBreaks(Run& r, bool toSpaces) {
    for (std::size_t cr = r.text.find(Cr); cr != std::u32string::npos; cr = r.text.find(Cr, cr)) {
        const std::size_t n = cr + 1 < r.text.size() && r.text[cr + 1] == Lf ? 2 : 1;
        Replace(r, cr, n, toSpaces ? U" " : U"");
    }
}

// --- Replace pairs -----------------------------------------------------------

// Every usable pair in the order 1 to 9, each replacing all its
// non-overlapping occurrences from left to right; what a pair inserts is not
// searched again by the same pair. The match is deleted and the new text
// inserted in its place, so a caret at or inside the match ends up behind
// the new text. A pair of two equal strings changes nothing and moves no
// caret.
inline void ApplyPairs(Run& r, const ReplacePairs& pairs, bool forward) {
    for (const ReplacePair& pair : pairs) {
        if (!pair.OK || pair.A.empty() || pair.B.empty() || pair.A == pair.B) {
            continue;
        }
        const std::u32string& a = forward ? pair.A : pair.B;
        const std::u32string& b = forward ? pair.B : pair.A;
        for (std::size_t pos = r.text.find(a); pos != std::u32string::npos;
             pos = r.text.find(a, pos + b.size())) {
            if (b.size() > a.size() && !Fits(r, b.size() - a.size())) {
                r.overflow = true;
                return;
            }
            Erase(r, pos, a.size());
            Insert(r, pos, b);
        }
    }
}

// --- Wrapping that keeps quote levels ----------------------------------------

inline std::size_t LineEndAt(const std::u32string& text, std::size_t from) {
    const std::size_t cr = text.find(Cr, from);
    return cr == std::u32string::npos ? text.size() : cr;
}

// The quote prefix of the line at lineStart: the longest start of the line
// that is a sequence of marks (a '>', or a '>' with one space behind it) and
// copies of quote. A quote string with a line break in it counts as empty.
inline std::size_t QuotePrefix(const std::u32string& text, std::size_t lineStart,
                               std::u32string_view quote) {
    if (quote.find_first_of(U"\r\n") != std::u32string_view::npos) {
        quote = {};
    }
    const std::u32string_view line =
        std::u32string_view(text).substr(lineStart, LineEndAt(text, lineStart) - lineStart);
    // reachable[i]: the first i characters of the line are such a sequence.
    std::vector<bool> reachable(line.size() + 1, false);
    reachable[0] = true;
    std::size_t longest = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (!reachable[i]) {
            continue;
        }
        longest = i;
        const std::u32string_view rest = line.substr(i);
        for (const std::u32string_view token :
             {std::u32string_view(U">"), std::u32string_view(U"> "), quote}) {
            if (!token.empty() && rest.substr(0, token.size()) == token) {
                reachable[i + token.size()] = true;
            }
        }
    }
    return longest;
}

// Where the line behind the break at cr starts.
inline std::size_t BehindBreak(const std::u32string& text, std::size_t cr) {
    return cr + 1 < text.size() && text[cr + 1] == Lf ? cr + 2 : cr + 1;
}

inline void WrapQuoted(Run& r, bool join, std::size_t L, std::u32string_view quote) {
    std::size_t lineStart = 0;
    while (!r.overflow) {
        const std::size_t p = QuotePrefix(r.text, lineStart, quote);
        const std::u32string prefix = r.text.substr(lineStart, p);
        std::size_t lineEnd = LineEndAt(r.text, lineStart);
        if (p < L) {
            // The paragraph: following lines with the same prefix, as long as
            // this line and the next have something behind their prefix. The
            // break becomes a space and the next line's prefix goes.
            while (join && lineEnd > lineStart + p && lineEnd < r.text.size()) {
                const std::size_t next = BehindBreak(r.text, lineEnd);
                const std::size_t nextBody = next + p;
                if (QuotePrefix(r.text, next, quote) != p || !StartsAt(r.text, next, prefix) ||
                    nextBody == LineEndAt(r.text, next)) {
                    break;
                }
                Overwrite(r, lineEnd, U' ');
                Erase(r, lineEnd + 1, nextBody - (lineEnd + 1));
                r.netChange -= static_cast<int>(nextBody - (lineEnd + 1));
                lineEnd = LineEndAt(r.text, lineStart);
            }
            // Pieces of at most L characters, prefix included, each but the
            // first behind a break and a copy of the prefix.
            const std::u32string breakAndPrefix = U"\r\n" + prefix;
            for (std::size_t piece = lineStart; lineEnd - piece > L;) {
                // The last space of the body that keeps the piece within L
                // (a space right behind the length fits: it goes), but not
                // the body's first character.
                std::size_t space = std::u32string::npos;
                for (std::size_t i = piece + p + 1; i <= piece + L; ++i) {
                    if (r.text[i] == U' ') {
                        space = i;
                    }
                }
                const std::size_t cut = space != std::u32string::npos ? space : piece + L;
                if (!Replace(r, cut, space != std::u32string::npos ? 1 : 0, breakAndPrefix)) {
                    return;
                }
                const int growth = static_cast<int>(breakAndPrefix.size()) -
                                   (space != std::u32string::npos ? 1 : 0);
                r.netChange += growth;
                lineEnd += static_cast<std::size_t>(growth);
                piece = cut + 2;
            }
        }
        if (lineEnd == r.text.size()) {
            return;
        }
        if (BehindBreak(r.text, lineEnd) == lineEnd + 1) {
            if (!Insert(r, lineEnd + 1, U"\n")) {
                return;
            }
            r.netChange += 1;
        }
        lineStart = lineEnd + 2;
    }
}

// --- Find and replace --------------------------------------------------------

// Every character but the ASCII digits and letters ends a word, and so does
// the end of the text.
inline bool IsSeparatorAt(std::u32string_view text, std::size_t i) {
    if (i >= text.size()) {
        return true;
    }
    const char32_t c = text[i];
    return !((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'));
}

inline bool IsWordStart(std::u32string_view text, std::size_t i) {
    return !IsSeparatorAt(text, i) && (i == 0 || IsSeparatorAt(text, i - 1));
}

// The places a search tests, in the order it tests them. Downward: from the
// end of the selection to the last place where the pattern fits; upward:
// from the selection's start less the pattern's length down to 0.
//
// A whole-word search tests only word starts. Downward it passes over the
// word it starts in, even from that word's first character, unless that is
// the last place; the last place is tested unless it lies inside a word.
// Upward it tests every word start from the first place down, and then the
// second character of the text when the text starts with two separators.
inline std::vector<std::size_t> SearchPlaces(std::u32string_view text, std::size_t selStart,
                                             std::size_t selLength, std::size_t m, bool down,
                                             bool wholeWord) {
    std::vector<std::size_t> places;
    if (m == 0 || m > text.size()) {
        return places;
    }
    const std::size_t last = text.size() - m;
    if (down) {
        const std::size_t first = selStart + selLength;
        for (std::size_t p = first; p <= last; ++p) {
            if (!wholeWord) {
                places.push_back(p);
            } else if (p > first && IsWordStart(text, p)) {
                places.push_back(p);
            } else if (p == last &&
                       !(p > 0 && !IsSeparatorAt(text, p - 1) && !IsSeparatorAt(text, p))) {
                places.push_back(p);
            }
        }
    } else if (selStart >= m) {
        const std::size_t first = std::min(selStart - m, last);
        for (std::size_t p = first + 1; p-- > 0;) {
            if (!wholeWord || IsWordStart(text, p)) {
                places.push_back(p);
            }
        }
        if (wholeWord && first >= 1 && IsSeparatorAt(text, 0) && IsSeparatorAt(text, 1)) {
            places.push_back(1);
        }
    }
    return places;
}

// Where the first hit of a search starts, or npos. Without matchCase the
// characters compare through fold; a whole-word hit is followed by a
// separator.
inline std::size_t Find(std::u32string_view text, std::size_t selStart, std::size_t selLength,
                        std::u32string_view pattern, SearchOptions options, CaseFolding fold) {
    auto same = [&](char32_t a, char32_t b) {
        return options.matchCase || !fold ? a == b : fold(a) == fold(b);
    };
    for (const std::size_t p :
         SearchPlaces(text, selStart, selLength, pattern.size(), options.down, options.wholeWord)) {
        bool match = true;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            match = match && same(text[p + i], pattern[i]);
        }
        if (match && (!options.wholeWord || IsSeparatorAt(text, p + pattern.size()))) {
            return p;
        }
    }
    return std::u32string::npos;
}

// A text field for find and replace: the text, its selection, and the most
// characters it takes.
struct Field {
    std::u32string text;
    std::size_t selStart = 0;
    std::size_t selLength = 0;
    std::size_t maxLength = 65525;
};

struct Replaced {
    int count = 0;
    bool found = false;   // the last search selected a hit
    bool refused = false; // a replacement did not fit
};

// One press of Replace or Replace All. A selection that is the pattern in
// any case is replaced first; then each search selects its hit, and Replace
// All replaces it and goes on. A replacement leaves the caret behind the new
// text; the next search starts there downward, and upward in front of the
// new text, so a hit never holds what was just inserted. A replacement that
// would make the text longer than the field takes is refused and ends the
// press.
inline Replaced ReplacePress(Field& f, std::u32string_view pattern, std::u32string_view replacement,
                             SearchOptions options, CaseFolding fold, bool all) {
    Replaced out;
    std::size_t insertedStart = std::u32string::npos;
    auto select = [&](std::size_t from, std::size_t length) {
        const std::size_t hit = Find(f.text, from, length, pattern, options, fold);
        if (hit == std::u32string::npos) {
            return false;
        }
        f.selStart = hit;
        f.selLength = pattern.size();
        return true;
    };
    auto replace = [&] {
        if (f.text.size() - f.selLength + replacement.size() > f.maxLength) {
            out.refused = true;
            return false;
        }
        f.text.replace(f.selStart, f.selLength, replacement);
        insertedStart = f.selStart;
        f.selStart += replacement.size();
        f.selLength = 0;
        ++out.count;
        return true;
    };
    const std::u32string_view selected =
        std::u32string_view(f.text).substr(std::min(f.selStart, f.text.size()), f.selLength);
    bool same = !pattern.empty() && selected.size() == pattern.size();
    for (std::size_t i = 0; same && i < pattern.size(); ++i) {
        same = fold ? fold(selected[i]) == fold(pattern[i]) : selected[i] == pattern[i];
    }
    if (same) {
        replace();
    }
    while (!out.refused) {
        out.found = !options.down && insertedStart != std::u32string::npos
                        ? select(insertedStart, 0)
                        : select(f.selStart, f.selLength);
        if (!out.found || !all || !replace()) {
            break;
        }
    }
    return out;
}

// The engine's view of a Field.
class FieldForEngine final : public SearchField {
  public:
    explicit FieldForEngine(Field& f) : f_(f) {}
    std::u32string Text() const override { return f_.text; }
    Position SelStart() const override { return f_.selStart; }
    std::size_t SelLength() const override { return f_.selLength; }
    void SetSel(Position start, std::size_t length) override {
        f_.selStart = start;
        f_.selLength = length;
    }
    bool ReplaceSel(std::u32string_view s) override {
        if (f_.text.size() - f_.selLength + s.size() > f_.maxLength) {
            return false;
        }
        f_.text.replace(f_.selStart, f_.selLength, s);
        f_.selStart += s.size();
        f_.selLength = 0;
        return true;
    }

  private:
    Field& f_;
};

} // namespace zw::text::reference
