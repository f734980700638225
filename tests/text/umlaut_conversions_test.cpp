/*
 * Runs seven conversions of the umlauts and ß between Windows text and its HTML, MIME, DOS and
 * plain spellings. The tests go through Convert, which builds a buffer, picks the conversion by a
 * Conv value and returns text, caret and flags as one Result. A table covers the text and the
 * changed flag; separate tests cover the caret and the limit of the buffer.
 */
#include "text/umlaut_conversions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zw::text;

namespace {

// The converters differ in their parameters, so the table names them by value and the switch in
// Convert deals with the signatures.
enum class Conv { WinToHtml, HtmlToWin, DosToWin, WinToDos, WinToPlain, WinToMime, MimeToWin };

struct Result {
    std::u32string text;
    int caret;
    bool changed;
    bool overflow;
};

// overflow is handed only to the three conversions that can lengthen the text; for the others it
// keeps its initial false. The DOS pair swaps one character for another and so takes no caret
// either.
Result Convert(Conv conv, std::u32string_view text, int caret = 0,
               std::size_t capacity = MaxTextBufferSize) {
    TextBuffer buf(capacity, text);
    bool overflow = false;
    bool changed = false;
    switch (conv) {
    case Conv::WinToHtml:
        changed = ConvertWinToHtml(buf, caret, overflow);
        break;
    case Conv::HtmlToWin:
        changed = ConvertHtmlToWin(buf, caret);
        break;
    case Conv::DosToWin:
        changed = ConvertDosToWin(buf);
        break;
    case Conv::WinToDos:
        changed = ConvertWinToDos(buf);
        break;
    case Conv::WinToPlain:
        changed = ConvertWinToPlain(buf, caret, overflow);
        break;
    case Conv::WinToMime:
        changed = ConvertWinToMime(buf, caret, overflow);
        break;
    case Conv::MimeToWin:
        changed = ConvertMimeToWin(buf, caret);
        break;
    }
    return {buf.Text(), caret, changed, overflow};
}

struct Case {
    const char* name;
    Conv conv;
    std::u32string in;
    std::u32string out;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class UmlautConversion : public testing::TestWithParam<Case> {};

TEST_P(UmlautConversion, ConvertsExactlyTheSevenCharacters) {
    const Case& c = GetParam();
    const Result r = Convert(c.conv, c.in);
    EXPECT_EQ(r.text, c.out);
    // The wanted flag follows from the row itself, so a row whose text must stay untouched also
    // demands that no change is reported.
    EXPECT_EQ(r.changed, c.in != c.out);
    EXPECT_FALSE(r.overflow);
}

// The DOS bytes as the field shows them (Windows characters of those bytes).
const std::u32string kDosRow = U"\u201E\u201D\u0081\u017D\u2122\u0161\u00E1";

// The plain form has no way back, since ae may be an ordinary pair of letters; the other spellings
// are tested in both directions. The raw umlauts in the literals need a compiler that reads the
// source in the encoding it is saved in.
INSTANTIATE_TEST_SUITE_P(
    Cases, UmlautConversion,
    testing::Values(Case{"html_gruesse", Conv::WinToHtml, U"Grüße", U"Gr&uuml;&szlig;e"},
                    Case{"html_back", Conv::HtmlToWin, U"Gr&uuml;&szlig;e", U"Grüße"},
                    Case{"mime_gruesse", Conv::WinToMime, U"Grüße", U"Gr=FC=DFe"},
                    Case{"mime_back", Conv::MimeToWin, U"Gr=FC=DFe", U"Grüße"},
                    Case{"plain_gruesse", Conv::WinToPlain, U"Grüße", U"Gruesse"},
                    Case{"html_all", Conv::WinToHtml, U"äöüÄÖÜß",
                         U"&auml;&ouml;&uuml;&Auml;&Ouml;&Uuml;&szlig;"},
                    Case{"html_all_back", Conv::HtmlToWin,
                         U"&auml;&ouml;&uuml;&Auml;&Ouml;&Uuml;&szlig;", U"äöüÄÖÜß"},
                    Case{"mime_all", Conv::WinToMime, U"äöüÄÖÜß", U"=E4=F6=FC=C4=D6=DC=DF"},
                    Case{"mime_all_back", Conv::MimeToWin, U"=E4=F6=FC=C4=D6=DC=DF", U"äöüÄÖÜß"},
                    Case{"plain_all", Conv::WinToPlain, U"äöüÄÖÜß", U"aeoeueAeOeUess"},
                    Case{"dos_all", Conv::WinToDos, U"äöüÄÖÜß", kDosRow},
                    Case{"dos_all_back", Conv::DosToWin, kDosRow, U"äöüÄÖÜß"},
                    // á is the DOS byte of ß.
                    Case{"dos_a_acute_is_sharp_s", Conv::DosToWin, U"Stra\u00E1e", U"Straße"},
                    // A Windows „ is left alone and then reads as a DOS ä.
                    Case{"win_low_quote_stays", Conv::WinToDos, U"\u201Eä", U"\u201E\u201E"},
                    // Only the exact spellings are decoded; nothing else is escaped.
                    Case{"html_capitals_untouched", Conv::HtmlToWin, U"&AUML; &auml &#228;",
                         U"&AUML; &auml &#228;"},
                    Case{"html_leaves_markup", Conv::WinToHtml, U"<a&b>=E4", U"<a&b>=E4"},
                    Case{"mime_lower_hex_untouched", Conv::MimeToWin, U"=e4 =3D =E4", U"=e4 =3D ä"},
                    Case{"mime_leaves_equals", Conv::WinToMime, U"a=b ö", U"a=b =F6"},
                    Case{"no_umlauts", Conv::WinToHtml, U"Strasse", U"Strasse"},
                    Case{"outside_code_page_untouched", Conv::WinToPlain, U"→ä€", U"→ae€"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The entity &auml; has six characters for one, so a caret behind it gains 5: 2 becomes 7, and
// decoding takes 7 back to 2.
TEST(UmlautConversion, CaretFollowsTheEntity) {
    // Caret right behind the ä, and right in front of it.
    EXPECT_EQ(Convert(Conv::WinToHtml, U"xä y", 2).caret, 7);
    // InsertText would push a caret that sits at its position, but a replacement must leave one in
    // front of the replaced character alone.
    EXPECT_EQ(Convert(Conv::WinToHtml, U"xä y", 1).caret, 1);
    // Decoding brings it back behind the character.
    EXPECT_EQ(Convert(Conv::HtmlToWin, U"x&auml; y", 7).caret, 2);
    EXPECT_EQ(Convert(Conv::MimeToWin, U"x=E4 y", 4).caret, 2);
    // The in-place DOS conversions never move it.
    EXPECT_EQ(Convert(Conv::WinToDos, U"xä y", 2).caret, 2);
}

TEST(UmlautConversion, OverflowsWhenTheFullBufferWouldGrow) {
    // With the terminator this text fills the buffer, so even the single extra character of the
    // plain form cannot go in.
    const std::u32string full = std::u32string(MaxTextBufferSize - 2, U'x') + U"ä";
    for (Conv conv : {Conv::WinToHtml, Conv::WinToMime, Conv::WinToPlain}) {
        const Result r = Convert(conv, full);
        EXPECT_TRUE(r.overflow) << int(conv);
    }
    // One character less and the plain form (one more character) just fits.
    const std::u32string fits = std::u32string(MaxTextBufferSize - 3, U'x') + U"ä";
    // MaxTextBufferSize - 2 characters become MaxTextBufferSize - 1, and the terminator takes the
    // last place.
    const Result r = Convert(Conv::WinToPlain, fits);
    EXPECT_FALSE(r.overflow);
    EXPECT_EQ(r.text.size(), MaxTextBufferSize - 1);
}
