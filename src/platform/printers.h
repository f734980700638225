#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

namespace zw::platform {

// The system's printers and fonts. Each is asked of the system only when it
// is called: the first printer question loads the print system, which a
// start of the program does not need.

// Whether at least one printer is installed.
bool PrinterInstalled();

// The installed printers' names, and the one the system prints on unless
// another is chosen (empty when there is none).
QStringList PrinterNames();
QString DefaultPrinterName();

// The printer's entry as a list of printers shows it: "NAME on PLACE", where
// the place is the printer's location, or its make and model where it has no
// location set; a printer that prints into a PDF file is "PDF on FILE".
QString PrinterEntry(const QPrinter& printer);

// The font families the system offers, the printers' fonts among them.
QStringList FontFamilies();

} // namespace zw::platform
