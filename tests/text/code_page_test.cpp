/*
 * Checks the conversion between code page bytes and Unicode characters in both directions. One
 * test sends all 256 bytes there and back, a table pins chosen characters, and the last test
 * covers characters that have no byte.
 */
#include "text/code_page.h"

#include <gtest/gtest.h>

#include <set>

using namespace zw::text;

TEST(CodePage, EveryByteMapsToItsOwnCharacterAndBack) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = WindowsCharOf(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its character";
        const auto back = WindowsByteOf(c);
        // Stops the test here, because the next line reads the value and may do so only if there
        // is one.
        ASSERT_TRUE(back.has_value()) << "byte " << b;
        EXPECT_EQ(*back, b);
    }
}

TEST(CodePage, KnownCharacters) {
    struct Row {
        unsigned char byte;
        char32_t ch;
    };
    const Row rows[] = {
        {0x41, U'A'},
        {0x80, U'\u20AC'},
        {0x84, U'\u201E'},
        {0x8E, U'\u017D'},
        {0x99, U'\u2122'},
        {0x9A, U'\u0161'},
        {0x9F, U'\u0178'},
        {0xE1, U'\u00E1'},
        {0xE4, U'\u00E4'},
        {0xDF, U'\u00DF'},
        // The unassigned bytes stand for the control characters of their value.
        {0x81, U'\u0081'},
        {0x8D, U'\u008D'},
        {0x8F, U'\u008F'},
        {0x90, U'\u0090'},
        {0x9D, U'\u009D'},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(WindowsCharOf(r.byte), r.ch) << "byte " << int(r.byte);
    }
}

TEST(CodePage, CharactersOutsideTheCodePageHaveNoByte) {
    // U+0080 has no byte although U+0081 has one: byte 0x80 already stands for the euro sign.
    for (char32_t c : {U'\u2192', U'\u0100', U'\u0080', U'\u009F', U'\U0001F600'}) {
        EXPECT_FALSE(WindowsByteOf(c).has_value()) << "U+" << std::hex << unsigned(c);
    }
}
