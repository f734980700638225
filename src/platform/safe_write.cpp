#include "platform/safe_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zw::platform {

namespace {

WriteResult Failed(WriteStatus status, int error, const QFileDevice& file) {
    return {status, SystemReason(error, file.errorString())};
}

// Rewrites the existing file in place: the old content is gone once the
// file is opened, so first make sure the new one fits.
WriteResult WriteDirectly(const QString& path, const QByteArray& bytes) {
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    if (!volume.isValid() || volume.bytesAvailable() < bytes.size()) {
        return {WriteStatus::WriteFailed, SystemReason(ENOSPC)};
    }
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return Failed(WriteStatus::CannotCreate, errno, file);
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        return Failed(WriteStatus::WriteFailed, errno, file);
    }
    // Space a file system hands out only when the data reaches the disk.
    if (::fsync(file.handle()) != 0) {
        return Failed(WriteStatus::WriteFailed, errno, file);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return Failed(WriteStatus::WriteFailed, errno, file);
    }
    return {};
}

} // namespace

WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int error = errno;
        const QFileInfo target(path);
        if (target.isFile() && target.isWritable()) {
            return WriteDirectly(path, bytes);
        }
        return Failed(WriteStatus::CannotCreate, error, file);
    }
    // On a full disk a write can come up short while QSaveFile would still
    // commit what it got.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        file.cancelWriting(); // the temporary file goes, the old file stays
        return Failed(WriteStatus::WriteFailed, error, file);
    }
    errno = 0;
    if (!file.commit()) {
        return Failed(WriteStatus::WriteFailed, errno, file);
    }
    return {};
}

QString SystemReason(int error, const QString& fallback) {
    switch (error) {
    case EACCES:
        return QStringLiteral("Keine Berechtigung");
    case EPERM:
        return QStringLiteral("Die Operation ist nicht erlaubt");
    case ENOSPC:
        return QStringLiteral("Kein Speicherplatz auf dem Gerät");
    case EDQUOT:
        return QStringLiteral("Der zugewiesene Plattenplatz (Quota) ist überschritten");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist nur lesbar");
    case ENOENT:
        return QStringLiteral("Die Datei oder der Ordner existiert nicht");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Das ist ein Ordner");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß");
    case EIO:
        return QStringLiteral("Ein- oder Ausgabefehler");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei ist in Benutzung");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele offene Dateien");
    case ELOOP:
        return QStringLiteral("Zu viele Ebenen symbolischer Verknüpfungen");
    case EBADF: // a pipe's end that was closed before the start
        return QStringLiteral("Der Datenstrom ist nicht geöffnet");
    default:
        break;
    }
    if (!fallback.isEmpty()) {
        return fallback;
    }
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                      : QStringLiteral("Unbekannter Fehler");
}

} // namespace zw::platform
