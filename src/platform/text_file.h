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
};

// The largest file the loader takes, in bytes.
inline constexpr qint64 MaxTextFileSize = 32758;

struct DecodedText {
    QString text; // line breaks CR LF
    TextEncoding encoding = TextEncoding::Windows1252;
};

// The characters of a file's bytes. The text ends before the first zero byte.
// The bytes are UTF-8 when they start with a byte-order mark (which is not
// part of the text) or are valid UTF-8 holding a non-ASCII character, and
// every byte is the Windows character of its value otherwise; either way no
// byte is lost. Every lone LF and lone CR becomes CR LF.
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
    QString error;       // the system's reason when ReadFailed
};

// Reads and decodes the file at path.
LoadedText LoadTextFile(const QString& path);

enum class SaveStatus {
    Saved,
    CannotCreate, // the file or its temporary twin cannot be created
    WriteFailed,  // the bytes did not all reach the disk
};

// Writes bytes as the whole content of the file at path. The file is
// replaced only once every byte is written: on any failure the old file
// stays as it was and nothing else is left in its folder.
SaveStatus SaveTextFile(const QString& path, const QByteArray& bytes);

} // namespace zw::platform
