#include "common/file_contents.h"
#include "platform/text_file.h"

#include "common/read_only_folder.h"
#include "common/small_file_system.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zw::platform;

namespace {

using zw::testing::ReadAll;
using zw::testing::WriteAll;

const char* NameOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Windows1252:
        return "Windows-1252";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8WithBom:
        return "UTF-8 with BOM";
    }
    return "?";
}

} // namespace

TEST(TextFile, DecodesUtf8OrTheWindowsCodePageAndEndsAtAZeroByte) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
    };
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
        {"zero byte ends the text", QByteArray("ab\0cd", 5), "ab", TextEncoding::Windows1252},
        {"only the bytes before the zero count", QByteArray("\xC3\xBC\0\xFF", 4), u"ü"_qs,
         TextEncoding::Utf8},
        {"zero byte first", QByteArray("\0\xFC", 2), "", TextEncoding::Windows1252},
        {"empty", "", "", TextEncoding::Windows1252},
        {"line breaks", "a\nb\rc\r\nd\n\re\r\r\n", "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n",
         TextEncoding::Windows1252},
        {"utf8 line breaks", "\xC3\xA4\n\r", u"ä\r\n\r\n"_qs, TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        const DecodedText decoded = DecodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_STREQ(NameOf(decoded.encoding), NameOf(c.encoding)) << c.name;
    }
}

TEST(TextFile, EveryWindowsByteComesBackAsItWas) {
    QByteArray bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n') {
            bytes.append(char(b));
        }
    }
    bytes.append("\r\n");
    const DecodedText decoded = DecodeText(bytes);
    ASSERT_EQ(decoded.encoding, TextEncoding::Windows1252);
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
    WriteAll(Path("fits.txt"), QByteArray(MaxTextFileSize, '\n'));
    const LoadedText fits = LoadTextFile(Path("fits.txt"));
    ASSERT_EQ(fits.status, LoadStatus::Loaded);
    // Every LF becomes CR LF: still within the field's 65 525 characters.
    EXPECT_EQ(fits.content.text.size(), 2 * MaxTextFileSize);

    WriteAll(Path("big.txt"), QByteArray(MaxTextFileSize + 1, 'x'));
    EXPECT_EQ(LoadTextFile(Path("big.txt")).status, LoadStatus::TooLarge);

    // Zero bytes count as file contents even though the text ends at the first.
    QByteArray zeros(MaxTextFileSize + 1, '\0');
    zeros[0] = 'a';
    WriteAll(Path("zeros.txt"), zeros);
    EXPECT_EQ(LoadTextFile(Path("zeros.txt")).status, LoadStatus::TooLarge);
}

TEST_F(TextFileOnDisk, TellsAFileThatCannotBeOpenedFromOneThatCannotBeRead) {
    EXPECT_EQ(LoadTextFile(Path("missing.txt")).status, LoadStatus::CannotOpen);
    EXPECT_EQ(LoadTextFile(folder.path()).status, LoadStatus::CannotOpen);
    if (geteuid() != 0) {
        WriteAll(Path("locked.txt"), "geheim");
        QFile::setPermissions(Path("locked.txt"), QFileDevice::WriteOwner);
        EXPECT_EQ(LoadTextFile(Path("locked.txt")).status, LoadStatus::CannotOpen);
    }
    // Opens, but reading its first page fails.
    const LoadedText broken = LoadTextFile(QStringLiteral("/proc/self/mem"));
    EXPECT_EQ(broken.status, LoadStatus::ReadFailed);
    EXPECT_FALSE(broken.error.isEmpty());
}

TEST_F(TextFileOnDisk, SavesExactlyTheBytesCreatingOrReplacingTheFile) {
    const QByteArray first("eins\r\nzwei");
    ASSERT_EQ(SaveTextFile(Path("a.txt"), first), SaveStatus::Saved);
    EXPECT_EQ(ReadAll(Path("a.txt")), first);
    ASSERT_EQ(SaveTextFile(Path("a.txt"), "neu"), SaveStatus::Saved);
    EXPECT_EQ(ReadAll(Path("a.txt")), "neu");
    ASSERT_EQ(SaveTextFile(Path("a.txt"), ""), SaveStatus::Saved);
    EXPECT_EQ(ReadAll(Path("a.txt")), "");
    EXPECT_EQ(Names(), QStringList{"a.txt"});
}

TEST_F(TextFileOnDisk, AFileThatCannotBeCreatedLeavesNothingBehind) {
    EXPECT_EQ(SaveTextFile(Path("fehlt/a.txt"), "x"), SaveStatus::CannotCreate);
    EXPECT_FALSE(QFileInfo::exists(Path("fehlt")));

    WriteAll(Path("alt.txt"), "alt");
    zw::testing::ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.ok()) {
        GTEST_SKIP() << "cannot make a read-only folder here";
    }
    EXPECT_EQ(SaveTextFile(Path("alt.txt"), "neu"), SaveStatus::CannotCreate);
    EXPECT_EQ(SaveTextFile(Path("neu.txt"), "neu"), SaveStatus::CannotCreate);
    EXPECT_EQ(ReadAll(Path("alt.txt")), "alt");
    EXPECT_EQ(Names(), QStringList{"alt.txt"});
}

TEST_F(TextFileOnDisk, AFullDiskKeepsTheOldFileAndLeavesNoTruncatedOne) {
    zw::testing::SmallFileSystem disk(folder.path(), 64);
    if (!disk.ok()) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    WriteAll(Path("alt.txt"), "alter Text");
    EXPECT_EQ(SaveTextFile(Path("alt.txt"), QByteArray(65525, 'x')), SaveStatus::WriteFailed);
    EXPECT_EQ(ReadAll(Path("alt.txt")), "alter Text");
    EXPECT_EQ(SaveTextFile(Path("neu.txt"), QByteArray(65525, 'x')), SaveStatus::WriteFailed);
    EXPECT_EQ(Names(), QStringList{"alt.txt"});
    // What fits is written.
    EXPECT_EQ(SaveTextFile(Path("klein.txt"), "passt"), SaveStatus::Saved);
    EXPECT_EQ(ReadAll(Path("klein.txt")), "passt");
}
