// The engine against the plain model of reference_model.h: every text of up
// to six characters over a small alphabet with every caret, and random texts
// of the characters and coded forms the transformations look for, each at
// tight and roomy capacities; the search scan on every short text with every
// selection and option, and on random texts; and Replace and Replace All on
// every shorter text.
#include "reference_model.h"

#include "text/line_wrap.h"
#include "text/quote_lines.h"
#include "text/quote_wrap.h"
#include "text/replace_pairs.h"
#include "text/search_scan.h"
#include "text/text_buffer.h"
#include "text/umlaut_conversions.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace zw::text;
namespace model = zw::text::reference;

namespace {

// What one run of a step leaves behind, in the same shape for engine and model so that Compare can
// set field against field. The wrap steps fill in the net change; on the engine's side the other
// steps leave it at 0, so the model has to report 0 there as well.
struct Outcome {
    std::u32string text;
    int caret;
    bool changed;
    bool overflow;
    int netChange;
};

// Calls visit with every text over alphabet of minLength to maxLength
// characters, the shorter ones first.
template <typename Visit>
void ForEveryText(std::u32string_view alphabet, std::size_t minLength, std::size_t maxLength,
                  Visit visit) {
    const std::size_t k = alphabet.size();
    std::u32string text;
    for (std::size_t length = minLength; length <= maxLength; ++length) {
        // Ends as k to the power of length, the number of texts of that length. For length 0 it
        // stays 1, so the empty text is visited once.
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i) {
            combinations *= k;
        }
        text.resize(length);
        for (std::size_t n = 0; n < combinations; ++n) {
            // Reads n as a number in base k, lowest digit first, and takes the character for each
            // digit. With the alphabet "xy" and length 2, n = 2 gives 2 % 2 = 0, an x, and then 1
            // % 2 = 1, a y: the text "xy".
            for (std::size_t i = 0, rest = n; i < length; ++i, rest /= k) {
                text[i] = alphabet[rest % k];
            }
            // The one string is overwritten for the next combination, so a visitor that wants to
            // keep the text must copy it. It is passed as const because a visitor that changed its
            // length would spoil the writes to text[i] that follow.
            visit(std::as_const(text));
        }
    }
}

using EngineStep = void (*)(TextBuffer&, int& caret, bool& changed, bool& overflow, int& net);
using ModelStep = void (*)(model::Run&);

// One transformation in both its forms. The members are plain function pointers, so the lambdas
// stored here cannot capture: widths, quote marks and the pair table are written into their bodies
// or named at namespace scope. The name becomes part of a test name, so it must be unique and made
// of letters, digits and underscores.
struct Step {
    const char* name;
    EngineStep engine;
    ModelStep model;
};

// Replace pairs that grow, shrink, turn line breaks into text and back, and
// two that must not take part.
ReplacePairs TestPairs() {
    // The slot decides when a pair has its turn, and a later pair works on what the earlier ones
    // made. Forward, and with room enough, "a" becomes "aa" by slot 0 and then "\r" by slot 8. The
    // slots not set here take no part.
    ReplacePairs pairs;
    pairs[0] = {U"a", U"aa", true};
    pairs[1] = {U"\r\n", U" ", true};
    pairs[2] = {U">", U"", true};        // empty B: not usable
    pairs[3] = {U"\u00E4", U"x", false}; // switched off
    pairs[4] = {U" >", U"\u00E4", true};
    // Going backward this pair breaks up what slot 1 has just made: a blank becomes "\r\n" there,
    // then the "\r" becomes "aa" here, which leaves "aa\n".
    pairs[8] = {U"aa", U"\r", true};
    return pairs;
}
// Stands at namespace scope so that the two pair steps can name it without a capture. They read it
// when a test runs, which is after it has been built.
const ReplacePairs Pairs = TestPairs();

// Builds a step from a conversion call. The call is pasted into the lambda, so it has to use the
// parameter names b, c and ov as they stand here. The overflow flag is cleared first because some
// conversions do not take it, and c is marked as maybe unused because some do not take the caret;
// for those the caret must come out of the model unchanged. Name serves as the test name and also
// picks the model's conversion, so it must be one of the enumerators.
#define CONVERSION(Name, call)                                                                     \
    Step {                                                                                         \
#Name,                                                                                     \
            [](TextBuffer& b, int& caret, bool& ch, bool& ov, int&) {                              \
                [[maybe_unused]] int& c = caret;                                                   \
                ov = false;                                                                        \
                ch = call;                                                                         \
            },                                                                                     \
            [](model::Run& r) { model::Convert(r, model::Conversion::Name); }       \
    }

// Builds a step for one join flag and one width. Both are turned into text for the name, so they
// must be written as literals: WRAP(true, 5) is called Wrap_L5_jointrue. The engine hands back
// changed and the net change in one result, which is taken apart here to fit the common signature.
#define WRAP(join, L)                                                                              \
    Step {                                                                                         \
        "Wrap_L" #L "_join" #join,                                                                 \
            [](TextBuffer& b, int& c, bool& ch, bool& ov, int& net) {                              \
                const WrapResult w = WrapLines(b, join, L, c, ov);                                 \
                ch = w.changed;                                                                    \
                net = w.netChange;                                                                 \
            },                                                                                     \
            [](model::Run& r) { model::Wrap(r, join, L); }                                         \
    }

// Like WRAP, with a quote mark. The mark itself may hold characters that a test name must not
// contain, such as > and the blank, so a separate word stands for it in the name.
#define QUOTE_WRAP(join, L, quote, name)                                                           \
    Step {                                                                                         \
        "QuoteWrap_L" #L "_join" #join "_" name,                                                   \
            [](TextBuffer& b, int& c, bool& ch, bool& ov, int& net) {                              \
                const WrapResult w = WrapQuotedLines(b, join, L, quote, c, ov);                    \
                ch = w.changed;                                                                    \
                net = w.netChange;                                                                 \
            },                                                                                     \
            [](model::Run& r) { model::WrapQuoted(r, join, L, quote); }                            \
    }

// The table of steps, which the tests address by index. The random test also takes its seed from
// the index, so inserting or moving an entry gives the steps behind it other random texts.
const std::vector<Step>& Steps() {
    // Built on the first call, so the table is complete for whoever asks first, whatever the order
    // in which objects at namespace scope are set up.
    static const std::vector<Step> steps = {
        CONVERSION(WinToHtml, ConvertWinToHtml(b, c, ov)),
        CONVERSION(HtmlToWin, ConvertHtmlToWin(b, c)),
        CONVERSION(DosToWin, ConvertDosToWin(b)),
        CONVERSION(WinToDos, ConvertWinToDos(b)),
        CONVERSION(WinToPlain, ConvertWinToPlain(b, c, ov)),
        CONVERSION(WinToMime, ConvertWinToMime(b, c, ov)),
        CONVERSION(MimeToWin, ConvertMimeToWin(b, c)),
        {"Quote",
         [](TextBuffer& b, int& c, bool& ch, bool& ov, int&) { ch = QuoteLines(b, U"> ", c, ov); },
         [](model::Run& r) { model::Quote(r, U"> "); }},
        {"QuoteEmpty",
         [](TextBuffer& b, int& c, bool& ch, bool& ov, int&) { ch = QuoteLines(b, U"", c, ov); },
         [](model::Run& r) { model::Quote(r, U""); }},
        {"Unquote",
         [](TextBuffer& b, int& c, bool& ch, bool&, int&) { ch = UnquoteLines(b, U"> ", c); },
         [](model::Run& r) { model::Unquote(r, U"> "); }},
        {"UnquoteOneCharacter",
         [](TextBuffer& b, int& c, bool& ch, bool&, int&) { ch = UnquoteLines(b, U">", c); },
         [](model::Run& r) { model::Unquote(r, U">"); }},
        WRAP(false, 1),
        WRAP(true, 1),
        WRAP(false, 2),
        WRAP(true, 2),
        WRAP(false, 3),
        WRAP(true, 3),
        WRAP(true, 5),
        QUOTE_WRAP(false, 3, U"> ", "marks"),
        QUOTE_WRAP(true, 3, U"> ", "marks"),
        QUOTE_WRAP(true, 4, U">", "mark"),
        QUOTE_WRAP(true, 5, U"a ", "letter"),
        {"RemoveBreaksToSpaces",
         [](TextBuffer& b, int& c, bool& ch, bool&, int&) { ch = RemoveLineBreaks(b, true, c); },
         [](model::Run& r) { model::RemoveBreaks(r, true); }},
        {"RemoveBreaks",
         [](TextBuffer& b, int& c, bool& ch, bool&, int&) { ch = RemoveLineBreaks(b, false, c); },
         [](model::Run& r) { model::RemoveBreaks(r, false); }},
        {"PairsForward",
         [](TextBuffer& b, int& c, bool& ch, bool& ov, int&) {
             // Forward looks for A and writes B. The model takes the same choice as a bool, true
             // for forward.
             ch = ApplyReplacePairs(b, Pairs, ReplaceDirection::Forward, c, ov);
         },
         [](model::Run& r) { model::ApplyPairs(r, Pairs, true); }},
        {"PairsBackward",
         [](TextBuffer& b, int& c, bool& ch, bool& ov, int&) {
             // Backward looks for B and writes A, but still goes through the slots in ascending
             // order.
             ch = ApplyReplacePairs(b, Pairs, ReplaceDirection::Backward, c, ov);
         },
         [](model::Run& r) { model::ApplyPairs(r, Pairs, false); }},
    };
    return steps;
}

// Runs the engine's form of a step on a fresh buffer. The capacity is one more than the longest
// text the buffer may hold, so callers pass at least text.size() + 1.
Outcome RunEngine(const Step& step, const std::u32string& text, std::size_t capacity, int caret) {
    TextBuffer buf(capacity, text);
    // Overflow starts as false because the unquote and line break removal steps never touch it;
    // their outcome must still compare equal to a model run without overflow.
    Outcome o{{}, caret, false, false, 0};
    step.engine(buf, o.caret, o.changed, o.overflow, o.netChange);
    o.text = buf.Text();
    return o;
}

// The model's counterpart of RunEngine. Input and result share one Run object, which the step
// changes in place, so the text read back at the end is the transformed one.
Outcome RunModel(const Step& step, const std::u32string& text, std::size_t capacity, int caret) {
    model::Run r{text, capacity, caret};
    step.model(r);
    return {r.text, r.caret, r.changed, r.overflow, r.netChange};
}

// Writes a text in plain ASCII, so that line breaks and umlauts can be told apart in a failure
// message.
std::string Show(const std::u32string& s) {
    std::ostringstream out;
    for (const char32_t c : s) {
        if (c == U'\r') {
            out << "\\r";
        } else if (c == U'\n') {
            out << "\\n";
        } else if (c >= 0x20 && c < 0x7F) {
            out << static_cast<char>(c);
        } else {
            out << "\\u{" << std::hex << static_cast<unsigned>(c) << std::dec << '}';
        }
    }
    return out.str();
}

// An empty string when engine and model agree. After an overflow the step's
// text is thrown away, so then only changed and overflow must agree.
std::string Compare(const Step& step, const std::u32string& text, std::size_t capacity, int caret) {
    const Outcome e = RunEngine(step, text, capacity, caret);
    const Outcome m = RunModel(step, text, capacity, caret);
    // The flags are compared first, so by the time m.overflow is asked, both sides are known to
    // have the same value. A step that overflows on one side alone is thus still reported.
    const bool agree =
        e.changed == m.changed && e.overflow == m.overflow &&
        (m.overflow || (e.text == m.text && e.caret == m.caret && e.netChange == m.netChange));
    if (agree) {
        return {};
    }
    std::ostringstream out;
    out << step.name << " in=\"" << Show(text) << "\" capacity=" << capacity << " caret=" << caret
        << "\n  engine: \"" << Show(e.text) << "\" caret=" << e.caret << " changed=" << e.changed
        << " overflow=" << e.overflow << " net=" << e.netChange << "\n  model:  \"" << Show(m.text)
        << "\" caret=" << m.caret << " changed=" << m.changed << " overflow=" << m.overflow
        << " net=" << m.netChange;
    return out.str();
}

// Runs one step of the table, chosen by the test parameter as an index into Steps(). The fixture
// is created anew for each test, so the count of disagreements starts at 0 for each step and test.
class EngineAgreesWithModel : public testing::TestWithParam<std::size_t> {
  protected:
    const Step& step() const { return Steps()[GetParam()]; }

    // Counts the disagreements and reports the first few.
    void Check(const std::u32string& text, std::size_t capacity, int caret) {
        std::string d = Compare(step(), text, capacity, caret);
        // The counter goes up only for a disagreement, and for each one, even when its message is
        // held back. With five of them, three are printed and TearDown compares 5 with 0.
        if (!d.empty() && ++disagreements_ <= 3) {
            ADD_FAILURE() << d;
        }
    }

    // Reports the total, so a failing run shows whether a few inputs or a great many are affected.
    void TearDown() override { EXPECT_EQ(disagreements_, 0); }

  private:
    int disagreements_ = 0;
};

// Room enough for any of the steps on the texts below.
std::size_t Roomy(const std::u32string& text) {
    // The constant part serves the short texts: the empty one gets 16, where the product alone
    // would leave no room even for a quote mark. Six characters get 64.
    return 8 * text.size() + 16;
}

TEST_P(EngineAgreesWithModel, OnEveryShortTextWithEveryCaret) {
    // Six characters up to length 6 make 55987 texts. The two halves of a line break are separate
    // characters of the alphabet, so lone and reversed halves occur as well as whole breaks.
    ForEveryText(U"a \r\n>\u00E4", 0, 6, [&](const std::u32string& text) {
        const std::size_t length = text.size();
        // Goes from -1, a caret in front of the text, to the place behind the last character. The
        // length is cast to int because in an unsigned comparison -1 would become a huge number
        // and the loop would not run at all.
        for (int caret = -1; caret <= static_cast<int>(length); ++caret) {
            Check(text, Roomy(text), caret);
        }
        // Where the room runs out, the caret does not matter.
        for (std::size_t spare = 0; spare < 4; ++spare) {
            // With spare 0 the text already fills the buffer and cannot grow by even one
            // character; with spare 3 it can grow by three.
            Check(text, length + 1 + spare, static_cast<int>(length));
        }
    });
}

TEST_P(EngineAgreesWithModel, OnRandomTextsOfCodedFormsAndLineBreaks) {
    // Beside complete forms there are broken ones: an entity without its semicolon, one in the
    // wrong case, a lone equals sign, half a line break. Joining pieces can complete them, as
    // "&uuml" followed by ";" or "\r" followed by "\n".
    static const std::u32string pieces[] = {
        U"a",      U"Gr",     U" ",      U"  ",      U"\r\n",   U"\r",     U"\n",     U"\r\n\r\n",
        U">",      U"> ",     U"\u00E4", U"\u00F6",  U"\u00FC", U"\u00C4", U"\u00D6", U"\u00DC",
        U"\u00DF", U"&auml;", U"&Ouml;", U"&szlig;", U"&AUML;", U"&uuml",  U"&",      U";",
        U"=E4",    U"=DF",    U"=e4",    U"=",       U"\u201E", U"\u0081", U"\u00E1", U"\u2122",
        U"\u0161", U"aa",     U" >",     U"xyzxyz"};
    // A fixed seed for each step, 1 for the first and 7920 for the second, so that a failure comes
    // back when the same build runs again.
    std::mt19937 random(GetParam() * 7919 + 1);
    std::uniform_int_distribution<std::size_t> pieceOf(0, std::size(pieces) - 1);
    std::uniform_int_distribution<std::size_t> pieceCount(0, 30);
    for (int round = 0; round < 1500; ++round) {
        std::u32string text;
        // A count of 0 gives the empty text. The longest piece has seven characters, so a text has
        // at most 210.
        for (std::size_t n = pieceCount(random); n > 0; --n) {
            text += pieces[pieceOf(random)];
        }
        std::uniform_int_distribution<int> caretOf(-1, static_cast<int>(text.size()));
        // Up to a quarter of the text plus three characters of room. A text of 40 gets between 0
        // and 13, so steps that lengthen it run out of room in some rounds and just fit in others.
        std::uniform_int_distribution<std::size_t> spareOf(0, text.size() / 4 + 3);
        Check(text, Roomy(text), caretOf(random));
        Check(text, text.size() + 1 + spareOf(random), caretOf(random));
    }
}

// Makes one test per step and names it after the step, so that a single transformation can be
// picked with a test filter. The end of the range is exclusive, which makes the last index
// Steps().size() - 1.
INSTANTIATE_TEST_SUITE_P(Steps, EngineAgreesWithModel,
                         testing::Range<std::size_t>(0, Steps().size()),
                         [](const auto& info) { return std::string(Steps()[info.param].name); });

// --- The search scan -------------------------------------------------------------

// The upper case of ASCII and of the Latin-1 letters, standing in for the
// window system's mapping.
char32_t Upper(char32_t c) {
    // Lower case letters stand 0x20 above their capitals, so 0xE4 becomes 0xC4. The division sign
    // 0xF7 lies among the letters but has no case. Sharp s, 0xDF, and 0xFF are outside the range
    // and stay as they are, since their capitals are not in Latin-1.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    return c;
}

class SearchAgreesWithModel : public testing::Test {
  protected:
    // Every option on one text, selection and pattern; counts the
    // disagreements and reports the first few.
    void Check(const std::u32string& text, std::size_t selStart, std::size_t selLength,
               const std::u32string& pattern) {
        // Counts through the eight combinations of three switches, one bit each. With bits = 5,
        // binary 101, the search goes down for whole words and ignores case.
        for (int bits = 0; bits < 8; ++bits) {
            const SearchOptions options{.down = (bits & 1) != 0,
                                        .matchCase = (bits & 2) != 0,
                                        .wholeWord = (bits & 4) != 0};
            const Position e = ScanBuffer(text, selStart, selLength, pattern, options, Upper);
            const std::size_t m = model::Find(text, selStart, selLength, pattern, options, Upper);
            // The positions are compared as they are, also when there is no hit, so engine and
            // model must use the same value for that.
            if (e != m && ++disagreements_ <= 5) {
                ADD_FAILURE() << "in=\"" << Show(text) << "\" sel=" << selStart << "+" << selLength
                              << " pattern=\"" << Show(pattern) << "\" down=" << options.down
                              << " case=" << options.matchCase << " word=" << options.wholeWord
                              << "\n  engine: " << static_cast<long long>(e)
                              << "  model: " << static_cast<long long>(m);
            }
        }
    }

    void TearDown() override { EXPECT_EQ(disagreements_, 0); }

  private:
    int disagreements_ = 0;
};

TEST_F(SearchAgreesWithModel, OnEveryShortTextSelectionAndPattern) {
    // A letter in both cases, an umlaut that folds, and a separator.
    static constexpr std::u32string_view alphabet = U"aA\u00E4 ";
    std::vector<std::u32string> patterns;
    // The push_back copies the pattern, which is needed because ForEveryText reuses its string.
    // Four patterns of one character and sixteen of two are collected.
    ForEveryText(alphabet, 1, 2,
                 [&](const std::u32string& pattern) { patterns.push_back(pattern); });
    // Added by hand because the sweep above starts at length 1. An empty pattern has to give the
    // same answer on both sides too.
    patterns.push_back(U"");
    ForEveryText(alphabet, 0, 5, [&](const std::u32string& text) {
        const std::size_t length = text.size();
        for (std::size_t selStart = 0; selStart <= length; ++selStart) {
            // Selections of up to two characters that end within the text. A text of five has 15
            // of them, which makes 15 * 21 patterns * 8 options = 2520 scans for that text.
            for (std::size_t selLength = 0; selStart + selLength <= length && selLength <= 2;
                 ++selLength) {
                for (const std::u32string& pattern : patterns) {
                    Check(text, selStart, selLength, pattern);
                }
            }
        }
    });
}

TEST_F(SearchAgreesWithModel, OnRandomTextsWithPatternsFromThem) {
    // Words in several cases stand beside digits, the underscore, punctuation and line breaks, so
    // that word borders of many kinds arise. Sharp s meets "ss" and "SS", which must not be taken
    // for it.
    static const std::u32string pieces[] = {U"foo", U"bar", U"Foo",  U"FOO", U"x",      U" ",
                                            U"  ",  U".",   U"\r\n", U"\r",  U"1",      U"a",
                                            U"A",   U"aa",  U"ä",    U"Ä",   U"\u00DF", U"\u20AC",
                                            U"ss",  U"SS",  U"_",    U"9z",  U"é",      U"\u00C9"};
    std::mt19937 random(4711);
    std::uniform_int_distribution<std::size_t> pieceOf(0, std::size(pieces) - 1);
    std::uniform_int_distribution<std::size_t> pieceCount(0, 25);
    for (int round = 0; round < 20000; ++round) {
        std::u32string text;
        for (std::size_t n = pieceCount(random); n > 0; --n) {
            text += pieces[pieceOf(random)];
        }
        std::uniform_int_distribution<std::size_t> placeOf(0, text.size());
        const std::size_t selStart = placeOf(random);
        // The draw ends at what is left behind selStart, and the remainder can only make it
        // smaller, so the selection stays within the text and has at most four characters. With
        // ten characters, selStart 4 and a draw of 6 the length is 1.
        const std::size_t selLength =
            std::uniform_int_distribution<std::size_t>(0, text.size() - selStart)(random) % 5;
        // Mostly a piece of the text itself, sometimes one with its case
        // turned, sometimes a piece that may be anywhere.
        std::u32string pattern;
        // May be the very end of the text. There substr gives an empty string instead of throwing,
        // and near the end it gives fewer characters than asked for, so the pattern can be shorter
        // than length or empty.
        const std::size_t from = placeOf(random);
        const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 6)(random);
        switch (round % 3) {
        case 0:
            pattern = text.substr(from, length);
            break;
        case 1:
            pattern = text.substr(from, length);
            for (char32_t& c : pattern) {
                // Lower case letters are raised by Upper, and of the characters it leaves alone
                // just A to Z are lowered. "Foo" becomes "fOO" and ä becomes Ä, but Ä stays as it
                // is.
                c = c == Upper(c) ? (c >= U'A' && c <= U'Z' ? c + 0x20 : c) : Upper(c);
            }
            break;
        default:
            // Two pieces in a row, which the text need not contain, so searches that find nothing
            // are covered as well.
            pattern = pieces[pieceOf(random)] + pieces[pieceOf(random)];
            break;
        }
        Check(text, selStart, selLength, pattern);
    }
}

// --- Replace and Replace All ------------------------------------------------------

std::string Show(const model::Field& f, const model::Replaced& r) {
    // Shows the field after the press together with what the press reported, for either side of a
    // failure message.
    std::ostringstream out;
    out << "\"" << Show(f.text) << "\" sel=" << f.selStart << "+" << f.selLength
        << " count=" << r.count << " found=" << r.found << " refused=" << r.refused;
    return out.str();
}

class ReplaceAgreesWithModel : public testing::Test {
  protected:
    // Both buttons with every option on one field; counts the
    // disagreements and reports the first few.
    void Check(const model::Field& field, const std::u32string& pattern,
               const std::u32string& replacement) {
        // The lowest three bits are the search options, the fourth is the button: 0 to 7 press
        // Replace, 8 to 15 Replace All.
        for (int bits = 0; bits < 16; ++bits) {
            const SearchOptions options{.down = (bits & 1) != 0,
                                        .matchCase = (bits & 2) != 0,
                                        .wholeWord = (bits & 4) != 0};
            const bool all = (bits & 8) != 0;
            // The engine works on this copy through the adapter, and its edits are read from e
            // afterwards. The model gets a copy of its own further down, so neither side sees the
            // other's changes.
            model::Field e = field;
            model::FieldForEngine engineField(e);
            const ReplaceOutcome o =
                ReplaceInField(engineField, pattern, replacement, options, Upper, all);
            // Put into the model's type so that one Show serves both sides.
            const model::Replaced eo{o.count, o.found, o.refused};
            model::Field m = field;
            const model::Replaced mo =
                model::ReplacePress(m, pattern, replacement, options, Upper, all);
            // Unlike an overflow in Compare, a refusal excuses nothing here: text and selection
            // must agree in that case too.
            const bool agree = e.text == m.text && e.selStart == m.selStart &&
                               e.selLength == m.selLength && eo.count == mo.count &&
                               eo.found == mo.found && eo.refused == mo.refused;
            if (!agree && ++disagreements_ <= 5) {
                ADD_FAILURE() << "in=\"" << Show(field.text) << "\" sel=" << field.selStart << "+"
                              << field.selLength << " max=" << field.maxLength << " pattern=\""
                              << Show(pattern) << "\" replacement=\"" << Show(replacement)
                              << "\" down=" << options.down << " case=" << options.matchCase
                              << " word=" << options.wholeWord << " all=" << all
                              << "\n  engine: " << Show(e, eo) << "\n  model:  " << Show(m, mo);
            }
        }
    }

    void TearDown() override { EXPECT_EQ(disagreements_, 0); }

  private:
    int disagreements_ = 0;
};

TEST_F(ReplaceAgreesWithModel, OnEveryShortTextAndSelection) {
    // Replacements that shrink, grow, hold the pattern, equal it in the
    // other case, or make a new hit with what stands in front.
    static const std::u32string patterns[] = {U"a", U"A", U"\u00E4", U"a ", U" a", U"aa", U""};
    static const std::u32string replacements[] = {U"", U"a", U"A", U"aa", U"ba", U"b"};
    // One field for the whole sweep. Check takes it as const and works on copies, so what is set
    // in an outer loop still holds in the inner ones.
    model::Field field;
    ForEveryText(U"aA\u00E4 ", 0, 4, [&](const std::u32string& text) {
        const std::size_t length = text.size();
        for (std::size_t selStart = 0; selStart <= length; ++selStart) {
            for (std::size_t selLength = 0; selStart + selLength <= length && selLength <= 2;
                 ++selLength) {
                field.selStart = selStart;
                field.selLength = selLength;
                for (const std::u32string& pattern : patterns) {
                    for (const std::u32string& replacement : replacements) {
                        // Room for everything, and for one more character.
                        for (const std::size_t max : {std::size_t{64}, length + 1}) {
                            field.text = text;
                            // With "aaaa", the pattern "a" and the replacement "aa", Replace All
                            // would need 8 characters where the tight limit allows 5. The limit of
                            // 64 is out of reach for these texts.
                            field.maxLength = max;
                            Check(field, pattern, replacement);
                        }
                    }
                }
            }
        }
    });
}

} // namespace
