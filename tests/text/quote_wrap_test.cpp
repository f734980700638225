/*
 * Checks wrapping that repeats a line's quote prefix on each piece it is cut into and, with join
 * set, first merges neighbouring lines whose prefixes match. A table of small texts covers
 * joining, cutting, prefix recognition and line breaks, comparing the text, the net change and the
 * flags with what is expected. The tests after it wrap a whole three-level reply, follow a caret
 * across an inserted break and run out of room.
 */
#include "text/quote_wrap.h"

#include <gtest/gtest.h>

#include <string>

using namespace zw::text;

namespace {

struct QuoteWrapCase {
    // Shown on failure through PrintTo; the suite has no name generator, so the tests themselves
    // are numbered.
    const char* name;
    // The most characters a wrapped line may have, prefix included: "> foo bar" just fits 9.
    int length;
    bool join;
    std::u32string in;
    std::u32string out;
    // Marks made of '>' count as prefix besides this string, which is why ">> c d" is a level of
    // its own under the default.
    std::u32string quote = U"> ";
};

void PrintTo(const QuoteWrapCase& c, std::ostream* os) {
    *os << c.name;
}

class QuoteWrap : public testing::TestWithParam<QuoteWrapCase> {};

TEST_P(QuoteWrap, KeepsEveryLinesPrefix) {
    const QuoteWrapCase& c = GetParam();
    TextBuffer buf(MaxTextBufferSize, c.in);
    int caret = -1;
    // Starts as true so that a call without overflow has to clear it.
    bool overflow = true;
    const WrapResult r = WrapQuotedLines(buf, c.join, c.length, c.quote, caret, overflow);
    EXPECT_EQ(buf.Text(), c.out);
    // The sizes are cast before subtracting because the result can be negative: "> a\r> b" joined
    // to "> a b" gives 5 - 7 = -2. In join_rewraps_the_paragraph the join saves 3 characters and
    // two new breaks add 3 each, so the text grows from 24 to 27.
    EXPECT_EQ(r.netChange, static_cast<int>(c.out.size()) - static_cast<int>(c.in.size()));
    EXPECT_EQ(r.changed, c.in != c.out);
    EXPECT_FALSE(overflow);
}

// The prefix uses up part of the length: at length 5, "> abcdefgh" leaves three body characters
// per line, hence "> abc", "> def" and "> gh". A prefix that fills or exceeds the length leaves no
// room for a body, so such lines stay as they are. A line with nothing behind its prefix separates
// paragraphs and is not joined to either neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteWrap,
    testing::Values(
        QuoteWrapCase{"short_length_each_word_quoted", 5, true, U"> foo bar baz\r\n> baz baz",
                      U"> foo\r\n> bar\r\n> baz\r\n> baz\r\n> baz"},
        QuoteWrapCase{"join_rewraps_the_paragraph", 9, true, U"> foo bar baz\r\n> baz baz",
                      U"> foo bar\r\n> baz baz\r\n> baz"},
        QuoteWrapCase{"without_join_each_line_alone", 9, false, U"> foo bar baz\r\n> baz baz",
                      U"> foo bar\r\n> baz\r\n> baz baz"},
        QuoteWrapCase{"levels_never_joined", 40, true, U"> a b\r\n>> c d\r\n> > e\r\nf",
                      U"> a b\r\n>> c d\r\n> > e\r\nf"},
        QuoteWrapCase{"empty_quoted_lines_end_paragraphs", 40, true,
                      U"> a\r\n>\r\n> b\r\n> \r\n> c\r\n> d", U"> a\r\n>\r\n> b\r\n> \r\n> c d"},
        QuoteWrapCase{"unquoted_lines_join_too", 40, true, U"a\r\nb\r\n\r\nc", U"a b\r\n\r\nc"},
        QuoteWrapCase{"prefix_longer_than_length_stays", 4, true, U">>>>> aaa bbb\r\n>>>>> ccc",
                      U">>>>> aaa bbb\r\n>>>>> ccc"},
        QuoteWrapCase{"prefix_as_long_as_length_stays", 4, false, U"> > aaaa", U"> > aaaa"},
        QuoteWrapCase{"word_cut_hard_behind_prefix", 5, false, U"> abcdefgh",
                      U"> abc\r\n> def\r\n> gh"},
        // A break at the body's first character would leave an empty quoted
        // line, which would end the paragraph on the next wrap.
        QuoteWrapCase{"no_break_at_body_start", 5, false, U">  aaaaaa", U">  aa\r\n> aaa\r\n> a"},
        QuoteWrapCase{"rest_keeps_prefix_not_its_own_marks", 6, false, U"> aaa >b c",
                      U"> aaa\r\n> >b c"},
        QuoteWrapCase{"other_quote_string", 7, true, U"| | foo\r\n| | bar baz",
                      U"| | foo\r\n| | bar\r\n| | baz", U"| "},
        QuoteWrapCase{"marks_and_quote_string_mixed", 8, false, U"> | aa bb", U"> | aa\r\n> | bb",
                      U"| "},
        // A one-character quote string must not hide the marks' spaces or
        // the levels behind it.
        QuoteWrapCase{"mark_as_quote_string_keeps_the_space", 4, true, U"> aaa", U"> aa\r\n> a",
                      U">"},
        QuoteWrapCase{"mark_as_quote_string_keeps_levels", 40, true, U"> > a\r\n> b",
                      U"> > a\r\n> b", U">"},
        // The longest prefix, even where a mark and the quote string start alike.
        QuoteWrapCase{"quote_string_overlapping_a_mark", 6, false, U">x> aa bb",
                      U">x> aa\r\n>x> bb", U">x"},
        QuoteWrapCase{"final_break_stays", 40, true, U"> a\r\n> b\r\n", U"> a b\r\n"},
        QuoteWrapCase{"lone_cr_completed", 40, false, U"> a\r> b", U"> a\r\n> b"},
        QuoteWrapCase{"lone_cr_joined", 40, true, U"> a\r> b", U"> a b"},
        QuoteWrapCase{"empty_text", 10, true, U"", U""}));

// A reply to a reply to a message, each level wrapped long ago at its own
// length, with the answer below.
const std::u32string ThreeLevelReply = U">>> Wann treffen wir uns\r\n"
                                       U">>> zum Essen?\r\n"
                                       U">>\r\n"
                                       U">> Am Freitag um acht\r\n"
                                       U">> im Gasthaus.\r\n"
                                       U"> Geht auch Samstag? Freitag arbeite ich.\r\n"
                                       U"\r\n"
                                       U"Samstag passt mir gut.\r\n";

// The first line ends at "wir" with exactly 20 characters; the space right behind them gives way
// to the break, so it does not count against the length. The bare ">>" and the empty line keep
// their neighbours apart.
TEST(QuoteWrapReply, ThreeLevelsRewrapWithoutMixing) {
    TextBuffer buf(MaxTextBufferSize, ThreeLevelReply);
    int caret = -1;
    bool overflow = false;
    WrapQuotedLines(buf, true, 20, U"> ", caret, overflow);
    EXPECT_EQ(buf.Text(), U">>> Wann treffen wir\r\n"
                          U">>> uns zum Essen?\r\n"
                          U">>\r\n"
                          U">> Am Freitag um\r\n"
                          U">> acht im Gasthaus.\r\n"
                          U"> Geht auch Samstag?\r\n"
                          U"> Freitag arbeite\r\n"
                          U"> ich.\r\n"
                          U"\r\n"
                          U"Samstag passt mir\r\n"
                          U"gut.\r\n");

    // Wrapping the result again at the same length changes nothing.
    const std::u32string once = buf.Text();
    // Lines may be joined and split again on the way to the same text, so the check compares the
    // text and not the returned changed flag.
    WrapQuotedLines(buf, true, 20, U"> ", caret, overflow);
    EXPECT_EQ(buf.Text(), once);
}

TEST(QuoteWrapCaret, MovesWithTheInsertedPrefix) {
    // Caret right behind "bbb": the break and the repeated prefix come in front.
    TextBuffer buf(MaxTextBufferSize, U"> aaa bbb");
    // The space at 5 is replaced by CR LF and "> ", four characters for one, so the caret behind
    // it moves by 3 from 9 to 12.
    int caret = 9;
    bool overflow = false;
    WrapQuotedLines(buf, false, 6, U"> ", caret, overflow);
    EXPECT_EQ(buf.Text(), U"> aaa\r\n> bbb");
    EXPECT_EQ(caret, 12);
}

TEST(QuoteWrapOverflow, StopsWhenThePrefixDoesNotFit) {
    const std::u32string text = U"> aaa bbb";
    // The capacity of 11 includes the terminator. A bare CR LF in place of the space would make 10
    // characters and fit, but with the prefix it makes 12, so this shows that break and prefix are
    // refused together.
    TextBuffer buf(text.size() + 2, text);
    int caret = -1;
    bool overflow = false;
    const WrapResult r = WrapQuotedLines(buf, false, 6, U"> ", caret, overflow);
    EXPECT_TRUE(overflow);
    EXPECT_FALSE(r.changed) << "a refused break changes nothing";
}

} // namespace
