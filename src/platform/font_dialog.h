#pragma once

#include "platform/modal_seam.h"

#include <optional>

class QWidget;

namespace zw::platform {

// The system's font dialog with one choice more: the colour of the text,
// one of the sixteen basic colours, under the dialog's effects. What it
// shows for request; none when the person cancelled.
std::optional<FontChoice> ShowFontDialog(const FontRequest& request);

// The font dialog as a component of a window: it keeps the font and colour it
// returned last from one run to the next. At first it holds the system font,
// 17 pixels high at the usual 96 dots per inch, in black.
class FontDialog {
  public:
    FontDialog();

    FontChoice Font;

    // Runs the dialog from Font, raised from window; true when the person
    // confirmed, and Font then holds the choice.
    bool Execute(QWidget* window);
};

} // namespace zw::platform
