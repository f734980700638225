#include "platform/system_clipboard.h"

#include "platform/line_breaks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace zw::platform {

namespace {

// Whether any program may have put something on the clipboard. Asking Qt
// what the clipboard holds loads every picture reader it has first (to tell
// whether one of them reads what is offered), which takes longer than the
// rest of the start's question; an empty clipboard needs no such answer. On
// X11 the clipboard is empty while no window owns it.
bool ClipboardMayHoldSomething() {
#if QT_CONFIG(xcb)
    // Other platforms (the offscreen one among them) may answer for X11 too.
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || QGuiApplication::clipboard()->ownsClipboard()) {
        return true;
    }
    constexpr char name[] = "CLIPBOARD";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom) {
        return true;
    }
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    std::free(atom);
    const bool owned = !owner || owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
#else
    return true;
#endif
}

} // namespace

bool ClipboardHasText() {
    if (!ClipboardMayHoldSomething()) {
        return false;
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::optional<QString> ClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        return std::nullopt;
    }
    QString text = data->text();
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) {
        text.truncate(zero);
    }
    return text;
}

void SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(WithSystemBreaks(text));
}

} // namespace zw::platform
