// Every transformation of the text engine on its worst-case text of the full
// 65 525 characters: the text that makes it do the most edits. The buffer is
// made roomy enough for the whole result, so each run does all of its work
// (in the program a full-size buffer stops the growing steps early).
#include "text/line_wrap.h"
#include "text/quote_lines.h"
#include "text/replace_pairs.h"
#include "text/text_buffer.h"
#include "text/umlaut_conversions.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace zw::text;

namespace {

constexpr std::size_t FullText = MaxTextBufferSize - 1;

// The pattern repeated up to the full length.
std::u32string Repeat(std::u32string_view pattern) {
    std::u32string s;
    s.reserve(FullText);
    while (s.size() + pattern.size() <= FullText) {
        s += pattern;
    }
    s.append(FullText - s.size(), U'.');
    return s;
}

// Runs one step per iteration on a fresh buffer holding text; growth is how
// many times longer than the text the result may become.
template <typename Step>
void RunStep(benchmark::State& state, const std::u32string& text, std::size_t growth, Step step) {
    for (auto _ : state) {
        TextBuffer buf(text.size() * growth + 1, text);
        int caret = static_cast<int>(text.size());
        bool overflow = false;
        benchmark::DoNotOptimize(step(buf, caret, overflow));
        if (overflow) {
            state.SkipWithError("overflow");
            break;
        }
        benchmark::DoNotOptimize(buf.Length());
    }
    state.counters["chars/s"] = benchmark::Counter(static_cast<double>(text.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void WinToHtml(benchmark::State& state) {
    RunStep(state, Repeat(U"ä"), 6,
            [](TextBuffer& b, int& c, bool& o) { return ConvertWinToHtml(b, c, o); });
}
void HtmlToWin(benchmark::State& state) {
    RunStep(state, Repeat(U"&auml;"), 1,
            [](TextBuffer& b, int& c, bool&) { return ConvertHtmlToWin(b, c); });
}
void DosToWin(benchmark::State& state) {
    RunStep(state, Repeat(U"\u201E"), 1,
            [](TextBuffer& b, int&, bool&) { return ConvertDosToWin(b); });
}
void WinToDos(benchmark::State& state) {
    RunStep(state, Repeat(U"ä"), 1, [](TextBuffer& b, int&, bool&) { return ConvertWinToDos(b); });
}
void WinToPlain(benchmark::State& state) {
    RunStep(state, Repeat(U"ä"), 2,
            [](TextBuffer& b, int& c, bool& o) { return ConvertWinToPlain(b, c, o); });
}
void WinToMime(benchmark::State& state) {
    RunStep(state, Repeat(U"ä"), 3,
            [](TextBuffer& b, int& c, bool& o) { return ConvertWinToMime(b, c, o); });
}
void MimeToWin(benchmark::State& state) {
    RunStep(state, Repeat(U"=E4"), 1,
            [](TextBuffer& b, int& c, bool&) { return ConvertMimeToWin(b, c); });
}
// One line per character: every lone CR gets an LF and the quote string.
void Quote(benchmark::State& state) {
    RunStep(state, Repeat(U"\r"), 5,
            [](TextBuffer& b, int& c, bool& o) { return QuoteLines(b, U"> ", c, o); });
}
void Unquote(benchmark::State& state) {
    RunStep(state, Repeat(U"> \r"), 1,
            [](TextBuffer& b, int& c, bool&) { return UnquoteLines(b, U"> ", c); });
}
// One long line of the shortest words at the shortest length: a break every
// four characters, each one found in the rest of the same line.
void WrapShortWords(benchmark::State& state) {
    RunStep(state, Repeat(U"a "), 2,
            [](TextBuffer& b, int& c, bool& o) { return WrapLines(b, false, 3, c, o).changed; });
}
// A paragraph of short lines: every break is joined, then the paragraph is
// wrapped anew at 72.
void JoinAndWrap72(benchmark::State& state) {
    RunStep(state, Repeat(U"abcd\r\n"), 1,
            [](TextBuffer& b, int& c, bool& o) { return WrapLines(b, true, 72, c, o).changed; });
}
void RemoveBreaks(benchmark::State& state) {
    RunStep(state, Repeat(U"\r\n"), 1,
            [](TextBuffer& b, int& c, bool&) { return RemoveLineBreaks(b, true, c); });
}
// One pair replacing every character of the text.
void ReplaceOnePair(benchmark::State& state) {
    ReplacePairs pairs;
    pairs[0] = ReplacePair{U"a", U"b", true};
    RunStep(state, Repeat(U"a"), 1, [&](TextBuffer& b, int& c, bool& o) {
        return ApplyReplacePairs(b, pairs, ReplaceDirection::Forward, c, o);
    });
}
// Nine chained pairs, each replacing every character of the text.
void ReplaceNinePairs(benchmark::State& state) {
    ReplacePairs pairs;
    for (int i = 0; i < 9; ++i) {
        pairs[i] = ReplacePair{std::u32string(1, U'a' + i), std::u32string(1, U'b' + i), true};
    }
    RunStep(state, Repeat(U"a"), 1, [&](TextBuffer& b, int& c, bool& o) {
        return ApplyReplacePairs(b, pairs, ReplaceDirection::Forward, c, o);
    });
}

} // namespace

BENCHMARK(WinToHtml)->Unit(benchmark::kMicrosecond);
BENCHMARK(HtmlToWin)->Unit(benchmark::kMicrosecond);
BENCHMARK(DosToWin)->Unit(benchmark::kMicrosecond);
BENCHMARK(WinToDos)->Unit(benchmark::kMicrosecond);
BENCHMARK(WinToPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(WinToMime)->Unit(benchmark::kMicrosecond);
BENCHMARK(MimeToWin)->Unit(benchmark::kMicrosecond);
BENCHMARK(Quote)->Unit(benchmark::kMicrosecond);
BENCHMARK(Unquote)->Unit(benchmark::kMicrosecond);
BENCHMARK(WrapShortWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(JoinAndWrap72)->Unit(benchmark::kMicrosecond);
BENCHMARK(RemoveBreaks)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReplaceOnePair)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReplaceNinePairs)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
