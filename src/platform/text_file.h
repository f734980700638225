#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zw::platform {

// How a text file's bytes stand for its characters.
enum class TextEncoding {
    Windows1252, // one byte per character, the Windows code page
    Utf8,
    Utf8WithBom, // UTF-8 behind a byte-order mark
    Utf16Le,     // UTF-16 little-endian behind a byte-order mark
    Utf16Be,     // UTF-16 big-endian behind a byte-order mark
};

// The largest file the loader takes, in bytes.
inline constexpr qint64 MaxTextFileSize = 32758;

struct DecodedText {
    QString text; // line breaks CR LF
    TextEncoding encoding = TextEncoding::Windows1252;
    // The bytes held a zero (a zero character in UTF-16), where the text
    // ended: what followed is not in text.
    bool cutAtZero = false;
};

// The characters of a file's bytes. Bytes behind a UTF-16 byte-order mark
// are UTF-16 in its order. Otherwise the text ends before the first zero
// byte, and the bytes are UTF-8 when they start with a byte-order mark or
// are valid UTF-8 holding a non-ASCII character, and every byte is the
// Windows character of its value otherwise; either way no byte is lost. A
// byte-order mark is not part of the text. Every line break becomes CR LF.
DecodedText DecodeText(QByteArrayView bytes);

struct EncodedText {
    QByteArray bytes;
    // The first character the encoding cannot hold; bytes is empty then.
    std::optional<char32_t> unencodable;
};

// The bytes of text in encoding, character for character; line breaks are
// written as the text holds them.
EncodedText EncodeText(const QString& text, TextEncoding encoding);

enum class LoadStatus {
    Loaded,
    CannotOpen, // missing, unreadable, a folder, locked
    TooLarge,   // more than MaxTextFileSize bytes
    ReadFailed, // opened, but reading broke off
};

struct LoadedText {
    LoadStatus status = LoadStatus::CannotOpen;
    DecodedText content; // when Loaded
    qint64 size = 0;     // the file's size in bytes, as far as it was read
    QString error;       // the system's reason when CannotOpen or ReadFailed
};

// Reads and decodes the file at path.
LoadedText LoadTextFile(const QString& path);

} // namespace zw::platform
