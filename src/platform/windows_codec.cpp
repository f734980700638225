/*
 * Converts text to and from code page 1252, character by character, through the two lookups of
 * text/code_page.h.
 */
#include "platform/windows_codec.h"

#include "text/code_page.h"

#include <QList>

namespace zw::platform {

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        // Every character of the code page lies in the basic plane.
        text.append(
            QChar(static_cast<char16_t>(text::WindowsCharOf(static_cast<unsigned char>(b)))));
    }
    return text;
}

Windows1252Bytes EncodeWindows1252(QStringView text) {
    Windows1252Bytes encoded;
    encoded.bytes.reserve(text.size());
    // toUcs4 joins a surrogate pair into one code point, so a character outside the basic plane is
    // reported whole as unencodable.
    for (const char32_t c : text.toUcs4()) {
        const std::optional<unsigned char> b = text::WindowsByteOf(c);
        if (!b) {
            return {{}, c};
        }
        encoded.bytes.append(static_cast<char>(*b));
    }
    return encoded;
}

} // namespace zw::platform
