#pragma once

// The program file carries a digest of its own bytes: the build writes it
// into a place reserved in the file (and the install writes it again after
// stripping), and the start compares. A program file that was changed in any
// byte after it was built no longer matches.

#include <QString>

namespace zw::info {

// Writes the digest of the file at path into its reserved place. Fails, with
// the reason in error, when the file cannot be read or written or does not
// hold exactly one reserved place.
bool StampProgramFile(const QString& path, QString* error = nullptr);

// Whether the file at path holds exactly one reserved place and its digest
// matches the file's bytes. A file that cannot be read is not intact.
bool ProgramFileIntact(const QString& path);

} // namespace zw::info
