#pragma once

#include <QString>
#include <QStringView>

#include <string>

namespace zw::platform {

// The program's one rule for line breaks in texts that come in (typed,
// pasted, dropped, committed by an input method, loaded): CR LF, a lone CR,
// a lone LF, U+2028 and U+2029 each break a line, and every line break
// counts two characters, as CR LF does in the program's text.

// text with every line break as the text field's document holds it: '\n'.
QString WithDocumentBreaks(QString text);

// text with every line break as CR LF, as the program's text holds them.
QString WithCrLf(const QString& text);

// text with its CR LF breaks as the system's (LF): for the clipboard and
// for labels, which break lines at LF alone.
QString WithSystemBreaks(QString text);

// The length the program counts for text: one per character (code point),
// two per line break of any kind.
qsizetype TextLength(QStringView text);

// WithCrLf(text) as code points, made in one go: what
// WithCrLf(text).toStdU32String() gives (half a surrogate pair becomes
// U+FFFD).
std::u32string CodePointsWithCrLf(QStringView text);

} // namespace zw::platform
