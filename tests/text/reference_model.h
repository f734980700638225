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

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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
// the new text.
inline void ApplyPairs(Run& r, const ReplacePairs& pairs, bool forward) {
    for (const ReplacePair& pair : pairs) {
        if (!pair.OK || pair.A.empty() || pair.B.empty()) {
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

} // namespace zw::text::reference
