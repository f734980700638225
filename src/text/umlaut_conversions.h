#pragma once

#include "text_buffer.h"

namespace zw::text {

// The seven conversions of the German umlauts and the sharp s between the
// Windows characters the field shows and the DOS, HTML, MIME and plain forms.
// Each works through the seven characters in the order ä ö ü Ä Ö Ü ß, one
// full scan of the text per character, and touches nothing but those
// characters and their coded forms. Coded forms are matched exactly as
// written ("&auml;", "=E4"): other spellings are left alone. Each returns
// whether anything was replaced. Those that lengthen the text clear overflow
// first; after an overflow the buffer must be discarded.

bool ConvertWinToHtml(TextBuffer& buf, int& caret, bool& overflow);
bool ConvertHtmlToWin(TextBuffer& buf, int& caret);
bool ConvertDosToWin(TextBuffer& buf);
bool ConvertWinToDos(TextBuffer& buf);
bool ConvertWinToPlain(TextBuffer& buf, int& caret, bool& overflow);
bool ConvertWinToMime(TextBuffer& buf, int& caret, bool& overflow);
bool ConvertMimeToWin(TextBuffer& buf, int& caret);

} // namespace zw::text
