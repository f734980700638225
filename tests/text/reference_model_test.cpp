// The engine against the plain model of reference_model.h: every text of up
// to six characters over a small alphabet with every caret, and random texts
// of the characters and coded forms the transformations look for, each at
// tight and roomy capacities.
#include "reference_model.h"

#include "text/line_wrap.h"
#include "text/quote_lines.h"
#include "text/replace_pairs.h"
#include "text/text_buffer.h"
#include "text/umlaut_conversions.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace zw::text;
namespace model = zw::text::reference;

namespace {

struct Outcome {
    std::u32string text;
    int caret;
    bool changed;
    bool overflow;
    int netChange;
};

using EngineStep = void (*)(TextBuffer&, int& caret, bool& changed, bool& overflow, int& net);
using ModelStep = void (*)(model::Run&);

struct Step {
    const char* name;
    EngineStep engine;
    ModelStep model;
};

// Replace pairs that grow, shrink, turn line breaks into text and back, and
// two that must not take part.
ReplacePairs TestPairs() {
    ReplacePairs pairs;
    pairs[0] = {U"a", U"aa", true};
    pairs[1] = {U"\r\n", U" ", true};
    pairs[2] = {U">", U"", true};        // empty B: not usable
    pairs[3] = {U"\u00E4", U"x", false}; // switched off
    pairs[4] = {U" >", U"\u00E4", true};
    pairs[8] = {U"aa", U"\r", true};
    return pairs;
}
const ReplacePairs Pairs = TestPairs();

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

const std::vector<Step>& Steps() {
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
        {"RemoveBreaksToSpaces",
         [](TextBuffer& b, int& c, bool& ch, bool&, int&) { ch = RemoveLineBreaks(b, true, c); },
         [](model::Run& r) { model::RemoveBreaks(r, true); }},
        {"RemoveBreaks",
         [](TextBuffer& b, int& c, bool& ch, bool&, int&) { ch = RemoveLineBreaks(b, false, c); },
         [](model::Run& r) { model::RemoveBreaks(r, false); }},
        {"PairsForward",
         [](TextBuffer& b, int& c, bool& ch, bool& ov, int&) {
             ch = ApplyReplacePairs(b, Pairs, ReplaceDirection::Forward, c, ov);
         },
         [](model::Run& r) { model::ApplyPairs(r, Pairs, true); }},
        {"PairsBackward",
         [](TextBuffer& b, int& c, bool& ch, bool& ov, int&) {
             ch = ApplyReplacePairs(b, Pairs, ReplaceDirection::Backward, c, ov);
         },
         [](model::Run& r) { model::ApplyPairs(r, Pairs, false); }},
    };
    return steps;
}

Outcome RunEngine(const Step& step, const std::u32string& text, std::size_t capacity, int caret) {
    TextBuffer buf(capacity, text);
    Outcome o{{}, caret, false, false, 0};
    step.engine(buf, o.caret, o.changed, o.overflow, o.netChange);
    o.text = buf.Text();
    return o;
}

Outcome RunModel(const Step& step, const std::u32string& text, std::size_t capacity, int caret) {
    model::Run r{text, capacity, caret};
    step.model(r);
    return {r.text, r.caret, r.changed, r.overflow, r.netChange};
}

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

class EngineAgreesWithModel : public testing::TestWithParam<std::size_t> {
  protected:
    const Step& step() const { return Steps()[GetParam()]; }

    // Counts the disagreements and reports the first few.
    void Check(const std::u32string& text, std::size_t capacity, int caret) {
        std::string d = Compare(step(), text, capacity, caret);
        if (!d.empty() && ++disagreements_ <= 3) {
            ADD_FAILURE() << d;
        }
    }

    void TearDown() override { EXPECT_EQ(disagreements_, 0); }

  private:
    int disagreements_ = 0;
};

// Room enough for any of the steps on the texts below.
std::size_t Roomy(const std::u32string& text) {
    return 8 * text.size() + 16;
}

TEST_P(EngineAgreesWithModel, OnEveryShortTextWithEveryCaret) {
    static constexpr char32_t alphabet[] = {U'a', U' ', U'\r', U'\n', U'>', U'\u00E4'};
    constexpr std::size_t k = std::size(alphabet);
    std::u32string text;
    for (std::size_t length = 0; length <= 6; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i) {
            combinations *= k;
        }
        text.resize(length);
        for (std::size_t n = 0; n < combinations; ++n) {
            for (std::size_t i = 0, rest = n; i < length; ++i, rest /= k) {
                text[i] = alphabet[rest % k];
            }
            for (int caret = -1; caret <= static_cast<int>(length); ++caret) {
                Check(text, Roomy(text), caret);
            }
            // Where the room runs out, the caret does not matter.
            for (std::size_t spare = 0; spare < 4; ++spare) {
                Check(text, length + 1 + spare, static_cast<int>(length));
            }
        }
    }
}

TEST_P(EngineAgreesWithModel, OnRandomTextsOfCodedFormsAndLineBreaks) {
    static const std::u32string pieces[] = {
        U"a",      U"Gr",     U" ",      U"  ",      U"\r\n",   U"\r",     U"\n",     U"\r\n\r\n",
        U">",      U"> ",     U"\u00E4", U"\u00F6",  U"\u00FC", U"\u00C4", U"\u00D6", U"\u00DC",
        U"\u00DF", U"&auml;", U"&Ouml;", U"&szlig;", U"&AUML;", U"&uuml",  U"&",      U";",
        U"=E4",    U"=DF",    U"=e4",    U"=",       U"\u201E", U"\u0081", U"\u00E1", U"\u2122",
        U"\u0161", U"aa",     U" >",     U"xyzxyz"};
    std::mt19937 random(GetParam() * 7919 + 1);
    std::uniform_int_distribution<std::size_t> pieceOf(0, std::size(pieces) - 1);
    std::uniform_int_distribution<std::size_t> pieceCount(0, 30);
    for (int round = 0; round < 1500; ++round) {
        std::u32string text;
        for (std::size_t n = pieceCount(random); n > 0; --n) {
            text += pieces[pieceOf(random)];
        }
        std::uniform_int_distribution<int> caretOf(-1, static_cast<int>(text.size()));
        std::uniform_int_distribution<std::size_t> spareOf(0, text.size() / 4 + 3);
        Check(text, Roomy(text), caretOf(random));
        Check(text, text.size() + 1 + spareOf(random), caretOf(random));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, EngineAgreesWithModel,
                         testing::Range<std::size_t>(0, Steps().size()),
                         [](const auto& info) { return std::string(Steps()[info.param].name); });

} // namespace
