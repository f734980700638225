#include "text_buffer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zw::text {

namespace {

// The caret rules of an insertion of n characters at pos.
void ShiftCaretForInsert(int& caret, Position pos, std::size_t n) {
    if (caret >= 0 && static_cast<Position>(caret) >= pos) {
        caret += static_cast<int>(n);
    }
}

void ShiftCaretForDelete(int& caret, Position pos, std::size_t count) {
    if (caret < 0 || static_cast<Position>(caret) < pos) {
        return;
    }
    if (static_cast<Position>(caret) >= pos + count) {
        caret -= static_cast<int>(count);
    } else {
        caret = static_cast<int>(pos);
    }
}

// The first c in [p, end), or end. Steps spend most of their time here, so it
// compares sixteen characters at a time where the processor can.
const char32_t* FindChar(const char32_t* p, const char32_t* end, char32_t c) {
    // Dense texts find their next hit right away.
    for (const char32_t* head = std::min(end, p + 4); p != head; ++p) {
        if (*p == c) {
            return p;
        }
    }
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi32(static_cast<int>(c));
    while (end - p >= 16) {
        const auto* v = reinterpret_cast<const __m128i*>(p);
        const __m128i e0 = _mm_cmpeq_epi32(_mm_loadu_si128(v), needle);
        const __m128i e1 = _mm_cmpeq_epi32(_mm_loadu_si128(v + 1), needle);
        const __m128i e2 = _mm_cmpeq_epi32(_mm_loadu_si128(v + 2), needle);
        const __m128i e3 = _mm_cmpeq_epi32(_mm_loadu_si128(v + 3), needle);
        const __m128i any = _mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3));
        if (_mm_movemask_epi8(any) != 0) {
            const unsigned mask =
                static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(e0))) |
                static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(e1))) << 4 |
                static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(e2))) << 8 |
                static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(e3))) << 12;
            return p + std::countr_zero(mask);
        }
        p += 16;
    }
#endif
    for (; p != end; ++p) {
        if (*p == c) {
            return p;
        }
    }
    return end;
}

// Copies [from, from + n) to [to, to + n) for ranges that do not overlap or
// that move towards the start. The edits of a forward scan copy a few
// characters at a time, where a plain loop beats a library call.
void CopyForward(const char32_t* from, std::size_t n, char32_t* to) {
    if (n <= 16) {
        for (std::size_t i = 0; i < n; ++i) {
            to[i] = from[i];
        }
    } else {
        std::copy(from, from + n, to);
    }
}

} // namespace

TextBuffer::TextBuffer(std::size_t capacity, std::u32string_view text, PumpHook pump)
    : storage_(capacity == 0 ? 0 : capacity - 1),
      data_(std::make_unique_for_overwrite<char32_t[]>(storage_ == 0 ? 1 : storage_)),
      gapStart_(text.size()), gapEnd_(storage_), pump_(std::move(pump)) {
    if (capacity == 0 || text.size() > storage_) {
        throw std::length_error("text does not fit into the buffer");
    }
    std::copy(text.begin(), text.end(), data_.get());
}

std::u32string TextBuffer::Text() const {
    std::u32string out;
    out.reserve(Length());
    out.append(data_.get(), gapStart_);
    out.append(data_.get() + gapEnd_, storage_ - gapEnd_);
    return out;
}

template <typename Search, typename Spanning>
Position TextBuffer::Scan(Position from, Search search, Spanning spanning) const {
    const char32_t* d = data_.get();
    if (from < gapStart_) {
        const char32_t* frontEnd = d + gapStart_;
        const char32_t* hit = search(d + from, frontEnd);
        if (hit != frontEnd) {
            return static_cast<Position>(hit - d);
        }
        if (const Position across = spanning(from); across != NoPosition) {
            return across;
        }
        from = gapStart_;
    }
    const std::size_t gap = gapEnd_ - gapStart_;
    const char32_t* end = d + storage_;
    const char32_t* start = d + from + gap;
    if (start >= end) {
        return NoPosition;
    }
    const char32_t* hit = search(start, end);
    return hit == end ? NoPosition : static_cast<Position>(hit - d) - gap;
}

Position TextBuffer::Find(char32_t c, Position from) const {
    return Scan(
        from, [c](const char32_t* first, const char32_t* last) { return FindChar(first, last, c); },
        [](Position) { return NoPosition; });
}

bool TextBuffer::Matches(Position pos, std::u32string_view s) const {
    if (pos > Length() || Length() - pos < s.size()) {
        return false;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (At(pos + i) != s[i]) {
            return false;
        }
    }
    return true;
}

Position TextBuffer::Find(std::u32string_view s, Position from) const {
    const std::size_t m = s.size();
    if (m == 0) {
        return NoPosition;
    }
    if (m == 1) {
        return Find(s[0], from);
    }
    // Matches wholly in front of the gap, then those that span it, then the
    // ones behind it: the first one found is the leftmost.
    const auto search = [s](const char32_t* first, const char32_t* last) {
        return std::search(first, last, s.begin(), s.end());
    };
    const auto spanning = [this, s, m](Position from) {
        const Position first = gapStart_ >= m - 1 ? std::max(from, gapStart_ - (m - 1)) : from;
        for (Position p = first; p < gapStart_; ++p) {
            if (Matches(p, s)) {
                return p;
            }
        }
        return NoPosition;
    };
    return Scan(from, search, spanning);
}

void TextBuffer::MoveGapTo(Position pos) {
    char32_t* d = data_.get();
    if (pos < gapStart_) {
        const std::size_t n = gapStart_ - pos;
        std::copy_backward(d + pos, d + gapStart_, d + gapEnd_);
        gapStart_ -= n;
        gapEnd_ -= n;
    } else if (pos > gapStart_) {
        const std::size_t n = pos - gapStart_;
        CopyForward(d + gapEnd_, n, d + gapStart_);
        gapStart_ += n;
        gapEnd_ += n;
    }
}

void TextBuffer::RawInsert(Position pos, std::u32string_view s) {
    MoveGapTo(pos);
    CopyForward(s.data(), s.size(), data_.get() + gapStart_);
    gapStart_ += s.size();
}

void TextBuffer::RawErase(Position pos, std::size_t count) {
    MoveGapTo(pos);
    gapEnd_ += count;
}

bool Fits(const TextBuffer& buf, std::size_t growth) {
    return buf.Length() + growth < buf.Capacity();
}

void InsertText(TextBuffer& buf, Position pos, std::u32string_view s, int& caret, bool& changed,
                bool& overflow) {
    const std::size_t n = s.size();
    if (n == 0) {
        return;
    }
    if (!Fits(buf, n)) {
        overflow = true;
        return;
    }
    changed = true;
    buf.Pump();
    buf.RawInsert(pos, s);
    ShiftCaretForInsert(caret, pos, n);
}

void DeleteText(TextBuffer& buf, Position pos, std::size_t count, int& caret, bool& changed) {
    const std::size_t remaining = pos < buf.Length() ? buf.Length() - pos : 0;
    count = std::min(count, remaining);
    if (count == 0) {
        return;
    }
    changed = true;
    buf.Pump();
    buf.RawErase(pos, count);
    ShiftCaretForDelete(caret, pos, count);
}

void ReplaceCharByChar(TextBuffer& buf, char32_t from, char32_t to, bool& changed) {
    if (from == to) {
        // Each overwrite would leave the character to be found again.
        return;
    }
    // The overwritten character is no longer from, so the scan goes on behind it.
    for (Position hit = buf.Find(from, 0); hit != NoPosition; hit = buf.Find(from, hit + 1)) {
        changed = true;
        buf.Pump();
        buf.Put(hit, to);
    }
}

void ReplaceCharByString(TextBuffer& buf, char32_t c, std::u32string_view s, int& caret,
                         bool& changed, bool& overflow) {
    if (s.empty()) {
        return;
    }
    const std::u32string_view rest = s.substr(1);
    for (Position hit = buf.Find(c, 0); hit != NoPosition;
         hit = buf.Find(c, hit + 1 + rest.size())) {
        if (overflow) {
            return;
        }
        // A replacement whose insertion does not fit is refused as a whole,
        // so that the overwrite does not report a change that never lands.
        if (!Fits(buf, rest.size())) {
            overflow = true;
            return;
        }
        if (s[0] != c) {
            changed = true;
        }
        buf.Put(hit, s[0]);
        InsertText(buf, hit + 1, rest, caret, changed, overflow);
    }
}

void ReplaceStringByChar(TextBuffer& buf, std::u32string_view s, char32_t c, int& caret,
                         bool& changed) {
    if (s.empty()) {
        return;
    }
    // With a one-character pattern the replaced character may equal it, so the
    // search goes on behind it; longer patterns shrink the text on every match.
    const std::size_t resume = s.size() == 1 ? 1 : 0;
    for (Position hit = buf.Find(s, 0); hit != NoPosition; hit = buf.Find(s, hit + resume)) {
        DeleteText(buf, hit, s.size() - 1, caret, changed);
        if (buf.At(hit) != c) {
            changed = true;
        }
        buf.Put(hit, c);
    }
}

void ReplaceStringByString(TextBuffer& buf, std::u32string_view a, std::u32string_view b,
                           int& caret, bool& changed, bool& overflow) {
    if (a.empty()) {
        return;
    }
    for (Position hit = buf.Find(a, 0); hit != NoPosition && !overflow;
         hit = buf.Find(a, hit + b.size())) {
        // Refused as a whole, before the match is deleted (see ReplaceCharByString).
        if (b.size() > a.size() && !Fits(buf, b.size() - a.size())) {
            overflow = true;
            return;
        }
        DeleteText(buf, hit, a.size(), caret, changed);
        InsertText(buf, hit, b, caret, changed, overflow);
    }
}

std::optional<LineBreak> NextLine(const TextBuffer& buf, Position pos) {
    const Position cr = buf.Find(CR, pos);
    if (cr == NoPosition) {
        return std::nullopt;
    }
    if (cr + 1 < buf.Length() && buf.At(cr + 1) == LF) {
        return LineBreak{cr + 2, true};
    }
    return LineBreak{cr + 1, false};
}

} // namespace zw::text
