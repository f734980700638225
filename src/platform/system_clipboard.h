#pragma once

#include <QString>

#include <optional>

namespace zw::platform {

// The system clipboard, text only.

// Whether the clipboard holds text.
bool ClipboardHasText();

// The clipboard's text up to a zero character, which no text of the program
// holds; none when the clipboard holds no text.
std::optional<QString> ClipboardText();

// Puts text on the clipboard, its CR LF breaks as the system's (LF).
void SetClipboardText(const QString& text);

} // namespace zw::platform
