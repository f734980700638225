/*
 * Checks that ApplyReplacePairs rewrites a text with the usable pairs, one pair after the other,
 * and reports change, overflow and caret correctly. MakePairs turns short definitions into the
 * table of pairs, and Apply runs that table over a text in a buffer of the largest size and
 * gathers the results in one Outcome. A list of cases covers the replaced text in both directions.
 * Separate tests cover which pairs count as usable, where the caret ends up, and the exact length
 * at which a result is refused.
 */
#include "text/replace_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zw::text;

namespace {

// A pair as the cases write it. It is switched on unless a case says otherwise, so two strings are
// enough for a usable pair.
struct PairDef {
    int number; // 1 to 9
    std::u32string a;
    std::u32string b;
    bool ok = true;
};

ReplacePairs MakePairs(const std::vector<PairDef>& defs) {
    ReplacePairs pairs;
    for (const PairDef& d : defs) {
        // Numbers count from 1, slots from 0. The number decides the place, not the order of the
        // definitions, and slots without a definition stay unusable.
        pairs[d.number - 1] = ReplacePair{d.a, d.b, d.ok};
    }
    return pairs;
}

struct Outcome {
    std::u32string text;
    bool changed;
    bool overflow;
    int caret;
};

Outcome Apply(const ReplacePairs& pairs, ReplaceDirection dir, std::u32string_view text,
              int caret = 0) {
    // Room for the largest text, so that an overflow can come only from the tests that aim at the
    // limit.
    TextBuffer buf(MaxTextBufferSize, text);
    // Starts as true, so a call that left the flag alone would fail the tests that expect no
    // overflow.
    bool overflow = true;
    const bool changed = ApplyReplacePairs(buf, pairs, dir, caret, overflow);
    return {buf.Text(), changed, overflow, caret};
}

constexpr auto Fwd = ReplaceDirection::Forward;
constexpr auto Bwd = ReplaceDirection::Backward;

struct Case {
    const char* name;
    std::vector<PairDef> pairs;
    ReplaceDirection dir;
    std::u32string in;
    std::u32string out;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ApplyPairs : public testing::TestWithParam<Case> {};

TEST_P(ApplyPairs, ReplacesWithEveryUsablePairInOrder) {
    const Case& c = GetParam();
    const Outcome r = Apply(MakePairs(c.pairs), c.dir, c.in);
    EXPECT_EQ(r.text, c.out);
    // Changed means that the text differs, not that a match was found: the pair ss to ss matches
    // in "Strasse" and must still report no change.
    EXPECT_EQ(r.changed, c.in != c.out);
    EXPECT_FALSE(r.overflow);
}

// Two cases pin down the order. Forward, "xy" becomes "yy" by pair 1 and "zz" by pair 2. Backward,
// pair 1 finds no y in "zz" and then pair 2 makes "yy"; taking the pairs in reverse would end in
// "xx".
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyPairs,
    testing::Values(
        Case{"ss_forward", {{1, U"ss", U"ß"}}, Fwd, U"Strasse", U"Straße"},
        Case{"ss_backward", {{1, U"ss", U"ß"}}, Bwd, U"Straße", U"Strasse"},
        Case{"empty_b_never_applied", {{1, U"a", U""}}, Fwd, U"aaa", U"aaa"},
        Case{"switched_off_skipped", {{1, U"a", U"b", false}}, Fwd, U"aaa", U"aaa"},
        Case{"case_sensitive", {{1, U"Test", U"X"}}, Fwd, U"test TEST Test", U"test TEST X"},
        Case{"non_overlapping", {{1, U"aa", U"b"}}, Fwd, U"aaa", U"ba"},
        Case{"self_containing", {{1, U"a", U"ab"}}, Fwd, U"aaa", U"ababab"},
        Case{"chain_forward", {{1, U"x", U"y"}, {2, U"y", U"z"}}, Fwd, U"xy", U"zz"},
        Case{"chain_backward", {{1, U"x", U"y"}, {2, U"y", U"z"}}, Bwd, U"zz", U"yy"},
        Case{"only_pair_nine", {{9, U"q", U"Q"}}, Fwd, U"aqa", U"aQa"},
        Case{"across_lines", {{1, U"\r\n", U" "}}, Fwd, U"a\r\nb", U"a b"},
        Case{"no_match", {{1, U"x", U"y"}}, Fwd, U"abc", U"abc"},
        Case{"equal_strings_change_nothing", {{1, U"ss", U"ss"}}, Bwd, U"Strasse", U"Strasse"},
        Case{"equal_strings_beside_another",
             {{1, U"ss", U"ss"}, {2, U"a", U"e"}},
             Fwd,
             U"Strasse",
             U"Stresse"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(AnyPairUsable, NeedsBothStringsAndTheSwitch) {
    EXPECT_FALSE(AnyPairUsable(ReplacePairs{}));
    EXPECT_FALSE(AnyPairUsable(MakePairs({{1, U"a", U"", true}, {2, U"", U"b", true}})));
    EXPECT_FALSE(AnyPairUsable(MakePairs({{3, U"a", U"b", false}})));
    // Pair 9 is in the last slot, so the check has to go through the whole table.
    EXPECT_TRUE(AnyPairUsable(MakePairs({{9, U"a", U"b", true}})));
}

TEST(ApplyReplacePairs, CaretEndsBehindTheReplacement) {
    const auto pairs = MakePairs({{1, U"ab", U"xyz"}});
    EXPECT_EQ(Apply(pairs, Fwd, U"-ab-", 3).caret, 4); // right behind ab
    EXPECT_EQ(Apply(pairs, Fwd, U"-ab-", 2).caret, 4); // inside ab
    EXPECT_EQ(Apply(pairs, Fwd, U"-ab-", 1).caret, 4); // at its start
    EXPECT_EQ(Apply(pairs, Fwd, U"-ab-", 0).caret, 0); // in front of it
    // Both matches lie before the caret and each adds one character, so 6 becomes 8, the end of
    // "-xyz-xyz".
    EXPECT_EQ(Apply(pairs, Fwd, U"-ab-ab", 6).caret, 8);
    // A pair that changes nothing leaves the caret inside its match.
    EXPECT_EQ(Apply(MakePairs({{1, U"ab", U"ab"}}), Fwd, U"-ab-", 2).caret, 2);
}

TEST(ApplyReplacePairs, FillsTheBufferExactlyButNotBeyond) {
    const auto pairs = MakePairs({{1, U"x", U"yy"}});
    // 65 524 characters growing by one: exactly 65 525 is accepted.
    const std::u32string fits = std::u32string(MaxTextBufferSize - 3, U'a') + U"x";
    const Outcome ok = Apply(pairs, Fwd, fits);
    EXPECT_FALSE(ok.overflow);
    EXPECT_EQ(ok.text.size(), 65525u);
    // One more character and the result would be 65 526: refused.
    const Outcome over = Apply(pairs, Fwd, U"a" + fits);
    // Just the flag is checked, because the text has no meaning after an overflow.
    EXPECT_TRUE(over.overflow);
}

TEST(ApplyReplacePairs, StopsEveryLaterPairAfterAnOverflow) {
    // Pair 1 overflows; pair 2 would otherwise shrink the text to fit.
    const auto pairs = MakePairs({{1, U"x", U"yy"}, {2, U"a", U"b"}});
    // Already as long as a text may be, 65 525 characters, so the single replacement of pair 1 is
    // one too many.
    const std::u32string full = std::u32string(MaxTextBufferSize - 2, U'a') + U"x";
    const Outcome r = Apply(pairs, Fwd, full);
    EXPECT_TRUE(r.overflow);
    // Neither the input nor pair 1 contains a b, so finding one would show that pair 2 had run.
    EXPECT_EQ(r.text.find(U'b'), std::u32string::npos);
}
