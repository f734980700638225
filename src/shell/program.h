#pragma once

// What every window of the program shares, and the one way a window other
// than the main window reaches the main window. The only header of the shell
// that the other windows include.

#include "info/program_texts.h"
#include "info/text_scrambling.h"
#include "platform/modal_seam.h"
#include "shell/settings.h"
#include "text/text_buffer.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace zw::platform {
class InstanceRegistry;
}

namespace zw::shell {

class TForm1;
}
namespace zw::info {
class TAboutBox;
class THelpBox;
} // namespace zw::info
namespace zw::dialogs {
class TQueryBoxUmbruch;
class TQueryBoxQuote;
class TQueryBoxUmbrEntf;
class TOptionsBox;
class TQueryBoxReplace;
} // namespace zw::dialogs
namespace zw::print {
class TPrintBox;
}

namespace zw::shell {

// What the start of the program is given from outside. Every member has an
// initializer, so that a start may name only what it sets:
// StartOptions{.arguments = {"/M"}}.
struct StartOptions {
    QStringList arguments{};                      // the command line without the program
    QString registryFolder{};                     // empty: the user's runtime folder
    std::span<const info::ScrambledText> texts{}; // the stored program texts
    QString settingsFile{};                       // empty: the one beside the program
    // The room the undo buffer takes at start-up (text plus terminator).
    std::size_t undoBufferSize = zw::text::MaxTextBufferSize;
    // Takes that room (empty: the string's own reserve). A test gives one that
    // throws std::bad_alloc, as a machine short of memory does.
    std::function<void(std::u32string&, std::size_t)> reserveUndoBuffer = {};
    // The program file the start-up checks; empty: the running one.
    QString programFile{};
    // The module holding the windows, which the start-up checks as well;
    // empty: none (the windows are linked into the program).
    QString windowsModule{};
};

// The six options of the main window, each named by its setting; each is a
// check box there, whose handler applies the option.
enum class MainOption {
    Vordergrund,          // "&Vord."  CheckBox2
    Proportionalschrift,  // "P&rop."  CheckBox3
    Kleinschrift,         // "Klei&n." CheckBox4
    Hinweise,             // "Hin&w."  CheckBox1
    Fensterumbruch,       // "&Fens."  CheckBox5
    Clipboardverknuepfung // "&Clipb." CheckBox6
};

// The main window as the other windows see it.
class MainFormAccess {
  public:
    virtual ~MainFormAccess() = default;

    // The main window itself: the parent of the dialogs, and the window to
    // raise a box from, show, enable or bring to the front.
    virtual QWidget* Window() const = 0;

    // --- The text field Memo1 ---------------------------------------------------
    // The whole text, line breaks as CR LF.
    virtual QString Text() const = 0;
    // The length as the field counts it: a line break counts two.
    virtual int TextLength() const = 0;
    // The field's lines, as it reports them (display lines while the window
    // wraps).
    virtual QStringList Lines() const = 0;
    // The caret position (the selection's start).
    virtual int Caret() const = 0;
    // Caret keeping around an action: KeepCaret remembers the caret,
    // RestoreCaret gives the field the focus back with that caret, nothing
    // selected.
    virtual void KeepCaret() = 0;
    virtual void RestoreCaret() = 0;

    // --- The option check boxes -------------------------------------------------
    virtual bool Option(MainOption option) const = 0;
    // Ticks or clears the box; a change of its state applies the option.
    virtual void SetOption(MainOption option, bool on) = 0;

    // --- Processing steps -------------------------------------------------------
    // Replaces the whole text by text as one processing step that the undo
    // button takes back, recorded under longLabel (for messages) and
    // shortLabel (for the undo button). Afterwards nothing counts as typed,
    // the field's own undo is off, no format is marked and the caret stands at
    // the start.
    virtual void InsertStep(const QString& text, const QString& longLabel,
                            const QString& shortLabel) = 0;
    // Takes the undo buffer's room once (on failure says so) and records
    // whether undo is available; returns that.
    virtual bool AllocateUndoBuffer() = 0;
    virtual bool UndoAvailable() const = 0;
    virtual void ReleaseUndoBuffer() = 0;
    // The busy state: field and button panel disabled, hourglass cursor.
    virtual void SetBusy(bool busy) = 0;
    // The caption above the field: "Text", or what is under way.
    virtual void SetStatus(const QString& caption) = 0;

    // --- The window's names and files -------------------------------------------
    // The numbered title, e.g. "Zettelwerk 2".
    virtual QString WindowTitle() const = 0;
    // Numbers the title: programName, a blank and the lowest number no running
    // copy bears; also the application title and the caption.
    virtual void NumberWindowTitle(const QString& programName) = 0;
    // The file last loaded or saved; empty for none.
    virtual QString CurrentFileName() const = 0;
    // README.TXT beside the program file.
    virtual QString ReadmeFileName() const = 0;
    // The field holds the unchanged built-in README text; cleared by every
    // change of the text.
    virtual bool ReadmeInserted() const = 0;
    // Marks the field's text, just written, as the unchanged built-in README
    // text, so that saving proposes the README file.
    virtual void MarkReadmeInserted() = 0;
    // Writes every setting into the settings file; says so and returns false
    // when the file cannot be written.
    virtual bool WriteSettingsFile() = 0;
};

// How a window's style follows the stay-on-top option ("&Vord.").
enum class OnTopRole {
    // Follows the option, and loses it around every message box and system
    // dialog of the program (the main window).
    AlwaysLifted,
    // Follows the option, and loses it around the boxes and dialogs it raises.
    LiftedWhenRaising,
    // Follows the option and keeps it around boxes.
    Follows,
    // Never stays on top.
    Never,
};

// One of the program's windows with its role.
struct ProgramWindow {
    QWidget* window;
    OnTopRole role;
};

// A window made when it is first asked for, and kept until the end: the start
// builds only the windows it needs, and a person may never open the others.
template <typename Window> class LazyWindow {
  public:
    using Maker = std::function<std::unique_ptr<Window>()>;
    using Hook = std::function<void(QWidget*)>;

    // make builds the window; made is told of each window once it is there.
    void SetMaker(Maker make, Hook made) {
        make_ = std::move(make);
        made_ = std::move(made);
    }

    // The window, made now if it is not there yet.
    Window* get() const {
        if (!window_ && make_) {
            window_ = make_();
            if (made_) {
                made_(window_.get());
            }
        }
        return window_.get();
    }
    Window* operator->() const { return get(); }
    Window& operator*() const { return *get(); }

    // The window if it has been made, else null; makes nothing.
    Window* Made() const { return window_.get(); }
    explicit operator bool() const { return window_ != nullptr; }

  private:
    Maker make_;
    Hook made_;
    mutable std::unique_ptr<Window> window_;
};

// The program as a whole: its nine windows, the main and About windows made at
// start and the others when first needed, all kept until the end; and the
// state they share.
class Program {
  public:
    explicit Program(StartOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window (minimised when the start asked for it).
    void ShowMainForm();

    // The main window, for the other windows.
    MainFormAccess& MainForm() const;

    // The nine windows in their order; a window not made yet is null.
    std::vector<ProgramWindow> Windows() const;

    // --- The message service ----------------------------------------------------
    // The program's message box, raised from window; returns the button
    // pressed. Lifts the stay-on-top style around it.
    int SafeMessageDlg(const QString& text, platform::MsgDlgType type,
                       platform::MsgDlgButtons buttons, QWidget* window);
    // While the stay-on-top option is on: takes the style from the main window
    // and, when it raised the box or dialog, from a window lifted when raising;
    // RestoreStayOnTop gives it back. Nothing changes while the option is off.
    void LiftStayOnTop(QWidget* window);
    void RestoreStayOnTop(QWidget* window);
    // Gives every window that follows the option the style it calls for.
    void ApplyStayOnTop(bool on);

    // The print font when none is chosen: the printer's Courier font, else
    // "Courier".
    static QString DefaultPrinterFont();

    // The program files (the program file and the windows' module) whose
    // bytes no longer match their digest. The check begins with the start and
    // runs beside the building of the windows; this waits for its result.
    QStringList ChangedProgramFiles();

    StartOptions Options;
    // True when a start-up check failed: the program then ends right after
    // start-up, asking nothing and saving nothing.
    bool StartFailed = false;
    // Set by the start-up when the command line asks for a minimised start.
    bool StartMinimized = false;
    info::ProgramTexts Texts;
    // Every value of the settings file, at its default until the file is read.
    shell::Settings Settings;
    // The line length the wrap step uses; set by the wrap dialog's OK.
    int WrapLength = 72;
    // Seeded from the clock at start-up; draws default file names.
    QRandomGenerator Random;
    std::unique_ptr<platform::InstanceRegistry> TitleRegistry;

  private:
    std::shared_future<QStringList> fileCheck_;
    // Outlives the windows, whose destruction may still use it.
    std::unique_ptr<MainFormAccess> mainForm_;

  public:
    // Declared in their order, so that they are destroyed in the reverse
    // order, the main window last.
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<info::TAboutBox> AboutBox;
    LazyWindow<info::THelpBox> HelpBox;
    LazyWindow<dialogs::TQueryBoxUmbruch> QueryBoxUmbruch;
    LazyWindow<dialogs::TQueryBoxQuote> QueryBoxQuote;
    LazyWindow<dialogs::TQueryBoxUmbrEntf> QueryBoxUmbrEntf;
    LazyWindow<print::TPrintBox> PrintBox;
    LazyWindow<dialogs::TOptionsBox> OptionsBox;
    LazyWindow<dialogs::TQueryBoxReplace> QueryBoxReplace;

  private:
    // Hashes the program files on a thread of its own.
    void StartFileCheck();
    template <typename Window> void MakeWhenNeeded(LazyWindow<Window>& window);
    // A window just made takes the stay-on-top style its role calls for.
    void WindowMade(QWidget* window);
};

} // namespace zw::shell
