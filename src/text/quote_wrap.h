#pragma once

#include "line_wrap.h"
#include "text_buffer.h"

#include <string_view>

namespace zw::text {

// The length of the quote prefix of the line that starts at lineStart: the
// longest start of the line that is a run of '>' characters, each optionally
// followed by one space, and of whole copies of quote (when it is not empty
// and holds no line break). Lines end at CR.
std::size_t QuotePrefixLength(const TextBuffer& buf, Position lineStart, std::u32string_view quote);

// Wraps like WrapLines, but keeps every line's quote prefix (see
// QuotePrefixLength): each piece of a wrapped line, prefix included, keeps
// within lineLength (3 to 32767) and starts with the prefix of its line. The
// body behind the prefix breaks at its last space that keeps the piece
// within the length, never at its first character (which would leave a piece
// with an empty body), or is cut hard. A line whose prefix leaves no room
// for a body stays as it is. With joinParagraphs, a line is first joined by
// a space with each following line that has the same prefix, as long as both
// bodies are non-empty; so an empty quoted line ("> " or ">") ends a
// paragraph and stays, and lines of different quote levels are never joined.
// The break at the very end of the text always stays. Lone CRs that end a
// line are completed to CR LF. Stops at once on overflow (the buffer must then
// be discarded).
WrapResult WrapQuotedLines(TextBuffer& buf, bool joinParagraphs, int lineLength,
                           std::u32string_view quote, int& caret, bool& overflow);

} // namespace zw::text
