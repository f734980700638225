/*
 * Turns the raw bytes of a text stream into UTF-32 characters with CR LF breaks, and such text
 * back into bytes. InspectStream picks encoding and break style, and its textStart is where
 * decoding has to begin so that a byte-order mark does not become a character. DecodeSome returns
 * the position to pass in for the next stretch, while CutIntoParts works on the undecoded bytes.
 * Nothing is kept between calls, so the caller carries position, encoding and style along.
 */
#include "filter/text_codec.h"

#include "text/code_page.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zw::filter {

namespace {

// The first break decides for the whole stream, even when later ones differ: "a\r\nb\nc" gives
// CrLf. A CR that is the very last byte counts as Cr.
BreakStyle FirstBreakStyle(std::string_view bytes) {
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string_view::npos || bytes[at] == '\n') {
        return BreakStyle::Lf;
    }
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? BreakStyle::CrLf : BreakStyle::Cr;
}

std::string_view BreakBytes(BreakStyle breaks) {
    switch (breaks) {
    case BreakStyle::CrLf:
        return "\r\n";
    case BreakStyle::Cr:
        return "\r";
    case BreakStyle::Lf:
        break;
    }
    return "\n";
}

} // namespace

StreamKind InspectStream(std::string_view bytes, bool forceCodePage) {
    StreamKind kind;
    const bool bom = bytes.starts_with(text::Utf8Bom);
    if (!forceCodePage) {
        kind.encoding = bom ? Encoding::Utf8WithBom : Encoding::Utf8;
        kind.textStart = bom ? text::Utf8Bom.size() : 0;
    } else {
        kind.encoding = Encoding::Windows1252;
    }
    kind.breaks = FirstBreakStyle(bytes);
    return kind;
}

// The position from has to be the start of a character, such as an earlier return value. When the
// bytes prove invalid, out may already hold blocks finished before the bad sequence, which the
// caller has to drop before decoding anew.
std::optional<std::size_t> DecodeSome(std::string_view bytes, std::size_t from, Encoding encoding,
                                      std::u32string& out, std::size_t atLeast) {
    const bool utf8 = encoding != Encoding::Windows1252;
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = begin + bytes.size();
    const auto* p = begin + from;
    // Written through a small block, which beats growing the string per
    // character; each byte gives at most two characters.
    constexpr std::size_t BlockBytes = 4096;
    char32_t block[2 * BlockBytes];
    std::size_t appended = 0;
    bool stop = false;
    while (p != end && !stop) {
        char32_t* o = block;
        // A sequence that starts just before blockEnd may run past it; the next block then starts
        // behind it. The look-ahead below goes by end, so a block limit splits neither a character
        // nor a CR LF.
        for (const auto* blockEnd = p + std::min<std::size_t>(BlockBytes, end - p);
             p < blockEnd && !stop;) {
            const unsigned char b = *p;
            if (b >= 0x20 && b < 0x80) {
                *o++ = b;
                ++p;
            } else if (b == '\r' || b == '\n') {
                p += b == '\r' && p + 1 != end && p[1] == '\n' ? 2 : 1;
                *o++ = U'\r';
                *o++ = U'\n';
                // Tested only at a break, so that a stretch ends with a whole line: with atLeast
                // 10 and a break that brings the count to 14, it stops at 14.
                stop = appended + static_cast<std::size_t>(o - block) >= atLeast;
            } else if (b < 0x80 || !utf8) {
                *o++ = b < 0x80 ? char32_t{b} : text::WindowsCharOf(b);
                ++p;
            } else if (b >= 0xC2 && b < 0xE0 && p + 1 != end && (p[1] & 0xC0) == 0x80) {
                // Two bytes, the common case of the umlauts.
                *o++ = static_cast<char32_t>((b & 0x1F) << 6 | (p[1] & 0x3F));
                // C3 A4 gives 3 << 6 | 0x24 = 0xE4, the letter ä. The lead bytes C0 and C1 are not
                // taken here, since they could only start overlong forms.
                p += 2;
            } else {
                char32_t c = 0;
                const int n = text::DecodeUtf8Sequence(p, end, c);
                if (n == 0) {
                    return std::nullopt;
                }
                p += n;
                // The line and paragraph separators break lines, as they do
                // in a loaded file.
                if (c == 0x2028 || c == 0x2029) {
                    *o++ = U'\r';
                    *o++ = U'\n';
                    stop = appended + static_cast<std::size_t>(o - block) >= atLeast;
                } else {
                    *o++ = c;
                }
            }
        }
        const auto n = static_cast<std::size_t>(o - block);
        out.append(block, n);
        appended += n;
    }
    return static_cast<std::size_t>(p - begin);
}

std::optional<char32_t> AppendEncoded(std::string& out, std::u32string_view text, Encoding encoding,
                                      BreakStyle breaks) {
    const std::string_view breakBytes = BreakBytes(breaks);
    // Encoded through a small block, which beats growing the string per byte.
    constexpr std::size_t BlockChars = 4096;
    char block[BlockChars * 4];
    const bool codePage = encoding == Encoding::Windows1252;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        char* o = block;
        for (const std::size_t stop = std::min(n, i + BlockChars); i < stop; ++i) {
            const char32_t c = text[i];
            if (c < 0x80 && c != U'\r') {
                *o++ = static_cast<char>(c);
            } else if (c == U'\r') {
                // The look-ahead goes by n, not stop, because a pair may straddle two blocks; the
                // extra step then leaves i one past stop, and the next block does not write the LF
                // again.
                if (i + 1 < n && text[i + 1] == U'\n') {
                    for (const char b : breakBytes) {
                        *o++ = b;
                    }
                    ++i;
                } else {
                    *o++ = '\r';
                }
            } else if (codePage) {
                const std::optional<unsigned char> b = text::WindowsByteOf(c);
                if (!b) {
                    return c;
                }
                *o++ = static_cast<char>(*b);
            } else {
                o = text::PutUtf8(o, c);
            }
        }
        out.append(block, static_cast<std::size_t>(o - block));
    }
    return std::nullopt;
}

// The aims are evenly spaced, and each cut moves forward to the next fitting break: 100 bytes in 4
// parts aim at 25, 50 and 75. Long lines can swallow aims, so fewer parts may come back. Starting
// no earlier than the last cut keeps the ends rising. CR and LF bytes never occur inside a UTF-8
// sequence, so no character is split.
std::vector<std::size_t> CutIntoParts(std::string_view bytes, std::size_t from, std::size_t count,
                                      bool afterEmptyLine) {
    const std::size_t n = bytes.size();
    // The end of the break that starts at i.
    const auto breakEnd = [&](std::size_t i) {
        return bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n' ? i + 2 : i + 1;
    };
    // The first place to cut at or behind at, or n.
    const auto cutFrom = [&](std::size_t at) {
        for (std::size_t i = bytes.find_first_of("\r\n", at); i != std::string_view::npos;
             i = bytes.find_first_of("\r\n", i)) {
            const std::size_t next = breakEnd(i);
            if (!afterEmptyLine) {
                return next;
            }
            // Two breaks in a row enclose an empty line: "a\r\n\r\nb" is cut at 5, before the b.
            if (next < n && (bytes[next] == '\r' || bytes[next] == '\n')) {
                return breakEnd(next);
            }
            i = next;
        }
        return n;
    };
    std::vector<std::size_t> ends;
    std::size_t pos = from;
    for (std::size_t k = 1; k < count && pos < n; ++k) {
        const std::size_t cut = cutFrom(std::max(pos, from + (n - from) / count * k));
        // A cut at the very end would leave an empty last part.
        if (cut >= n) {
            break;
        }
        ends.push_back(cut);
        pos = cut;
    }
    ends.push_back(n);
    return ends;
}

std::string_view StreamStart(Encoding encoding) {
    return encoding == Encoding::Utf8WithBom ? text::Utf8Bom : std::string_view();
}

} // namespace zw::filter
