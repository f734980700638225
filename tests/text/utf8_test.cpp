/*
 * Checks that UTF-8 decoding accepts valid sequences up to the limits of their ranges and refuses
 * malformed ones, and that what PutUtf8 writes is read back as the same character. Both tests
 * decode through one helper that turns a string_view into the pointer pair the decoder expects.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace zw::text;

namespace {

// Returns the number of bytes taken, or 0 for an invalid sequence; bytes behind a complete
// sequence are allowed.
int Decode(std::string_view bytes, char32_t& c) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    return DecodeUtf8Sequence(p, p + bytes.size(), c);
}

} // namespace

TEST(Utf8, TakesEachValidSequenceWholeAndRefusesEveryInvalidOne) {
    struct Case {
        const char* name;
        std::string_view bytes;
        int length; // 0: invalid
        char32_t c;
    };
    // A \x escape swallows hex digits as long as they follow, so the ASCII byte behind a sequence
    // is an x, which is not one.
    const Case cases[] = {
        {"smallest of two bytes", "\xC2\x80", 2, 0x80},
        {"umlaut, more behind", "\xC3\xA4x", 2, U'ä'},
        {"largest of two bytes", "\xDF\xBF", 2, 0x7FF},
        {"smallest of three bytes", "\xE0\xA0\x80", 3, 0x800},
        {"euro sign", "\xE2\x82\xAC", 3, U'€'},
        {"byte-order mark", "\xEF\xBB\xBF", 3, 0xFEFF},
        {"smallest of four bytes", "\xF0\x90\x80\x80", 4, 0x10000},
        {"largest character", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"overlong of two bytes", "\xC1\xBF", 0, 0},
        {"overlong of three bytes", "\xE0\x9F\xBF", 0, 0},
        {"overlong of four bytes", "\xF0\x8F\xBF\xBF", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"lead byte F8", "\xF8\x88\x80\x80\x80", 0, 0},
        {"stray continuation byte", "\x80", 0, 0},
        {"cut short at the end", "\xE2\x82", 0, 0},
        {"cut short by an ASCII byte", "\xE2\x82x", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        char32_t c = 0;
        const int length = Decode(k.bytes, c);
        EXPECT_EQ(length, k.length);
        // For a refused sequence the value left in c is not pinned.
        if (k.length != 0) {
            EXPECT_EQ(c, k.c);
        }
    }
}

TEST(Utf8, WritesEveryCharacterAsItIsReadBack) {
    // The values sit around the changes in length: 0x7FF takes two bytes, 0x800 three, 0x10000
    // four.
    for (const char32_t c : {char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, U'€',
                             char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        char bytes[4];
        const char* end = PutUtf8(bytes, c);
        char32_t back = 0;
        EXPECT_EQ(Decode(std::string_view(bytes, end - bytes), back), end - bytes)
            << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(back, c);
    }
    char one[4];
    EXPECT_EQ(PutUtf8(one, U'a') - one, 1);
    EXPECT_EQ(one[0], 'a');
}
