#pragma once

#include <QString>

#include <string_view>

namespace zw::platform {

// The engine's text (one char32_t per character) as a QString, character for
// character. A leading U+FEFF is a character of the text like any other and
// stays: Qt's UTF-32 decoder would take it for a byte-order mark and drop it.
// A value that is no code point becomes U+FFFD.
QString FromCodePoints(std::u32string_view text);

} // namespace zw::platform
