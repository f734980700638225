#include "platform/instance_registry.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>

namespace zw::platform {

namespace {
// More copies than anyone runs; stops the search when the folder is unusable.
constexpr int HighestNumber = 9999;
} // namespace

InstanceRegistry::InstanceRegistry(QString folder) : folder_(std::move(folder)) {
    if (folder_.isEmpty()) {
        folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (folder_.isEmpty()) {
        folder_ = QDir::tempPath();
    }
}

InstanceRegistry::~InstanceRegistry() = default;

QString InstanceRegistry::LockPath(const QString& name, int number) const {
    // The title may hold characters a file name cannot; encode them.
    const QString safe = QString::fromLatin1(QUrl::toPercentEncoding(name));
    return QDir(folder_).filePath(QStringLiteral("%1-%2.title.lock").arg(safe).arg(number));
}

QString InstanceRegistry::ClaimTitle(const QString& name) {
    lock_.reset();
    number_ = 0;
    QDir().mkpath(folder_);
    for (int n = 1; n <= HighestNumber; ++n) {
        auto lock = std::make_unique<QLockFile>(LockPath(name, n));
        // Never stale by age: only a lock whose owner is gone is taken over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            number_ = n;
            return name + QLatin1Char(' ') + QString::number(n);
        }
        if (lock->error() != QLockFile::LockFailedError) {
            break; // the folder cannot take locks: no numbering possible
        }
    }
    return name + QStringLiteral(" 1");
}

} // namespace zw::platform
