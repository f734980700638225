#include "platform/instance_registry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zw::platform {

namespace {

// More copies than anyone runs; stops the search when the folder is unusable.
constexpr int HighestNumber = 9999;

enum class Claim { Held, Taken, Gone, Failed };

// Locks the file at path for this process. A file that another copy removed
// between our opening and our lock (it gave the title up) is Gone: the title
// must be asked for again under a fresh file.
Claim TryLock(const QByteArray& path, int& fd) {
    fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Claim::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        fd = -1;
        return taken ? Claim::Taken : Claim::Failed;
    }
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) != 0 || ::stat(path.constData(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        fd = -1;
        return Claim::Gone;
    }
    return Claim::Held;
}

} // namespace

InstanceRegistry::InstanceRegistry(QString folder) : folder_(std::move(folder)) {
    if (folder_.isEmpty()) {
        folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (folder_.isEmpty()) {
        folder_ = QDir::tempPath();
    }
}

InstanceRegistry::~InstanceRegistry() {
    Release();
}

QString InstanceRegistry::LockPath(const QString& name, int number) const {
    // The title may hold characters a file name cannot; encode them.
    const QString safe = QString::fromLatin1(QUrl::toPercentEncoding(name));
    return QDir(folder_).filePath(QStringLiteral("%1-%2.title.lock").arg(safe).arg(number));
}

void InstanceRegistry::Release() {
    if (lockFile_ >= 0) {
        // Removed while still locked, so that no copy locks the old file and
        // believes it holds the title.
        ::unlink(QFile::encodeName(lockPath_).constData());
        ::close(lockFile_);
    }
    lockFile_ = -1;
    lockPath_.clear();
    number_ = 0;
}

QString InstanceRegistry::ClaimTitle(const QString& name) {
    Release();
    QDir().mkpath(folder_);
    // The lock is the system's, on the open file: nothing is written, so the
    // start never waits for the disk.
    constexpr int Attempts = 8;
    for (int n = 1; n <= HighestNumber; ++n) {
        const QString path = LockPath(name, n);
        const QByteArray file = QFile::encodeName(path);
        Claim claim = Claim::Gone;
        int fd = -1;
        for (int attempt = 0; attempt < Attempts && claim == Claim::Gone; ++attempt) {
            claim = TryLock(file, fd);
        }
        if (claim == Claim::Held) {
            lockFile_ = fd;
            lockPath_ = path;
            number_ = n;
            return name + QLatin1Char(' ') + QString::number(n);
        }
        if (claim != Claim::Taken) {
            break; // the folder cannot take locks: no numbering possible
        }
    }
    return name + QStringLiteral(" 1");
}

} // namespace zw::platform
