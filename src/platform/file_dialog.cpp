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

ModalAnswer ShowFileDialog(const ModalRequest& request) {
    const std::unique_ptr<QFileDialog> dialog = CreateFileDialog(request);
    ModalAnswer answer;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        answer.result = mrOk;
        answer.fileName = dialog->selectedFiles().first();
    }
    return answer;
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

std::unique_ptr<QFileDialog> CreateFileDialog(const ModalRequest& request) {
    auto dialog = std::make_unique<CheckedFileDialog>(request.window, request.fileOptions);
    // Qt's own dialog on every desktop: it matches patterns regardless of
    // case, as the program's filters expect, and speaks German.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The descriptions alone, as the filters were designed to read.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // The overwrite question is the dialog's own check at OK.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setWindowTitle(request.caption);
    const bool save = request.kind == ModalRequest::Kind::SaveFile;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.fileOptions & ofFileMustExist ? QFileDialog::ExistingFile
                                                              : QFileDialog::AnyFile);
    dialog->setNameFilters(request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    const QFileInfo proposed(request.fileName);
    dialog->setDirectory(proposed.absolutePath());
    if (!proposed.fileName().isEmpty()) {
        dialog->selectFile(proposed.fileName());
    }
    return dialog;
}

bool FileDialog::Execute(QWidget* parent) {
    ModalRequest request;
    request.kind =
        mode_ == Mode::Open ? ModalRequest::Kind::OpenFile : ModalRequest::Kind::SaveFile;
    request.window = parent;
    request.caption = title_;
    request.fileName = fileName_.isEmpty() ? LastFolder() + QLatin1Char('/')
                                           : QDir(LastFolder()).absoluteFilePath(fileName_);
    request.filter = QtNameFilters(filter_).join(QStringLiteral(";;"));
    request.fileOptions = options_;
    const ModalAnswer answer = RunModal(request, ShowFileDialog);
    if (answer.result != mrOk || answer.fileName.isEmpty()) {
        return false;
    }
    fileName_ = QFileInfo(answer.fileName).absoluteFilePath();
    LastFolder() = QFileInfo(fileName_).absolutePath();
    return true;
}

} // namespace zw::platform
