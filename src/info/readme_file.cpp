/*
 * Probes the disk for README.TXT, first in the program's own folder, then in the documentation
 * folder under the install prefix.
 */
#include "info/readme_file.h"

#include <QDir>
#include <QFileInfo>

namespace zw::info {

QString ReadmeFilePath(const QString& programFile) {
    const QFileInfo program(programFile);
    const QString beside = program.absoluteDir().filePath(QStringLiteral("README.TXT"));
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    // Installed: PREFIX/bin/zettelwerk with PREFIX/share/doc/zettelwerk/README.TXT.
    QDir prefix = program.absoluteDir();
    const QString bin = QStringLiteral(ZW_INSTALL_BINDIR);
    // Only the last folder name of ZW_INSTALL_BINDIR is compared and cdUp() climbs one level, so
    // from PREFIX/bin the search goes on in PREFIX.
    if (prefix.dirName() == QFileInfo(bin).fileName() && prefix.cdUp()) {
        const QString installed = prefix.filePath(QStringLiteral(ZW_INSTALL_DOCDIR "/README.TXT"));
        if (QFileInfo::exists(installed)) {
            return QDir::cleanPath(installed);
        }
    }
    return beside;
}

} // namespace zw::info
