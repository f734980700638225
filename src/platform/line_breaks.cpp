#include "platform/line_breaks.h"

#include <algorithm>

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
    const char16_t* const in = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    // A block at a time: one without breaks to change is copied as it is,
    // and the test for that has no branches, so that the compiler takes many
    // characters at once.
    constexpr qsizetype Block = 32;
    const auto needsChange = [](char16_t c) { return int(c == u'\r') | int(IsSeparator(c)); };
    qsizetype first = 0;
    while (first < size) {
        const qsizetype end = std::min(size, first + Block);
        int found = 0;
        for (qsizetype i = first; i < end; ++i) {
            found |= needsChange(in[i]);
        }
        if (found) {
            break;
        }
        first = end;
    }
    if (first == size) {
        return text; // already as the document holds it, and not copied
    }
    // Written anew rather than in place: the text is mostly shared and would
    // be copied first.
    QString result(size, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(result.data());
    std::copy(in, in + first, out);
    qsizetype n = first;
    qsizetype i = first;
    while (i < size) {
        const qsizetype end = std::min(size, i + Block);
        int found = 0;
        for (qsizetype j = i; j < end; ++j) {
            found |= needsChange(in[j]);
        }
        if (!found) {
            std::copy(in + i, in + end, out + n);
            n += end - i;
            i = end;
            continue;
        }
        for (; i < end; ++i) {
            const char16_t c = in[i];
            if (c == u'\r') {
                if (i + 1 < size && in[i + 1] == u'\n') {
                    ++i; // CR LF is one break
                }
                out[n++] = u'\n';
            } else if (IsSeparator(c)) {
                out[n++] = u'\n';
            } else {
                out[n++] = c;
            }
        }
    }
    result.truncate(n);
    return result;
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
    // Without branches and summed in short blocks of narrow numbers, so that
    // the compiler takes many units at a time.
    const char16_t* const p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    if (size == 0) {
        return 0;
    }
    qsizetype n = size + int(StartsBreak(p[0]));
    constexpr qsizetype Block = 8192; // each unit corrects by -1, 0 or 1
    for (qsizetype start = 1; start < size; start += Block) {
        const qsizetype end = std::min(size, start + Block);
        short correction = 0;
        for (qsizetype i = start; i < end; ++i) {
            const char16_t c = p[i];
            const char16_t previous = p[i - 1];
            correction += short(int(StartsBreak(c)) - 2 * int((c == u'\n') & (previous == u'\r')) -
                                int(((c & 0xFC00) == 0xDC00) & ((previous & 0xFC00) == 0xD800)));
        }
        n += correction;
    }
    return n;
}

std::u32string CodePointsWithCrLf(QStringView text) {
    const char16_t* const in = text.utf16();
    const qsizetype size = text.size();
    // TextLength counts exactly what is written: a code point per character,
    // two per break.
    std::u32string result(std::size_t(TextLength(text)), U'\0');
    char32_t* out = result.data();
    // A block without breaks and surrogates is copied as it is, without
    // branches; the others go character by character.
    constexpr qsizetype Block = 32;
    qsizetype i = 0;
    while (i < size) {
        if (i + Block <= size) {
            int special = 0;
            for (qsizetype j = i; j < i + Block; ++j) {
                special |= int(StartsBreak(in[j])) | int((in[j] & 0xF800) == 0xD800);
            }
            if (!special) {
                for (qsizetype j = 0; j < Block; ++j) {
                    out[j] = in[i + j];
                }
                out += Block;
                i += Block;
                continue;
            }
        }
        const qsizetype end = std::min(size, i + Block);
        for (; i < end; ++i) {
            const char16_t c = in[i];
            if (StartsBreak(c)) {
                if (c == u'\r' && i + 1 < size && in[i + 1] == u'\n') {
                    ++i;
                }
                *out++ = U'\r';
                *out++ = U'\n';
            } else if (!QChar::isSurrogate(c)) {
                *out++ = c;
            } else if (QChar::isHighSurrogate(c) && i + 1 < size &&
                       QChar::isLowSurrogate(in[i + 1])) {
                *out++ = QChar::surrogateToUcs4(c, in[i + 1]);
                ++i;
            } else {
                *out++ = QChar::ReplacementCharacter; // half a pair is no character
            }
        }
    }
    return result;
}

} // namespace zw::platform
