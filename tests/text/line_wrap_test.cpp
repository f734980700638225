/*
 * Checks wrapping and removing line breaks in a text buffer, together with the caret position that
 * both operations carry along. Tables of input and expected text cover the rules, and separate
 * tests cover the caret, a full buffer and a long text. A break is CR LF and counts as two
 * characters, which explains most of the expected length changes. A lone CR is a break as well,
 * while a lone LF is ordinary text.
 */
#include "text/line_wrap.h"

#include <gtest/gtest.h>

#include <string>

using namespace zw::text;

namespace {

struct WrapCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char* name;
    bool join;
    std::u32string in;
    std::u32string out;
    int netChange;
};

// GoogleTest finds this function through the type's namespace and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapAtTen : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapAtTen, BreaksLongLinesAtTheirLastFittingSpace) {
    const WrapCase& c = GetParam();
    TextBuffer buf(MaxTextBufferSize, c.in);
    int caret = 0;
    // Starts as true so that the check below proves WrapLines clears it.
    bool overflow = true;
    const WrapResult r = WrapLines(buf, c.join, 10, caret, overflow);
    EXPECT_EQ(buf.Text(), c.out);
    EXPECT_EQ(r.netChange, c.netChange);
    // Holds the table to its own texts, so a wrong netChange in a row cannot pass.
    EXPECT_EQ(r.netChange, static_cast<int>(c.out.size()) - static_cast<int>(c.in.size()));
    EXPECT_EQ(r.changed, c.in != c.out);
    EXPECT_FALSE(overflow);
}

// A break at a space adds one character, a hard cut adds two, and joining a CR LF into a space
// takes one away. In join_rewraps_paragraph three joins and one new break give -3 + 1 = -2; in
// leading_space one break at a space and one hard cut give 1 + 2 = 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapAtTen,
    testing::Values(
        WrapCase{"exactly_ten_stays", false, U"aaaaaaaaaa", U"aaaaaaaaaa", 0},
        WrapCase{"eleven_wraps", false, U"aaaaa bbbbb", U"aaaaa\r\nbbbbb", 1},
        WrapCase{"last_space_within", false, U"aaaa bbbb cccc", U"aaaa bbbb\r\ncccc", 1},
        WrapCase{"space_at_eleventh", false, U"aaaaaaaaaa bbb", U"aaaaaaaaaa\r\nbbb", 1},
        WrapCase{"word_too_long", false, U"aaaaaaaaaaaaaaa", U"aaaaaaaaaa\r\naaaaa", 2},
        // The leading space breaks, leaving an empty line; the rest is cut hard.
        WrapCase{"leading_space", false, U" aaaaaaaaaaaa", U"\r\naaaaaaaaaa\r\naa", 3},
        WrapCase{"rest_wrapped_again", false, U"aaa bbb ccc ddd eee", U"aaa bbb\r\nccc ddd\r\neee",
                 2},
        WrapCase{"each_line_on_its_own", false, U"aaaa bbbb cccc\r\ndd", U"aaaa bbbb\r\ncccc\r\ndd",
                 1},
        WrapCase{"lone_cr_completed", false, U"ab\rcd", U"ab\r\ncd", 1},
        WrapCase{"lone_lf_is_no_break", false, U"aaaa\nbbbb cc", U"aaaa\nbbbb\r\ncc", 1},
        WrapCase{"tab_is_no_break_point", false, U"aaaa\tbbbbbbb", U"aaaa\tbbbbb\r\nbb", 2},
        WrapCase{"join_keeps_paragraphs", true, U"aaa\r\nbbb\r\n\r\nccc", U"aaa bbb\r\n\r\nccc",
                 -1},
        WrapCase{"join_trailing_break", true, U"aaa\r\n", U"aaa ", -1},
        WrapCase{"join_trailing_lone_cr", true, U"aaa\r", U"aaa ", 0},
        WrapCase{"join_lone_cr_before_cr_stays", true, U"aaa\r\rb", U"aaa\r\n\r\nb", 2},
        WrapCase{"join_rewraps_paragraph", true, U"aaa\r\nbbb\r\nccc\r\nddd", U"aaa bbb\r\nccc ddd",
                 -2},
        WrapCase{"join_keeps_existing_spaces", true, U"aa \r\n bb", U"aa   bb", -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The join takes one character away and the new break at the same place adds it back, so the text
// ends as it began. The result still has to report a change, which is why this case cannot stand
// in the table above: there, changed must match a difference between the texts.
TEST(WrapLines, JoinNetsZeroButStillChanges) {
    TextBuffer buf(MaxTextBufferSize, U"aaaa bbbb\r\ncccc dddd");
    int caret = 0;
    bool overflow = false;
    const WrapResult r = WrapLines(buf, true, 10, caret, overflow);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.netChange, 0);
}

TEST(WrapLines, CarriesTheCaretAndRefusesOverflow) {
    TextBuffer buf(100, U"aaaaa bbbbb");
    int caret = 11; // at the end
    bool overflow = false;
    WrapLines(buf, false, 10, caret, overflow);
    // The space at index 5 became two characters, so the end moved from 11 to 12.
    EXPECT_EQ(caret, 12);

    // The wrapped text would have 12 characters, and a buffer created with size 12 already refuses
    // that.
    TextBuffer tight(12, U"aaaaa bbbbb");
    WrapLines(tight, false, 10, caret, overflow);
    EXPECT_TRUE(overflow);
}

// A caret inside a joined break lands in front of the new space, and one at a hard cut moves to
// the start of the next line. In the first row the join takes the caret from 2 to 1, and the new
// break leaves it there, in front of the CR.
TEST(WrapLines, CarriesTheCaretThroughJoinsAndBreaks) {
    const struct {
        const char* what;
        std::u32string in;
        int lineLength;
        bool join;
        int caret;
        std::u32string out;
        int wantCaret;
    } cases[] = {
        // Joined to "a " and broken again at the space.
        {"between CR and LF of a join", U"a\r\n", 1, true, 2, U"a\r\n", 1},
        {"at the end through a join", U"a\r\n", 1, true, 3, U"a\r\n", 3},
        {"behind a joined break", U"ab\r\ncd", 10, true, 4, U"ab cd", 3},
        {"inside a joined break", U"ab\r\ncd", 10, true, 3, U"ab cd", 2},
        {"in front of a joined break", U"ab\r\ncd", 10, true, 2, U"ab cd", 2},
        {"behind a lone CR made a space", U"ab\rcd", 10, true, 3, U"ab cd", 3},
        {"behind the break space", U"aaaa bbbb", 5, false, 5, U"aaaa\r\nbbbb", 6},
        {"in front of the break space", U"aaaa bbbb", 5, false, 4, U"aaaa\r\nbbbb", 4},
        {"at a hard cut", U"abcdef", 3, false, 3, U"abc\r\ndef", 5},
        {"behind a completed lone CR", U"ab\rcd", 10, false, 3, U"ab\r\ncd", 4},
    };
    for (const auto& c : cases) {
        TextBuffer buf(100, c.in);
        int caret = c.caret;
        bool overflow = false;
        WrapLines(buf, c.join, c.lineLength, caret, overflow);
        EXPECT_EQ(buf.Text(), c.out) << c.what;
        EXPECT_EQ(caret, c.wantCaret) << c.what;
    }
}

TEST(WrapLines, WrapsAFullSizeTextWithoutChangingItsWords) {
    std::u32string in;
    // Fills the text to exactly 50000 characters, which is 10000 words with a space after each.
    while (in.size() + 5 <= 50000) {
        in += U"abcd ";
    }
    TextBuffer buf(MaxTextBufferSize, in);
    int caret = -1;
    bool overflow = false;
    const WrapResult r = WrapLines(buf, true, 72, caret, overflow);
    ASSERT_FALSE(overflow);
    const std::u32string out = buf.Text();
    EXPECT_EQ(static_cast<int>(out.size() - in.size()), r.netChange);
    // Every line but the last holds 14 words (69 characters) after wrapping.
    std::size_t lineStart = 0;
    for (std::size_t cr; (cr = out.find(U'\r', lineStart)) != std::u32string::npos;
         lineStart = cr + 2) {
        ASSERT_EQ(cr - lineStart, 69u) << "line at " << lineStart;
    }
}

struct BreakCase {
    const char* name;
    std::u32string in;
    std::u32string toSpaces;
    std::u32string removed;
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoveBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(RemoveBreaks, TurnsEveryBreakIntoASpaceOrNothing) {
    const BreakCase& c = GetParam();
    for (bool toSpace : {true, false}) {
        // One more than the text is room enough, since replacing or removing a break never makes
        // the text longer.
        TextBuffer buf(c.in.size() + 1, c.in);
        int caret = 0;
        const bool changed = RemoveLineBreaks(buf, toSpace, caret);
        const std::u32string& want = toSpace ? c.toSpaces : c.removed;
        EXPECT_EQ(buf.Text(), want) << (toSpace ? "to spaces" : "removed");
        // A text without breaks, such as lone_lf_stays, must report no change in either mode.
        EXPECT_EQ(changed, c.in != want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveBreaks,
    testing::Values(BreakCase{"two_lines", U"ab\r\ncd", U"ab cd", U"abcd"},
                    BreakCase{"empty_line_between", U"ab\r\n\r\ncd", U"ab  cd", U"abcd"},
                    BreakCase{"only_lone_crs", U"a\rb\r", U"a b ", U"ab"},
                    BreakCase{"lone_lf_stays", U"a\nb", U"a\nb", U"a\nb"},
                    BreakCase{"trailing_spaces_kept", U"a \r\n b", U"a   b", U"a  b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoveLineBreaks, CarriesTheCaret) {
    for (bool toSpace : {true, false}) {
        TextBuffer buf(100, U"ab\r\ncd");
        int caret = 4; // in front of c
        RemoveLineBreaks(buf, toSpace, caret);
        // The caret should be 3 with a space and 2 without; checking the character behind it
        // covers both.
        EXPECT_EQ(buf.At(static_cast<Position>(caret)), U'c');
    }
}
