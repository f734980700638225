#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zw::text {

// Offsets into the text, counted in characters from its start.
using Position = std::size_t;

// What a search gives when there is no occurrence.
inline constexpr Position NoPosition = static_cast<Position>(-1);

// The capacity of a full-size buffer, counted as the field counts it: the
// text plus its terminator. A text can therefore grow to 65 525 characters.
inline constexpr std::size_t MaxTextBufferSize = 65526;

// The private working copy of the whole text on which one processing step
// runs. Its capacity is fixed at creation and it never reallocates.
//
// It is a gap buffer: the free capacity is a gap that moves to each edit
// point, so the insertions and deletions of a forward scan cost only the
// distance between two edits, not a move of the whole rest of the text.
// Reading and searching see the text as one sequence across the gap.
class TextBuffer {
  public:
    // Called before every change of the text, so that the window can keep
    // painting during a long step. It must not touch this buffer.
    using PumpHook = std::function<void()>;

    // A buffer of the given capacity (text plus terminator) holding text.
    // Throws std::length_error when the text does not fit.
    TextBuffer(std::size_t capacity, std::u32string_view text, PumpHook pump = {});

    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    std::size_t Capacity() const { return storage_ + 1; }
    std::size_t Length() const { return storage_ - (gapEnd_ - gapStart_); }

    // The character at pos (pos < Length()).
    char32_t At(Position pos) const { return data_[Physical(pos)]; }

    // Overwrites the character at pos (pos < Length()). Length and caret stay;
    // the caller reports the change.
    void Put(Position pos, char32_t c) { data_[Physical(pos)] = c; }

    // The whole text as one string.
    std::u32string Text() const;

    // The first occurrence of c, or of the whole of s, at or after from, or
    // NoPosition. An empty s has no occurrence. Comparison is exact.
    Position Find(char32_t c, Position from) const;
    Position Find(std::u32string_view s, Position from) const;

    // Whether s stands at pos in full.
    bool Matches(Position pos, std::u32string_view s) const;

    // Lets pending window messages through (no-op without a hook).
    void Pump() const {
        if (pump_) {
            pump_();
        }
    }

  private:
    friend void InsertText(TextBuffer&, Position, std::u32string_view, int&, bool&, bool&);
    friend void DeleteText(TextBuffer&, Position, std::size_t, int&, bool&);

    std::size_t Physical(Position pos) const {
        return pos < gapStart_ ? pos : pos + (gapEnd_ - gapStart_);
    }
    // The first hit of search(first, last) in the text at or after from: in
    // front of the gap, then across it (spanning), then behind it.
    template <typename Search, typename Spanning>
    Position Scan(Position from, Search search, Spanning spanning) const;
    void MoveGapTo(Position pos);
    // Raw edits at pos, without any of the primitives' rules.
    void RawInsert(Position pos, std::u32string_view s);
    void RawErase(Position pos, std::size_t count);

    std::size_t storage_; // room for the longest text: capacity - 1
    std::unique_ptr<char32_t[]> data_;
    std::size_t gapStart_; // text is [0, gapStart_) + [gapEnd_, storage_)
    std::size_t gapEnd_;
    PumpHook pump_;
};

// The primitives of a processing step. Each keeps the step's caret consistent
// with its edits (a negative caret is never changed), sets changed when it
// modifies the buffer (never clears it), and refuses an insertion that does
// not fit by setting overflow (never clears it). Each lets pending window
// messages through before every single change.

// Whether the text may grow by growth characters: the text and its
// terminator still fit the capacity.
bool Fits(const TextBuffer& buf, std::size_t growth);

// Inserts s at pos. Nothing happens for an empty s. When Length() + |s| would
// reach the capacity, sets overflow and leaves buffer, caret and changed
// alone. A caret at or behind pos moves by |s|, so a caret exactly at pos ends
// up behind the inserted text.
void InsertText(TextBuffer& buf, Position pos, std::u32string_view s, int& caret, bool& changed,
                bool& overflow);

// Deletes count characters at pos, or as many as remain. Nothing happens when
// that is none. A caret behind the deleted range moves back by the count; a
// caret inside it moves to pos; a caret before pos stays.
void DeleteText(TextBuffer& buf, Position pos, std::size_t count, int& caret, bool& changed);

// Overwrites every from by to. Length and caret stay.
void ReplaceCharByChar(TextBuffer& buf, char32_t from, char32_t to, bool& changed);

// Replaces every c by s (|s| >= 1, s[0] != c): the c is overwritten by s[0]
// and the rest of s is inserted behind it. A replacement that does not fit is
// refused as a whole: it sets overflow and leaves changed alone. Stops once
// overflow is set; the buffer must then be discarded.
void ReplaceCharByString(TextBuffer& buf, char32_t c, std::u32string_view s, int& caret,
                         bool& changed, bool& overflow);

// Replaces every occurrence of s (|s| >= 1) by c: all but the last character
// of the match are deleted and the last is overwritten by c. The search goes
// on at the replaced character. Never lengthens the text.
void ReplaceStringByChar(TextBuffer& buf, std::u32string_view s, char32_t c, int& caret,
                         bool& changed);

// Replaces every occurrence of a by b, leftmost first and never overlapping:
// the match is deleted, b inserted in its place, and the search goes on
// behind the inserted b, so b is never searched. An empty a changes nothing.
// A replacement that does not fit is refused as a whole (nothing deleted,
// changed left alone). Stops once overflow is set; the buffer must then be
// discarded.
void ReplaceStringByString(TextBuffer& buf, std::u32string_view a, std::u32string_view b,
                           int& caret, bool& changed, bool& overflow);

// Where the next line starts, searching for a CR at or after pos: behind the
// CR LF, or behind a lone CR (a CR not followed by LF). A lone LF is no break.
struct LineBreak {
    Position next; // the position behind the break
    bool crlf;     // the break was CR LF (otherwise a lone CR)
};
std::optional<LineBreak> NextLine(const TextBuffer& buf, Position pos);

inline constexpr char32_t CR = U'\r';
inline constexpr char32_t LF = U'\n';

} // namespace zw::text
