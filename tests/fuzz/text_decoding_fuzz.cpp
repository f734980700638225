// Random file contents through the text-file decoder: every line break of
// the text is CR LF, encoding the text again and decoding that gives the same
// text, and a file of plain code-page bytes comes back byte for byte.
#include "platform/text_file.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace zw::platform;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DecodedText decoded = DecodeText(bytes);
    const QString& text = decoded.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            Check(i + 1 < text.size() && text[i + 1] == u'\n', "a CR without its LF");
        } else if (text[i] == u'\n') {
            Check(i > 0 && text[i - 1] == u'\r', "an LF without its CR");
        }
    }

    const EncodedText encoded = EncodeText(text, decoded.encoding);
    Check(!encoded.unencodable, "the decoded text cannot be written in its own encoding");
    const DecodedText again = DecodeText(encoded.bytes);
    Check(again.text == text, "encoding and decoding again changed the text");

    if (decoded.encoding == TextEncoding::Windows1252 && !bytes.contains('\0') &&
        !bytes.contains('\r') && !bytes.contains('\n')) {
        Check(encoded.bytes == bytes, "code-page bytes did not come back as they were");
    }
    return 0;
}
