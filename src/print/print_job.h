#pragma once

#include <QColor>
#include <QString>

class QFont;
class QPrinter;

namespace zw::shell {
class MainFormAccess;
struct Settings;
} // namespace zw::shell

namespace zw::print {

// The styles of a print font; combine them with |.
enum FontStyle : unsigned {
    fsBold = 1u << 0,
    fsItalic = 1u << 1,
    fsUnderline = 1u << 2,
    fsStrikeOut = 1u << 3,
};
using FontStyles = unsigned;

// What the next print uses: filled from the settings before the print
// dialog, edited by it, and handed back to the settings afterwards (all but
// style and colour, which hold for one print only).
struct PrintParams {
    QString FontName;
    int FontSize = 10; // points
    FontStyles FontStyle = 0;
    QColor FontColor = Qt::black;
    // Normally a decimal number from 0 to 250, as the dialog stores it.
    QString MarginText = QStringLiteral("0");
};

// The parameters for a new print: font name, size and margin from the
// settings, no style, black.
PrintParams ParamsFromSettings(const shell::Settings& settings);
// Hands font name, size and margin back to the settings.
void StoreParams(const PrintParams& params, shell::Settings& settings);

// The font of params at its size, with its style when styled.
QFont PrintFont(const PrintParams& params, bool styled);

// The margin as params' margin text asks for it: that many spaces when the
// text is a whole number from 0 to 255, else none.
QString MarginSpaces(const QString& marginText);

// The longest line that is printed; the rest of a longer line is not.
inline constexpr int MaxPrintedLineLength = 255;

// Prints the main window's text on printer as one document titled with the
// window title: each line as the field reports it (display lines while the
// window wraps), at most MaxPrintedLineLength characters, behind the margin
// in the font without styles, in params' font. Meanwhile the caption above
// the field reads "Text wird gedruckt..." for at least a second, with the
// window's events processed, and the window is busy from the first line on.
// The caption and the busy state are restored on every path. Returns false
// when the printer refused the document or reported an error; error then
// says so.
bool PrintText(shell::MainFormAccess& mainForm, QPrinter& printer, const PrintParams& params,
               QString& error);

} // namespace zw::print
