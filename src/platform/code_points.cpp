#include "platform/code_points.h"

#include <algorithm>

namespace zw::platform {

QString FromCodePoints(std::u32string_view text) {
    QString out(qsizetype(text.size()) * 2, Qt::Uninitialized);
    char16_t* next = reinterpret_cast<char16_t*>(out.data());
    // A block of the basic plane alone is narrowed as it is, and the test for
    // that has no branches, so that the compiler takes many at once.
    constexpr std::size_t Block = 32;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.size(), i + Block);
        char32_t high = 0;
        for (std::size_t j = i; j < end; ++j) {
            high |= text[j];
        }
        if (high <= 0xFFFF) {
            for (std::size_t j = i; j < end; ++j) {
                *next++ = char16_t(text[j]);
            }
            i = end;
            continue;
        }
        for (; i < end; ++i) {
            const char32_t c = text[i];
            if (c <= 0xFFFF) {
                *next++ = char16_t(c);
            } else if (c <= QChar::LastValidCodePoint) {
                *next++ = QChar::highSurrogate(c);
                *next++ = QChar::lowSurrogate(c);
            } else {
                *next++ = QChar::ReplacementCharacter;
            }
        }
    }
    out.truncate(next - reinterpret_cast<char16_t*>(out.data()));
    return out;
}

} // namespace zw::platform
