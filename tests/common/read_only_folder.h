#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

namespace zw::testing {

// Makes a folder read-only for as long as it lives. Root may write into any
// folder that is only marked read-only, so for root the folder is bound onto
// itself as a read-only mount. ok() tells whether that worked here.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path)) {
        if (geteuid() != 0) {
            ok_ = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return;
        }
        if (mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) != 0) {
            return;
        }
        mounted_ = true;
        ok_ = mount(nullptr, path_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                    nullptr) == 0;
    }
    ~ReadOnlyFolder() {
        if (mounted_) {
            umount(path_.constData());
        } else if (geteuid() != 0) {
            QFile::setPermissions(QFile::decodeName(path_), QFileDevice::ReadOwner |
                                                                QFileDevice::WriteOwner |
                                                                QFileDevice::ExeOwner);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return ok_; }

  private:
    QByteArray path_;
    bool ok_ = false;
    bool mounted_ = false;
};

} // namespace zw::testing
