#pragma once

#include "platform/modal_seam.h"

#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QWidget;

namespace zw::platform {

// Qt's name filters for a filter string of pairs "description|patterns",
// the pairs and the patterns of one pair separated by "|" and ";":
// "Alle Dateien|*.*|Texte|*.TXT;*.HTM". "*.*" means every file, dotted or
// not. A pair without patterns is left out; a lone last description is its
// own pattern list. Empty when nothing is left (the dialog then lists every
// file).
QStringList QtNameFilters(const QString& filter);

// An open or save dialog that keeps its title, filter, options and file name
// from one run to the next, as a form's dialog component does.
class FileDialog {
  public:
    enum class Mode { Open, Save };

    explicit FileDialog(Mode mode) : mode_(mode) {}

    void SetTitle(const QString& title) { title_ = title; }
    QString Title() const { return title_; }
    // A filter string as QtNameFilters() reads it.
    void SetFilter(const QString& filter) { filter_ = filter; }
    void SetOptions(FileDialogOptions options) { options_ = options; }
    // The file offered first, and after Execute() the file chosen. A name
    // without a folder stands in the folder a file dialog last went to.
    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    QString FileName() const { return fileName_; }

    // Shows the dialog modally, raised from parent. True when the person
    // chose a file; FileName() then holds it with its folder.
    bool Execute(QWidget* parent);

  private:
    Mode mode_;
    QString title_;
    QString filter_;
    FileDialogOptions options_ = 0;
    QString fileName_;
};

// The dialog that Execute() shows for request.
// Its checks at OK follow the request's options; their messages are raised
// through MessageDlg().
// Types and icons come from file names alone, sizes and dates are in the
// German form, and a typed name is taken literally as one file name.
std::unique_ptr<QFileDialog> CreateFileDialog(const FileRequest& request);

// The file the person chose in a dialog of CreateFileDialog() at OK, with
// its folder; empty before.
QString ChosenFile(const QFileDialog& dialog);

} // namespace zw::platform
