#pragma once

#include "platform/modal_seam.h"

#include <QString>

class QWidget;

namespace zw::platform {

// A modal message box with the German captions of its type ("Warnung",
// "Fehler", "Information", "Bestätigen") and buttons ("&Ja", "&Nein", "&OK"),
// raised from parent. Returns mrYes, mrNo or mrOk; closing the box with
// Escape or its close box answers No when it has a No button, else OK.
int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, QWidget* parent);

// The caption a box of this type carries.
QString MessageDlgCaption(MsgDlgType type);

} // namespace zw::platform
