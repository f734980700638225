/*
 * Checks how text files are decoded, encoded and loaded. Decoding picks the encoding from the
 * bytes, turns every kind of line break into CR LF and ends the text at a zero; encoding takes the
 * encoding found there and must give the original bytes back where the line breaks were CR LF
 * already. The first tests work on bytes in memory, the last ones on real files, where the size
 * limit and the difference between failing to open and failing to read matter.
 */
#include "common/file_contents.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zw::platform;

namespace {

using zw::testing::ReadAll;
using zw::testing::WriteAll;

// Turns an encoding into words, so that a failed comparison prints a name rather than a number.
// There is no default branch, which lets the compiler warn when an enumerator is added but not
// handled here.
const char* NameOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Windows1252:
        return "Windows-1252";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8WithBom:
        return "UTF-8 with BOM";
    case TextEncoding::Utf16Le:
        return "UTF-16 LE";
    case TextEncoding::Utf16Be:
        return "UTF-16 BE";
    }
    return "?";
}

} // namespace

TEST(TextFile, DecodesUtf16Utf8OrTheWindowsCodePageAndEndsAtAZero) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
        bool cutAtZero = false;
    };
    // Plain ASCII is reported as Windows-1252. Literals are split after an escape such as \xDF
    // because a following "e" would be read as another hex digit, and byte arrays with a zero
    // inside need their length given. The zero is looked for before the encoding is chosen: in C3
    // BC 00 FF the invalid FF does not count, so the rest is UTF-8 "ü". LF CR is two line breaks,
    // not one, hence "d\n\re" becomes d, an empty line and e.
    const Case cases[] = {
        {"ascii", "Hallo", "Hallo", TextEncoding::Windows1252},
        {"windows",
         "Gr\xFC\xDF"
         "e \x80 \x84"
         "a\x93",
         u"Grüße € „a“"_qs, TextEncoding::Windows1252},
        {"unassigned bytes", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"_qs,
         TextEncoding::Windows1252},
        {"utf8",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x86\x92 \xF0\x9F\x98\x80",
         u"Grüße → 😀"_qs, TextEncoding::Utf8},
        {"bom",
         "\xEF\xBB\xBF"
         "abc",
         "abc", TextEncoding::Utf8WithBom},
        {"bom keeps a later bom", "\xEF\xBB\xBF\xEF\xBB\xBF", u"\uFEFF"_qs,
         TextEncoding::Utf8WithBom},
        // Anything not strictly UTF-8 is Windows bytes, so that nothing is lost.
        {"bom with bad utf8", "\xEF\xBB\xBF\xFC", u"ï»¿ü"_qs, TextEncoding::Windows1252},
        {"overlong", "\xC0\xAF", u"À¯"_qs, TextEncoding::Windows1252},
        {"surrogate", "\xED\xA0\x80", u"í\u00A0€"_qs, TextEncoding::Windows1252},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"ô\u0090€€"_qs, TextEncoding::Windows1252},
        {"cut short", "a\xE2\x86", u"aâ†"_qs, TextEncoding::Windows1252},
        {"lone continuation", "\x80", u"€"_qs, TextEncoding::Windows1252},
        {"zero byte ends the text", QByteArray("ab\0cd", 5), "ab", TextEncoding::Windows1252, true},
        {"only the bytes before the zero count", QByteArray("\xC3\xBC\0\xFF", 4), u"ü"_qs,
         TextEncoding::Utf8, true},
        {"zero byte first", QByteArray("\0\xFC", 2), "", TextEncoding::Windows1252, true},
        // Zero bytes are part of UTF-16; a zero character ends the text.
        {"utf16 le", QByteArray("\xFF\xFEG\0r\0\xFC\0", 8), u"Grü"_qs, TextEncoding::Utf16Le},
        {"utf16 be", QByteArray("\xFE\xFF\0G\0r\0\xFC\xD8\x3D\xDE\x00", 12), u"Grü😀"_qs,
         TextEncoding::Utf16Be},
        {"utf16 line breaks", QByteArray("\xFF\xFE\n\0a\0\r\0", 8), "\r\na\r\n",
         TextEncoding::Utf16Le},
        {"utf16 keeps a later bom", QByteArray("\xFF\xFE\xFF\xFE", 4), u"\uFEFF"_qs,
         TextEncoding::Utf16Le},
        {"utf16 zero character",
         QByteArray("\xFF\xFE"
                    "a\0\0\0b\0",
                    8),
         "a", TextEncoding::Utf16Le, true},
        {"utf16 mark only", "\xFE\xFF", "", TextEncoding::Utf16Be},
        {"empty", "", "", TextEncoding::Windows1252},
        {"line breaks", "a\nb\rc\r\nd\n\re\r\r\n", "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n",
         TextEncoding::Windows1252},
        {"utf8 line breaks", "\xC3\xA4\n\r", u"ä\r\n\r\n"_qs, TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = DecodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_STREQ(NameOf(decoded.encoding), NameOf(c.encoding)) << c.name;
        EXPECT_EQ(decoded.cutAtZero, c.cutAtZero) << c.name;
    }
}

TEST(TextFile, EveryWindowsByteComesBackAsItWas) {
    QByteArray bytes;
    for (int b = 1; b < 256; ++b) {
        // CR and LF are left out because a single one would be decoded as CR LF and not come back
        // as it was. Zero is left out by starting at 1, since it would end the text.
        if (b != '\r' && b != '\n') {
            bytes.append(char(b));
        }
    }
    // As a pair the two survive unchanged. That makes 253 + 2 = 255 bytes.
    bytes.append("\r\n");
    const DecodedText decoded = DecodeText(bytes);
    // The bytes from 80 up stand in plain ascending order, which is not valid UTF-8, so the whole
    // array is taken as Windows-1252.
    ASSERT_EQ(decoded.encoding, TextEncoding::Windows1252);
    // One character for each byte: the five unassigned bytes must neither vanish nor be merged.
    EXPECT_EQ(decoded.text.size(), bytes.size());
    const EncodedText encoded = EncodeText(decoded.text, decoded.encoding);
    EXPECT_FALSE(encoded.unencodable.has_value());
    EXPECT_EQ(encoded.bytes, bytes);
}

TEST(TextFile, EncodesInTheGivenEncodingOrNamesTheFirstCharacterItCannotHold) {
    EXPECT_EQ(EncodeText(u"Grüße €\r\n"_qs, TextEncoding::Windows1252).bytes,
              QByteArray("Gr\xFC\xDF"
                         "e \x80\r\n"));
    EXPECT_EQ(EncodeText(u"ä→"_qs, TextEncoding::Utf8).bytes, QByteArray("\xC3\xA4\xE2\x86\x92"));
    EXPECT_EQ(EncodeText(u"ä"_qs, TextEncoding::Utf8WithBom).bytes,
              QByteArray("\xEF\xBB\xBF\xC3\xA4"));
    // UTF-16 is written back as it was read: mark, order, every character.
    for (const QByteArray& bytes : {QByteArray("\xFF\xFEG\0r\0\xFC\0\r\0\n\0\x3D\xD8\x00\xDE", 14),
                                    QByteArray("\xFE\xFF\0G\0r\0\xFC", 8)}) {
        const DecodedText decoded = DecodeText(bytes);
        EXPECT_EQ(EncodeText(decoded.text, decoded.encoding).bytes, bytes)
            << NameOf(decoded.encoding);
    }

    // Two characters here do not fit the code page, and the first one, the arrow, is reported. The
    // bytes stay empty, even though "ab" could have been encoded, so that no partial text can be
    // mistaken for the result.
    const EncodedText arrow = EncodeText(u"ab→c😀"_qs, TextEncoding::Windows1252);
    EXPECT_TRUE(arrow.bytes.isEmpty());
    EXPECT_EQ(arrow.unencodable, U'→');
    // A character beyond the basic plane is named whole, not by half.
    EXPECT_EQ(EncodeText(u"a😀→"_qs, TextEncoding::Windows1252).unencodable, U'😀');
}

class TextFileOnDisk : public testing::Test {
  protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    QStringList Names() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir folder;
};

TEST_F(TextFileOnDisk, LoadsUpToTheLimitAndRefusesOneByteMore) {
    // A file of nothing but LF is the worst case for growth, since each byte turns into two
    // characters. To stay within 65525 characters the limit can be at most 32762 bytes, as 2 ×
    // 32762 = 65524.
    WriteAll(Path("fits.txt"), QByteArray(MaxTextFileSize, '\n'));
    const LoadedText fits = LoadTextFile(Path("fits.txt"));
    ASSERT_EQ(fits.status, LoadStatus::Loaded);
    // Every LF becomes CR LF: still within the field's 65 525 characters.
    EXPECT_EQ(fits.content.text.size(), 2 * MaxTextFileSize);

    WriteAll(Path("big.txt"), QByteArray(40000, 'x'));
    const LoadedText big = LoadTextFile(Path("big.txt"));
    EXPECT_EQ(big.status, LoadStatus::TooLarge);
    EXPECT_EQ(big.size, 40000); // the whole file's size, though reading stopped at the limit

    // Zero bytes count as file contents even though the text ends at the first.
    QByteArray zeros(MaxTextFileSize + 1, '\0');
    zeros[0] = 'a';
    WriteAll(Path("zeros.txt"), zeros);
    EXPECT_EQ(LoadTextFile(Path("zeros.txt")).status, LoadStatus::TooLarge);
}

TEST_F(TextFileOnDisk, TellsAFileThatCannotBeOpenedFromOneThatCannotBeRead) {
    const LoadedText missing = LoadTextFile(Path("missing.txt"));
    EXPECT_EQ(missing.status, LoadStatus::CannotOpen);
    EXPECT_EQ(missing.error, "Die Datei oder der Ordner existiert nicht");
    // A folder must be reported as not openable, rather than as a read failure.
    EXPECT_EQ(LoadTextFile(folder.path()).status, LoadStatus::CannotOpen);
    // Root may read the file whatever its permissions say, so this part makes sense for other
    // users only.
    if (geteuid() != 0) {
        WriteAll(Path("locked.txt"), "geheim");
        QFile::setPermissions(Path("locked.txt"), QFileDevice::WriteOwner);
        EXPECT_EQ(LoadTextFile(Path("locked.txt")).status, LoadStatus::CannotOpen);
    }
    // Opens, but reading its first page fails.
    const LoadedText broken = LoadTextFile(QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(broken.status, LoadStatus::ReadFailed);
    // Checks just that a reason is given, without fixing its wording.
    EXPECT_FALSE(broken.error.isEmpty());
}
