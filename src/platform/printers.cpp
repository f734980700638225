#include "platform/printers.h"

#include <QFontDatabase>
#include <QPrinterInfo>

namespace zw::platform {

bool PrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QStringList PrinterNames() {
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

QStringList FontFamilies() {
    return QFontDatabase::families();
}

} // namespace zw::platform
