// The print font's default, apart from the rest of the settings file: it
// asks the print system, which the filter's settings reader must not load.
#include "settings_file.h"

#include "platform/printers.h"

namespace zw::shell {

QString PickPrinterFont(bool printerInstalled, const QStringList& printerFonts) {
    const QString courier = QStringLiteral("Courier");
    if (!printerInstalled) {
        return courier;
    }
    for (const QString& font : printerFonts) {
        if (font.compare(courier, Qt::CaseInsensitive) == 0) {
            return font;
        }
    }
    for (const QString& font : printerFonts) {
        if (font.contains(courier)) {
            return font;
        }
    }
    return courier;
}

QString DefaultPrinterFont() {
    return PickPrinterFont(platform::PrinterInstalled(), platform::FontFamilies());
}

} // namespace zw::shell
