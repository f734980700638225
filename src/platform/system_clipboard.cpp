#include "platform/system_clipboard.h"

#include "platform/line_breaks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zw::platform {

bool ClipboardHasText() {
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
