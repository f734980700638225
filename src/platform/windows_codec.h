#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace zw::platform {

// The Windows code page 1252 as the program reads and writes it: every byte
// stands for one character, the five bytes the code page leaves unassigned
// for the control characters of their value, so that no byte is lost.

// The characters of bytes, one per byte.
QString DecodeWindows1252(QByteArrayView bytes);

struct Windows1252Bytes {
    QByteArray bytes; // empty when a character has no byte
    // The first character the code page cannot hold.
    std::optional<char32_t> unencodable;
};

// The bytes of text, one per character.
Windows1252Bytes EncodeWindows1252(QStringView text);

} // namespace zw::platform
