/*
 * Checks how settings and the window's placement are read from the INI file, written back and
 * located on disk. Most tests write a small file into a temporary folder, read it through
 * ProfileFile with ReadSettings, and compare the filled Settings and the returned StartPlacement
 * with fixed values. Two tables of cases run through the fixture's ReadFrom, one for single values
 * and one for positions and sizes. The round trips save the file before reading it again, because
 * the reader opens it anew by its path. The tests of the file's location depend on folder
 * permissions and on an environment variable they set themselves.
 */
#include "shell/settings_file.h"

#include "common/read_only_folder.h"
#include "common/window_limits.h"
#include "platform/profile_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using zw::platform::ProfileFile;
using namespace zw::shell;

namespace {

using zw::testing::BaseWindowLimits;

class SettingsFileTest : public testing::Test {
  protected:
    // Reads a settings file made of the given lines of the program's section.
    StartPlacement ReadFrom(const QByteArray& keys, Settings& s, bool shifted = false) {
        // Each call writes the file from scratch, so keys from an earlier call in the same test
        // are gone.
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The section header is added here, so the cases list only their keys, each with its own
        // line end.
        f.write("[Zettelwerk]\r\n" + keys);
        // The file has to be closed first, so that its buffered bytes are on disk when ProfileFile
        // opens the path.
        f.close();
        return ReadSettings(ProfileFile(path_), s, BaseWindowLimits(shifted));
    }

    // Declared before path_, which is built from it: members are initialised in this order. The
    // folder and its files go away with the fixture.
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("zettelwerk.INI"));
};

TEST_F(SettingsFileTest, NoFileGivesTheDefaults) {
    Settings s;
    const StartPlacement p = ReadSettings(ProfileFile(path_), s, BaseWindowLimits());
    // Comparing with a default-made Settings shows that reading changes nothing. The literal
    // values below are needed as well, because a changed default would pass this comparison
    // unnoticed.
    EXPECT_EQ(s, Settings{});
    EXPECT_FALSE(s.Vordergrund);
    EXPECT_TRUE(s.Proportionalschrift && s.Kleinschrift && s.Hinweise);
    EXPECT_FALSE(s.Fensterumbruch || s.Clipboardverknuepfung);
    EXPECT_TRUE(s.AbfrageProgrammende && s.AbfrageQuote && s.AbfrageGlobalErsetzen);
    EXPECT_EQ(s.Quotezeichen, QStringLiteral("> "));
    EXPECT_FALSE(zw::text::AnyPairUsable(s.ReplacePairs));
    EXPECT_EQ(s.Umbruchzeilenlaenge, QStringLiteral("72"));
    EXPECT_TRUE(s.UmbruchEntfernen && s.UmbruchZuSpace);
    EXPECT_FALSE(s.UmbruchZitatebenen);
    EXPECT_EQ(s.Druckerschriftgroesse, 10);
    EXPECT_EQ(s.DruckRandLinks, QStringLiteral("0"));
    EXPECT_EQ(s.Dateimaske, DesignedFileFilter);
    EXPECT_EQ(p.Breite, 591);
    EXPECT_EQ(p.Hoehe, 510);
    // The window is centred: 433 / 2 gives 216 across and 258 / 2 gives 129 down.
    EXPECT_EQ(p.PositionX, (1024 - 591) / 2);
    EXPECT_EQ(p.PositionY, (768 - 510) / 2);
}

// The keys are raw bytes as they stand in the file, and holds is the check on the settings read
// from them. The name also becomes part of the test's name.
struct ValueCase {
    const char* name;
    QByteArray keys;
    std::function<bool(const Settings&)> holds;
};

// GoogleTest finds this through the type's namespace and prints the name of a failing case instead
// of the bytes of the structure.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Combines the fixture's temporary file with a table row as its parameter, so each row runs as a
// test with a folder of its own.
class SettingsValues : public SettingsFileTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValues, AreReadWithTheirRules) {
    Settings s;
    ReadFrom(GetParam().keys, s);
    EXPECT_TRUE(GetParam().holds(s));
}

// Quotation marks around a value keep its blanks, and an empty quote string is kept, while blanks
// alone count as no value for the line length and the file mask. Numbers may be hexadecimal, so
// 0x0C gives 12. 40000 is above 32767 and "12pt" is no number, so both leave the default of 10.
// Flags follow the same rule: 0 is off, any other number such as -7 is on, and a word leaves the
// default. The row names may hold only letters, digits and underscores, as GoogleTest builds test
// names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsValues,
    testing::Values(ValueCase{"quote_in_quotes_keeps_blank", "Quotezeichen=\"> \"\r\n",
                              [](const Settings& s) { return s.Quotezeichen == "> "; }},
                    ValueCase{"quote_two_signs", "Quotezeichen=>>\r\n",
                              [](const Settings& s) { return s.Quotezeichen == ">>"; }},
                    ValueCase{"quote_empty", "Quotezeichen=\r\n",
                              [](const Settings& s) { return s.Quotezeichen.isEmpty(); }},
                    ValueCase{"line_length_blanks_only", "Umbruchzeilenlaenge=   \r\n",
                              [](const Settings& s) { return s.Umbruchzeilenlaenge == "72"; }},
                    ValueCase{"line_length_kept_as_typed", "Umbruchzeilenlaenge= 6 0\r\n",
                              [](const Settings& s) { return s.Umbruchzeilenlaenge == "6 0"; }},
                    ValueCase{"file_mask_blank", "Dateimaske= \r\n",
                              [](const Settings& s) { return s.Dateimaske == DesignedFileFilter; }},
                    ValueCase{"hexadecimal", "Druckerschriftgroesse=0x0C\r\n",
                              [](const Settings& s) { return s.Druckerschriftgroesse == 12; }},
                    ValueCase{"hexadecimal_capital_x", "Druckerschriftgroesse=0XF\r\n",
                              [](const Settings& s) { return s.Druckerschriftgroesse == 15; }},
                    ValueCase{"outside_16_bits", "Druckerschriftgroesse=40000\r\n",
                              [](const Settings& s) { return s.Druckerschriftgroesse == 10; }},
                    ValueCase{"not_a_number", "Druckerschriftgroesse=12pt\r\n",
                              [](const Settings& s) { return s.Druckerschriftgroesse == 10; }},
                    ValueCase{"flag_zero_is_off", "Hinweise=0\r\n",
                              [](const Settings& s) { return !s.Hinweise; }},
                    ValueCase{"flag_any_number_is_on", "Vordergrund=-7\r\n",
                              [](const Settings& s) { return s.Vordergrund; }},
                    ValueCase{"flag_not_a_number", "Vordergrund=ja\r\nHinweise=nein\r\n",
                              [](const Settings& s) { return !s.Vordergrund && s.Hinweise; }},
                    ValueCase{
                        "pair_texts_plain",
                        "GlobalErsetzen9A= ss \r\nGlobalErsetzen9B=\"ß \"\r\n"
                        "GlobalErsetzen9OK=1\r\n",
                        [](const Settings& s) {
                            // The keys count from 1 and the array from 0, so pair 9 is at index 8.
                            // " ss " loses its bare blanks, while "ß " keeps the one inside the
                            // quotation marks.
                            return s.ReplacePairs[8] == zw::text::ReplacePair{U"ss", U"ß ", true};
                        }},
                    ValueCase{"print_font", "Druckerschriftart=Courier New\r\nDruckRandLinks= \r\n",
                              [](const Settings& s) {
                                  return s.Druckerschriftart == "Courier New" &&
                                         s.DruckRandLinks == "0";
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, AShortStringCountsACharacterBeyond16BitsAsOneAndNeverHalvesIt) {
    // Each emoji takes two units in a QString. 200 of them are 400 units, which a limit of 255
    // units would cut, but as 200 characters they fit.
    const auto emoji = [](int n) { return QString::fromUcs4(U"\U0001F600", 1).repeated(n); };
    const auto emojiText = [](std::size_t n) { return std::u32string(n, U'\U0001F600'); };
    Settings s;
    ReadFrom("Quotezeichen=" + emoji(200).toUtf8() + "\r\nGlobalErsetzen1A=" + emoji(200).toUtf8() +
                 "\r\nGlobalErsetzen1B=" + emoji(300).toUtf8() + "\r\n",
             s);
    EXPECT_EQ(s.Quotezeichen, emoji(200));
    EXPECT_EQ(s.ReplacePairs[0].A, emojiText(200));
    // 300 characters are cut to 255. A cut counted in 16-bit units would stop after 127 emoji and
    // half of the next.
    EXPECT_EQ(s.ReplacePairs[0].B, emojiText(255));

    // The same limit holds for the quote string. The settings are reused here, so the 200 from the
    // first reading must be overwritten.
    ReadFrom("Quotezeichen=" + emoji(300).toUtf8() + "\r\n", s);
    EXPECT_EQ(s.Quotezeichen, emoji(255));
}

// The keys give the stored placement, and the four numbers are the one expected on a screen of
// 1024 by 768. With shifted the limits are those for a further copy of the program.
struct PlacementCase {
    const char* name;
    QByteArray keys;
    bool shifted;
    int breite, hoehe, x, y;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsPlacement : public SettingsFileTest,
                          public testing::WithParamInterface<PlacementCase> {};

// Size and position are checked separately, because a bad value in one must not spoil a good one
// in the other.
TEST_P(SettingsPlacement, KeepsTheWindowOnTheScreen) {
    const PlacementCase& c = GetParam();
    Settings s;
    const StartPlacement p = ReadFrom(c.keys, s, c.shifted);
    EXPECT_EQ(p.Breite, c.breite);
    EXPECT_EQ(p.Hoehe, c.hoehe);
    EXPECT_EQ(p.PositionX, c.x);
    EXPECT_EQ(p.PositionY, c.y);
}

// The division drops the remainder, 433 / 2 being 216. These hold only for the normal size of 591
// by 510; rows with another size write out their own numbers.
constexpr int CentredX = (1024 - 591) / 2;
constexpr int CentredY = (768 - 510) / 2;

// A size that is too small or too large falls back to 591 by 510 and is not trimmed to the limit:
// 1024 stays, 1025 does not. The position is judged per axis after the shift of 24. 100 and 50
// become 124 and 74, but 1010 becomes 1034, beyond 1024, so only that axis is centred. In the last
// row the size is good and the position is not, giving (1024 - 800) / 2 = 112 and (768 - 600) / 2
// = 84.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPlacement,
    testing::Values(PlacementCase{"below_minimum", "Breite=100\r\nHoehe=100\r\n", false, 591, 510,
                                  CentredX, CentredY},
                    PlacementCase{"screen_size_stays", "Breite=1024\r\nHoehe=768\r\n", false, 1024,
                                  768, 0, 0},
                    PlacementCase{"one_more_than_screen", "Breite=1025\r\nHoehe=769\r\n", false,
                                  591, 510, CentredX, CentredY},
                    PlacementCase{"stored_position", "PositionX=10\r\nPositionY=20\r\n", false, 591,
                                  510, 10, 20},
                    PlacementCase{"left_of_screen", "PositionX=-1\r\nPositionY=-1\r\n", false, 591,
                                  510, CentredX, CentredY},
                    PlacementCase{"at_screen_edge_stays", "PositionX=1024\r\nPositionY=768\r\n",
                                  false, 591, 510, 1024, 768},
                    // A further copy opens shifted by the frame height minus 6.
                    PlacementCase{"further_copy_shifted", "PositionX=100\r\nPositionY=50\r\n", true,
                                  591, 510, 124, 74},
                    PlacementCase{"shift_off_screen", "PositionX=1010\r\nPositionY=50\r\n", true,
                                  591, 510, CentredX, 74},
                    // A window that ended maximised stored edges off the screen: it opens
                    // centred in its last normal size.
                    PlacementCase{"ended_maximised",
                                  "PositionX=-4\r\nPositionY=-4\r\nBreite=800\r\nHoehe=600\r\n",
                                  false, 800, 600, 112, 84}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, WritesEveryKeyInOrderAndReadsItBack) {
    // Fields of each kind are moved away from their defaults, so that a key lost in writing or
    // reading shows up as a difference.
    Settings written;
    written.Vordergrund = true;
    written.Hinweise = false;
    written.AbfrageQuote = false;
    written.Dateimaske = QStringLiteral("Texte|*.txt");
    written.Quotezeichen = QStringLiteral("| ");
    written.ReplacePairs[0] = {U" a", U"b ", true};
    // Index 4 is the fifth pair. Its text carries quotation marks of its own, the one value here
    // that does not come back as it was.
    written.ReplacePairs[4] = {U"\"q\"", U"x", false};
    written.Umbruchzeilenlaenge = QStringLiteral("60");
    written.UmbruchZuSpace = false;
    written.UmbruchZitatebenen = true;
    written.Druckerschriftart = QStringLiteral("Courier Prime");
    written.Druckerschriftgroesse = 12;
    written.DruckRandLinks = QStringLiteral("5");
    {
        ProfileFile file(path_);
        // The placement is given as left, top, width and height, and the checks at the end read it
        // back in this order.
        WriteSettings(file, written, EndPlacement{30, 40, 700, 550});
        ASSERT_TRUE(file.save());
    }
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The lines end in CR LF, so splitting at LF leaves a CR at the end of each. The check for the
    // first pair below therefore includes it.
    const QList<QByteArray> lines = f.readAll().split('\n');
    QStringList keys;
    for (const QByteArray& line : lines) {
        // Only lines with an equals sign hold a key. The cut is made at the first one, so a value
        // may contain more of them.
        if (line.contains('=')) {
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
        }
    }
    // The order is part of the check, since the two lists are compared as they stand. The key for
    // the quote levels comes last, after the placement and apart from the other wrap keys.
    QStringList want = {"Vordergrund",           "Proportionalschrift",
                        "Kleinschrift",          "Hinweise",
                        "Fensterumbruch",        "Clipboardverknuepfung",
                        "AbfrageProgrammende",   "AbfrageQuote",
                        "AbfrageGlobalErsetzen", "Dateimaske",
                        "Quotezeichen"};
    for (int n = 1; n <= 9; ++n) {
        for (const char* field : {"A", "B", "OK"}) {
            want << QStringLiteral("GlobalErsetzen%1%2").arg(n).arg(QLatin1String(field));
        }
    }
    want << "Umbruchzeilenlaenge"
         << "UmbruchEntfernen"
         << "UmbruchZuSpace"
         << "Druckerschriftart"
         << "Druckerschriftgroesse"
         << "DruckRandLinks"
         << "PositionX"
         << "PositionY"
         << "Breite"
         << "Hoehe"
         << "UmbruchZitatebenen";
    EXPECT_EQ(keys, want);
    // The leading blank of " a" would be trimmed on reading, so the value has to be written inside
    // quotation marks.
    EXPECT_TRUE(lines.contains("GlobalErsetzen1A=\" a\"\r"));

    Settings read;
    const StartPlacement p = ReadSettings(ProfileFile(path_), read, BaseWindowLimits());
    Settings expected = written;
    // Quotes the user typed around a pair text are lost on the way.
    expected.ReplacePairs[4].A = std::u32string(U"q");
    EXPECT_EQ(read, expected);
    EXPECT_EQ(p.PositionX, 30);
    EXPECT_EQ(p.PositionY, 40);
    EXPECT_EQ(p.Breite, 700);
    EXPECT_EQ(p.Hoehe, 550);
}

// QuoteIfSpaced looks only at the two ends, because characters inside a value are not trimmed on
// reading. An empty text has no ends to guard and stays empty.
TEST(SettingsHelpers, QuoteIfSpacedAndStripSpaces) {
    EXPECT_EQ(QuoteIfSpaced(QStringLiteral(" a")), QStringLiteral("\" a\""));
    EXPECT_EQ(QuoteIfSpaced(QStringLiteral("a ")), QStringLiteral("\"a \""));
    EXPECT_EQ(QuoteIfSpaced(QStringLiteral("a b")), QStringLiteral("a b"));
    EXPECT_EQ(QuoteIfSpaced(QStringLiteral("a\tb")), QStringLiteral("a\tb"));
    EXPECT_EQ(QuoteIfSpaced(QString()), QString());
    // Every character the reading trims at an end is guarded as a blank is.
    for (const char16_t trimmed : {u'\t', u'\x0B', u'\x0C', u'\x1A'}) {
        const QString lead = QChar(trimmed) + QStringLiteral("a");
        const QString trail = QStringLiteral(">") + QChar(trimmed);
        EXPECT_EQ(QuoteIfSpaced(lead), u'"' + lead + u'"') << int(trimmed);
        EXPECT_EQ(QuoteIfSpaced(trail), u'"' + trail + u'"') << int(trimmed);
    }
    // StripSpaces works on the string in place and removes blanks anywhere in it, but leaves the
    // tab.
    QString typed = QStringLiteral(" 7 2\t");
    StripSpaces(typed);
    EXPECT_EQ(typed, QStringLiteral("72\t"));
}

TEST_F(SettingsFileTest, TextsWithTrimmedCharactersAtTheirEndsSurviveEveryRun) {
    // The values put a tab, a vertical tab, a form feed and the character 1A at the start or the
    // end of a text, plus a plain blank.
    Settings written;
    written.Quotezeichen = QStringLiteral(">\t");
    written.ReplacePairs[0] = {U"\ta", U"b\x1A", true};
    written.ReplacePairs[1] = {U"\x0Bx", U" y\x0C", true};
    Settings s = written;
    // Each run writes what the run before it read. A loss or an added quotation mark per run would
    // build up, which a single pass might hide.
    for (int run = 1; run <= 3; ++run) {
        {
            ProfileFile file(path_);
            WriteSettings(file, s, EndPlacement{30, 40, 700, 550});
            ASSERT_TRUE(file.save());
        }
        // Reset to the defaults first, so that a key missing from the file cannot be hidden by the
        // value from the last run.
        s = Settings();
        ReadSettings(ProfileFile(path_), s, BaseWindowLimits());
        EXPECT_EQ(s.Quotezeichen, written.Quotezeichen) << run;
        EXPECT_EQ(s.ReplacePairs, written.ReplacePairs) << run;
    }
}

TEST_F(SettingsFileTest, AValueWithALineBreakAddsNoKeysAndTheFileKeepsItsValue) {
    Settings s;
    // The first save gives the file a good value, which makes "kept" distinguishable from "fell
    // back to the default".
    s.Quotezeichen = QStringLiteral("| ");
    {
        ProfileFile file(path_);
        WriteSettings(file, s, EndPlacement{30, 40, 700, 550});
        ASSERT_TRUE(file.save());
    }
    // Written as it is, this text would end its own line and add two more that look like keys. The
    // line length of 5 would then be read as a setting.
    s.Quotezeichen = QStringLiteral("> \r\nUmbruchzeilenlaenge=5\r\nGlobalErsetzen1A=x");
    // A lone line feed counts as a line break too, and the value of a pair falls under the same
    // rule as the quote string.
    s.ReplacePairs[2].B = U"y\nGlobalErsetzen1OK=1";
    {
        ProfileFile file(path_);
        WriteSettings(file, s, EndPlacement{30, 40, 700, 550});
        ASSERT_TRUE(file.save());
    }
    Settings read;
    ReadSettings(ProfileFile(path_), read, BaseWindowLimits());
    // The old "| " is still there, so a value with a break is not written and its key is left
    // untouched in the file.
    EXPECT_EQ(read.Quotezeichen, QStringLiteral("| "));
    EXPECT_EQ(read.Umbruchzeilenlaenge, QStringLiteral("72"));
    // Neither the third pair's text nor the first pair's OK has arrived, so all pairs are as in
    // fresh settings.
    EXPECT_EQ(read.ReplacePairs, Settings().ReplacePairs);
}

// An empty result means that the text is no whole number of 16 bits. The caller can then keep its
// default, which a returned 0 would not allow.
TEST(SettingsHelpers, WholeNumbers) {
    struct Row {
        const char* text;
        std::optional<int> want;
    };
    // The limits are tried from both sides: 32767 and -32768 are taken, 32768 and -32769 are not.
    // Hexadecimal numbers obey the same upper limit, so 0x8000, which is 32768, is refused and not
    // read as negative. A prefix without digits, a blank inside and a digit from another script
    // are refused too.
    const Row rows[] = {{"72", 72},     {"-1", -1},       {"+5", 5},          {"0x1F", 31},
                        {"0X1f", 31},   {"32767", 32767}, {"-32768", -32768}, {"32768", {}},
                        {"-32769", {}}, {"40000", {}},    {"0x8000", {}},     {"", {}},
                        {"0x", {}},     {"7a", {}},       {"1 2", {}},        {"٣", {}}};
    for (const Row& r : rows) {
        EXPECT_EQ(ParseWholeNumber(QString::fromUtf8(r.text)), r.want) << r.text;
    }
}

// "Courier" is found whatever its case and returned as the list spells it. Failing that, "Courier
// New" is taken, also when "Courier Prime" is there. That name must match exactly: "courier new"
// does not count, and the result is plain "Courier", as it is for an empty list.
TEST(SettingsHelpers, PrinterFont) {
    EXPECT_EQ(PickPrinterFont(false, {"Courier"}), QStringLiteral("Courier"));
    EXPECT_EQ(PickPrinterFont(true, {"Arial", "COURIER"}), QStringLiteral("COURIER"));
    EXPECT_EQ(PickPrinterFont(true, {"Arial", "Courier New", "Courier Prime"}),
              QStringLiteral("Courier New"));
    EXPECT_EQ(PickPrinterFont(true, {"Arial", "courier new"}), QStringLiteral("Courier"));
    EXPECT_EQ(PickPrinterFont(true, {}), QStringLiteral("Courier"));
}

TEST(SettingsFileLocation, BesideTheProgramOrInTheUsersFolder) {
    QTemporaryDir programs;
    QTemporaryDir config;
    // Points the user's settings folder at a temporary one, so the test does not touch the real
    // one. The setting stays in the process, which is why the next test sets its own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString program = programs.filePath(QStringLiteral("zettelwerk"));
    EXPECT_EQ(SettingsFilePath(program), programs.filePath(QStringLiteral("zettelwerk.INI")));
    // The ending of the program's file name is replaced and not added to, so "zw.bin" leads to
    // "zw.INI".
    EXPECT_EQ(SettingsFilePath(programs.filePath(QStringLiteral("zw.bin"))),
              programs.filePath(QStringLiteral("zw.INI")));

    // This comes after the checks above, which need a folder that can be written to. From here on
    // the program's folder is no longer usable and holds no settings file either.
    const zw::testing::ReadOnlyFolder readOnly(programs.path());
    // Where the folder cannot be made read-only the expectation below would fail without reason,
    // so the test is skipped.
    if (!readOnly.ok()) {
        GTEST_SKIP() << "cannot make a read-only folder here";
    }
    // In the user's folder the file lies in a subfolder of its own.
    EXPECT_EQ(SettingsFilePath(program),
              config.filePath(QStringLiteral("zettelwerk/zettelwerk.INI")));
}

// An installed program never writes into the system's program folder, not
// even as root, who could.
TEST(SettingsFileLocation, AProgramInASystemFolderUsesTheUsersFolder) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString inUsersFolder = config.filePath(QStringLiteral("zettelwerk/zettelwerk.INI"));
    for (const char* program :
         {"/usr/bin/zettelwerk", "/usr/local/bin/zettelwerk", "/bin/zettelwerk"}) {
        // Such a file would be used where it stands, so the expectation does not apply to that
        // path on this machine.
        if (QFileInfo::exists(QString::fromLatin1(program) + QStringLiteral(".INI"))) {
            continue; // a file a user put there on purpose still counts
        }
        EXPECT_EQ(SettingsFilePath(QString::fromLatin1(program)), inUsersFolder) << program;
    }
}

TEST(SettingsFileLocation, AnExistingFileBesideTheProgramIsUsed) {
    QTemporaryDir programs;
    // The file must be created before the folder becomes read-only. It stays empty, since its mere
    // existence decides.
    QFile ini(programs.filePath(QStringLiteral("zettelwerk.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    const zw::testing::ReadOnlyFolder readOnly(programs.path());
    if (!readOnly.ok()) {
        GTEST_SKIP() << "cannot make a read-only folder here";
    }
    // Neither the read-only folder nor the missing content sends the program to the user's folder.
    EXPECT_EQ(SettingsFilePath(programs.filePath(QStringLiteral("zettelwerk"))), ini.fileName());
}

TEST(SettingsPlacementOffset, CountsFromTheUsableAreaOfTheScreen) {
    // A desktop panel of 30 pixels at the top shifts the usable area down.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zettelwerk.INI"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Zettelwerk]\r\nPositionX=10\r\nPositionY=20\r\n");
    f.close();
    WindowLimits limits = BaseWindowLimits();
    // Only the top is changed, so the two axes can be compared: the stored 10 is still inside the
    // area across, while the stored 20 lies above the new top of 30.
    limits.ScreenTop = 30;
    Settings s;
    const StartPlacement p = ReadSettings(ProfileFile(path), s, limits);
    EXPECT_EQ(p.PositionX, 10);
    // The vertical position falls outside and is centred, counted from the top of the usable area:
    // 30 + 129 gives 159.
    EXPECT_EQ(p.PositionY, 30 + CentredY);
}

} // namespace
