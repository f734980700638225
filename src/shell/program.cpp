/*
 * Builds the program's shared object: it starts a check of the program files, makes the main and
 * About windows and registers makers for the rest, which are built on first use. Other windows
 * reach the main window through an adapter that forwards to its controls and methods and keeps no
 * copy of their state. Message boxes pass through one service that takes the stay-on-top style off
 * certain windows before the box and gives it back afterwards. CheckBox2 holds that option, and a
 * list pairing windows with roles decides which of them it touches.
 */
#include "shell/program.h"

#include "dialogs/break_removal_query.h"
#include "dialogs/options_box.h"
#include "dialogs/quote_query.h"
#include "dialogs/replace_pairs_dialog.h"
#include "dialogs/wrap_query.h"
#include "info/about_box.h"
#include "info/help_box.h"
#include "info/program_file_check.h"
#include "platform/application.h"
#include "platform/instance_registry.h"
#include "platform/memo.h"
#include "platform/message_dlg.h"
#include "print/print_box.h"
#include "shell/main_window.h"
#include "shell/settings_file.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

namespace zw::shell {

// The main window's side of MainFormAccess.
class MainFormAdapter final : public MainFormAccess {
  public:
    // Just stores the reference: Program creates the adapter in its initializer list, when Form1
    // is still null.
    explicit MainFormAdapter(const Program& program) : program_(program) {}

    QWidget* Window() const override { return program_.Form1.get(); }

    QString Text() const override { return Form().Memo1->Text(); }
    int TextLength() const override { return Form().Memo1->Length(); }
    QStringList Lines() const override { return Form().Memo1->Lines(); }
    int Caret() const override { return Form().Memo1->SelStart(); }
    void KeepCaret() override { Form().KeepCaret(); }
    void RestoreCaret() override { Form().RestoreCaret(); }

    bool Option(MainOption option) const override { return Box(option)->isChecked(); }
    void SetOption(MainOption option, bool on) override { Box(option)->setChecked(on); }

    void InsertStep(const QString& text, const QString& longLabel,
                    const QString& shortLabel) override {
        Form().InsertStep(text, longLabel, shortLabel);
    }
    // The result is kept in the form's own flag, which TakeSnapshot and UndoLastStep test before
    // they touch the snapshot.
    bool AllocateUndoBuffer() override {
        Form().UndoAvailable = Form().AllocateUndoBuffer();
        return Form().UndoAvailable;
    }
    bool UndoAvailable() const override { return Form().UndoAvailable; }
    void ReleaseUndoBuffer() override { Form().ReleaseUndoBuffer(); }
    void SetBusy(bool busy) override { Form().SetBusy(busy); }
    void SetStatus(const QString& caption) override { Form().Label1->setText(caption); }

    QString WindowTitle() const override { return Form().WindowTitle; }
    void NumberWindowTitle(const QString& programName) override {
        Form().NumberWindowTitle(programName);
    }
    QString CurrentFileName() const override { return Form().CurrentFileName; }
    QString ReadmeFileName() const override { return Form().ReadmeFileName; }
    bool ReadmeInserted() const override { return Form().ReadmeInserted; }
    void MarkReadmeInserted() override {
        Form().ReadmeInserted = true;
        Form().Memo1->SetModified(false);
    }
    bool WriteSettingsFile() override { return Form().WriteSettingsFile(); }

  private:
    // Needs Form1 to be set, so nothing that goes through here may be called while the TForm1
    // constructor is still running.
    TForm1& Form() const { return *program_.Form1; }

    QCheckBox* Box(MainOption option) const {
        TForm1& form = Form();
        switch (option) {
        case MainOption::Vordergrund:
            return form.CheckBox2;
        case MainOption::Proportionalschrift:
            return form.CheckBox3;
        case MainOption::Kleinschrift:
            return form.CheckBox4;
        case MainOption::Hinweise:
            return form.CheckBox1;
        case MainOption::Fensterumbruch:
            return form.CheckBox5;
        case MainOption::Clipboardverknuepfung:
            return form.CheckBox6;
        }
        // Reached just for a value outside the enumerators. A new option needs its own case above,
        // or it would silently read and set the Hinweise box.
        return form.CheckBox1;
    }

    const Program& program_;
};

// Options is declared before TitleRegistry and so is initialized first. The registry folder is
// read from the member because the parameter has already been moved from.
Program::Program(StartOptions options)
    : Options(std::move(options)),
      TitleRegistry(std::make_unique<platform::InstanceRegistry>(Options.registryFolder)),
      mainForm_(std::make_unique<MainFormAdapter>(*this)) {
    StartFileCheck();
    Form1 = std::make_unique<TForm1>(*this);
    // The About window carries the last duties of the start.
    AboutBox = std::make_unique<info::TAboutBox>(*this);
    Form1->OptionsSet();
    // These calls store makers and build nothing yet.
    MakeWhenNeeded(HelpBox);
    MakeWhenNeeded(QueryBoxUmbruch);
    MakeWhenNeeded(QueryBoxQuote);
    MakeWhenNeeded(QueryBoxUmbrEntf);
    MakeWhenNeeded(PrintBox);
    MakeWhenNeeded(OptionsBox);
    MakeWhenNeeded(QueryBoxReplace);
    // The option was applied while the About window was being created, before
    // it existed.
    if (Form1->CheckBox2->isChecked()) {
        ApplyStayOnTop(true);
    }
}

// Fills fileCheck_ with the paths of the files that fail the check; an empty list means all
// passed.
void Program::StartFileCheck() {
    QStringList files{Options.programFile.isEmpty() ? QCoreApplication::applicationFilePath()
                                                    : Options.programFile};
    if (!Options.windowsModule.isEmpty()) {
        files.append(Options.windowsModule);
    }
    // Captures the list by value, since the check may still run after this function has returned.
    auto check = [files] {
        QStringList changed;
        for (const QString& file : files) {
            if (!info::ProgramFileIntact(file)) {
                changed.append(QFileInfo(file).absoluteFilePath());
            }
        }
        return changed;
    };
    // The future is shared because a plain one yields its result once, while ChangedProgramFiles
    // may be asked repeatedly.
    try {
        fileCheck_ = std::async(std::launch::async, check).share();
    } catch (const std::system_error&) {
        // No thread to be had: the check runs when its result is asked for.
        fileCheck_ = std::async(std::launch::deferred, check).share();
    }
}

QStringList Program::ChangedProgramFiles() {
    // Waits for the thread, or in the deferred case runs the check right here on the caller's
    // thread.
    return fileCheck_.valid() ? fileCheck_.get() : QStringList{};
}

template <typename Window> void Program::MakeWhenNeeded(LazyWindow<Window>& window) {
    window.SetMaker([this] { return std::make_unique<Window>(*this); },
                    [this](QWidget* made) { WindowMade(made); });
}

// LazyWindow calls this after storing the new window, so Windows() already lists it. With the
// option on, a new PrintBox gets the style, while HelpBox, whose role is Never, is left alone.
void Program::WindowMade(QWidget* made) {
    if (!Form1 || !Form1->CheckBox2->isChecked()) {
        return;
    }
    for (const auto& [window, role] : Windows()) {
        if (window == made && role != OnTopRole::Never) {
            platform::SetFormStyle(made, platform::FormStyle::StayOnTop);
        }
    }
}

// Defined here, where the window classes are complete; the header merely declares them, and
// unique_ptr needs the full type to delete.
Program::~Program() = default;

void Program::ShowMainForm() {
    if (StartMinimized) {
        Form1->showMinimized();
    } else {
        Form1->show();
    }
}

MainFormAccess& Program::MainForm() const {
    return *mainForm_;
}

// Uses Made() rather than get(), so that listing the windows does not build them. Callers must
// expect null entries.
std::vector<ProgramWindow> Program::Windows() const {
    return {
        {Form1.get(), OnTopRole::AlwaysLifted},
        {AboutBox.get(), OnTopRole::LiftedWhenRaising},
        {HelpBox.Made(), OnTopRole::Never},
        {QueryBoxUmbruch.Made(), OnTopRole::Follows},
        {QueryBoxQuote.Made(), OnTopRole::Follows},
        {QueryBoxUmbrEntf.Made(), OnTopRole::Follows},
        {PrintBox.Made(), OnTopRole::LiftedWhenRaising},
        {OptionsBox.Made(), OnTopRole::Follows},
        {QueryBoxReplace.Made(), OnTopRole::Follows},
    };
}

int Program::SafeMessageDlg(const QString& text, platform::MsgDlgType type,
                            platform::MsgDlgButtons buttons, QWidget* window) {
    LiftStayOnTop(window);
    const int result = platform::MessageDlg(text, type, buttons, window);
    RestoreStayOnTop(window);
    return result;
}

namespace {

// The style of the windows that lose stay-on-top around a box raised from
// raising.
void SetLiftedStyle(const std::vector<ProgramWindow>& windows, const QWidget* raising,
                    platform::FormStyle style) {
    for (const auto& [window, role] : windows) {
        // For a box raised from PrintBox, Form1 and PrintBox are lifted, while AboutBox and
        // OptionsBox keep their style.
        const bool lifted = role == OnTopRole::AlwaysLifted ||
                            (role == OnTopRole::LiftedWhenRaising && window == raising);
        // The null test also matters when raising is null: a window not made yet would then
        // compare equal to it.
        if (window && lifted) {
            platform::SetFormStyle(window, style);
        }
    }
}

} // namespace

void Program::LiftStayOnTop(QWidget* window) {
    // The main window is still being made: its option is not on yet.
    if (Form1 && Form1->CheckBox2->isChecked()) {
        SetLiftedStyle(Windows(), window, platform::FormStyle::Normal);
    }
}

// Must get the same window as LiftStayOnTop, or a different set is restored. The check box is read
// afresh, so an option switched off in between stays off.
void Program::RestoreStayOnTop(QWidget* window) {
    if (Form1 && Form1->CheckBox2->isChecked()) {
        SetLiftedStyle(Windows(), window, platform::FormStyle::StayOnTop);
    }
}

// Skips windows not made yet; WindowMade gives them the style later.
void Program::ApplyStayOnTop(bool on) {
    const auto style = on ? platform::FormStyle::StayOnTop : platform::FormStyle::Normal;
    for (const auto& [window, role] : Windows()) {
        if (window && role != OnTopRole::Never) {
            platform::SetFormStyle(window, style);
        }
    }
}

QString Program::DefaultPrinterFont() {
    // The qualification picks the free function; the bare name would find this member and recurse
    // without end.
    return shell::DefaultPrinterFont();
}

} // namespace zw::shell
