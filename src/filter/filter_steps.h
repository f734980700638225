#pragma once

#include "text/replace_pairs.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zw::filter {

// The processing steps the filter offers, one per step of the window.
enum class Step {
    WinToHtml,
    HtmlToWin,
    WinToDos,
    DosToWin,
    WinToPlain,
    WinToMime,
    MimeToWin,
    Quote,
    Unquote,
    Wrap,
    RemoveBreaks,
    Replace,
    ReplaceBack,
};

// The step of a command-line name ("win-to-html" ...), or none.
std::optional<Step> StepNamed(std::string_view name);

// What the steps are run with.
struct StepOptions {
    int width = 72; // wrap: 3 to 32767
    bool join = false;
    bool keepQuoteLevels = false;
    std::u32string quote = U"> ";
    bool breaksToSpaces = true;
    text::ReplacePairs pairs;
};

// Appends the next part of the text to its argument, ending behind a line
// break or at the text's end; returns whether any text is left behind it.
using TextSource = std::function<bool(std::u32string&)>;

// Receives the result piece by piece, in order.
using ResultSink = std::function<void(std::u32string_view)>;

// Runs step on the text from source (line breaks CR LF only) of any length,
// in time and memory linear in the text, and hands the result to sink. A
// break that ends the text ends its last line and stays: quoting gives no
// quoted empty line behind it, and neither joining nor break removal takes
// it. An empty text stays empty. With endsText off, the source gives one
// part of a longer text that goes on behind it: the part must end behind a
// line break (behind an empty line when the step joins lines), and that end
// counts as the inside of the text. Throws std::bad_alloc when memory runs
// out.
void RunStep(Step step, const StepOptions& options, const TextSource& source,
             const ResultSink& sink, bool endsText = true);

// Whether the step joins lines, so that a text may only be cut into parts
// behind empty lines.
bool JoinsLines(Step step, const StepOptions& options);

} // namespace zw::filter
