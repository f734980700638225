/*
 * Checks WriteFileSafely, which replaces a file's contents so that a failure leaves the old text
 * intact. The tests provoke failures with a missing folder, a read-only folder and a tiny mounted
 * file system, and look at four things: the status, the reason in words, the bytes now on disk and
 * the list of files in the folder. That list is what reveals a temporary file left behind. Cases
 * that cannot be set up on the machine are skipped.
 */
#include "platform/safe_write.h"

#include "common/file_contents.h"
#include "common/read_only_folder.h"
#include "common/small_file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

using namespace zw::platform;

namespace {

using zw::testing::ReadAll;
using zw::testing::WriteAll;

class SafeWrite : public testing::Test {
  protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also be
    // noticed.
    QStringList Names() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    // Returns the status for a short comparison and keeps the whole result in last. A check of
    // last.reason therefore refers to the latest Write and must follow it directly.
    WriteStatus Write(const QString& name, const QByteArray& bytes) {
        last = WriteFileSafely(Path(name), bytes);
        return last.status;
    }
    QTemporaryDir folder;
    WriteResult last;
};

} // namespace

TEST_F(SafeWrite, WritesExactlyTheBytesCreatingOrReplacingTheFile) {
    const QByteArray first("eins\r\nzwei");
    ASSERT_EQ(Write("a.txt", first), WriteStatus::Written);
    EXPECT_EQ(ReadAll(Path("a.txt")), first);
    ASSERT_EQ(Write("a.txt", "neu"), WriteStatus::Written);
    EXPECT_EQ(ReadAll(Path("a.txt")), "neu");
    // Each replacement here is shorter than the text before it, down to nothing, so remains of the
    // longer text would show up.
    ASSERT_EQ(Write("a.txt", ""), WriteStatus::Written);
    EXPECT_EQ(ReadAll(Path("a.txt")), "");
    EXPECT_EQ(Names(), QStringList{"a.txt"});
}

TEST_F(SafeWrite, AFileThatCannotBeCreatedLeavesNothingBehindAndSaysWhy) {
    EXPECT_EQ(Write("fehlt/a.txt", "x"), WriteStatus::CannotCreate);
    EXPECT_FALSE(QFileInfo::exists(Path("fehlt")));
    EXPECT_EQ(last.reason, "Die Datei oder der Ordner existiert nicht");

    WriteAll(Path("alt.txt"), "alt");
    // Not writable itself, so not to be written in place either.
    QFile::setPermissions(Path("alt.txt"), QFileDevice::ReadOwner);
    zw::testing::ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.ok()) {
        GTEST_SKIP() << "cannot make a read-only folder here";
    }
    // Permission bits do not stop root, so for root the refusal has to come from a read-only file
    // system (EROFS); other users meet the missing write permission (EACCES).
    const QString denied = geteuid() == 0 ? SystemReason(EROFS) : SystemReason(EACCES);
    EXPECT_EQ(Write("alt.txt", "neu"), WriteStatus::CannotCreate);
    EXPECT_EQ(last.reason, denied);
    EXPECT_EQ(Write("neu.txt", "neu"), WriteStatus::CannotCreate);
    EXPECT_EQ(last.reason, denied);
    EXPECT_EQ(ReadAll(Path("alt.txt")), "alt");
    EXPECT_EQ(Names(), QStringList{"alt.txt"});
}

TEST_F(SafeWrite, AFullDiskKeepsTheOldFileAndLeavesNoTruncatedOne) {
    // Set up before alt.txt is written, so that the old file lies on the small volume as well.
    zw::testing::SmallFileSystem disk(folder.path(), 64);
    if (!disk.ok()) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    WriteAll(Path("alt.txt"), "alter Text");
    EXPECT_EQ(Write("alt.txt", QByteArray(65525, 'x')), WriteStatus::WriteFailed);
    EXPECT_EQ(last.reason, "Kein Speicherplatz auf dem Gerät");
    EXPECT_EQ(ReadAll(Path("alt.txt")), "alter Text");
    EXPECT_EQ(Write("neu.txt", QByteArray(65525, 'x')), WriteStatus::WriteFailed);
    // Neither a partial neu.txt nor a temporary file from the two failed writes may remain.
    // Leftovers would also use up the space that the next write needs.
    EXPECT_EQ(Names(), QStringList{"alt.txt"});
    // What fits is written.
    EXPECT_EQ(Write("klein.txt", "passt"), WriteStatus::Written);
    EXPECT_EQ(ReadAll(Path("klein.txt")), "passt");
}

TEST_F(SafeWrite, AWritableFileWhereNoTemporaryFileCanBeCreatedIsWrittenInPlaceWhenItFits) {
    // Room for the folder and one file: no temporary twin can be created.
    zw::testing::SmallFileSystem disk(folder.path(), 64, 2);
    if (!disk.ok()) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    WriteAll(Path("alt.txt"), "alter Text");
    ASSERT_EQ(Write("alt.txt", "neuer Text"), WriteStatus::Written);
    EXPECT_EQ(ReadAll(Path("alt.txt")), "neuer Text");
    const QByteArray fits(40000, 'x');
    ASSERT_EQ(Write("alt.txt", fits), WriteStatus::Written);
    EXPECT_EQ(ReadAll(Path("alt.txt")), fits);
    // Writing in place reuses the existing file, so going from 40000 bytes to 4 also checks that
    // the old tail is cut off.
    ASSERT_EQ(Write("alt.txt", "kurz"), WriteStatus::Written);
    EXPECT_EQ(ReadAll(Path("alt.txt")), "kurz");

    // More than the volume holds: refused before the old text is touched.
    EXPECT_EQ(Write("alt.txt", QByteArray(65525, 'x')), WriteStatus::WriteFailed);
    EXPECT_EQ(last.reason, "Kein Speicherplatz auf dem Gerät");
    EXPECT_EQ(ReadAll(Path("alt.txt")), "kurz");

    // A file that does not exist yet cannot be written in place.
    EXPECT_EQ(Write("neu.txt", "neu"), WriteStatus::CannotCreate);
    EXPECT_EQ(Names(), QStringList{"alt.txt"});
}
