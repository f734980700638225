#pragma once

#include "settings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zw::platform {
class ProfileFile;
}

namespace zw::shell {

// The one section of the settings file.
inline const QString SettingsSection = QStringLiteral("Zettelwerk");

// The settings file of the program at programPath: beside it, with its
// extension replaced by ".INI" (appended when it has none), unless no such
// file exists and its folder cannot be written; then zettelwerk.INI in the
// user's configuration folder.
QString SettingsFilePath(const QString& programPath);

// Removes every blank (the space character; tabs stay).
void StripSpaces(QString& text);

// The text to write for a value that must come back whole: enclosed in
// double quotes when it begins or ends with a character the reading trims
// (blank, tab, 0x0A-0x0D, 0x1A).
QString QuoteIfSpaced(const QString& text);

// A whole number as the settings file writes it: decimal, or hexadecimal
// after "0x"; anything else, or a value outside -32768 to 32767, is none.
std::optional<int> ParseWholeNumber(const QString& text);

// The value read with the default; a value of blanks only gives the default.
QString ReadStringOrDefault(const platform::ProfileFile& file, const QString& key,
                            const QString& defaultValue);

// What sizing the main window from the file needs to know of the window and
// the screen.
struct WindowLimits {
    int BaseWidth = 0;
    int BaseHeight = 0;
    int MinWidth = 0;
    int MinHeight = 0;
    int ScreenLeft = 0; // the usable screen area, which desktop panels may shift
    int ScreenTop = 0;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int FrameHeight = 0;  // window height minus client height
    bool Shifted = false; // started by another copy ("/D")
};

// Where and how large the main window opens.
struct StartPlacement {
    int Breite = 0;
    int Hoehe = 0;
    int PositionX = 0;
    int PositionY = 0;
    int CentredLeft = 0;
    int CentredTop = 0;
};

// The position that centres a window of the given size on the screen.
void ComputeCentredPosition(int screenWidth, int screenHeight, int width, int height,
                            int& centredLeft, int& centredTop);

// Reads every key into settings (whose values are the defaults) and works
// out the start placement: a stored size outside the minimum and the screen
// gives the base size, a stored position off the screen (after the shift of
// a further copy) the centred one. Missing or bad values give the defaults.
StartPlacement ReadSettings(const platform::ProfileFile& file, Settings& settings,
                            const WindowLimits& limits);

// The settings read from the file at path as the window would start with
// them, for a caller that places no window; the file is never written.
Settings ReadSettingsOnly(const QString& path);

// The main window's edges and its last normal size when the settings are
// written.
struct EndPlacement {
    int PositionX = 0;
    int PositionY = 0;
    int LastWidth = 0;
    int LastHeight = 0;
};

// Puts every key into the file in their order; the six option flags of
// settings must hold the present states of their check boxes. Keys the
// program does not know stay in the file. The file still has to be saved.
void WriteSettings(platform::ProfileFile& file, const Settings& settings,
                   const EndPlacement& placement);

// The print font chosen when the settings name none: the font list's own
// "Courier" (any case), else its first font whose name contains "Courier",
// else "Courier"; with no printer installed always "Courier".
QString PickPrinterFont(bool printerInstalled, const QStringList& printerFonts);

// The same for this system's printers and fonts. These two live apart
// (printer_font.cpp, with the windows), since they need the print system.
QString DefaultPrinterFont();

} // namespace zw::shell
