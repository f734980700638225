#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

namespace zw::testing {

// Mounts a file system of a few kilobytes on a folder for as long as it
// lives, so that a test can fill the disk; with inodes, it also holds no
// more than that many files and folders (its own top folder counts), so that
// no new file can be created beside the existing ones. Only root may mount;
// ok() tells whether it worked here.
class SmallFileSystem {
  public:
    SmallFileSystem(const QString& path, int kilobytes, int inodes = 0)
        : path_(QFile::encodeName(path)) {
        if (geteuid() != 0) {
            return;
        }
        QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (inodes > 0) {
            options += ",nr_inodes=" + QByteArray::number(inodes);
        }
        ok_ = mount("zw_small", path_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallFileSystem() {
        if (ok_) {
            umount(path_.constData());
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool ok() const { return ok_; }

  private:
    QByteArray path_;
    bool ok_ = false;
};

} // namespace zw::testing
