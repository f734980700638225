#include "platform/file_dialog.h"

#include "platform/message_dlg.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

namespace zw::platform {

namespace {

// The folder a file dialog last went to, shared by both dialogs like a
// current folder; a name without a folder is offered there.
QString& LastFolder() {
    static QString folder = QDir::currentPath();
    return folder;
}

// The dialog property that holds the file chosen at OK.
constexpr char ChosenFileProperty[] = "zwChosenFile";

// Types and icons by the file's name alone: finding them by content reads
// every file the dialog lists, and a special file (as under /proc) may
// never answer.
class NameOnlyIconProvider : public QFileIconProvider {
  public:
    QIcon icon(const QFileInfo& info) const override {
        if (!info.isFile()) {
            return QFileIconProvider::icon(info);
        }
        const QMimeType mime = MimeType(info);
        return QIcon::fromTheme(
            mime.iconName(),
            QIcon::fromTheme(mime.genericIconName(), QFileIconProvider::icon(IconType::File)));
    }
    QString type(const QFileInfo& info) const override {
        return info.isFile() ? MimeType(info).comment() : QFileIconProvider::type(info);
    }
    using QFileIconProvider::icon;

  private:
    QMimeType MimeType(const QFileInfo& info) const {
        return mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
    QMimeDatabase mimes_;
};

// Sizes and dates in the German form, whatever the system's locale says.
class GermanFileDetails : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files ||
            (index.column() != Size && index.column() != Modified)) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        if (index.column() == Modified) {
            return german_.toString(files->lastModified(source),
                                    QStringLiteral("dd.MM.yyyy HH:mm"));
        }
        if (files->isDir(source)) {
            return QString();
        }
        return german_.formattedDataSize(files->size(source));
    }

  private:
    const QLocale german_{QLocale::German, QLocale::Germany};
};

// Checks the chosen file against the options at OK, asking and warning
// through MessageDlg() so that every question is one of the program's.
class CheckedFileDialog : public QFileDialog {
  public:
    CheckedFileDialog(QWidget* parent, FileDialogOptions options)
        : QFileDialog(parent), options_(options) {}

    void accept() override {
        // A typed name is one file's name, double quotes and all: the
        // dialog itself would read quoted names as a list of files.
        const auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = nameBox ? nameBox->text() : QString();
        if (typed.contains(QLatin1Char('"'))) {
            const QFileInfo info(directory().absoluteFilePath(typed));
            if (info.isDir()) {
                setDirectory(info.absoluteFilePath());
            } else if (Acceptable(info)) {
                setProperty(ChosenFileProperty, info.absoluteFilePath());
                QDialog::accept();
            }
            return;
        }
        const QStringList files = selectedFiles();
        const QFileInfo info(files.value(0));
        // A folder typed or chosen is entered, not returned.
        if (files.isEmpty() || info.isDir() || Acceptable(info)) {
            setProperty(ChosenFileProperty, files.value(0));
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
    if (dialog->exec() == QDialog::Accepted && !ChosenFile(*dialog).isEmpty()) {
        return ChosenFile(*dialog);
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
    // The dialog's file list asks it from its own thread, even while the
    // dialog goes: it lives as long as the program.
    static auto* const icons = new NameOnlyIconProvider;
    dialog->setIconProvider(icons);
    dialog->setProxyModel(new GermanFileDetails(dialog.get()));
    // Every column readable at once.
    dialog->setViewMode(QFileDialog::Detail);
    dialog->resize(880, 540);
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        details->header()->resizeSection(GermanFileDetails::Name, 300);
        details->header()->resizeSection(GermanFileDetails::Size, 100);
        details->header()->resizeSection(GermanFileDetails::Type, 180);
        details->header()->resizeSection(GermanFileDetails::Modified, 130);
    }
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

QString ChosenFile(const QFileDialog& dialog) {
    return dialog.property(ChosenFileProperty).toString();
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
