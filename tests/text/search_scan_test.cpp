/*
 * Checks the search scan against hand-written results: where ScanBuffer finds a pattern from a
 * given selection, in both directions and with the case and whole word options. The helpers
 * beneath it are tested on their own as well, SkipToWordStart with its moving position,
 * SameIgnoringCase and the set of word separators. The scans share a small upper case mapping,
 * passed in as a function. The cases are tables whose rows name their input, their options and the
 * expected place.
 */
#include "text/search_scan.h"

#include <gtest/gtest.h>

#include <string>

using namespace zw::text;

namespace {

// The upper case of ASCII and of the Latin-1 letters, standing in for the
// window system's mapping.
char32_t Upper(char32_t c) {
    // Takes 0x20 off a lower case letter, so ä, 0xE4, becomes 0xC4. The division sign 0xF7 is left
    // out because it has no case, and sharp s, 0xDF, lies below the range and is its own upper
    // case here.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    return c;
}

// Options that are not named keep their defaults, which are off for case and whole word: Down
// finds "ÄRGER" in "ärger", and "ab" in the middle of "xxab".
constexpr SearchOptions Down{.down = true};
constexpr SearchOptions Up{.down = false};
constexpr SearchOptions DownWord{.down = true, .wholeWord = true};
constexpr SearchOptions UpWord{.down = false, .wholeWord = true};
constexpr SearchOptions DownCase{.down = true, .matchCase = true};

struct ScanCase {
    const char* name;
    std::u32string text;
    Position selStart;
    std::size_t selLength;
    std::u32string pattern;
    SearchOptions options;
    Position want; // NoPosition: no hit
};

// Lets GoogleTest print the name of a case instead of its bytes.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class Scan : public testing::TestWithParam<ScanCase> {};

TEST_P(Scan, FindsTheHitOfTheRules) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(ScanBuffer(c.text, c.selStart, c.selLength, c.pattern, c.options, Upper), c.want);
}

constexpr Position None = NoPosition;

// A word ends at anything but an ASCII letter or digit, so "bar" in "barä" counts as a whole word.
// The character in front of the start matters too: from place 1 in "xfoo" the foo is no word,
// because an x stands before it. Going up, a hit must end at or before the selection start, so
// from 8 in "foo bar foo" the answer is 0, not 8.
INSTANTIATE_TEST_SUITE_P(
    WholeWord, Scan,
    testing::Values(ScanCase{"bar_in_foobar_down", U"foobar", 0, 0, U"bar", DownWord, None},
                    ScanCase{"bar_in_foobar_up", U"foobar", 6, 0, U"bar", UpWord, None},
                    ScanCase{"bar_in_barfoo_down", U"barfoo", 0, 0, U"bar", DownWord, None},
                    ScanCase{"bar_in_barfoo_up", U"barfoo", 6, 0, U"bar", UpWord, None},
                    ScanCase{"full_stop_ends_word_down", U"foo bar.", 0, 0, U"bar", DownWord, 4},
                    ScanCase{"full_stop_ends_word_up", U"foo bar.", 8, 0, U"bar", UpWord, 4},
                    ScanCase{"umlaut_ends_word", U"xy barä", 0, 0, U"bar", DownWord, 3},
                    ScanCase{"beyond_code_page_ends_word", U"foo€bar", 0, 0, U"bar", DownWord, 4},
                    ScanCase{"only_candidate_inside_word", U"xfoo", 1, 0, U"foo", DownWord, None},
                    ScanCase{"first_word_skipped_down", U"foo bar foo", 0, 0, U"foo", DownWord, 8},
                    ScanCase{"sole_word_at_start_found", U"foo", 0, 0, U"foo", DownWord, 0},
                    ScanCase{"upward_followed_by_letter", U"foobar", 6, 0, U"foo", UpWord, None},
                    ScanCase{"upward_last_word_first", U"foo bar foo", 11, 0, U"foo", UpWord, 8},
                    ScanCase{"upward_before_caret", U"foo bar foo", 8, 0, U"foo", UpWord, 0},
                    ScanCase{"after_line_break", U"a\r\nfoo", 0, 0, U"foo", DownWord, 3},
                    // A text that starts with a separator used to send the upward scan
                    // back and forth between its first two places.
                    ScanCase{"upward_leading_separator_ends", U" ab", 3, 0, U"zz", UpWord, None},
                    ScanCase{"upward_leading_separator_found", U" ab", 3, 0, U"ab", UpWord, 1},
                    ScanCase{"upward_separator_pattern", U"  x", 3, 0, U" x", UpWord, 1}));

// Downward the scan begins behind the selection: with "aa" selected in "aaa" one character is
// left, too few for another "aa". Upward it ends in front of the selection, so with the second
// "abc" selected the first is found. A selection start beyond the text counts as its end when
// going up, and finds nothing when going down.
INSTANTIATE_TEST_SUITE_P(
    Plain, Scan,
    testing::Values(ScanCase{"upward_from_end_finds_last", U"abc abc", 7, 0, U"abc", Up, 4},
                    ScanCase{"upward_hit_ends_before_selection", U"abc abc", 4, 3, U"abc", Up, 0},
                    ScanCase{"overlap_first_hit", U"aaa", 0, 0, U"aa", Down, 0},
                    ScanCase{"overlap_next_starts_behind_hit", U"aaa", 0, 2, U"aa", Down, None},
                    ScanCase{"not_inside_selection", U"aaaa", 0, 3, U"a", Down, 3},
                    ScanCase{"case_folded", U"ärger", 0, 0, U"ÄRGER", Down, 0},
                    ScanCase{"case_matched", U"ärger", 0, 0, U"ÄRGER", DownCase, None},
                    ScanCase{"sharp_s_has_no_upper_case", U"STRASSE", 0, 0, U"straße", Down, None},
                    ScanCase{"longer_than_rest_down", U"abcdef", 4, 0, U"def", Down, None},
                    ScanCase{"longer_than_rest_up", U"abcdef", 2, 0, U"abc", Up, None},
                    ScanCase{"longer_than_text", U"ab", 0, 0, U"abc", Down, None},
                    ScanCase{"upward_selection_beyond_text", U"abab", 6, 0, U"ab", Up, 2},
                    ScanCase{"downward_selection_beyond_text", U"abab", 5, 0, U"b", Down, None},
                    ScanCase{"match_at_very_end", U"xxab", 0, 0, U"ab", Down, 2},
                    ScanCase{"line_break_counts_two", U"a\r\nb", 0, 0, U"\r\nb", Down, 1},
                    ScanCase{"empty_pattern", U"abc", 0, 0, U"", Down, None},
                    ScanCase{"empty_text", U"", 0, 0, U"a", Down, None}));

TEST(Scan, LongPatternMatchesOnlyInFull) {
    // The near miss differs in its last character alone, so comparing just the beginning of a long
    // pattern would report place 1. The full match follows one letter, 255 characters and a blank,
    // at 1 + 255 + 1 = 257.
    const std::u32string word(255, U'w');
    std::u32string nearly = word;
    nearly.back() = U'x';
    EXPECT_EQ(ScanBuffer(U"a" + nearly + U" " + word, 0, 0, word, Down, Upper), 257u);
    EXPECT_EQ(ScanBuffer(U"a" + nearly, 0, 0, word, Down, Upper), None);
}

// One call of SkipToWordStart with its position and the number of places still left in the
// direction of the search. The wanted values count only if wantOk is set; in the other rows the
// zeros are fillers.
struct SkipCase {
    const char* name;
    std::u32string text;
    bool down;
    std::ptrdiff_t pos, remaining;
    bool wantOk;
    std::ptrdiff_t wantPos, wantRemaining;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name;
}

class Skip : public testing::TestWithParam<SkipCase> {};

TEST_P(Skip, MovesToAWordStart) {
    const SkipCase& c = GetParam();
    // Copies, because the function moves both values through references while the case itself is
    // const.
    std::ptrdiff_t pos = c.pos;
    std::ptrdiff_t remaining = c.remaining;
    EXPECT_EQ(SkipToWordStart(c.text, c.down, pos, remaining), c.wantOk);
    if (c.wantOk) {
        EXPECT_EQ(pos, c.wantPos);
        EXPECT_EQ(remaining, c.wantRemaining);
    }
}

// Position and remainder move together. Down from 0 in "foo  bar" the word and the gap take five
// places, which uses up the remainder of 5. Up from 6 in "foo bar" it goes back two places to the
// b, so both values fall from 6 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Skip,
    testing::Values(SkipCase{"down_skips_word_and_gap", U"foo  bar", true, 0, 5, true, 5, 0},
                    SkipCase{"down_from_gap", U"foo  bar", true, 3, 2, true, 5, 0},
                    SkipCase{"down_nothing_left_stays", U"foo", true, 0, 0, true, 0, 0},
                    SkipCase{"down_runs_out_in_word", U"xfoo", true, 1, 0, false, 0, 0},
                    SkipCase{"up_in_word_to_its_start", U"foo bar", false, 6, 6, true, 4, 4},
                    SkipCase{"up_from_gap_to_word_before", U"foo  bar", false, 4, 4, true, 0, 0},
                    SkipCase{"up_word_at_text_start", U"ab", false, 1, 1, true, 0, 0},
                    SkipCase{"up_only_separators", U"  x", false, 1, 1, true, 1, 1},
                    SkipCase{"up_separator_at_start", U" ab", false, 0, 0, false, 0, 0}));

TEST(SameIgnoringCase, ComparesFoldedCharacters) {
    EXPECT_TRUE(SameIgnoringCase(U"Ärger", U"äRGER", Upper));
    // Strings of different length are never the same, even if one begins with the other.
    EXPECT_FALSE(SameIgnoringCase(U"ab", U"abc", Upper));
    EXPECT_FALSE(SameIgnoringCase(U"ab", U"ac", Upper));
    EXPECT_TRUE(SameIgnoringCase(U"", U"", Upper));
}

TEST(WordSeparators, AreAllButAsciiDigitsAndLetters) {
    for (char32_t c : {U'0', U'9', U'A', U'Z', U'a', U'z'}) {
        EXPECT_FALSE(WordSeparators.Contains(c)) << static_cast<unsigned>(c);
    }
    // The first six are the direct neighbours of the ranges 0 to 9, A to Z and a to z, where a
    // bound that is off by one would show. The underscore counts as a separator, unlike in many
    // other notions of a word.
    for (char32_t c : {U'/', U':', U'@', U'[', U'`', U'{', U' ', U'\r', U'\n', U'\0', U'_', U'ä',
                       U'ß', U'é', U'€', U'\u00A0'}) {
        EXPECT_TRUE(WordSeparators.Contains(c)) << static_cast<unsigned>(c);
    }
}

} // namespace
