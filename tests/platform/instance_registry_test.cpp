/*
 * Claims titles in temporary folders, both from this process and from a helper process, and checks
 * the number each claim gets. A number stays taken while its InstanceRegistry lives, and lock
 * files in the folder make it known to other processes.
 */
#include "platform/instance_registry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using zw::platform::InstanceRegistry;

namespace {

const QString Name = QStringLiteral("Zettelwerk");

// Starts another process that holds the lowest free title of folder; returns
// the title it reports.
QString StartHolder(QProcess& holder, const QString& folder) {
    holder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zw_hold_title"),
                 {folder, Name});
    EXPECT_TRUE(holder.waitForStarted(5000));
    // The helper prints only after its claim, so once output arrives its number is taken and the
    // caller's own claim cannot overtake it.
    EXPECT_TRUE(holder.waitForReadyRead(5000));
    return QString::fromLocal8Bit(holder.readLine()).trimmed();
}

} // namespace

TEST(InstanceRegistry, TakesTheLowestFreeNumber) {
    QTemporaryDir folder;
    // Held by pointer so that a single copy can be destroyed early, which frees its number.
    std::vector<std::unique_ptr<InstanceRegistry>> copies;
    for (int i = 0; i < 3; ++i) {
        copies.push_back(std::make_unique<InstanceRegistry>(folder.path()));
        EXPECT_EQ(copies.back()->ClaimTitle(Name), Name + " " + QString::number(i + 1));
    }
    // Copies 1 and 3 alive: the next one is 2.
    copies[1].reset();
    InstanceRegistry next(folder.path());
    EXPECT_EQ(next.ClaimTitle(Name), Name + " 2");
    EXPECT_EQ(next.Number(), 2);
    // And with 1, 2 and 3 taken, 4.
    InstanceRegistry fourth(folder.path());
    EXPECT_EQ(fourth.ClaimTitle(Name), Name + " 4");
}

TEST(InstanceRegistry, ANumberOfAnotherRunningProcessIsTaken) {
    QTemporaryDir folder;
    QProcess holder;
    ASSERT_EQ(StartHolder(holder, folder.path()), Name + " 1");
    InstanceRegistry mine(folder.path());
    EXPECT_EQ(mine.ClaimTitle(Name), Name + " 2");
    holder.kill();
    holder.waitForFinished();
}

TEST(InstanceRegistry, TheLockOfAKilledCopyIsTakenOver) {
    QTemporaryDir folder;
    QProcess holder;
    ASSERT_EQ(StartHolder(holder, folder.path()), Name + " 1");
    holder.kill(); // SIGKILL: its lock file stays behind
    holder.waitForFinished();
    // Without a lock file left behind, the claim below would succeed without any takeover.
    ASSERT_FALSE(QDir(folder.path()).entryList({"*.lock"}, QDir::Files).isEmpty());

    InstanceRegistry mine(folder.path());
    EXPECT_EQ(mine.ClaimTitle(Name), Name + " 1");
}

TEST(InstanceRegistry, AnUnusableFolderStillGivesATitle) {
    // No folder can be created under /proc, so no lock is possible. The title still ends in 1,
    // while Number() returns 0.
    InstanceRegistry registry(QStringLiteral("/proc/no-such-folder"));
    EXPECT_EQ(registry.ClaimTitle(Name), Name + " 1");
    EXPECT_EQ(registry.Number(), 0);
}
