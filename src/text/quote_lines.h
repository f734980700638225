#pragma once

#include "text_buffer.h"

#include <string_view>

namespace zw::text {

// Puts the quote string in front of every line: empty lines, and the empty
// last line behind a break at the very end, included. A line that follows a
// lone CR gets an LF in front of its quote string, which completes the break
// to CR LF. Stops at once on overflow (the buffer must then be discarded).
// Returns whether anything was inserted.
bool QuoteLines(TextBuffer& buf, std::u32string_view quote, int& caret, bool& overflow);

// Removes one quote string from the very start of every line that begins with
// it exactly; lone CRs stay. Returns whether anything was removed.
bool UnquoteLines(TextBuffer& buf, std::u32string_view quote, int& caret);

} // namespace zw::text
