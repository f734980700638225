/*
 * Checks the editing primitives that work on a TextBuffer: insert, delete, the replacements, the
 * search for line breaks and the limits of the buffer. Two tables feed parameterized tests for
 * InsertText and DeleteText, while the replacement tests pass a lambda to RunPrimitive, which owns
 * the buffer and hands back an Outcome. Caret and flags belong to the caller and are updated by
 * reference. A random test compares long edit sequences with a std::u32string model.
 */
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace zw::text;

namespace {

// One call of InsertText and what must hold afterwards. A caret of -1 is one that no edit may
// move, and capacity counts the terminator, so a capacity of 6 holds at most five characters.
struct InsertCase {
    const char* name;
    std::u32string text;
    std::size_t capacity;
    Position pos;
    std::u32string s;
    int caret;
    std::u32string wantText;
    int wantCaret;
    bool wantChanged;
    bool wantOverflow;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the case name
// instead of the raw bytes of the struct.
void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << c.name;
}

class InsertTextTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertTextTest, FollowsTheCaretChangedAndOverflowRules) {
    const InsertCase& c = GetParam();
    TextBuffer buf(c.capacity, c.text);
    int caret = c.caret;
    bool changed = false;
    bool overflow = false;
    InsertText(buf, c.pos, c.s, caret, changed, overflow);
    EXPECT_EQ(buf.Text(), c.wantText);
    EXPECT_EQ(buf.Length(), c.wantText.size());
    EXPECT_EQ(caret, c.wantCaret);
    EXPECT_EQ(changed, c.wantChanged);
    EXPECT_EQ(overflow, c.wantOverflow);
}

// An insertion moves a caret at or behind pos by the length of s: two characters inserted at 1
// take the caret from 3 to 5. A refused insertion is all or nothing. With capacity 6, "abc" plus
// "de" needs 5 + 1 places and fits, while "def" would need 7, so text and caret stay and only
// overflow is set. The last argument makes the case name the test name, which must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertTextTest,
    testing::Values(
        InsertCase{"caret_behind_moves", U"abcd", 20, 1, U"XY", 3, U"aXYbcd", 5, true, false},
        InsertCase{"caret_at_pos_moves_behind", U"abcd", 20, 2, U"XY", 2, U"abXYcd", 4, true,
                   false},
        InsertCase{"caret_before_stays", U"abcd", 20, 2, U"XY", 1, U"abXYcd", 1, true, false},
        InsertCase{"negative_caret_stays", U"abcd", 20, 0, U"XY", -1, U"XYabcd", -1, true, false},
        InsertCase{"at_end", U"ab", 20, 2, U"c", 2, U"abc", 3, true, false},
        InsertCase{"into_empty", U"", 20, 0, U"x", 0, U"x", 1, true, false},
        InsertCase{"empty_string_is_nothing", U"abc", 20, 1, U"", 1, U"abc", 1, false, false},
        // Text plus terminator may just fill the capacity.
        InsertCase{"capacity_minus_one_fits", U"abc", 6, 3, U"de", 0, U"abcde", 0, true, false},
        InsertCase{"one_more_overflows", U"abc", 6, 3, U"def", 4, U"abc", 4, false, true},
        InsertCase{"length_plus_one_capacity_refuses", U"abc", 4, 0, U"x", 0, U"abc", 0, false,
                   true},
        InsertCase{"empty_never_overflows", U"abc", 4, 0, U"", 0, U"abc", 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeleteCase {
    const char* name;
    std::u32string text;
    Position pos;
    std::size_t count;
    int caret;
    std::u32string wantText;
    int wantCaret;
    bool wantChanged;
};

void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.name;
}

class DeleteTextTest : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteTextTest, FollowsTheCaretAndChangedRules) {
    const DeleteCase& c = GetParam();
    TextBuffer buf(100, c.text);
    int caret = c.caret;
    bool changed = false;
    DeleteText(buf, c.pos, c.count, caret, changed);
    EXPECT_EQ(buf.Text(), c.wantText);
    EXPECT_EQ(caret, c.wantCaret);
    EXPECT_EQ(changed, c.wantChanged);
}

// A caret behind the removed range moves back by the number of characters really removed, and one
// inside the range lands on pos. Asking for 255 characters at 4 of "abcdef" removes just 2, so
// caret 6 becomes 4. A count of 0 or a pos at the end leaves changed false.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteTextTest,
    testing::Values(DeleteCase{"caret_at_pos_stays", U"abcdef", 2, 2, 2, U"abef", 2, true},
                    DeleteCase{"caret_inside_moves_to_pos", U"abcdef", 2, 3, 4, U"abf", 2, true},
                    DeleteCase{"caret_at_range_end_moves_back", U"abcdef", 2, 2, 4, U"abef", 2,
                               true},
                    DeleteCase{"caret_behind_moves_back", U"abcdef", 1, 2, 6, U"adef", 4, true},
                    DeleteCase{"caret_before_stays", U"abcdef", 3, 2, 1, U"abcf", 1, true},
                    DeleteCase{"negative_caret_stays", U"abcdef", 0, 2, -1, U"cdef", -1, true},
                    DeleteCase{"more_than_remains", U"abcdef", 4, 255, 6, U"abcd", 4, true},
                    DeleteCase{"zero_count_is_nothing", U"abc", 1, 0, 2, U"abc", 2, false},
                    DeleteCase{"at_end_is_nothing", U"abc", 3, 5, 3, U"abc", 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs one replacement primitive on a roomy buffer and reports what it did.
struct Outcome {
    std::u32string text;
    int caret;
    bool changed;
    bool overflow;
};

// f gets the buffer, the caret and both flags by reference, and the Outcome is read after it
// returns. A primitive with fewer parameters fits too, as its lambda leaves the unused ones
// unnamed.
template <typename F>
Outcome RunPrimitive(std::u32string_view text, int caret, F&& f, std::size_t capacity = 1000) {
    TextBuffer buf(capacity, text);
    bool changed = false;
    bool overflow = false;
    f(buf, caret, changed, overflow);
    return {buf.Text(), caret, changed, overflow};
}

} // namespace

TEST(ReplaceCharByChar, OverwritesEveryOccurrenceInPlace) {
    const auto r = RunPrimitive(U"abcabca", 5, [](TextBuffer& b, int&, bool& ch, bool&) {
        ReplaceCharByChar(b, U'a', U'x', ch);
    });
    EXPECT_EQ(r.text, U"xbcxbcx");
    EXPECT_EQ(r.caret, 5);
    EXPECT_TRUE(r.changed);

    const auto none = RunPrimitive(U"bcd", 0, [](TextBuffer& b, int&, bool& ch, bool&) {
        ReplaceCharByChar(b, U'a', U'x', ch);
    });
    EXPECT_FALSE(none.changed);
}

TEST(ReplaceCharByString, ExpandsEachOccurrenceAndCarriesTheCaret) {
    // Caret behind the second a: both insertions lie in front of it.
    const auto r = RunPrimitive(U"a-a-", 3, [](TextBuffer& b, int& c, bool& ch, bool& ov) {
        ReplaceCharByString(b, U'a', U"xyz", c, ch, ov);
    });
    EXPECT_EQ(r.text, U"xyz-xyz-");
    // Each a grows from one character to three, so the caret gains 2 twice: 3 + 2 + 2 = 7.
    EXPECT_EQ(r.caret, 7);
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.overflow);
}

TEST(ReplaceCharByString, StopsAtTheFirstInsertionThatDoesNotFit) {
    // Room for one expansion only; the second occurrence overflows.
    const auto r = RunPrimitive(
        U"aa", 0,
        [](TextBuffer& b, int& c, bool& ch, bool& ov) {
            ReplaceCharByString(b, U'a', U"xyz", c, ch, ov);
        },
        6);
    // Capacity 6 leaves five places for characters. The first expansion gives xyza with four, the
    // second would need six.
    EXPECT_TRUE(r.overflow);
    // Only the finished first expansion is compared, which leaves open what remains of the second
    // occurrence.
    EXPECT_EQ(r.text.substr(0, 3), U"xyz");
}

TEST(ReplaceStringByChar, CollapsesEachMatchAndCarriesTheCaret) {
    // Caret behind the second match.
    const auto r = RunPrimitive(U"&x;a&x;", 7, [](TextBuffer& b, int& c, bool& ch, bool&) {
        ReplaceStringByChar(b, U"&x;", U'X', c, ch);
    });
    EXPECT_EQ(r.text, U"XaX");
    // Each match shrinks from three characters to one: 7 - 2 - 2 = 3.
    EXPECT_EQ(r.caret, 3);
    EXPECT_TRUE(r.changed);

    const auto single = RunPrimitive(U"abab", 0, [](TextBuffer& b, int& c, bool& ch, bool&) {
        ReplaceStringByChar(b, U"b", U'c', c, ch);
    });
    EXPECT_EQ(single.text, U"acac");
}

TEST(ReplaceStringByString, IsLeftmostNonOverlappingAndNeverRescansItsInsertion) {
    struct Row {
        std::u32string text, a, b, want;
    };
    // With three a's and the pattern aa, the match at 0 wins and the last a is left over, giving
    // ba. Replacing a by aa must go on behind the inserted text, as a rescan would keep finding
    // new matches. An empty pattern matches nothing, and an empty replacement deletes the match.
    const Row rows[] = {
        {U"aaaa", U"aa", U"b", U"bb"},    {U"aaa", U"aa", U"b", U"ba"},
        {U"aaa", U"a", U"aa", U"aaaaaa"}, {U"a a", U"a", U"aa", U"aa aa"},
        {U"abc", U"", U"x", U"abc"},      {U"abc", U"b", U"", U"ac"},
    };
    for (const Row& row : rows) {
        const auto r = RunPrimitive(row.text, 0, [&](TextBuffer& b, int& c, bool& ch, bool& ov) {
            ReplaceStringByString(b, row.a, row.b, c, ch, ov);
        });
        EXPECT_EQ(r.text, row.want) << "a=" << row.a.size() << " text=" << row.text.size();
    }
}

TEST(ReplaceStringByString, UsesAllCharactersOfLongPatterns) {
    const std::u32string a(255, U'p');
    // The closing Z differs from the rest, so a replacement that loses its last character is
    // noticed.
    const std::u32string b = std::u32string(254, U'q') + U'Z';
    // 254 p's are no match; 255 are; the text behind the insertion survives.
    const std::u32string text = std::u32string(254, U'p') + U"|" + a + U"tail";
    const auto r = RunPrimitive(text, 0, [&](TextBuffer& buf, int& c, bool& ch, bool& ov) {
        ReplaceStringByString(buf, a, b, c, ch, ov);
    });
    EXPECT_EQ(r.text, std::u32string(254, U'p') + U"|" + b + U"tail");

    // Inserting a 255-character string keeps all of it.
    const auto ins = RunPrimitive(U"xy", 0, [&](TextBuffer& buf, int& c, bool& ch, bool& ov) {
        InsertText(buf, 1, b, c, ch, ov);
    });
    EXPECT_EQ(ins.text, U"x" + b + U"y");
}

TEST(NextLine, FindsCrLfAndLoneCrButNotLoneLf) {
    struct Row {
        std::u32string text;
        Position from;
        bool found;
        Position next;
        bool crlf;
    };
    // next is the position behind the whole break: with CR at 2 and LF at 3 it is 4, with a CR
    // alone 3. In the last row the search from 3 skips the break at 1 and finds the one at 4, so
    // next is 6.
    const Row rows[] = {
        {U"ab\r\ncd", 0, true, 4, true},   {U"ab\rcd", 0, true, 3, false},
        {U"ab\r", 0, true, 3, false},    // a lone CR at the very end
        {U"ab\ncd", 0, false, 0, false}, // a lone LF is no break
        {U"abc", 0, false, 0, false},      {U"", 0, false, 0, false},
        {U"a\r\nb\r\n", 3, true, 6, true},
    };
    for (const Row& row : rows) {
        TextBuffer buf(100, row.text);
        const auto r = NextLine(buf, row.from);
        ASSERT_EQ(r.has_value(), row.found) << "text of " << row.text.size();
        if (r) {
            EXPECT_EQ(r->next, row.next);
            EXPECT_EQ(r->crlf, row.crlf);
        }
    }
}

TEST(TextBuffer, LetsWindowMessagesThroughBeforeEveryChange) {
    int pumped = 0;
    // The callback runs once for each edit that goes through, not once per call: the single
    // ReplaceCharByChar below counts three.
    TextBuffer buf(100, U"a-a-a", [&] { ++pumped; });
    bool changed = false;
    bool overflow = false;
    int caret = 0;
    ReplaceCharByChar(buf, U'a', U'b', changed);
    EXPECT_EQ(pumped, 3);
    InsertText(buf, 0, U"xx", caret, changed, overflow);
    DeleteText(buf, 0, 1, caret, changed);
    EXPECT_EQ(pumped, 5);
    // Refused and empty edits change nothing and let nothing through.
    InsertText(buf, 0, std::u32string(200, U'x'), caret, changed, overflow);
    DeleteText(buf, 0, 0, caret, changed);
    EXPECT_EQ(pumped, 5);
}

TEST(TextBuffer, RefusesATextThatDoesNotFit) {
    // Three characters need a fourth place for the terminator, and the constructor throws rather
    // than cutting the text.
    EXPECT_THROW(TextBuffer(3, U"abc"), std::length_error);
    EXPECT_NO_THROW(TextBuffer(4, U"abc"));
    TextBuffer full(MaxTextBufferSize, std::u32string(MaxTextBufferSize - 1, U'x'));
    // Pins the limit itself: 65525 characters plus the terminator make MaxTextBufferSize 65526.
    EXPECT_EQ(full.Length(), 65525u);
}

// The gap buffer against a plain string that moves the rest of the text at
// every edit: random edits must leave the same text and caret, and searches
// must see the text as one sequence wherever the gap lies.
TEST(TextBuffer, MatchesAPlainStringUnderRandomEdits) {
    constexpr std::size_t capacity = 400;
    const std::u32string alphabet = U"ab\r\n";
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        // The bounds are inclusive, so pick(model.size()) can also give the end of the text, while
        // an index needs size() - 1.
        auto pick = [&](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n)(rng);
        };
        std::u32string model;
        int modelCaret = static_cast<int>(pick(5)) - 1;
        TextBuffer buf(capacity, model);
        int caret = modelCaret;
        bool changed = false;
        bool overflow = false;
        for (int step = 0; step < 300; ++step) {
            const Position pos = pick(model.size());
            // Two of three edits insert on average, which lets the text grow toward the capacity
            // so that refusals can occur as well.
            if (pick(2) != 0) {
                std::u32string s;
                for (std::size_t i = pick(12); i > 0; --i) {
                    s += alphabet[pick(alphabet.size() - 1)];
                }
                InsertText(buf, pos, s, caret, changed, overflow);
                // The sum must stay below the capacity to leave room for the terminator. With 395
                // characters, 4 more are taken and 5 are refused, and then the model stays as it
                // is.
                if (!s.empty() && model.size() + s.size() < capacity) {
                    model.insert(pos, s);
                    // The sign is tested first, so that a caret of -1 never reaches the cast to
                    // Position.
                    if (modelCaret >= 0 && static_cast<Position>(modelCaret) >= pos) {
                        modelCaret += static_cast<int>(s.size());
                    }
                }
            } else {
                // Cut to what is left, because the caret rule below needs the number really
                // removed. Longer counts are left to the table of DeleteText cases.
                std::size_t count = std::min(pick(15), model.size() - pos);
                DeleteText(buf, pos, count, caret, changed);
                model.erase(pos, count);
                if (modelCaret >= 0 && static_cast<Position>(modelCaret) >= pos) {
                    // With pos 2 and count 3, a caret at 6 moves to 3 and one at 4 falls back to
                    // 2.
                    modelCaret = static_cast<Position>(modelCaret) >= pos + count
                                     ? modelCaret - static_cast<int>(count)
                                     : static_cast<int>(pos);
                }
            }
            ASSERT_EQ(buf.Text(), model) << "seed " << seed << " step " << step;
            ASSERT_EQ(caret, modelCaret) << "seed " << seed << " step " << step;
            const Position from = pick(model.size());
            for (const std::u32string pattern : {U"\r\n", U"ab\r", U"b", U"a\r\na"}) {
                const auto want = model.find(pattern, from);
                const Position got = buf.Find(pattern, from);
                // npos is mapped by hand, so the test does not rely on NoPosition having the same
                // value.
                ASSERT_EQ(got, want == std::u32string::npos ? NoPosition : want)
                    << "seed " << seed << " step " << step;
            }
        }
    }
}
