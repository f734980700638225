/*
 * XORs a text with a key stream, and back again. Scramble appends a four-byte check value before
 * the XOR, so it is scrambled along with the text. Unscramble runs the same stream over all bytes,
 * splits off the last four and compares them with a freshly computed check. Both must draw one
 * stream byte per data byte from the start.
 */
#include "info/text_scrambling.h"

namespace zw::info {

namespace {

std::uint32_t Fnv1a(std::string_view bytes, std::uint32_t hash = 2166136261u) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// The key stream: xorshift32, never seeded with zero.
class KeyStream {
  public:
    // Xorshift never leaves a zero state, and XOR with zeros would store the text readable.
    explicit KeyStream(std::uint32_t key) : state_(key ? key : 0x9E3779B9u) {}
    unsigned char Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<unsigned char>(state_ >> 24);
    }

  private:
    std::uint32_t state_;
};

std::uint32_t CheckValue(std::string_view text, std::uint32_t key) {
    const char salt[4] = {char(key), char(key >> 8), char(key >> 16), char(key >> 24)};
    return Fnv1a(text, Fnv1a(std::string_view(salt, 4)));
}

} // namespace

std::vector<unsigned char> Scramble(std::string_view text, std::uint32_t key) {
    std::vector<unsigned char> plain(text.begin(), text.end());
    const std::uint32_t check = CheckValue(text, key);
    // Low byte first, the order in which Unscramble puts the value together again.
    for (int shift = 0; shift < 32; shift += 8) {
        plain.push_back(static_cast<unsigned char>(check >> shift));
    }
    KeyStream stream(key);
    for (unsigned char& b : plain) {
        b ^= stream.Next();
    }
    return plain;
}

std::optional<std::string> Unscramble(const unsigned char* data, std::size_t size,
                                      std::uint32_t key) {
    if (size < 4) {
        return std::nullopt;
    }
    std::string plain(size, '\0');
    KeyStream stream(key);
    for (std::size_t i = 0; i < size; ++i) {
        plain[i] = static_cast<char>(data[i] ^ stream.Next());
    }
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) {
        stored |= std::uint32_t(static_cast<unsigned char>(plain[size - 4 + i])) << (8 * i);
    }
    plain.resize(size - 4);
    if (stored != CheckValue(plain, key)) {
        return std::nullopt;
    }
    return plain;
}

std::uint32_t KeyFor(std::string_view role, std::string_view text) {
    // The set low bit keeps the key from being zero: a hash of 6 becomes 7.
    return Fnv1a(text, Fnv1a(role)) | 1u;
}

} // namespace zw::info
