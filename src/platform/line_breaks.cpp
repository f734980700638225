#include "platform/line_breaks.h"

namespace zw::platform {

namespace {

bool IsSeparator(QChar c) {
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString WithDocumentBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString WithCrLf(const QString& text) {
    return WithDocumentBreaks(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString WithSystemBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

qsizetype TextLength(QStringView text) {
    qsizetype n = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            n += 2;
            if (i + 1 < size && text[i + 1] == QLatin1Char('\n')) {
                ++i; // CR LF is one break
            }
        } else if (c == QLatin1Char('\n') || IsSeparator(c)) {
            n += 2;
        } else if (!(c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            ++n;
        }
    }
    return n;
}

} // namespace zw::platform
