#pragma once

#include <optional>

namespace zw::text {

// The Windows code page 1252, as a one-to-one map between all 256 bytes and
// 256 characters. The five bytes the code page leaves unassigned (81, 8D, 8F,
// 90, 9D hex) stand for the control characters of the same value, so every
// byte survives a round trip.

// The character that Windows byte b stands for.
char32_t WindowsCharOf(unsigned char b);

// The byte that stands for c, or none when c is not in the code page.
std::optional<unsigned char> WindowsByteOf(char32_t c);

} // namespace zw::text
