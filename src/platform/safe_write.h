#pragma once

#include <QByteArray>
#include <QString>

namespace zw::platform {

enum class WriteStatus {
    Written,
    CannotCreate, // neither the file nor its temporary twin can be created
    WriteFailed,  // the bytes did not all reach the disk, or there is no room for them
};

struct WriteResult {
    WriteStatus status = WriteStatus::Written;
    QString reason; // the system's reason, in German, when not Written
};

// The one way the program writes a file: bytes become the whole content of
// the file at path, and the file is replaced only once every byte is
// written, so that on any failure the old file stays as it was and nothing
// else is left in its folder. Where the temporary file cannot be created
// beside the target (a folder the user may not write) but the target itself
// exists and may be written, the target is written directly, and only when
// its volume has room for every byte.
WriteResult WriteFileSafely(const QString& path, const QByteArray& bytes);

// The system's reason for the error number, in German ("Keine Berechtigung",
// "Kein Speicherplatz auf dem Gerät"); fallback when the number is unknown.
QString SystemReason(int error, const QString& fallback = {});

} // namespace zw::platform
