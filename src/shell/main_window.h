#pragma once

#include "platform/application.h"
#include "platform/file_dialog.h"
#include "platform/find_dialog.h"
#include "platform/modal_seam.h"
#include "platform/text_file.h"
#include "shell/processing_steps.h"

#include <QPalette>
#include <QString>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zw::platform {
class Memo;
class WindowMenu;
} // namespace zw::platform

namespace zw::shell {

class Program;

// What closing the main window does after its close handling.
enum class CloseAction { None, Free };

// The commands of the window-menu substitute.
inline constexpr int CommandNewCopy = 0xF200;
inline constexpr int CommandCloseWithoutAsking = 0xF210;

// The main window: the text field between its margins, the length above it,
// and the panel with every button and option.
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm1(Program& program);
    ~TForm1() override;

    // --- Controls, named as designed, by panel ------------------------------------
    // Panel2, top: the status caption and the length.
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr; // "Text", or what is under way
    QFrame* Panel6 = nullptr; // the length's corner
    QLabel* Label2 = nullptr; // the length, "0"

    // Panel3, middle: the text field between two empty margins.
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr; // left margin
    platform::Memo* Memo1 = nullptr;
    QFrame* Panel5 = nullptr; // right margin

    // Panel1, bottom: every button and option.
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "&Kopieren"
    QPushButton* BitBtn2 = nullptr;  // "&Einfügen"
    QPushButton* BitBtn3 = nullptr;  // "&Löschen"
    QPushButton* BitBtn10 = nullptr; // "R&ückgän.", after a step "R&ü." and its label
    QPushButton* BitBtn17 = nullptr; // "&Änd.Rü."
    QPushButton* BitBtn6 = nullptr;  // "L&aden..."
    QPushButton* BitBtn7 = nullptr;  // "S&peichern..."
    QPushButton* BitBtn9 = nullptr;  // "&Drucken..."
    QPushButton* BitBtn5 = nullptr;  // "&Info..."
    QPushButton* BitBtn8 = nullptr;  // "Ori&ginal"
    QPushButton* BitBtn15 = nullptr; // "Suc&hen..."
    QPushButton* BitBtn16 = nullptr; // "Erset&zen..."
    QPushButton* BitBtn18 = nullptr; // "&Optionen..."
    QPushButton* BitBtn4 = nullptr;  // "&Schließen"
    QPushButton* BitBtn11 = nullptr; // "&Quote"
    QPushButton* BitBtn12 = nullptr; // "&Un."
    QPushButton* BitBtn13 = nullptr; // "U&mbr."
    QPushButton* BitBtn14 = nullptr; // "En&t."
    QLabel* Image1 = nullptr;        // the program icon; a double click starts a copy
    QLabel* Image2 = nullptr;        // hidden: the undo glyph crossed out

    // Panel7, in Panel1: the umlaut conversions between their formats.
    QFrame* Panel7 = nullptr;
    QLabel* Label3 = nullptr;       // "HTML"
    QLabel* Label4 = nullptr;       // "WIN"
    QLabel* Label5 = nullptr;       // "DOS"
    QLabel* Label6 = nullptr;       // "ohne"
    QLabel* Label7 = nullptr;       // "MIME"
    QPushButton* Button1 = nullptr; // "<"  HTML <- WIN
    QPushButton* Button2 = nullptr; // ">"  HTML -> WIN
    QPushButton* Button3 = nullptr; // "<"  WIN <- DOS
    QPushButton* Button4 = nullptr; // ">"  WIN -> DOS
    QPushButton* Button5 = nullptr; // ">"  WIN -> ohne
    QPushButton* Button6 = nullptr; // "<"  MIME <- WIN
    QPushButton* Button7 = nullptr; // ">"  MIME -> WIN

    // Panel11, in Panel1: the global replace.
    QFrame* Panel11 = nullptr;
    QPushButton* Button8 = nullptr; // "*>"
    QPushButton* Button9 = nullptr; // "*<"

    // Panel8, in Panel1: the six options.
    QFrame* Panel8 = nullptr;
    QCheckBox* CheckBox6 = nullptr; // "&Clipb."
    QCheckBox* CheckBox3 = nullptr; // "P&rop."
    QCheckBox* CheckBox4 = nullptr; // "Klei&n."
    QCheckBox* CheckBox5 = nullptr; // "&Fens."
    QCheckBox* CheckBox2 = nullptr; // "&Vord."
    QCheckBox* CheckBox1 = nullptr; // "Hin&w."

    // The two commands of the window menu, on Panel2 and Image1.
    platform::WindowMenu* SystemMenu = nullptr;
    // The modeless dialogs of "Suc&hen..." and "Erset&zen...", made when first
    // opened.
    platform::FindDialog* FindDialog1 = nullptr;
    platform::ReplaceDialog* ReplaceDialog1 = nullptr;

    // --- Window state -----------------------------------------------------------
    int MinWidth = 0;
    int MinHeight = 0;
    int BaseWidth = 0;
    int BaseHeight = 0;
    int LastWidth = 0;
    int LastHeight = 0;
    int CentredLeft = 0;
    int CentredTop = 0;
    QString WindowTitle;
    QString IniFileName;
    QString ReadmeFileName;
    QString CurrentFileName;
    bool ReadmeInserted = false;
    int KeptCaret = 0;
    bool CloseWithoutAsking = false;
    // The text was changed other than by a processing step since the last one.
    bool EditedSinceStep = false;
    // The text before the last step, for its undo.
    StepSnapshot UndoSnapshot;
    // The undo buffer could be had at start-up.
    bool UndoAvailable = false;

    // --- Services the whole program uses ------------------------------------------
    // Program's message box and stay-on-top lifting, for the window's own use.
    int SafeMessageDlg(const QString& text, platform::MsgDlgType type,
                       platform::MsgDlgButtons buttons, QWidget* window);
    void LiftStayOnTop(QWidget* window);
    void RestoreStayOnTop(QWidget* window);
    void KeepCaret();
    void RestoreCaret();
    // Disabled field and button panel, hourglass cursor.
    void SetBusy(bool busy);
    void DisableTypingUndo();
    void ClearConversionMarks();
    // Writes every setting, the options as their check boxes stand, into the
    // settings file; says so and returns false when the file cannot be written.
    bool WriteSettingsFile();
    // Numbers the window title: programName, a blank and the lowest number no
    // running copy bears; also the application title and the caption.
    void NumberWindowTitle(const QString& programName);
    // Sets the size of the window's inside and runs the resize handling at once,
    // shown or not.
    void SetClientSize(int width, int height);
    // The start has set every option from the settings: from now on the text
    // field's font follows the "P&rop." and "Klei&n." boxes, and takes the one
    // they call for now. Until then it waits, so that it is made once only.
    void OptionsSet();

    // --- Processing steps -----------------------------------------------------------
    // Takes the undo buffer's room once; on failure says so and marks the undo
    // button as unavailable. Returns whether undo is available.
    bool AllocateUndoBuffer();
    void ReleaseUndoBuffer();
    // Records the field's text as the step about to be written, with its labels
    // for messages and for the undo button. Warns when it cannot.
    void TakeSnapshot(const QString& longLabel, const QString& shortLabel);
    // The same with the field's text as the caller already holds it.
    void TakeSnapshot(const QString& longLabel, const QString& shortLabel,
                      std::u32string_view text);
    // Replaces the whole text by text as a step recorded under the labels:
    // nothing counts as typed, the field's own undo is off, the caret stands
    // at the start.
    void InsertStep(const QString& text, const QString& longLabel, const QString& shortLabel);
    // Runs the transformation of the clicked control on the whole text as one
    // processing step.
    void ButtonsClick(QObject* sender);
    // Replaces the whole text by text as a step; refuses a text longer than
    // the field holds.
    void PasteText(const QString& text);

    // --- Handlers the tests call where no control leads to them ---------------------
    // The program became active or lost that to another program.
    void ApplicationActivate();
    void ApplicationDeactivate();
    // "Ori&ginal", also while the button is disabled.
    void BitBtn8Click();
    // A double click on the icon: a further copy.
    void Image1DblClick();
    // "&Drucken...", also while the button is disabled (print_command.cpp).
    void BitBtn9Click();

    // The digits of number read as unsigned 16 bits, zeros in front up to
    // width; a longer number keeps every digit.
    static QString ZeroPad(int number, int width);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class MainFormAdapter; // the main window's side of MainFormAccess

    // The undo button and record after a snapshot was taken (stored) or not.
    void SnapshotTaken(bool stored, const QString& longLabel, const QString& shortLabel);

    // --- Building (main_window_layout.cpp, main_window.cpp) ---------------------------
    // The layout as designed, one panel after the other.
    void BuildLayout();
    void BuildTopPanel();
    void BuildTextPanel();
    void BuildButtonPanel();
    void BuildConversionPanel();
    void BuildReplacePanel();
    void BuildOptionPanel();
    // Accessible names in words and the tab order through the panels.
    void NameControls();
    void ConnectHandlers();
    void ConnectProcessingSteps();
    void SetUpClipboardAndFiles();
    void SetUpFindAndReplace();
    void SetMemoFont(const QString& family, int pointSize);
    // The font the "P&rop." and "Klei&n." boxes call for.
    void ApplyMemoFont();
    bool memoFontFollows_ = false;

    // --- Start-up, size and close (main_window.cpp) ------------------------------------
    void FormCreate();
    // Reads the settings file into the settings and applies the stored geometry.
    void ReadSettingsFile();
    void RestoreBaseSize();
    void PlaceIcon();
    void FormResize();
    // Neither minimised nor maximised nor full screen.
    bool IsNormalState() const;
    // The height of the window's title bar and frame.
    int FrameHeight() const;
    void FormClose(CloseAction& action);
    void WMSysCommand(int command);
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn18Click();
    void UpdatePasteButton();

    // --- Control states and options (control_states.cpp) -------------------------------
    // The format labels' colours, from the desktop's palette: black on a light
    // desktop, light on a dark one; grey halfway towards the background.
    static constexpr QPalette::ColorRole BlackText = QPalette::WindowText;
    static constexpr QPalette::ColorRole GreyText = QPalette::PlaceholderText;
    void Memo1Change();
    void EnableTextControls(bool hasText);
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox34Click();
    void CheckBox5Click();

    // --- Undo and the line commands (processing_steps.cpp, line_commands.cpp) ----------
    void UndoLastStep();
    void BitBtn10Click();
    void BitBtn10MouseDown(Qt::MouseButton button);
    void BitBtn17Click();
    void BitBtn11Click(QObject* sender);
    void BitBtn13Click(QObject* sender);
    void BitBtn14Click(QObject* sender);
    // The gate of "*>" and "*<": asks for the pairs when none is usable or
    // the settings say so, then runs the replace as a step.
    void Button8Click(QObject* sender);

    // --- Find and replace (find_and_replace.cpp) -----------------------------------------
    void BitBtn15Click();
    void BitBtn16Click();
    // The find event of both dialogs, and the replace event.
    void FindDialog1Find(platform::FindDialog* sender);
    void ReplaceDialog1Replace(platform::ReplaceDialog* sender);
    // Searches memo's text for findText from its selection as options say;
    // on a hit selects it and returns true. An empty search text or text
    // has no hit.
    static bool FindAndSelect(platform::Memo& memo, const QString& findText,
                              platform::FindOptions options);

    // --- Clipboard exchange and text files (clipboard_and_files.cpp) -------------------
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn2MouseDown(Qt::MouseButton button);
    void BitBtn3Click();
    void BitBtn6Click();
    void BitBtn7Click();
    // The text belongs to no file any more: saving proposes a new name and
    // writes the Windows code page.
    void ForgetCurrentFile();
    // Puts the whole text on the clipboard, with the system's line breaks.
    void CopyTextToClipboard();
    // Reads the file into the field as the result of the step just recorded;
    // on failure says so and leaves text and CurrentFileName alone.
    void LoadFile(const QString& path);
    // Writes the whole text to the file in its encoding, asking before a
    // character that encoding cannot hold; on failure says so and leaves
    // CurrentFileName alone.
    void SaveFile(const QString& path);
    // The save dialog's proposal: the README file for the unchanged built-in
    // text, else the current file, else "text" with four random digits.
    QString ProposedFileName();

    platform::FileDialog OpenDialog1{platform::FileDialog::Mode::Open};
    platform::FileDialog SaveDialog1{platform::FileDialog::Mode::Save};
    // The encoding of CurrentFileName's bytes; saving writes it again.
    platform::TextEncoding CurrentFileEncoding = platform::TextEncoding::Windows1252;

    Program& program_;
    platform::ActivationWatcher* activation_ = nullptr;
};

} // namespace zw::shell
