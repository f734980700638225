#include "info/program_file_check.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

namespace zw::info {

namespace {

constexpr int MarkerSize = 16;
constexpr int DigestSize = 32;

// The reserved place: a marker that occurs nowhere else in the file, then
// the digest. Volatile, so that the compiler keeps it in the file as written
// and no copy of the marker appears anywhere else (the code reads it at run
// time); used, so that it stays in the program file, which calls none of
// this code itself.
[[gnu::used]] const volatile unsigned char ProgramStamp[MarkerSize + DigestSize] = {
    0xaa, 0xd7, 0x97, 0xd7, 0x1d, 0x56, 0xf6, 0x41, 0x55, 0x3e, 0xaf, 0xb4, 0xae, 0xac, 0x6f, 0x8f,
};

QByteArray Marker() {
    QByteArray marker(MarkerSize, '\0');
    for (int i = 0; i < MarkerSize; ++i) {
        marker[i] = char(ProgramStamp[i]);
    }
    return marker;
}

// Where the digest sits in bytes: behind the one marker; -1 when there is no
// marker or more than one.
qsizetype DigestPlace(const QByteArray& bytes) {
    const QByteArray marker = Marker();
    const qsizetype found = bytes.indexOf(marker);
    if (found < 0 || found + MarkerSize + DigestSize > bytes.size() ||
        bytes.indexOf(marker, found + 1) >= 0) {
        return -1;
    }
    return found + MarkerSize;
}

// The digest of the file's bytes with its own place counted as zeros.
QByteArray Digest(const QByteArray& bytes, qsizetype place) {
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    hash.addData(QByteArrayView(bytes).first(place));
    hash.addData(QByteArray(DigestSize, '\0'));
    hash.addData(QByteArrayView(bytes).sliced(place + DigestSize));
    return hash.result();
}

bool ReadAll(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    return true;
}

} // namespace

bool StampProgramFile(const QString& path, QString* error) {
    QByteArray bytes;
    if (!ReadAll(path, bytes, error)) {
        return false;
    }
    const qsizetype place = DigestPlace(bytes);
    if (place < 0) {
        if (error) {
            *error = QStringLiteral("no single place for the digest");
        }
        return false;
    }
    bytes.replace(place, DigestSize, Digest(bytes, place));
    // In place: the file keeps its permissions and owner.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(place) ||
        file.write(bytes.constData() + place, DigestSize) != DigestSize || !file.flush()) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    return true;
}

bool ProgramFileIntact(const QString& path) {
    QByteArray bytes;
    if (!ReadAll(path, bytes, nullptr)) {
        return false;
    }
    const qsizetype place = DigestPlace(bytes);
    return place >= 0 && bytes.mid(place, DigestSize) == Digest(bytes, place);
}

} // namespace zw::info
