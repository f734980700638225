#include "platform/file_dialog.h"

#include "platform/message_dlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zw::platform {

namespace {

// The folder a file dialog last went to, shared by both dialogs like a
// current folder; a name without a folder is offered there.
QString& LastFolder() {
    static QString folder = QDir::currentPath();
    return folder;
}

// Checks the chosen file against the options at OK, asking and warning
// through MessageDlg() so that every question is one of the program's.
class CheckedFileDialog : public QFileDialog {
  public:
    CheckedFileDialog(QWidget* parent, FileDialogOptions options)
        : QFileDialog(parent), options_(options) {}

    void accept() override {
        const QStringList files = selectedFiles();
        const QFileInfo info(files.value(0));
        // A folder typed or chosen is entered, not returned.
        if (files.isEmpty() || info.isDir() || Acceptable(info)) {
            QFileDialog::accept();
        }
    }

  private:
    bool Acceptable(const QFileInfo& info) {
        const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
        if (options_ & ofFileMustExist && !info.exists()) {
            Warn(QStringLiteral("%1\r\nDie Datei wurde nicht gefunden.\r\n"
                                "Bitte prüfen Sie, ob der Dateiname richtig ist.")
                     .arg(name));
            return false;
        }
        if (options_ & ofPathMustExist && !info.absoluteDir().exists()) {
            Warn(QStringLiteral("%1\r\nDer Ordner existiert nicht.\r\n"
                                "Bitte prüfen Sie, ob der Pfad richtig ist.")
                     .arg(name));
            return false;
        }
        if (!info.exists()) {
            return true;
        }
        if (options_ & ofNoReadOnlyReturn && !info.isWritable()) {
            Warn(QStringLiteral("%1\r\nDie Datei ist schreibgeschützt.\r\n"
                                "Bitte wählen Sie einen anderen Namen.")
                     .arg(name));
            return false;
        }
        if (options_ & ofOverwritePrompt) {
            return MessageDlg(QStringLiteral("%1 ist bereits vorhanden.\r\n"
                                             "Möchten Sie die Datei ersetzen?")
                                  .arg(name),
                              MsgDlgType::Warning, mbYes | mbNo, this) == mrYes;
        }
        return true;
    }

    void Warn(const QString& text) { MessageDlg(text, MsgDlgType::Warning, mbOK, this); }

    FileDialogOptions options_;
};

std::optional<QString> ShowFileDialog(const FileRequest& request) {
    const std::unique_ptr<QFileDialog> dialog = CreateFileDialog(request);
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        return dialog->selectedFiles().first();
    }
    return std::nullopt;
}

} // namespace

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patternList = i + 1 < parts.size() ? parts[i + 1] : description;
        QStringList patterns;
        for (const QString& piece : patternList.split(QLatin1Char(';'))) {
            const QString pattern = piece.trimmed();
            if (pattern == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
            } else if (!pattern.isEmpty()) {
                patterns << pattern;
            }
        }
        if (patterns.isEmpty()) {
            continue;
        }
        filters << QStringLiteral("%1 (%2)").arg(
            description.isEmpty() ? patterns.join(QLatin1Char(';')) : description,
            patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

std::unique_ptr<QFileDialog> CreateFileDialog(const FileRequest& request) {
    auto dialog = std::make_unique<CheckedFileDialog>(request.window, request.options);
    // Qt's own dialog on every desktop: it matches patterns regardless of
    // case, as the program's filters expect, and speaks German.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The descriptions alone, as the filters were designed to read.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // The overwrite question is the dialog's own check at OK.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setWindowTitle(request.caption);
    const bool save = request.mode == FileRequest::Mode::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.options & ofFileMustExist ? QFileDialog::ExistingFile
                                                          : QFileDialog::AnyFile);
    dialog->setNameFilters(request.nameFilters);
    const QFileInfo proposed(request.fileName);
    dialog->setDirectory(proposed.absolutePath());
    if (!proposed.fileName().isEmpty()) {
        dialog->selectFile(proposed.fileName());
    }
    return dialog;
}

bool FileDialog::Execute(QWidget* parent) {
    FileRequest request;
    request.mode = mode_ == Mode::Open ? FileRequest::Mode::Open : FileRequest::Mode::Save;
    request.window = parent;
    request.caption = title_;
    request.fileName = fileName_.isEmpty() ? LastFolder() + QLatin1Char('/')
                                           : QDir(LastFolder()).absoluteFilePath(fileName_);
    request.nameFilters = QtNameFilters(filter_);
    request.options = options_;
    const std::optional<QString> chosen = RunModal(request, ShowFileDialog);
    if (!chosen || chosen->isEmpty()) {
        return false;
    }
    fileName_ = QFileInfo(*chosen).absoluteFilePath();
    LastFolder() = QFileInfo(fileName_).absolutePath();
    return true;
}

} // namespace zw::platform
