/*
 * Converts umlauts and the sharp s in a TextBuffer by running one replacement primitive per row of
 * a constant table. The string forms go through EncodeRows or DecodeRows, which take the column as
 * a member pointer; the DOS conversions swap single characters directly. The coded forms contain
 * no character from the windows column, so a later row never rewrites what an earlier one
 * inserted.
 */
#include "umlaut_conversions.h"

#include "code_page.h"

#include <array>
#include <string_view>

namespace zw::text {

namespace {

struct UmlautRow {
    char32_t windows;
    unsigned char dosByte;
    std::u32string_view html;
    std::u32string_view mime;
    std::u32string_view plain;
};

// The rows in the order every conversion works through them.
constexpr std::array<UmlautRow, 7> kUmlauts = {{
    {U'\u00E4', 0x84, U"&auml;", U"=E4", U"ae"},
    {U'\u00F6', 0x94, U"&ouml;", U"=F6", U"oe"},
    {U'\u00FC', 0x81, U"&uuml;", U"=FC", U"ue"},
    {U'\u00C4', 0x8E, U"&Auml;", U"=C4", U"Ae"},
    {U'\u00D6', 0x99, U"&Ouml;", U"=D6", U"Oe"},
    {U'\u00DC', 0x9A, U"&Uuml;", U"=DC", U"Ue"},
    {U'\u00DF', 0xE1, U"&szlig;", U"=DF", U"ss"},
}};

// A DOS byte as the field shows it: the Windows character of that byte.
char32_t DosChar(const UmlautRow& row) {
    // For example, the ß row holds E1 hex, which the Windows code page shows as á.
    return WindowsCharOf(row.dosByte);
}

// Each hit lengthens the text by the form's length less one: "&auml;" adds 5 characters, "=E4" 2
// and "ae" 1. The forms start with an ASCII character, which meets ReplaceCharByString's rule that
// s[0] differs from c.
bool EncodeRows(TextBuffer& buf, std::u32string_view UmlautRow::*form, int& caret, bool& overflow) {
    bool changed = false;
    overflow = false;
    for (const UmlautRow& row : kUmlauts) {
        ReplaceCharByString(buf, row.windows, row.*form, caret, changed, overflow);
    }
    return changed;
}

// Needs no overflow flag, as each hit shortens the text: "&szlig;" shrinks from 7 characters to 1.
bool DecodeRows(TextBuffer& buf, std::u32string_view UmlautRow::*form, int& caret) {
    bool changed = false;
    for (const UmlautRow& row : kUmlauts) {
        ReplaceStringByChar(buf, row.*form, row.windows, caret, changed);
    }
    return changed;
}

} // namespace

bool ConvertWinToHtml(TextBuffer& buf, int& caret, bool& overflow) {
    return EncodeRows(buf, &UmlautRow::html, caret, overflow);
}

bool ConvertHtmlToWin(TextBuffer& buf, int& caret) {
    return DecodeRows(buf, &UmlautRow::html, caret);
}

// Takes no caret because one character replaces one, so no position shifts.
bool ConvertDosToWin(TextBuffer& buf) {
    bool changed = false;
    for (const UmlautRow& row : kUmlauts) {
        ReplaceCharByChar(buf, DosChar(row), row.windows, changed);
    }
    return changed;
}

bool ConvertWinToDos(TextBuffer& buf) {
    bool changed = false;
    for (const UmlautRow& row : kUmlauts) {
        ReplaceCharByChar(buf, row.windows, DosChar(row), changed);
    }
    return changed;
}

// Has no counterpart through DecodeRows: matching "ss" would also turn "Wasser" into "Waßer".
bool ConvertWinToPlain(TextBuffer& buf, int& caret, bool& overflow) {
    return EncodeRows(buf, &UmlautRow::plain, caret, overflow);
}

bool ConvertWinToMime(TextBuffer& buf, int& caret, bool& overflow) {
    return EncodeRows(buf, &UmlautRow::mime, caret, overflow);
}

bool ConvertMimeToWin(TextBuffer& buf, int& caret) {
    return DecodeRows(buf, &UmlautRow::mime, caret);
}

} // namespace zw::text
