#pragma once

#include <QFont>
#include <QString>

class QDialog;
class QWidget;

namespace zw::platform {

// Modal results, with the numbers the program's dialogs and boxes return.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

enum class MsgDlgType { Warning, Error, Information, Confirmation };

enum MsgDlgButton : int { mbYes = 1, mbNo = 2, mbOK = 4 };
using MsgDlgButtons = int; // a combination of MsgDlgButton values

// What the open and save dialogs ask of the chosen file.
enum FileDialogOption : int {
    ofHideReadOnly = 1,     // no "read-only" check box
    ofFileMustExist = 2,    // only an existing file can be chosen
    ofOverwritePrompt = 4,  // ask before an existing file is chosen for saving
    ofPathMustExist = 8,    // the chosen file's folder must exist
    ofNoReadOnlyReturn = 16 // a file that cannot be written cannot be chosen
};
using FileDialogOptions = int; // a combination of FileDialogOption values

// One modal interaction the program is about to start: what a person would be
// asked, with everything a test needs to tell the cases apart.
struct ModalRequest {
    enum class Kind { Message, Form, OpenFile, SaveFile, Font };
    Kind kind = Kind::Message;
    QWidget* window = nullptr; // the raising window, or the form shown modally
    // Message boxes.
    QString text;
    MsgDlgType type = MsgDlgType::Information;
    MsgDlgButtons buttons = mbOK;
    // File and font dialogs.
    QString caption;
    QString fileName; // proposed file name (with its folder)
    QString filter;   // Qt filter string
    FileDialogOptions fileOptions = 0;
    QFont font;
};

// The person's answer: the modal result, and for file and font dialogs the
// chosen file or font (used when the result is mrOk).
struct ModalAnswer {
    int result = mrCancel;
    QString fileName;
    QFont font;
};

// Answers modal interactions in place of a person. While one is installed, no
// box or dialog is shown at all.
class ModalInterceptor {
  public:
    virtual ~ModalInterceptor() = default;
    virtual ModalAnswer Answer(const ModalRequest& request) = 0;
};

// Installs an interceptor for its lifetime and puts back the one before it.
class ScopedModalInterceptor {
  public:
    explicit ScopedModalInterceptor(ModalInterceptor& interceptor);
    ~ScopedModalInterceptor();
    ScopedModalInterceptor(const ScopedModalInterceptor&) = delete;
    ScopedModalInterceptor& operator=(const ScopedModalInterceptor&) = delete;

  private:
    ModalInterceptor* previous_;
};

// Runs a modal interaction: asks the installed interceptor, or, without one,
// shows the real thing through show(). Every modal box, dialog and form of
// the program goes through here.
ModalAnswer RunModal(const ModalRequest& request, ModalAnswer (*show)(const ModalRequest&));

// Shows a form of the program modally and returns its modal result. Under an
// interceptor the form is not shown; the interceptor may fill its controls
// before it answers.
int ShowModal(QDialog* form);

} // namespace zw::platform
