#pragma once

#include <QChar>

namespace zw::platform {

// The upper case of one character, as case-insensitive search compares it:
// Unicode's simple mapping, which gives the code page's letters their
// Windows upper case (ä→Ä, š→Š, ÿ→Ÿ) and leaves ß alone.
inline char32_t UpperCase(char32_t c) {
    return QChar::toUpper(c);
}

} // namespace zw::platform
