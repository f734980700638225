#pragma once

#include <string_view>

namespace zw::text {

// UTF-8 as the program reads and writes it: strictly, so that a text that is
// not valid UTF-8 can be taken for the Windows code page instead. Inline, as
// the filter runs these per character.

// The byte-order mark that may open a UTF-8 text; it is not part of the text.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The length of the valid UTF-8 sequence at p (before end) and its character
// in c, or 0 when it is invalid: a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate or a value beyond U+10FFFF. p points at
// a byte of 80 hex or above.
inline int DecodeUtf8Sequence(const unsigned char* p, const unsigned char* end, char32_t& c) {
    const unsigned char b = *p;
    int more = 0;
    char32_t least = 0;
    if ((b & 0xE0) == 0xC0) {
        more = 1;
        c = b & 0x1F;
        least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        more = 2;
        c = b & 0x0F;
        least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        more = 3;
        c = b & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (end - p <= more) {
        return 0;
    }
    for (int i = 1; i <= more; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return more + 1;
}

// Writes the UTF-8 bytes of c (at most four) at out; returns the end.
inline char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace zw::text
