#pragma once

// How the program's texts are kept in the program file: each text scrambled
// with a key of its own and followed by a check value, so that a text that
// was changed in the file is noticed when it is unscrambled.
// Standard library only: the build tool that scrambles uses it as well.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw::info {

// One stored text: its role, its key and its scrambled bytes.
struct ScrambledText {
    const char* role;
    std::uint32_t key;
    const unsigned char* data;
    std::size_t size;
};

// Scrambles the UTF-8 bytes of text, with its check value, under key.
std::vector<unsigned char> Scramble(std::string_view text, std::uint32_t key);

// The UTF-8 text back, or nothing when its check value does not match.
std::optional<std::string> Unscramble(const unsigned char* data, std::size_t size,
                                      std::uint32_t key);

// A key for a text, derived from its role and content (so builds repeat).
std::uint32_t KeyFor(std::string_view role, std::string_view text);

} // namespace zw::info
