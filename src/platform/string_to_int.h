#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace zw::platform {

// The standard conversion of an entry to a 16-bit whole number: an optional
// '+' or '-', then decimal digits, or '$' followed by hexadecimal digits.
// Nothing else may stand in it, not even a space. Empty when the entry is not
// such a number or its value lies outside -32768 to 32767.
inline std::optional<int> StringToInt16(QStringView entry) {
    qsizetype i = 0;
    bool negative = false;
    if (i < entry.size() && (entry[i] == u'+' || entry[i] == u'-')) {
        negative = entry[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < entry.size() && entry[i] == u'$') {
        base = 16;
        ++i;
    }
    if (i == entry.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < entry.size(); ++i) {
        const char16_t c = entry[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > 32768) {
            return std::nullopt; // out of range however it goes on
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > 32767) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace zw::platform
