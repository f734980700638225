/*
 * Checks quoting, which puts a quote string in front of every line of a TextBuffer, and unquoting,
 * which takes one such string away again. Two parameterized suites run tables of texts through
 * QuoteLines and UnquoteLines; the single tests below them cover an empty quote string, a buffer
 * that is too small and a caret in the middle of the text. Both functions edit the buffer in
 * place, move the caret passed to them and return whether the text changed.
 */
#include "text/quote_lines.h"

#include <gtest/gtest.h>

#include <string>

using namespace zw::text;

namespace {

struct QuoteCase {
    const char* name;
    std::u32string quote;
    std::u32string plain;
    std::u32string quoted;
    // Differs from plain where quoting put an LF behind a lone CR: "a\rb" comes back as "a\r\nb",
    // since unquoting removes quote strings and leaves breaks alone.
    std::u32string unquoted; // lone CRs stay completed
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// QuoteCase.
void PrintTo(const QuoteCase& c, std::ostream* os) {
    *os << c.name;
}

// 255 characters, the longest quote string: its last one is a blank.
std::u32string Long255() {
    return std::u32string(254, U'>') + U" ";
}

class QuoteRoundTrip : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteRoundTrip, QuotesEveryLineAndUnquotesBack) {
    const QuoteCase& c = GetParam();
    {
        TextBuffer buf(MaxTextBufferSize, c.plain);
        int caret = 0;
        // Starts as true so that the check below proves QuoteLines clears it.
        bool overflow = true;
        EXPECT_TRUE(QuoteLines(buf, c.quote, caret, overflow));
        EXPECT_FALSE(overflow);
        EXPECT_EQ(buf.Text(), c.quoted);
        EXPECT_EQ(caret, static_cast<int>(c.quote.size())); // caret at 0 ends behind the quote
    }
    {
        // Starts from the expected text, not from the first block's result, so a quoting failure
        // cannot spoil this half.
        TextBuffer buf(MaxTextBufferSize, c.quoted);
        int caret = 0;
        EXPECT_TRUE(UnquoteLines(buf, c.quote, caret));
        EXPECT_EQ(buf.Text(), c.unquoted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteRoundTrip,
    testing::Values(QuoteCase{"three_lines", U"> ", U"a\r\n\r\nb", U"> a\r\n> \r\n> b",
                              U"a\r\n\r\nb"},
                    QuoteCase{"break_at_end", U"> ", U"a\r\n", U"> a\r\n> ", U"a\r\n"},
                    QuoteCase{"lone_cr_completed", U"> ", U"a\rb", U"> a\r\n> b", U"a\r\nb"},
                    QuoteCase{"lone_lf_is_no_break", U"> ", U"a\nb", U"> a\nb", U"a\nb"},
                    QuoteCase{"other_quote", U"| ", U"x", U"| x", U"x"},
                    // A short string's every character counts.
                    QuoteCase{"quote_of_255", Long255(), U"a\r\nb",
                              Long255() + U"a\r\n" + Long255() + U"b", U"a\r\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnquoteCase {
    const char* name;
    std::u32string text;
    std::u32string want;
};

void PrintTo(const UnquoteCase& c, std::ostream* os) {
    *os << c.name;
}

class Unquote : public testing::TestWithParam<UnquoteCase> {};

TEST_P(Unquote, RemovesOneQuoteStringFromTheStartOnly) {
    const UnquoteCase& c = GetParam();
    // Room for the text and its terminator is enough, because unquoting only deletes.
    TextBuffer buf(c.text.size() + 1, c.text);
    int caret = 0;
    EXPECT_EQ(UnquoteLines(buf, U"> ", caret), c.text != c.want);
    EXPECT_EQ(buf.Text(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unquote,
    testing::Values(UnquoteCase{"twice_quoted_loses_one", U"> > a\r\n> > b", U"> a\r\n> b"},
                    UnquoteCase{"shortened_quote_stays", U">\r\n>a", U">\r\n>a"},
                    UnquoteCase{"not_at_line_start", U"a > b", U"a > b"},
                    UnquoteCase{"lone_cr_stays", U"> a\r> b", U"a\rb"},
                    UnquoteCase{"nothing_quoted", U"abc\r\ndef", U"abc\r\ndef"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(QuoteLines, EmptyQuoteOnlyCompletesLoneCrs) {
    TextBuffer lone(100, U"a\rb");
    int caret = 0;
    bool overflow = false;
    // The LF added behind the CR counts as a change even though no quote string goes in.
    EXPECT_TRUE(QuoteLines(lone, U"", caret, overflow));
    EXPECT_EQ(lone.Text(), U"a\r\nb");

    TextBuffer plain(100, U"a\r\nb");
    EXPECT_FALSE(QuoteLines(plain, U"", caret, overflow));
    EXPECT_EQ(plain.Text(), U"a\r\nb");
}

// Four characters and the terminator take 5 of 7 places; the first quote string fills the buffer
// and the second would need 9.
TEST(QuoteLines, StopsOnOverflow) {
    // Room for the first quote string only.
    TextBuffer buf(7, U"a\r\nb");
    int caret = 0;
    bool overflow = false;
    QuoteLines(buf, U"> ", caret, overflow);
    EXPECT_TRUE(overflow);
}

TEST(QuoteLines, ShiftsACaretInsideTheText) {
    // Caret in front of b: two quote strings go in before it.
    TextBuffer buf(100, U"a\r\nb");
    int caret = 3;
    bool overflow = false;
    QuoteLines(buf, U"> ", caret, overflow);
    EXPECT_EQ(caret, 7);
    EXPECT_EQ(buf.At(static_cast<Position>(caret)), U'b');
    // The deletions at 0 and 3 each pull the caret back by two: 7, 5, 3.
    EXPECT_TRUE(UnquoteLines(buf, U"> ", caret));
    EXPECT_EQ(caret, 3);
}
