/*
 * Finds the settings file and carries its values to and from a Settings struct, one key at a time
 * in a single section. Reading takes the values already in the struct as defaults, passes numbers
 * and flags through one strict parser and cuts strings to a fixed length, so a missing or damaged
 * entry costs only itself. The window's start size and position are worked out in the same pass
 * and checked against the screen. Writing mirrors the reading and puts quotes around values whose
 * outer blanks must survive. The caller opens and saves the file.
 */
#include "settings_file.h"

#include "platform/code_points.h"
#include "platform/profile_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace zw::shell {

namespace {

using platform::ProfileFile;

// The quote string's stand-in default: it tells a missing key from a stored
// empty quote string.
const QString kQuoteDefault = QStringLiteral("\"> \"");

// The flags that open the file: the six options, then the three questions.
struct FlagKey {
    const char* key;
    // A pointer to member, so that one loop can read or write every flag of the table through any
    // Settings object.
    bool Settings::*value;
};
// ReadSettings and WriteSettings both walk this table, so a row added here is read and written
// without further code. The row order is the order of writing.
constexpr FlagKey kLeadingFlags[] = {
    {"Vordergrund", &Settings::Vordergrund},
    {"Proportionalschrift", &Settings::Proportionalschrift},
    {"Kleinschrift", &Settings::Kleinschrift},
    {"Hinweise", &Settings::Hinweise},
    {"Fensterumbruch", &Settings::Fensterumbruch},
    {"Clipboardverknuepfung", &Settings::Clipboardverknuepfung},
    {"AbfrageProgrammende", &Settings::AbfrageProgrammende},
    {"AbfrageQuote", &Settings::AbfrageQuote},
    {"AbfrageGlobalErsetzen", &Settings::AbfrageGlobalErsetzen},
};

// Number 1 with field "A" gives "GlobalErsetzen1A".
QString PairKey(int number, const char* field) {
    return QStringLiteral("GlobalErsetzen%1%2").arg(number).arg(QLatin1String(field));
}

// A missing key reads as an empty string, which is no number, so it takes the default just as
// malformed or out-of-range text does.
int ReadInteger(const ProfileFile& file, const QString& key, int defaultValue) {
    const QString text = file.readString(SettingsSection, key, QString());
    return ParseWholeNumber(text).value_or(defaultValue);
}

// Any number but 0 counts as set, so "2" and "-1" are true; text that is no number, such as "yes",
// leaves the default.
bool ReadFlag(const ProfileFile& file, const QString& key, bool defaultValue) {
    return ReadInteger(file, key, defaultValue ? 1 : 0) != 0;
}

QString Read(const ProfileFile& file, const QString& key, const QString& defaultValue) {
    return file.readString(SettingsSection, key, defaultValue);
}

void Write(ProfileFile& file, const QString& key, const QString& value) {
    file.writeString(SettingsSection, key, value);
}

void WriteFlag(ProfileFile& file, const QString& key, bool value) {
    Write(file, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void WriteInteger(ProfileFile& file, const QString& key, int value) {
    Write(file, key, QString::number(value));
}

// Short strings hold at most 255 characters, counted as code points: a
// character beyond 16 bits is never cut in half.
QString Short(const QString& s) {
    // Counting needs UCS-4, since a QString's own size counts a character beyond 16 bits as two.
    const QList<uint> characters = s.toUcs4();
    if (characters.size() <= 255) {
        return s;
    }
    return platform::FromCodePoints(
        std::u32string_view(reinterpret_cast<const char32_t*>(characters.constData()), 255));
}

// The cut happens before the conversion, so a replace text taken from the file never exceeds 255
// code points.
std::u32string ToEngine(const QString& s) {
    const QList<uint> ucs4 = Short(s).toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

QString FromEngine(const std::u32string& s) {
    return platform::FromCodePoints(s);
}

// Tries it out by creating a uniquely named temporary file, which QTemporaryFile removes again
// when probe goes out of scope.
bool FolderIsWritable(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral("/.zettelwerk-XXXXXX"));
    return probe.open();
}

// The folders the system installs programs into. Their files belong to the
// package manager, so a program there keeps its settings in the user's
// folder even when it could write beside itself (as root can).
bool IsSystemProgramFolder(const QString& folder) {
    static const QStringList systemFolders = {
        QStringLiteral("/bin"),
        QStringLiteral("/sbin"),
        QStringLiteral("/usr/bin"),
        QStringLiteral("/usr/sbin"),
        QStringLiteral("/usr/games"),
        QStringLiteral("/usr/local/bin"),
        QStringLiteral("/usr/local/sbin"),
        QStringLiteral("/usr/local/games"),
    };
    // Resolves symbolic links, so a folder that merely links to one of the list is recognised too.
    // Only whole paths match; a subfolder of a listed folder does not count.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return systemFolders.contains(folder) || systemFolders.contains(canonical);
}

} // namespace

QString SettingsFilePath(const QString& programPath) {
    const QFileInfo program(programPath);
    // Only the last extension is dropped: "a.b.exe" gives "a.b", hence "a.b.INI".
    const QString name =
        program.suffix().isEmpty() ? program.fileName() : program.completeBaseName();
    const QString folder = program.absolutePath();
    const QString beside = folder + u'/' + name + QStringLiteral(".INI");
    // An existing file beside the program wins even in a system folder, and testing for it first
    // spares the write probe.
    if (QFileInfo::exists(beside) || (!IsSystemProgramFolder(folder) && FolderIsWritable(folder))) {
        return beside;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zettelwerk/zettelwerk.INI");
}

void StripSpaces(QString& text) {
    text.remove(u' ');
}

QString QuoteIfSpaced(const QString& text) {
    // The empty test must come first, because front() and back() need at least one character.
    if (!text.isEmpty() &&
        (platform::IsProfileBlank(text.front()) || platform::IsProfileBlank(text.back()))) {
        return u'"' + text + u'"';
    }
    return text;
}

// The sign is taken off before the "0x" test, so "-0x10" gives -16. Blanks are not skipped; a bare
// sign or "0x" without digits gives none.
std::optional<int> ParseWholeNumber(const QString& text) {
    QStringView digits(text);
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    int base = 10;
    if (digits.size() > 2 && digits.front() == u'0' && (digits[1] == u'x' || digits[1] == u'X')) {
        base = 16;
        digits = digits.mid(2);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    long long value = 0;
    for (const QChar c : digits) {
        // The bound of 128 is needed because isDigit() also accepts the decimal digits of other
        // scripts, for which subtracting '0' would give a wrong value.
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
                      : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                          ? c.toLower().unicode() - u'a' + 10
                          : -1;
        if (d < 0) {
            return std::nullopt;
        }
        value = value * base + d;
        // Stopping here keeps a long row of digits from overflowing. The limit is 32768, not
        // 32767, so that "-32768" gets through; an unsigned "32768" is turned away by the range
        // check after the loop.
        if (value > 32768) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

QString ReadStringOrDefault(const ProfileFile& file, const QString& key,
                            const QString& defaultValue) {
    const QString value = Read(file, key, defaultValue);
    // Blanks are removed from a copy only to test for emptiness; the value returned keeps its own.
    QString blanksGone = value;
    StripSpaces(blanksGone);
    return blanksGone.isEmpty() ? defaultValue : Short(value);
}

// The result is relative to the screen area's corner: width 800 on 1920 gives 560. A window larger
// than the screen gives a negative position.
void ComputeCentredPosition(int screenWidth, int screenHeight, int width, int height,
                            int& centredLeft, int& centredTop) {
    // Integer division truncates toward zero, as the position rule wants.
    centredLeft = (screenWidth - width) / 2;
    centredTop = (screenHeight - height) / 2;
}

// The order matters: the size is settled first, the centre follows from it, and the centre is the
// default for the position.
StartPlacement ReadSettings(const ProfileFile& file, Settings& s, const WindowLimits& limits) {
    for (const FlagKey& flag : kLeadingFlags) {
        s.*flag.value = ReadFlag(file, QLatin1String(flag.key), s.*flag.value);
    }

    s.Dateimaske = ReadStringOrDefault(file, QStringLiteral("Dateimaske"), s.Dateimaske);

    // Not read through ReadStringOrDefault, which would replace an empty or all-blank quote string
    // by the default.
    const QString quote = Short(Read(file, QStringLiteral("Quotezeichen"), kQuoteDefault));
    s.Quotezeichen = quote == kQuoteDefault ? QStringLiteral("> ") : quote;

    for (int n = 1; n <= 9; ++n) {
        // The keys count from 1, the array from 0.
        text::ReplacePair& pair = s.ReplacePairs[n - 1];
        pair.A = ToEngine(Read(file, PairKey(n, "A"), FromEngine(pair.A)));
        pair.B = ToEngine(Read(file, PairKey(n, "B"), FromEngine(pair.B)));
        pair.OK = ReadFlag(file, PairKey(n, "OK"), pair.OK);
    }

    s.Umbruchzeilenlaenge =
        ReadStringOrDefault(file, QStringLiteral("Umbruchzeilenlaenge"), s.Umbruchzeilenlaenge);
    s.UmbruchEntfernen = ReadFlag(file, QStringLiteral("UmbruchEntfernen"), s.UmbruchEntfernen);
    s.UmbruchZuSpace = ReadFlag(file, QStringLiteral("UmbruchZuSpace"), s.UmbruchZuSpace);
    s.UmbruchZitatebenen =
        ReadFlag(file, QStringLiteral("UmbruchZitatebenen"), s.UmbruchZitatebenen);
    s.Druckerschriftart =
        ReadStringOrDefault(file, QStringLiteral("Druckerschriftart"), s.Druckerschriftart);
    s.Druckerschriftgroesse =
        ReadInteger(file, QStringLiteral("Druckerschriftgroesse"), s.Druckerschriftgroesse);
    s.DruckRandLinks =
        ReadStringOrDefault(file, QStringLiteral("DruckRandLinks"), s.DruckRandLinks);

    StartPlacement p;
    p.Breite = ReadInteger(file, QStringLiteral("Breite"), limits.BaseWidth);
    p.Hoehe = ReadInteger(file, QStringLiteral("Hoehe"), limits.BaseHeight);
    // Width and height are checked separately, so one bad value leaves the other as stored.
    if (p.Breite < limits.MinWidth || p.Breite > limits.ScreenWidth) {
        p.Breite = limits.BaseWidth;
    }
    if (p.Hoehe < limits.MinHeight || p.Hoehe > limits.ScreenHeight) {
        p.Hoehe = limits.BaseHeight;
    }
    ComputeCentredPosition(limits.ScreenWidth, limits.ScreenHeight, p.Breite, p.Hoehe,
                           p.CentredLeft, p.CentredTop);
    // Moves the centre into the usable area, which need not start at 0.
    p.CentredLeft += limits.ScreenLeft;
    p.CentredTop += limits.ScreenTop;
    p.PositionX = ReadInteger(file, QStringLiteral("PositionX"), p.CentredLeft);
    p.PositionY = ReadInteger(file, QStringLiteral("PositionY"), p.CentredTop);
    if (limits.Shifted) {
        p.PositionX += limits.FrameHeight - 6;
        p.PositionY += limits.FrameHeight - 6;
    }
    // Tested after the shift: on a screen from 0 to 1920, a stored 1910 with a frame height of 30
    // becomes 1934 and falls back to the unshifted centre. Each axis falls back alone.
    if (p.PositionX < limits.ScreenLeft || p.PositionX > limits.ScreenLeft + limits.ScreenWidth) {
        p.PositionX = p.CentredLeft;
    }
    if (p.PositionY < limits.ScreenTop || p.PositionY > limits.ScreenTop + limits.ScreenHeight) {
        p.PositionY = p.CentredTop;
    }
    return p;
}

Settings ReadSettingsOnly(const QString& path) {
    Settings settings;
    // The zero limits affect only the placement, which is dropped here.
    ReadSettings(ProfileFile(path), settings, WindowLimits{});
    return settings;
}

void WriteSettings(ProfileFile& file, const Settings& s, const EndPlacement& placement) {
    for (const FlagKey& flag : kLeadingFlags) {
        WriteFlag(file, QLatin1String(flag.key), s.*flag.value);
    }
    Write(file, QStringLiteral("Dateimaske"), s.Dateimaske);
    // Without the quotes the default "> " would lose its trailing blank on the next reading.
    Write(file, QStringLiteral("Quotezeichen"), QuoteIfSpaced(s.Quotezeichen));
    for (int n = 1; n <= 9; ++n) {
        const text::ReplacePair& pair = s.ReplacePairs[n - 1];
        // Replace texts may begin or end with blanks on purpose, so they are quoted likewise.
        Write(file, PairKey(n, "A"), QuoteIfSpaced(FromEngine(pair.A)));
        Write(file, PairKey(n, "B"), QuoteIfSpaced(FromEngine(pair.B)));
        WriteFlag(file, PairKey(n, "OK"), pair.OK);
    }
    Write(file, QStringLiteral("Umbruchzeilenlaenge"), s.Umbruchzeilenlaenge);
    WriteFlag(file, QStringLiteral("UmbruchEntfernen"), s.UmbruchEntfernen);
    WriteFlag(file, QStringLiteral("UmbruchZuSpace"), s.UmbruchZuSpace);
    Write(file, QStringLiteral("Druckerschriftart"), s.Druckerschriftart);
    WriteInteger(file, QStringLiteral("Druckerschriftgroesse"), s.Druckerschriftgroesse);
    Write(file, QStringLiteral("DruckRandLinks"), s.DruckRandLinks);
    WriteInteger(file, QStringLiteral("PositionX"), placement.PositionX);
    WriteInteger(file, QStringLiteral("PositionY"), placement.PositionY);
    // The last normal size goes under the keys from which ReadSettings takes the start size.
    WriteInteger(file, QStringLiteral("Breite"), placement.LastWidth);
    WriteInteger(file, QStringLiteral("Hoehe"), placement.LastHeight);
    WriteFlag(file, QStringLiteral("UmbruchZitatebenen"), s.UmbruchZitatebenen);
}

} // namespace zw::shell
