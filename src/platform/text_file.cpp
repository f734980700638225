/*
 * Turns the bytes of a file into text and text back into bytes. LoadTextFile() reads up to a limit
 * and hands the bytes to DecodeText(), which tells the encoding from them alone: byte-order marks
 * first, then strict UTF-8, then the Windows code page. The encoding found goes along with the
 * text, so a caller can pass it to EncodeText() to get the same form again. Decoded text has gone
 * through WithCrLf(), while EncodeText() takes line breaks as they come.
 */
#include "platform/text_file.h"

#include "platform/line_breaks.h"
#include "platform/safe_write.h"
#include "platform/windows_codec.h"
#include "text/utf8.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

namespace zw::platform {

namespace {

constexpr QByteArrayView Utf8Bom(text::Utf8Bom.data(), text::Utf8Bom.size());
constexpr QByteArrayView Utf16LeBom("\xFF\xFE", 2);
constexpr QByteArrayView Utf16BeBom("\xFE\xFF", 2);

// Strict UTF-8 (text/utf8.h): other bytes are the Windows code page.
bool IsValidUtf8(QByteArrayView bytes, bool& hasNonAscii) {
    // Means something only when the result is true: plain ASCII is valid UTF-8 and leaves it
    // false, which DecodeText() uses to tell the two apart.
    hasNonAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p != end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        hasNonAscii = true;
        char32_t c = 0;
        const int length = text::DecodeUtf8Sequence(p, end, c);
        if (length == 0) {
            return false;
        }
        p += length;
    }
    return true;
}

// Keeps a U+FEFF at the start, which QString::fromUtf8 would drop.
QString Utf8Text(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// The UTF-16 text behind the byte-order mark, up to a zero character.
DecodedText Utf16Text(QByteArrayView bytes, TextEncoding encoding) {
    // A second U+FEFF behind the mark is a character of the text.
    QStringDecoder decoder(encoding == TextEncoding::Utf16Le ? QStringConverter::Utf16LE
                                                             : QStringConverter::Utf16BE,
                           QStringConverter::Flag::ConvertInitialBom);
    DecodedText decoded;
    decoded.encoding = encoding;
    // The caller has made sure that the two bytes of the mark are there.
    decoded.text = decoder.decode(bytes.sliced(2));
    // Sought in the decoded text, since half of each ASCII character is a zero byte in UTF-16: "A"
    // is 41 00 in little-endian order.
    const qsizetype zero = decoded.text.indexOf(QChar(0));
    if (zero >= 0) {
        decoded.text.truncate(zero);
        decoded.cutAtZero = true;
    }
    return decoded;
}

} // namespace

DecodedText DecodeText(QByteArrayView bytes) {
    // Must come before the cut at a zero byte, which would end most UTF-16 text after its first
    // letter or even before it.
    if (bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom)) {
        DecodedText decoded = Utf16Text(
            bytes, bytes.startsWith(Utf16LeBom) ? TextEncoding::Utf16Le : TextEncoding::Utf16Be);
        decoded.text = WithCrLf(decoded.text);
        return decoded;
    }
    DecodedText decoded;
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) {
        // Cut before the encoding is judged, so bytes behind the zero have no say in it.
        bytes = bytes.first(zero);
        decoded.cutAtZero = true;
    }
    bool hasNonAscii = false;
    // If what follows the mark is not valid UTF-8, the whole is not valid either: the next test
    // fails too, and the mark's bytes are decoded as characters of the Windows code page.
    if (bytes.startsWith(Utf8Bom) && IsValidUtf8(bytes.sliced(Utf8Bom.size()), hasNonAscii)) {
        decoded.encoding = TextEncoding::Utf8WithBom;
        decoded.text = Utf8Text(bytes.sliced(Utf8Bom.size()));
    } else if (IsValidUtf8(bytes, hasNonAscii) && hasNonAscii) {
        decoded.encoding = TextEncoding::Utf8;
        decoded.text = Utf8Text(bytes);
    } else {
        // Plain ASCII ends here as well as bytes that are not UTF-8. An "é" stored as C3 A9 is
        // taken for UTF-8, a lone E9 for the code page.
        decoded.encoding = TextEncoding::Windows1252;
        decoded.text = DecodeWindows1252(bytes);
    }
    decoded.text = WithCrLf(decoded.text);
    return decoded;
}

EncodedText EncodeText(const QString& text, TextEncoding encoding) {
    EncodedText encoded;
    switch (encoding) {
    case TextEncoding::Windows1252: {
        Windows1252Bytes windows = EncodeWindows1252(text);
        // Only this branch reports unencodable characters; the others leave the field at its
        // default.
        return {std::move(windows.bytes), windows.unencodable};
    }
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
        const bool le = encoding == TextEncoding::Utf16Le;
        QStringEncoder encoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // The encoder writes no byte-order mark unless told to, so the mark is put in front here;
        // DecodeText() knows UTF-16 by nothing else.
        encoded.bytes =
            (le ? Utf16LeBom : Utf16BeBom).toByteArray() + QByteArray(encoder.encode(text));
        return encoded;
    }
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        break;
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
    // Cleared so that a failure that sets no number leaves 0, for which SystemReason() falls back
    // on Qt's own message.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.status = LoadStatus::CannotOpen;
        loaded.error = SystemReason(errno, file.errorString());
        return loaded;
    }
    // Read rather than trust the size: a special file may tell none.
    QByteArray bytes;
    // A read may bring less than asked for, hence the loop. It asks for one byte more than the
    // limit at most: enough to know that a file is too large without reading the rest.
    while (bytes.size() <= MaxTextFileSize) {
        const QByteArray piece = file.read(MaxTextFileSize + 1 - bytes.size());
        if (piece.isEmpty()) {
            // An empty piece means the end or a failure; only without an error and at the end does
            // it count as the end.
            if (file.error() != QFileDevice::NoError || !file.atEnd()) {
                loaded.status = LoadStatus::ReadFailed;
                loaded.error = SystemReason(errno, file.errorString());
                return loaded;
            }
            break;
        }
        bytes.append(piece);
    }
    // Reading stops just past the limit, so for a larger file the size comes from the file system;
    // where that tells none, the bytes read count. It is set for a file that is too large, too.
    loaded.size = std::max<qint64>(bytes.size(), QFileInfo(path).size());
    if (bytes.size() > MaxTextFileSize) {
        loaded.status = LoadStatus::TooLarge;
        return loaded;
    }
    loaded.status = LoadStatus::Loaded;
    loaded.content = DecodeText(bytes);
    return loaded;
}

} // namespace zw::platform
