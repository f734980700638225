#include "platform/code_points.h"

namespace zw::platform {

QString FromCodePoints(std::u32string_view text) {
    QString out(qsizetype(text.size()) * 2, Qt::Uninitialized);
    QChar* next = out.data();
    for (const char32_t c : text) {
        if (c <= 0xFFFF) {
            *next++ = QChar(char16_t(c));
        } else if (c <= QChar::LastValidCodePoint) {
            *next++ = QChar(QChar::highSurrogate(c));
            *next++ = QChar(QChar::lowSurrogate(c));
        } else {
            *next++ = QChar::ReplacementCharacter;
        }
    }
    out.truncate(next - out.data());
    return out;
}

} // namespace zw::platform
