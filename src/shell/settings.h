#pragma once

#include "text/replace_pairs.h"

#include <QString>

namespace zw::shell {

// The load dialog's filter as the form designs it; the default of Dateimaske.
inline const QString DesignedFileFilter =
    QStringLiteral("Alle Dateien|*.*|Textdateien / HTML-Dateien|*.TXT;*.HTM");

// Every value the settings file keeps, each named by its key and holding its
// default until the file is read. The six option flags are only the start
// states of their check boxes: the check boxes themselves are written back.
struct Settings {
    bool Vordergrund = false;
    bool Proportionalschrift = true;
    bool Kleinschrift = true;
    bool Hinweise = true;
    bool Fensterumbruch = false;
    bool Clipboardverknuepfung = false;
    bool AbfrageProgrammende = true;
    bool AbfrageQuote = true;
    bool AbfrageGlobalErsetzen = true;
    QString Dateimaske = DesignedFileFilter;
    QString Quotezeichen = QStringLiteral("> ");
    zw::text::ReplacePairs ReplacePairs;
    QString Umbruchzeilenlaenge = QStringLiteral("72");
    bool UmbruchEntfernen = true;
    bool UmbruchZuSpace = true;
    // Wrapping keeps every line's quote prefix; off, wrapping is the classic
    // one. Stored last in the file, behind the classic keys.
    bool UmbruchZitatebenen = false;
    QString Druckerschriftart = QStringLiteral("Courier");
    int Druckerschriftgroesse = 10;
    QString DruckRandLinks = QStringLiteral("0");

    bool operator==(const Settings&) const = default;
};

} // namespace zw::shell
