/*
 * Checks ProfileFile, which reads and changes keys in an INI-style file, against real files in a
 * temporary folder. The reading rules are a table of parameterised cases: each puts its bytes on
 * disk, opens them and looks up one key. The writing tests call writeString, then save, and
 * compare the resulting file byte for byte, so a changed line break or blank elsewhere in the file
 * counts as a failure. Refused values and a failed save are checked the same way, by what the file
 * holds afterwards.
 */
#include "platform/profile_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/read_only_folder.h"

#include <gtest/gtest.h>

using zw::platform::ProfileFile;

namespace {

class ProfileFileTest : public testing::Test {
  protected:
    // Returns the path so that a test can write the file and open it in one expression. The local
    // QFile closes on return, so the bytes are on disk before a ProfileFile reads them.
    QString Write(const QByteArray& bytes) {
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path_;
    }
    QByteArray Contents() const {
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir_;
    // Must stay below dir_, because members are initialised in the order of declaration and this
    // one asks dir_ for its path. It only names the file; nothing exists there until a test writes
    // or saves.
    QString path_ = dir_.filePath(QStringLiteral("zettelwerk.INI"));
};

struct ReadCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString want; // a null string: the default
};

// Lets GoogleTest print a failing case by its name instead of dumping the object's bytes. It is
// found by argument lookup, so it has to stay in the namespace of ReadCase.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRead : public ProfileFileTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileRead, FollowsTheProfileRules) {
    const ReadCase& c = GetParam();
    const ProfileFile file(Write(c.file));
    const QString got = file.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                        QStringLiteral("<default>"));
    // Null and empty differ here: "empty_value" wants "", which is not null, so the result must be
    // empty, while a QString() in the table means the key was not found and the default came back.
    EXPECT_EQ(got, c.want.isNull() ? QStringLiteral("<default>") : c.want);
}

// Where a rule could go two ways, the case pins one. In "first_duplicate_section_wins" the key b
// stands only in the second [S], so it is not found. In "only_one_pair_removed" the value ""v""
// loses its outer quotes and reads "v" with one pair left. In "windows_1252_fallback" the bytes FC
// DF 80 are not valid UTF-8 and are therefore read as ß-style single-byte characters, giving
// Grüß€.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(ReadCase{"crlf", "[S]\r\nk=v\r\n", "S", "k", "v"},
                    ReadCase{"lf", "[S]\nk=v\n", "S", "k", "v"},
                    ReadCase{"lone_cr", "[S]\rk=v\rx=y", "S", "x", "y"},
                    ReadCase{"last_line_without_break", "[S]\r\nk=v", "S", "k", "v"},
                    ReadCase{"blanks_trimmed", "[S]\r\n \t k \x1A= \t v w \x0B\r\n", "S", "k",
                             "v w"},
                    ReadCase{"double_quotes_removed", "[S]\r\nk=\" v \"\r\n", "S", "k", " v "},
                    ReadCase{"single_quotes_removed", "[S]\r\nk='v'\r\n", "S", "k", "v"},
                    ReadCase{"unmatched_quotes_kept", "[S]\r\nk=\"v'\r\n", "S", "k", "\"v'"},
                    ReadCase{"lone_quote_kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
                    ReadCase{"only_one_pair_removed", "[S]\r\nk=\"\"v\"\"\r\n", "S", "k", "\"v\""},
                    ReadCase{"empty_value", "[S]\r\nk=\r\n", "S", "k", ""},
                    ReadCase{"case_insensitive", "[sEcTiOn]\r\nKeY=v\r\n", "Section", "key", "v"},
                    ReadCase{"comment_is_no_key", "[S]\r\n;k=v\r\n", "S", "k", QString()},
                    ReadCase{"hash_is_not_special", "[S]\r\n#k=v\r\n", "S", "#k", "v"},
                    ReadCase{"line_without_equals", "[S]\r\nk\r\n", "S", "k", QString()},
                    ReadCase{"first_duplicate_key_wins", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},
                    ReadCase{"first_duplicate_section_wins", "[S]\r\na=1\r\n[T]\r\n[S]\r\nb=2\r\n",
                             "S", "b", QString()},
                    ReadCase{"other_section", "[T]\r\nk=v\r\n", "S", "k", QString()},
                    ReadCase{"key_before_any_section", "k=v\r\n[S]\r\n", "S", "k", QString()},
                    ReadCase{"value_keeps_equals", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
                    ReadCase{"utf8", "[S]\r\nk=Grüße\r\n", "S", "k", QStringLiteral("Grüße")},
                    ReadCase{"windows_1252_fallback", "[S]\r\nk=Gr\xFC\xDF\x80\r\n", "S", "k",
                             QStringLiteral("Grüß€")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, MissingFileReadsAsEmpty) {
    const ProfileFile file(path_);
    EXPECT_EQ(file.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));
}

// The input mixes CR LF, LF and CR on purpose, and all of them must survive. "Key = old" becomes
// "Key=new": the file's spelling of the key stays, the blanks around the equals sign go. "Added"
// lands behind unknown=u, before the blank line that closes the section. "z=9" has no line break,
// so it gets one before [Fresh] is appended.
TEST_F(ProfileFileTest, WritingKeepsEveryOtherByte) {
    Write("; settings\r\n[Other]\nx = 1 \n\n[Zettelwerk]\r\nKey = old\r\nunknown=u\r\n\r\n"
          "[Last]\rz=9");
    ProfileFile file(path_);
    file.writeString(QStringLiteral("zettelwerk"), QStringLiteral("key"), QStringLiteral("new"));
    file.writeString(QStringLiteral("Zettelwerk"), QStringLiteral("Added"), QStringLiteral("a"));
    file.writeString(QStringLiteral("Fresh"), QStringLiteral("f"), QStringLiteral("1"));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(Contents(),
              QByteArray("; settings\r\n[Other]\nx = 1 \n\n[Zettelwerk]\r\nKey=new\r\nunknown=u\r\n"
                         "Added=a\r\n\r\n[Last]\rz=9\r\n[Fresh]\r\nf=1\r\n"));
}

TEST_F(ProfileFileTest, NewFileGetsItsSection) {
    ProfileFile file(path_);
    file.writeString(QStringLiteral("Zettelwerk"), QStringLiteral("a"), QStringLiteral("1"));
    // The second write has to find the section the first one added, although nothing is saved yet;
    // otherwise the header would appear twice.
    file.writeString(QStringLiteral("Zettelwerk"), QStringLiteral("b"), QStringLiteral("2"));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(Contents(), QByteArray("[Zettelwerk]\r\na=1\r\nb=2\r\n"));
}

// Blanks at the ends of a value are trimmed on reading, so a caller who needs them writes the
// quotes as part of the value. Reading removes that one pair and leaves the blanks inside it.
TEST_F(ProfileFileTest, QuotedValuesWithBlanksRoundTrip) {
    {
        ProfileFile file(path_);
        file.writeString(QStringLiteral("S"), QStringLiteral("lead"), QStringLiteral("\" x\""));
        file.writeString(QStringLiteral("S"), QStringLiteral("trail"), QStringLiteral("\"ä \""));
        ASSERT_TRUE(file.save());
    }
    // A second object, so that the values come from the saved file and not from the memory of the
    // one that wrote them.
    const ProfileFile file(path_);
    EXPECT_EQ(file.readString(QStringLiteral("S"), QStringLiteral("lead"), {}),
              QStringLiteral(" x"));
    EXPECT_EQ(file.readString(QStringLiteral("S"), QStringLiteral("trail"), {}),
              QStringLiteral("ä "));
}

TEST_F(ProfileFileTest, AValueThatWouldBreakTheLinesIsRefusedAndTheOldOneStays) {
    Write("[S]\r\nk=old\r\n");
    ProfileFile file(path_);
    // The length 3 is given so that the zero character becomes part of the string instead of
    // ending it after "x".
    for (const QString& value : {QStringLiteral("x\r\nInjected=1"), QStringLiteral("x\nInjected=1"),
                                 QStringLiteral("x\rInjected=1"), QString::fromUtf16(u"x\0y", 3)}) {
        EXPECT_FALSE(file.writeString(QStringLiteral("S"), QStringLiteral("k"), value));
        // A key that does not exist yet takes the adding path rather than the replacing one, and
        // must be refused just the same.
        EXPECT_FALSE(file.writeString(QStringLiteral("S"), QStringLiteral("new"), value));
    }
    // A tab does not break the line, so it is accepted and stored as it is, even though reading
    // would trim it.
    EXPECT_TRUE(
        file.writeString(QStringLiteral("S"), QStringLiteral("tab"), QStringLiteral("\tx")));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(Contents(), QByteArray("[S]\r\nk=old\r\ntab=\tx\r\n"));
}

TEST_F(ProfileFileTest, FailedSaveLeavesTheOldFile) {
    Write("[S]\r\nk=old\r\n");
    ProfileFile file(path_);
    file.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new"));
    // Comes after Write, which needs to create the file in this folder first.
    const zw::testing::ReadOnlyFolder readOnly(dir_.path());
    if (!readOnly.ok()) {
        GTEST_SKIP() << "cannot make a read-only folder here";
    }
    EXPECT_FALSE(file.save());
    EXPECT_EQ(Contents(), QByteArray("[S]\r\nk=old\r\n"));
}

} // namespace
