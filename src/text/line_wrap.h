#pragma once

#include "text_buffer.h"

namespace zw::text {

struct WrapResult {
    bool changed = false;
    int netChange = 0; // how much longer the text became (negative: shorter)
};

// Wraps every line longer than lineLength (3 to 32767) at its last space that
// keeps the line within the length; the space becomes the break. A line whose
// first lineLength characters hold no space is cut hard after them. The rest
// of a wrapped line is wrapped again as a line of its own. With
// joinParagraphs, the lines of each paragraph are first joined by a space
// (a break followed by a further break ends a paragraph, and an empty line
// never joins), so the paragraph structure survives. Lone CRs that end a line
// are completed to CR LF. Stops at once on overflow (the buffer must then be
// discarded).
WrapResult WrapLines(TextBuffer& buf, bool joinParagraphs, int lineLength, int& caret,
                     bool& overflow);

// Turns every line break (CR LF or lone CR) into one space, or with
// breaksToSpaces off removes it; empty lines' breaks included. A lone LF
// stays. Returns whether any break went.
bool RemoveLineBreaks(TextBuffer& buf, bool breaksToSpaces, int& caret);

} // namespace zw::text
