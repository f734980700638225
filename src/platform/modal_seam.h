#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class QDialog;
class QPrinter;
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

// Each kind of modal interaction is a request type of its own: what a person
// would be asked, with everything a test needs to tell the cases apart. Its
// Answer is what the person gives back.

// A message box. Answer: mrYes, mrNo or mrOk.
struct MessageRequest {
    using Answer = int;
    QWidget* window = nullptr; // the raising window
    QString text;
    MsgDlgType type = MsgDlgType::Information;
    MsgDlgButtons buttons = mbOK;
};

// The open or the save dialog. Answer: the chosen file with its folder, or
// none when the person cancelled.
struct FileRequest {
    using Answer = std::optional<QString>;
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QWidget* window = nullptr;
    QString caption;
    QString fileName;        // proposed file name (with its folder)
    QStringList nameFilters; // Qt name filters, the first one selected
    FileDialogOptions options = 0;
};

// A font with the colour it is drawn in, as the font dialog chooses them.
struct FontChoice {
    FontChoice(QFont f = {}, QColor c = Qt::black) : font(std::move(f)), color(std::move(c)) {}
    QFont font;
    QColor color;
};

// The system's font dialog. Answer: the chosen font and colour, or none on
// cancel.
struct FontRequest {
    using Answer = std::optional<FontChoice>;
    QWidget* window = nullptr;
    QString caption;
    FontChoice initial;
};

// The system's print dialog on printer, which it sets up (printer, copies,
// range, the printer's properties) when the person confirms. Answer: mrOk or
// mrCancel.
struct PrintRequest {
    using Answer = int;
    QWidget* window = nullptr;
    QPrinter* printer = nullptr;
};

// A form of the program shown modally. Answer: its modal result (mrOk,
// mrCancel or the result its buttons set).
struct FormRequest {
    using Answer = int;
    QDialog* form = nullptr;
    QString caption;
};

// Any of them, as a test sees the list of what was asked.
using ModalRequest =
    std::variant<MessageRequest, FileRequest, FontRequest, PrintRequest, FormRequest>;

// Answers modal interactions in place of a person. While one is installed, no
// box or dialog is shown at all. A new kind of interaction adds its request
// type to ModalRequest and an Answer overload here.
class ModalInterceptor {
  public:
    virtual ~ModalInterceptor() = default;
    virtual MessageRequest::Answer Answer(const MessageRequest& request) = 0;
    virtual FileRequest::Answer Answer(const FileRequest& request) = 0;
    virtual FontRequest::Answer Answer(const FontRequest& request) = 0;
    virtual PrintRequest::Answer Answer(const PrintRequest& request) = 0;
    // The interceptor may work with the form's controls before it answers.
    virtual FormRequest::Answer Answer(const FormRequest& request) = 0;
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

// The interceptor installed now, or null.
ModalInterceptor* CurrentModalInterceptor();

// Runs a modal interaction: asks the installed interceptor, or, without one,
// shows the real thing through show(). Every modal box, dialog and form of
// the program goes through here.
template <class Request>
typename Request::Answer RunModal(const Request& request,
                                  typename Request::Answer (*show)(const Request&)) {
    if (ModalInterceptor* interceptor = CurrentModalInterceptor()) {
        return interceptor->Answer(request);
    }
    return show(request);
}

// Shows a form of the program modally and returns its modal result. Under an
// interceptor the form is not shown; the interceptor may fill its controls
// before it answers.
int ShowModal(QDialog* form);

// The system's font dialog with a choice of colour, starting at initial;
// none when cancelled.
std::optional<FontChoice> RunFontDialog(QWidget* window, const FontChoice& initial,
                                        const QString& caption = {});

// The system's print dialog for printer; true when the person confirmed it,
// and printer then is set up as chosen.
bool RunPrintDialog(QWidget* window, QPrinter* printer);

} // namespace zw::platform
