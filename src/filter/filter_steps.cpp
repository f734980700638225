#include "filter/filter_steps.h"

#include "text/line_wrap.h"
#include "text/quote_lines.h"
#include "text/quote_wrap.h"
#include "text/text_buffer.h"
#include "text/umlaut_conversions.h"

#include <algorithm>

namespace zw::filter {

namespace {

struct StepName {
    std::string_view name;
    Step step;
};

constexpr StepName StepNames[] = {
    {"win-to-html", Step::WinToHtml},
    {"html-to-win", Step::HtmlToWin},
    {"win-to-dos", Step::WinToDos},
    {"dos-to-win", Step::DosToWin},
    {"win-to-plain", Step::WinToPlain},
    {"win-to-mime", Step::WinToMime},
    {"mime-to-win", Step::MimeToWin},
    {"quote", Step::Quote},
    {"unquote", Step::Unquote},
    {"wrap", Step::Wrap},
    {"remove-breaks", Step::RemoveBreaks},
    {"replace", Step::Replace},
    {"replace-back", Step::ReplaceBack},
};

// The steps run on pieces of about this many characters, so that each
// piece's buffer stays small and the edits of one piece never move the rest
// of the text.
constexpr std::size_t PieceLength = std::size_t{1} << 16;

// Where a piece of text may end, searching from from on: behind a line break,
// and when the step joins lines only behind an empty line, so that no
// paragraph is split. None when text holds no such place.
std::optional<std::size_t> PieceEnd(std::u32string_view text, std::size_t from,
                                    bool wholeParagraphs) {
    for (std::size_t pos = from;;) {
        const std::size_t lf = text.find(U'\n', pos);
        if (lf == std::u32string_view::npos) {
            return std::nullopt;
        }
        const std::size_t end = lf + 1;
        if (!wholeParagraphs || (end >= 4 && text.substr(end - 4, 4) == U"\r\n\r\n")) {
            return end;
        }
        pos = end;
    }
}

// How many characters the step may add to piece: exact for the conversions
// and quoting, a first guess for the rest (a buffer that overflows is made
// twice as large and the piece run again).
std::size_t Growth(Step step, const StepOptions& options, std::u32string_view piece) {
    const auto umlauts = [piece] {
        return static_cast<std::size_t>(std::count_if(piece.begin(), piece.end(), [](char32_t c) {
            return c == U'ä' || c == U'ö' || c == U'ü' || c == U'Ä' || c == U'Ö' || c == U'Ü' ||
                   c == U'ß';
        }));
    };
    switch (step) {
    case Step::WinToHtml:
        return 6 * umlauts(); // "&szlig;" for one character
    case Step::WinToMime:
        return 2 * umlauts();
    case Step::WinToPlain:
        return umlauts();
    case Step::Quote:
        return (static_cast<std::size_t>(std::count(piece.begin(), piece.end(), U'\r')) + 1) *
               options.quote.size();
    case Step::Wrap:
    case Step::Replace:
    case Step::ReplaceBack:
        return piece.size() / 2 + 64;
    default:
        return 0;
    }
}

// Runs the step on buf; returns whether it overflowed.
bool Apply(Step step, const StepOptions& options, text::TextBuffer& buf) {
    int caret = -1; // no caret to keep
    bool overflow = false;
    switch (step) {
    case Step::WinToHtml:
        text::ConvertWinToHtml(buf, caret, overflow);
        break;
    case Step::HtmlToWin:
        text::ConvertHtmlToWin(buf, caret);
        break;
    case Step::WinToDos:
        text::ConvertWinToDos(buf);
        break;
    case Step::DosToWin:
        text::ConvertDosToWin(buf);
        break;
    case Step::WinToPlain:
        text::ConvertWinToPlain(buf, caret, overflow);
        break;
    case Step::WinToMime:
        text::ConvertWinToMime(buf, caret, overflow);
        break;
    case Step::MimeToWin:
        text::ConvertMimeToWin(buf, caret);
        break;
    case Step::Quote:
        text::QuoteLines(buf, options.quote, caret, overflow);
        break;
    case Step::Unquote:
        text::UnquoteLines(buf, options.quote, caret);
        break;
    case Step::Wrap:
        if (options.keepQuoteLevels) {
            text::WrapQuotedLines(buf, options.join, options.width, options.quote, caret, overflow);
        } else {
            text::WrapLines(buf, options.join, options.width, caret, overflow);
        }
        break;
    case Step::RemoveBreaks:
        text::RemoveLineBreaks(buf, options.breaksToSpaces, caret);
        break;
    case Step::Replace:
    case Step::ReplaceBack:
        text::ApplyReplacePairs(buf, options.pairs,
                                step == Step::Replace ? text::ReplaceDirection::Forward
                                                      : text::ReplaceDirection::Backward,
                                caret, overflow);
        break;
    }
    return overflow;
}

} // namespace

bool JoinsLines(Step step, const StepOptions& options) {
    return step == Step::Wrap && options.join;
}

std::optional<Step> StepNamed(std::string_view name) {
    for (const StepName& s : StepNames) {
        if (s.name == name) {
            return s.step;
        }
    }
    return std::nullopt;
}

void RunStep(Step step, const StepOptions& options, const TextSource& source,
             const ResultSink& sink, bool endsText) {
    const bool wholeParagraphs = JoinsLines(step, options);
    std::u32string pending;   // text read but not yet run
    std::size_t searched = 0; // pending holds no place to end a piece before this
    bool sourceDone = false;
    while (true) {
        std::optional<std::size_t> end;
        while (!(end = PieceEnd(pending, std::max(searched, PieceLength - 1), wholeParagraphs)) &&
               !sourceDone) {
            searched = std::max<std::size_t>(pending.size(), 4) - 4;
            sourceDone = !source(pending);
        }
        searched = 0;
        const bool last = !end || (sourceDone && *end == pending.size());
        std::u32string_view piece(pending.data(), last ? pending.size() : *end);
        if (piece.empty()) {
            return;
        }
        // A break that ends the text ends its last line.
        const bool atTextEnd = last && endsText;
        const bool endsWithBreak = atTextEnd && piece.ends_with(U"\r\n");
        if (endsWithBreak) {
            piece.remove_suffix(2);
        }
        for (std::size_t capacity = piece.size() + Growth(step, options, piece) + 1;;
             capacity *= 2) {
            text::TextBuffer buf(capacity, piece);
            if (Apply(step, options, buf)) {
                continue;
            }
            std::u32string result = buf.Text();
            if (step == Step::Quote && !atTextEnd) {
                // Quoting gave the empty line behind the piece's last break a
                // quote string; that line is the next piece's first.
                result.resize(result.size() - options.quote.size());
            }
            sink(result);
            break;
        }
        if (last) {
            if (endsWithBreak) {
                sink(U"\r\n");
            }
            return;
        }
        pending.erase(0, *end);
    }
}

} // namespace zw::filter
