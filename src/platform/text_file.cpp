#include "platform/text_file.h"

#include "text/code_page.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace zw::platform {

namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF", 3);

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF,
// no sequence cut short.
bool IsValidUtf8(QByteArrayView bytes, bool& hasNonAscii) {
    hasNonAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        hasNonAscii = true;
        int length = 0;
        char32_t c = 0;
        char32_t smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        if (n - i < length) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if (!IsContinuation(p[i + k])) {
                return false;
            }
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Keeps a U+FEFF at the start, which QString::fromUtf8 would drop.
QString Utf8Text(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString WindowsText(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        // Every character of the code page lies in the basic plane.
        text.append(
            QChar(static_cast<char16_t>(text::WindowsCharOf(static_cast<unsigned char>(b)))));
    }
    return text;
}

// Every lone LF and lone CR as CR LF.
QString WithCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace

DecodedText DecodeText(QByteArrayView bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes = bytes.first(zero);
    }
    DecodedText decoded;
    bool hasNonAscii = false;
    if (bytes.startsWith(Utf8Bom) && IsValidUtf8(bytes.sliced(Utf8Bom.size()), hasNonAscii)) {
        decoded.encoding = TextEncoding::Utf8WithBom;
        decoded.text = Utf8Text(bytes.sliced(Utf8Bom.size()));
    } else if (IsValidUtf8(bytes, hasNonAscii) && hasNonAscii) {
        decoded.encoding = TextEncoding::Utf8;
        decoded.text = Utf8Text(bytes);
    } else {
        decoded.encoding = TextEncoding::Windows1252;
        decoded.text = WindowsText(bytes);
    }
    decoded.text = WithCrLf(std::move(decoded.text));
    return decoded;
}

EncodedText EncodeText(const QString& text, TextEncoding encoding) {
    EncodedText encoded;
    const std::u32string characters = text.toStdU32String();
    if (encoding == TextEncoding::Windows1252) {
        encoded.bytes.reserve(qsizetype(characters.size()));
        for (const char32_t c : characters) {
            const std::optional<unsigned char> b = text::WindowsByteOf(c);
            if (!b) {
                return {{}, c};
            }
            encoded.bytes.append(static_cast<char>(*b));
        }
        return encoded;
    }
    if (encoding == TextEncoding::Utf8WithBom) {
        encoded.bytes.append(Utf8Bom);
    }
    encoded.bytes.append(text.toUtf8());
    return encoded;
}

LoadedText LoadTextFile(const QString& path) {
    LoadedText loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.status = LoadStatus::CannotOpen;
        return loaded;
    }
    // Read rather than trust the size: a special file may tell none.
    QByteArray bytes;
    while (bytes.size() <= MaxTextFileSize) {
        const QByteArray piece = file.read(MaxTextFileSize + 1 - bytes.size());
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError || !file.atEnd()) {
                loaded.status = LoadStatus::ReadFailed;
                loaded.error = file.errorString();
                return loaded;
            }
            break;
        }
        bytes.append(piece);
    }
    if (bytes.size() > MaxTextFileSize) {
        loaded.status = LoadStatus::TooLarge;
        return loaded;
    }
    loaded.status = LoadStatus::Loaded;
    loaded.content = DecodeText(bytes);
    return loaded;
}

SaveStatus SaveTextFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveStatus::CannotCreate;
    }
    // On a full disk a write can come up short while QSaveFile would still
    // commit what it got.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting(); // the temporary file goes, the old file stays
        return SaveStatus::WriteFailed;
    }
    return file.commit() ? SaveStatus::Saved : SaveStatus::WriteFailed;
}

} // namespace zw::platform
