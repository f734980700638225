#pragma once

#include "platform/text_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw::filter {

// How the bytes of a stream stand for its characters: as for a text file,
// though a stream is only ever Windows-1252, UTF-8 or UTF-8 behind a
// byte-order mark.
using Encoding = platform::TextEncoding;

// How a stream ends its lines.
enum class BreakStyle { Lf, CrLf, Cr };

// What a stream's bytes are.
struct StreamKind {
    Encoding encoding = Encoding::Utf8;
    BreakStyle breaks = BreakStyle::Lf; // the style of the first CR or LF (LF when there is none)
    std::size_t textStart = 0;          // behind the byte-order mark
};

// What a stream is taken for at first: UTF-8 (behind an optional byte-order
// mark, which is not part of the text) unless forceCodePage is set. A stream
// that turns out not to be valid UTF-8 is Windows-1252, each byte the
// Windows character of its value, so that no byte is lost.
StreamKind InspectStream(std::string_view bytes, bool forceCodePage = false);

// Appends the characters of bytes from the position from on to out, every
// line break (CR LF, lone LF, lone CR, U+2028, U+2029) as CR LF, and NUL
// like any other character. Stops behind the first break once at least atLeast characters
// have been appended, or at the end; returns the position where it stopped,
// or none when UTF-8 was asked for and the bytes are not valid UTF-8
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::optional<std::size_t> DecodeSome(std::string_view bytes, std::size_t from, Encoding encoding,
                                      std::u32string& out, std::size_t atLeast);

// Appends the bytes of text in encoding to out, each CR LF written in the
// given style. For the Windows code page, returns the first character that it
// cannot hold (out then holds part of the text and must be discarded).
std::optional<char32_t> AppendEncoded(std::string& out, std::u32string_view text, Encoding encoding,
                                      BreakStyle breaks);

// Where the bytes from from on may be cut into at most count parts of about
// equal size: each part but the last ends behind a line break, with
// afterEmptyLine behind the break of an empty line. Returns the end of each
// part, the last one being the end of the bytes.
std::vector<std::size_t> CutIntoParts(std::string_view bytes, std::size_t from, std::size_t count,
                                      bool afterEmptyLine);

// The byte-order mark that opens a stream in encoding (empty for most).
std::string_view StreamStart(Encoding encoding);

} // namespace zw::filter
