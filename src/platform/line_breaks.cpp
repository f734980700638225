#include "platform/line_breaks.h"

namespace zw::platform {

namespace {

bool IsSeparator(char16_t c) {
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Whether c breaks a line or is the CR of a CR LF.
bool StartsBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || IsSeparator(c);
}

} // namespace

QString WithDocumentBreaks(QString text) {
    const char16_t* const begin = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype first = 0;
    while (first < size && begin[first] != u'\r' && !IsSeparator(begin[first])) {
        ++first;
    }
    if (first == size) {
        return text; // already as the document holds it, and not copied
    }
    // CR LF becomes one LF, so the text only shrinks: rewritten in place.
    char16_t* const data = reinterpret_cast<char16_t*>(text.data());
    qsizetype out = first;
    for (qsizetype i = first; i < size; ++i) {
        const char16_t c = data[i];
        if (c == u'\r') {
            if (i + 1 < size && data[i + 1] == u'\n') {
                ++i; // CR LF is one break
            }
            data[out++] = u'\n';
        } else if (IsSeparator(c)) {
            data[out++] = u'\n';
        } else {
            data[out++] = c;
        }
    }
    text.truncate(out);
    return text;
}

QString WithCrLf(const QString& text) {
    const char16_t* const in = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    // Each break grows by one where it is one character (not a CR LF).
    qsizetype growth = size > 0 ? int(StartsBreak(in[0])) : 0;
    for (qsizetype i = 1; i < size; ++i) {
        growth += int(StartsBreak(in[i])) - 2 * int((in[i] == u'\n') & (in[i - 1] == u'\r'));
    }
    if (growth == 0) {
        return text; // every break is a CR LF already
    }
    QString result(size + growth, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (StartsBreak(c)) {
            if (c == u'\r' && i + 1 < size && in[i + 1] == u'\n') {
                ++i;
            }
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = c;
        }
    }
    return result;
}

QString WithSystemBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

qsizetype TextLength(QStringView text) {
    // One per UTF-16 unit, corrected where the count differs: a break counts
    // two (a CR LF two in all), the low half of a surrogate pair nothing.
    // Written without branches, so that the compiler takes many units at a
    // time.
    const char16_t* const p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    if (size == 0) {
        return 0;
    }
    qsizetype n = size + int(StartsBreak(p[0]));
    for (qsizetype i = 1; i < size; ++i) {
        const char16_t c = p[i];
        const char16_t previous = p[i - 1];
        n += int(StartsBreak(c)) - 2 * int((c == u'\n') & (previous == u'\r')) -
             int(((c & 0xFC00) == 0xDC00) & ((previous & 0xFC00) == 0xD800));
    }
    return n;
}

std::u32string CodePointsWithCrLf(QStringView text) {
    const char16_t* const in = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    // TextLength counts exactly what is written: a code point per character,
    // two per break.
    std::u32string result(std::size_t(TextLength(text)), U'\0');
    char32_t* out = result.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (StartsBreak(c)) {
            if (c == u'\r' && i + 1 < size && in[i + 1] == u'\n') {
                ++i;
            }
            *out++ = U'\r';
            *out++ = U'\n';
        } else if (!QChar::isSurrogate(c)) {
            *out++ = c;
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            *out++ = QChar::surrogateToUcs4(c, in[i + 1]);
            ++i;
        } else {
            *out++ = QChar::ReplacementCharacter; // half a pair is no character
        }
    }
    return result;
}

} // namespace zw::platform
