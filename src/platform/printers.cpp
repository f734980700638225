/*
 * Answers questions about printers and font families by asking Qt afresh on every call, with
 * nothing cached. PrinterEntry also composes a display text from what Qt reports.
 */
#include "platform/printers.h"

#include <QFontDatabase>
#include <QPrinter>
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

QString PrinterEntry(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return QStringLiteral("PDF on %1").arg(printer.outputFileName());
    }
    // A name the system doesn't know yields an empty info, so both lookups below come back empty
    // and the entry is the bare printer name.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    QString place = info.location();
    if (place.isEmpty()) {
        place = info.makeAndModel();
    }
    return place.isEmpty() ? printer.printerName()
                           : QStringLiteral("%1 on %2").arg(printer.printerName(), place);
}

QStringList FontFamilies() {
    return QFontDatabase::families();
}

} // namespace zw::platform
