// Random texts through every transformation of the engine, checked against
// what must hold whatever the text: the caret and the length stay in range
// at any capacity, quoting is undone by unquoting, a
// conversion is undone by its inverse on texts without coded forms, and no
// wrapped line that could have been broken is longer than the line length,
// and every step, the search scan and Replace (All) do what the plain model
// of the rules does.
#include "text/line_wrap.h"
#include "text/quote_lines.h"
#include "text/quote_wrap.h"
#include "text/replace_pairs.h"
#include "text/search_scan.h"
#include "text/text_buffer.h"
#include "text/umlaut_conversions.h"

#include "../text/reference_model.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zw::text;
namespace model = zw::text::reference;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// The characters that make the transformations do something: line breaks,
// the quote character, the seven umlauts, the pieces of entities and MIME
// escapes, and the DOS images of the umlauts.
constexpr char32_t Alphabet[] = {
    U'a',      U'b',      U' ',      U'\r',     U'\n',     U'>',  U'\u00E4', U'\u00F6',
    U'\u00FC', U'\u00C4', U'\u00D6', U'\u00DC', U'\u00DF', U'&',  U';',      U'=',
    U'E',      U'4',      U'u',      U'm',      U'l',      U'z',  U'\u201E', U'\u2122',
    U'\u0081', U'\u00E1', U'\u0161', U'\u017D', U'\u201D', U'\t', U'x',      U'3'};
constexpr std::size_t AlphabetSize = sizeof(Alphabet) / sizeof(Alphabet[0]);

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t Next() { return at < size ? data[at++] : 0; }
};

// A caret anywhere in the text or just behind it.
int CaretFor(std::uint8_t b, std::size_t length) {
    return static_cast<int>(b % (length + 1));
}

void CheckRanges(const TextBuffer& buf, int caret, const char* step) {
    Check(buf.Length() < buf.Capacity(), step);
    Check(caret >= 0 && static_cast<std::size_t>(caret) <= buf.Length(), step);
}

// A transformation at a tight capacity: whether or not it overflows (the
// step then throws the buffer away), length and caret stay in range.
template <typename Step>
void CheckTight(const std::u32string& text, std::size_t room, int caret, Step step,
                const char* name) {
    TextBuffer buf(text.size() + 1 + room, text);
    bool overflow = false;
    step(buf, caret, overflow);
    CheckRanges(buf, caret, name);
}

std::u32string WithLoneCrsCompleted(const std::u32string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == U'\r' && (i + 1 == text.size() || text[i + 1] != U'\n')) {
            out += U'\n';
        }
    }
    return out;
}

bool Holds(const std::u32string& text, std::u32string_view chars) {
    return text.find_first_of(chars) != std::u32string::npos;
}

// Round trip of a conversion and its inverse, with room for any growth.
template <typename Forward, typename Back>
void CheckRoundTrip(const std::u32string& text, Forward forward, Back back, const char* name) {
    TextBuffer buf(text.size() * 7 + 1, text); // "&szlig;" is the longest form
    int caret = 0;
    bool overflow = false;
    forward(buf, caret, overflow);
    Check(!overflow, name);
    const std::u32string there = buf.Text();
    TextBuffer again(there.size() + 1, there);
    back(again, caret);
    Check(again.Text() == text, name);
}

// Every line of a wrapped text that is longer than lineLength has no space
// among its first lineLength + 1 characters (where a break could have gone).
void CheckWrapped(const std::u32string& text, int lineLength) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\r', start);
        if (end == std::u32string::npos) {
            end = text.size();
        }
        const std::size_t n = end - start;
        if (n > static_cast<std::size_t>(lineLength)) {
            const std::u32string_view head(text.data() + start,
                                           static_cast<std::size_t>(lineLength) + 1);
            Check(head.find(U' ') == std::u32string_view::npos, "wrap left a breakable line");
        }
        if (end == text.size()) {
            break;
        }
        start = end + (end + 1 < text.size() && text[end + 1] == U'\n' ? 2 : 1);
    }
}

// What a transformation did: the engine's and the plain model's outcome must
// agree; after an overflow the text is thrown away, so then only changed and
// overflow must.
struct Outcome {
    std::u32string text;
    int caret = 0;
    bool changed = false;
    bool overflow = false;
    int netChange = 0;
};

template <typename EngineStep, typename ModelStep>
void CheckAgainstModel(const std::u32string& text, std::size_t capacity, int caret,
                       EngineStep engine, ModelStep reference, const char* name) {
    TextBuffer buf(capacity, text);
    Outcome e{{}, caret};
    engine(buf, e);
    e.text = buf.Text();
    model::Run r{text, capacity, caret};
    reference(r);
    const bool agree =
        e.changed == r.changed && e.overflow == r.overflow &&
        (r.overflow || (e.text == r.text && e.caret == r.caret && e.netChange == r.netChange));
    Check(agree, name);
}

void CheckEveryStepAgainstModel(const std::u32string& text, std::size_t capacity, int caret,
                                const std::u32string& quote, bool join, int lineLength,
                                const ReplacePairs& pairs) {
    using C = model::Conversion;
    CheckAgainstModel(
        text, capacity, caret,
        [](TextBuffer& b, Outcome& o) { o.changed = ConvertWinToHtml(b, o.caret, o.overflow); },
        [](model::Run& r) { model::Convert(r, C::WinToHtml); }, "model: WinToHtml");
    CheckAgainstModel(
        text, capacity, caret,
        [](TextBuffer& b, Outcome& o) { o.changed = ConvertHtmlToWin(b, o.caret); },
        [](model::Run& r) { model::Convert(r, C::HtmlToWin); }, "model: HtmlToWin");
    CheckAgainstModel(
        text, capacity, caret, [](TextBuffer& b, Outcome& o) { o.changed = ConvertDosToWin(b); },
        [](model::Run& r) { model::Convert(r, C::DosToWin); }, "model: DosToWin");
    CheckAgainstModel(
        text, capacity, caret, [](TextBuffer& b, Outcome& o) { o.changed = ConvertWinToDos(b); },
        [](model::Run& r) { model::Convert(r, C::WinToDos); }, "model: WinToDos");
    CheckAgainstModel(
        text, capacity, caret,
        [](TextBuffer& b, Outcome& o) { o.changed = ConvertWinToPlain(b, o.caret, o.overflow); },
        [](model::Run& r) { model::Convert(r, C::WinToPlain); }, "model: WinToPlain");
    CheckAgainstModel(
        text, capacity, caret,
        [](TextBuffer& b, Outcome& o) { o.changed = ConvertWinToMime(b, o.caret, o.overflow); },
        [](model::Run& r) { model::Convert(r, C::WinToMime); }, "model: WinToMime");
    CheckAgainstModel(
        text, capacity, caret,
        [](TextBuffer& b, Outcome& o) { o.changed = ConvertMimeToWin(b, o.caret); },
        [](model::Run& r) { model::Convert(r, C::MimeToWin); }, "model: MimeToWin");
    CheckAgainstModel(
        text, capacity, caret,
        [&](TextBuffer& b, Outcome& o) { o.changed = QuoteLines(b, quote, o.caret, o.overflow); },
        [&](model::Run& r) { model::Quote(r, quote); }, "model: Quote");
    CheckAgainstModel(
        text, capacity, caret,
        [&](TextBuffer& b, Outcome& o) { o.changed = UnquoteLines(b, quote, o.caret); },
        [&](model::Run& r) { model::Unquote(r, quote); }, "model: Unquote");
    CheckAgainstModel(
        text, capacity, caret,
        [&](TextBuffer& b, Outcome& o) {
            const WrapResult w = WrapLines(b, join, lineLength, o.caret, o.overflow);
            o.changed = w.changed;
            o.netChange = w.netChange;
        },
        [&](model::Run& r) { model::Wrap(r, join, static_cast<std::size_t>(lineLength)); },
        "model: Wrap");
    // The quote string of the input, and the mark as a quote string.
    for (const std::u32string_view q : {std::u32string_view(quote), std::u32string_view(U">")}) {
        CheckAgainstModel(
            text, capacity, caret,
            [&](TextBuffer& b, Outcome& o) {
                const WrapResult w = WrapQuotedLines(b, join, lineLength, q, o.caret, o.overflow);
                o.changed = w.changed;
                o.netChange = w.netChange;
            },
            [&](model::Run& r) {
                model::WrapQuoted(r, join, static_cast<std::size_t>(lineLength), q);
            },
            "model: WrapQuoted");
    }
    CheckAgainstModel(
        text, capacity, caret,
        [&](TextBuffer& b, Outcome& o) { o.changed = RemoveLineBreaks(b, join, o.caret); },
        [&](model::Run& r) { model::RemoveBreaks(r, join); }, "model: RemoveBreaks");
    for (const bool forward : {true, false}) {
        CheckAgainstModel(
            text, capacity, caret,
            [&](TextBuffer& b, Outcome& o) {
                o.changed = ApplyReplacePairs(
                    b, pairs, forward ? ReplaceDirection::Forward : ReplaceDirection::Backward,
                    o.caret, o.overflow);
            },
            [&](model::Run& r) { model::ApplyPairs(r, pairs, forward); }, "model: ReplacePairs");
    }
}

// The upper case of ASCII and of the Latin-1 letters, standing in for the
// window system's mapping.
char32_t Upper(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    return c;
}

// The scan finds what the plain model finds, with every option.
void CheckSearchAgainstModel(const std::u32string& text, std::size_t selStart,
                             std::size_t selLength, const std::u32string& pattern) {
    for (int bits = 0; bits < 8; ++bits) {
        const SearchOptions options{
            .down = (bits & 1) != 0, .matchCase = (bits & 2) != 0, .wholeWord = (bits & 4) != 0};
        Check(ScanBuffer(text, selStart, selLength, pattern, options, Upper) ==
                  model::Find(text, selStart, selLength, pattern, options, Upper),
              "model: ScanBuffer");
    }
}

// Replace and Replace All do what the plain model does, with every option.
void CheckReplaceAgainstModel(const model::Field& field, const std::u32string& pattern,
                              const std::u32string& replacement) {
    for (int bits = 0; bits < 16; ++bits) {
        const SearchOptions options{
            .down = (bits & 1) != 0, .matchCase = (bits & 2) != 0, .wholeWord = (bits & 4) != 0};
        const bool all = (bits & 8) != 0;
        model::Field e = field;
        model::FieldForEngine engineField(e);
        const ReplaceOutcome o =
            ReplaceInField(engineField, pattern, replacement, options, Upper, all);
        model::Field m = field;
        const model::Replaced r = model::ReplacePress(m, pattern, replacement, options, Upper, all);
        Check(e.text == m.text && e.selStart == m.selStart && e.selLength == m.selLength &&
                  o.count == r.count && o.found == r.found && o.refused == r.refused,
              "model: ReplaceInField");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const std::uint8_t caretByte = in.Next();
    const std::size_t room = in.Next() % 8;
    const int lineLength = 3 + in.Next() % 12;
    const bool join = in.Next() & 1;
    std::u32string quote;
    for (std::uint8_t n = in.Next() % 4; n > 0; --n) {
        const char32_t c = Alphabet[in.Next() % AlphabetSize];
        quote += (c == U'\r' ? U'>' : c);
    }
    std::u32string text;
    while (in.at < in.size && text.size() < 400) {
        text += Alphabet[in.Next() % AlphabetSize];
    }
    const int caret = CaretFor(caretByte, text.size());

    CheckTight(
        text, room, caret, [](TextBuffer& b, int& c, bool& o) { ConvertWinToHtml(b, c, o); },
        "WinToHtml");
    CheckTight(
        text, room, caret, [](TextBuffer& b, int& c, bool& o) { ConvertWinToMime(b, c, o); },
        "WinToMime");
    CheckTight(
        text, room, caret, [](TextBuffer& b, int& c, bool& o) { ConvertWinToPlain(b, c, o); },
        "WinToPlain");
    CheckTight(
        text, room, caret, [&](TextBuffer& b, int& c, bool& o) { QuoteLines(b, quote, c, o); },
        "Quote");
    CheckTight(
        text, room, caret,
        [&](TextBuffer& b, int& c, bool& o) { WrapLines(b, join, lineLength, c, o); }, "Wrap");
    CheckTight(
        text, room, caret, [](TextBuffer& b, int& c, bool&) { ConvertHtmlToWin(b, c); },
        "HtmlToWin");
    CheckTight(
        text, room, caret, [](TextBuffer& b, int& c, bool&) { ConvertMimeToWin(b, c); },
        "MimeToWin");
    CheckTight(
        text, room, caret, [&](TextBuffer& b, int& c, bool&) { UnquoteLines(b, quote, c); },
        "Unquote");
    CheckTight(
        text, room, caret, [&](TextBuffer& b, int& c, bool&) { RemoveLineBreaks(b, join, c); },
        "RemoveBreaks");
    ReplacePairs pairs;
    pairs[0] = {quote, text.substr(0, 3), true};
    pairs[1] = {U"a", U"bb", true};
    for (const auto direction : {ReplaceDirection::Forward, ReplaceDirection::Backward}) {
        CheckTight(
            text, room, caret,
            [&](TextBuffer& b, int& c, bool& o) { ApplyReplacePairs(b, pairs, direction, c, o); },
            "ReplacePairs");
    }

    // The engine does what the plain model of the rules does, at a tight and
    // at a roomy capacity.
    for (const std::size_t capacity : {text.size() + 1 + room, text.size() * 7 + 8}) {
        CheckEveryStepAgainstModel(text, capacity, caret, quote, join, lineLength, pairs);
    }

    // Searches from a selection at the caret (now and then beyond the text)
    // for the quote string, for a piece of the text and for that piece in
    // the other case.
    {
        const std::size_t selStart = caretByte % (text.size() + 3);
        const std::size_t selLength = room % 3;
        std::u32string piece =
            selStart < text.size() ? text.substr(selStart, 1 + lineLength % 4) : U"a";
        CheckSearchAgainstModel(text, selStart, selLength, quote);
        CheckSearchAgainstModel(text, selStart, selLength, piece);
        for (char32_t& c : piece) {
            c = c == Upper(c) && c >= U'A' && c <= U'Z' ? c + 0x20 : Upper(c);
        }
        CheckSearchAgainstModel(text, 0, 0, piece);
        CheckSearchAgainstModel(text, text.size(), 0, piece);

        // Replacing the piece by the start of the text, by the quote string
        // and by "bb", in a field that is nearly full.
        model::Field field{text, std::min(selStart, text.size()), 0, text.size() + room};
        field.selLength = std::min<std::size_t>(selLength, text.size() - field.selStart);
        for (const std::u32string& replacement :
             {text.substr(0, 3), quote, std::u32string(U"bb")}) {
            CheckReplaceAgainstModel(field, piece, replacement);
        }
    }

    // Quoting and unquoting give the text back (quoting completes a lone CR).
    if (!quote.empty()) {
        TextBuffer buf(text.size() + (text.size() + 1) * (quote.size() + 1) + 1, text);
        int c = caret;
        bool overflow = false;
        QuoteLines(buf, quote, c, overflow);
        Check(!overflow, "quote overflowed in a roomy buffer");
        const std::u32string quoted = buf.Text();
        TextBuffer back(quoted.size() + 1, quoted);
        UnquoteLines(back, quote, c);
        Check(back.Text() == WithLoneCrsCompleted(text), "unquote did not give the text back");
    }

    // Conversions and their inverses, on texts without the forms they read.
    if (!Holds(text, U"&")) {
        CheckRoundTrip(
            text, [](TextBuffer& b, int& c, bool& o) { ConvertWinToHtml(b, c, o); },
            [](TextBuffer& b, int& c) { ConvertHtmlToWin(b, c); }, "html round trip");
    }
    if (!Holds(text, U"=")) {
        CheckRoundTrip(
            text, [](TextBuffer& b, int& c, bool& o) { ConvertWinToMime(b, c, o); },
            [](TextBuffer& b, int& c) { ConvertMimeToWin(b, c); }, "mime round trip");
    }
    if (!Holds(text, U"\u201E\u2122\u0081\u00E1\u0161\u017D\u201D")) {
        CheckRoundTrip(
            text, [](TextBuffer& b, int&, bool&) { ConvertWinToDos(b); },
            [](TextBuffer& b, int&) { ConvertDosToWin(b); }, "dos round trip");
    }

    // Wrapping with room for every break.
    {
        TextBuffer buf(text.size() * 3 + 2, text);
        int c = caret;
        bool overflow = false;
        WrapLines(buf, join, lineLength, c, overflow);
        Check(!overflow, "wrap overflowed in a roomy buffer");
        CheckRanges(buf, c, "wrap");
        CheckWrapped(buf.Text(), lineLength);
    }
    return 0;
}
