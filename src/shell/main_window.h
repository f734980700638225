#pragma once

#include "platform/application.h"
#include "platform/file_dialog.h"
#include "platform/modal_seam.h"
#include "platform/text_file.h"
#include "shell/processing_steps.h"
#include "shell/settings.h"

#include <QString>
#include <QWidget>

#include <functional>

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

    // --- Controls (named as designed) ----------------------------------------
    QFrame* Panel1 = nullptr; // bottom: every button and option
    QFrame* Panel2 = nullptr; // top: status caption and length
    QFrame* Panel3 = nullptr; // middle: the text field between its margins
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    QFrame* Panel8 = nullptr;
    QFrame* Panel11 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    platform::Memo* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn8 = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QPushButton* BitBtn10 = nullptr;
    QPushButton* BitBtn11 = nullptr;
    QPushButton* BitBtn12 = nullptr;
    QPushButton* BitBtn13 = nullptr;
    QPushButton* BitBtn14 = nullptr;
    QPushButton* BitBtn15 = nullptr;
    QPushButton* BitBtn16 = nullptr;
    QPushButton* BitBtn17 = nullptr;
    QPushButton* BitBtn18 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    platform::WindowMenu* SystemMenu = nullptr;

    // --- Window-wide state -----------------------------------------------------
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

    // --- Start-up and window (size limits, title, close) --------------------------
    void FormCreate();
    // Reads the settings file into Settings and applies the stored geometry.
    void ReadSettingsFile();
    // Writes every setting, the options as their check boxes stand, into the
    // settings file; says so and returns false when the file cannot be written.
    bool WriteSettingsFile();
    void RestoreBaseSize();
    void PlaceIcon();
    void FormResize();
    // Sets the size of the window's inside and runs the resize handling at once,
    // shown or not.
    void SetClientSize(int width, int height);
    // Numbers the window title: programName, a blank and the lowest number no
    // running copy bears; also the application title and the caption.
    void NumberWindowTitle(const QString& programName);
    void FormClose(CloseAction& action);
    void WMSysCommand(int command);
    void Image1DblClick();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn8Click();

    // --- Shared services ---------------------------------------------------------
    int SafeMessageDlg(const QString& text, platform::MsgDlgType type,
                       platform::MsgDlgButtons buttons, QWidget* window);
    void LiftStayOnTop(QWidget* window);
    void RestoreStayOnTop(QWidget* window);
    void KeepCaret();
    void RestoreCaret();

    // --- Application activation -------------------------------------------------
    void ApplicationActivate();
    void ApplicationDeactivate();
    void UpdatePasteButton();

    // --- Control states and options -----------------------------------------------
    void Memo1Change();
    void EnableTextControls(bool hasText);
    void ClearConversionMarks();
    void DisableTypingUndo();
    void SetBusy(bool busy);
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox34Click();
    void CheckBox5Click();

    // --- Processing steps, undo and the conversion driver -----------------------
    // The text before the last step, for its undo.
    StepSnapshot UndoSnapshot;
    // The undo buffer could be had at start-up.
    bool UndoAvailable = false;

    // Takes the undo buffer's room once; on failure says so and marks the undo
    // button as unavailable. Returns whether undo is available.
    bool AllocateUndoBuffer();
    void ReleaseUndoBuffer();
    // Records the field's text as the step about to be written, with its labels
    // for messages and for the undo button. Warns when it cannot.
    void TakeSnapshot(const QString& longLabel, const QString& shortLabel);
    // Replaces the whole text by text as a step recorded under the labels:
    // nothing counts as typed, the field's own undo is off, the caret stands
    // at the start.
    void InsertStep(const QString& text, const QString& longLabel, const QString& shortLabel);
    void UndoLastStep();
    void BitBtn10Click();
    void BitBtn10MouseDown(Qt::MouseButton button);
    void BitBtn17Click();
    // Runs the transformation of the clicked control on the whole text as one
    // processing step.
    void ButtonsClick(QObject* sender);
    void BitBtn11Click(QObject* sender);
    void BitBtn13Click(QObject* sender);
    void BitBtn14Click(QObject* sender);

    // --- Clipboard exchange and text files --------------------------------------
    platform::FileDialog OpenDialog1{platform::FileDialog::Mode::Open};
    platform::FileDialog SaveDialog1{platform::FileDialog::Mode::Save};
    // The encoding of CurrentFileName's bytes; saving writes it again.
    platform::TextEncoding CurrentFileEncoding = platform::TextEncoding::Windows1252;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn2MouseDown(Qt::MouseButton button);
    void BitBtn3Click();
    void BitBtn6Click();
    void BitBtn7Click();
    // Puts the whole text on the clipboard, with the system's line breaks.
    void CopyTextToClipboard();
    // Replaces the whole text by text as a step; refuses a text longer than
    // the field holds.
    void PasteText(const QString& text);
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
    void BuildLayout();
    void ConnectHandlers();
    void ConnectProcessingSteps();
    void SetUpClipboardAndFiles();
    void SetMemoFont(const QString& family, int pointSize);
    // The height of the window's title bar and frame.
    int FrameHeight() const;

    Program& program_;
    platform::ActivationWatcher* activation_ = nullptr;
};

} // namespace zw::shell
