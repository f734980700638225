/*
 * Builds the About window and, from its constructor, carries out the program's start-up: checking
 * the program files, loading the texts, applying the stored options to the main window and
 * installing the hint handler. The destructor does the matching work at the end of the run, so the
 * main window has to exist before this one and still be usable when it goes. In between, event and
 * eventFilter turn window activation and mouse clicks into the handlers below. The hint pause they
 * set is shared with the main window and is therefore put back on deactivation.
 */
#include "info/about_box.h"

#include "info/help_box.h"
#include "platform/application.h"
#include "platform/form_builder.h"
#include "platform/message_dlg.h"
#include "platform/system_clipboard.h"
#include "platform/system_resources.h"
#include "platform/text_file.h"
#include "shell/program.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QToolTip>

namespace zw::info {

using platform::ControlRow;
using platform::DesignFont;
using enum platform::ControlFlag;
using platform::MsgDlgType;

namespace {

// Sizes are in pixels, not points, so that the texts keep fitting the fixed control rectangles
// whatever the screen's resolution. The style hint steers the choice of a substitute where the
// named font is missing.
QFont PixelFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The hint pauses: while the About window is active, after a press on its
// homepage line, and the main window's.
constexpr int ActiveHintPause = 200;
constexpr int PressedHintPause = 1200;
constexpr int MainHintPause = 600;

} // namespace

TAboutBox::TAboutBox(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    // The controls come first, because FormCreate writes into the labels.
    BuildLayout();
    FormCreate();
}

// Works from the outside in: the form creates Panel1, which then holds the second group, whose
// Panel5 in turn holds the link line. Positions count from the corner of the enclosing control.
// The label texts given here stand until SetLabelTexts replaces them.
void TAboutBox::BuildLayout() {
    const ControlRow form[] = {
        {Panel1, "Panel1", {8, 8, 346, 240}, u"", u"", Sunken},
        {Bevel1, "Bevel1", {8, 256, 346, 2}, u"", u"", Sunken},
        {HilfeButton,
         "HilfeButton",
         {8, 264, 100, 30},
         u"&Hilfe",
         u"Hilfe-Fenster öffnen",
         On,
         "help-browser"},
        {ReadMeButton,
         "ReadMeButton",
         {114, 264, 158, 30},
         u"&Readme-Datei lesen",
         u"Readme-Datei ins Zettelwerk laden"},
        {OKButton, "OKButton", {278, 264, 76, 30}, u"&OK", u"", DefaultButton, "dialog-ok"},
    };
    platform::BuildForm(this, {"AboutBox", u"Zettelwerk - Info", 362, 300, DesignFont::SansSerif13},
                        form);
    const ControlRow panel[] = {
        {ProgramIcon, "ProgramIcon", {14, 12, 48, 48}},
        {L6, "L6", {74, 8, 262, 26}, u"Zettelwerk"},
        {L7, "L7", {74, 36, 262, 22}, u"Version 4.0"},
        {L8, "L8", {74, 60, 262, 18}},
        {L9, "L9", {14, 84, 318, 18}, u"", u"", Centred},
        {Panel2, "Panel2", {14, 108, 318, 22}, u"Dieses Programm ist eine", u"", Centred},
        {Panel3,
         "Panel3",
         {14, 130, 318, 22},
         u"zusätzliche Zwischenablage für Texte",
         u"",
         Centred},
        {Panel4,
         "Panel4",
         {14, 156, 318, 18},
         u"Läuft unter WIN 3.x, NT, 95, 98, 2000, ...",
         u"",
         Centred},
        {Panel5, "Panel5", {14, 180, 318, 22}},
        {Panel6,
         "Panel6",
         {14, 208, 318, 20},
         u"Freie Systemressourcen: __%",
         u"Zur Aktualisierung anklicken",
         Centred},
    };
    platform::BuildControls(Panel1, panel);
    // The link line has the full 318 by 22 of Panel5, so the whole panel area reacts to a click.
    const ControlRow link[] = {
        {L4,
         "L4",
         {0, 0, 318, 22},
         u"",
         u"Hier klicken, um die Webadresse in die Zwischenablage zu kopieren",
         Centred},
    };
    platform::BuildControls(Panel5, link);

    // The icon is drawn when the window first opens (event), not at the start.
    L6->setFont(PixelFont(20, true));
    L7->setFont(PixelFont(17, true));
    L8->setFont(PixelFont(12));
    L9->setFont(PixelFont(13, true));
    Panel2->setFont(PixelFont(17));
    Panel3->setFont(PixelFont(17));
    Panel4->setFont(PixelFont(12));
    Panel6->setFont(PixelFont(12));
    Panel6->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont linkFont = PixelFont(13);
    linkFont.setUnderline(true);
    L4->setFont(linkFont);
    L4->setCursor(Qt::DragCopyCursor);
    SetLinkColour(LinkColour);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // Escape closes through the dialog's own reject, Return presses OK.
    OKButton->setFocus();

    // These two are not buttons and have no clicked signal to connect to, so eventFilter makes
    // clicks out of their mouse events.
    L4->installEventFilter(this);
    Panel6->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(platform::mrOk); });
    connect(HilfeButton, &QPushButton::clicked, this, &TAboutBox::HilfeButtonClick);
    connect(ReadMeButton, &QPushButton::clicked, this, &TAboutBox::ReadMeButtonClick);
}

TAboutBox::~TAboutBox() {
    // The hint handler must not outlive this window.
    platform::SetHintHandler({});
    // The end of the run: the settings go to the file, unless the start failed.
    shell::MainFormAccess& form1 = program_.MainForm();
    if (!program_.StartFailed) {
        form1.WriteSettingsFile();
    }
    // After a refused program file check, FormCreate returned before it allocated the undo buffer,
    // so the release has to depend on this test.
    if (form1.UndoAvailable()) {
        form1.ReleaseUndoBuffer();
    }
}

// Returns whether the start may go on: at once when no file is reported as changed, otherwise only
// on an explicit Yes. Any other way out of the question counts as No. The changed files are listed
// one to a line in place of %1.
bool TAboutBox::CheckProgramFile() {
    const QStringList changed = program_.ChangedProgramFiles();
    if (changed.isEmpty()) {
        return true;
    }
    // The program texts are not unscrambled yet: this text is the program's own.
    const QString question =
        QStringLiteral("Die Programmdatei von Zettelwerk ist nicht mehr die, die erstellt wurde: "
                       "sie wurde verändert (etwa durch einen Virus oder eine beschädigte Kopie) "
                       "oder kann nicht gelesen werden.\r\n\r\n%1\r\n\r\n"
                       "Trotzdem starten?")
            .arg(changed.join(QStringLiteral("\r\n")));
    return program_.SafeMessageDlg(question, MsgDlgType::Warning, platform::mbYes | platform::mbNo,
                                   program_.MainForm().Window()) == platform::mrYes;
}

// The order matters: the file check precedes everything that relies on the program, and the texts
// have to be loaded before the labels and window titles are set from them. A refused check leaves
// at once, with no texts, undo buffer, options or hint handler set up.
void TAboutBox::FormCreate() {
    shell::MainFormAccess& form1 = program_.MainForm();

    if (!CheckProgramFile()) {
        program_.StartFailed = true;
        form1.Window()->close();
        return;
    }

    // The texts: a single failed one ends the program right after start-up.
    if (!LoadProgramTexts(program_.Options.texts, program_.Texts)) {
        // The wording is built in, since the loaded texts are the very thing that failed.
        platform::MessageDlg(
            QStringLiteral("Die Programmtexte von Zettelwerk sind beschädigt. Die Programmdatei "
                           "ist verändert worden; bitte installieren Sie das Programm neu.\r\n"
                           "Das Programm wird beendet."),
            platform::MsgDlgType::Error, platform::mbOK, form1.Window());
        // Unlike the refused file check, this does not return: labels, undo buffer, options and
        // hint handler are still set up. StartFailed also keeps the destructor from writing the
        // settings file.
        program_.StartFailed = true;
        form1.Window()->close();
    }
    SetLabelTexts();

    // Only the low 32 bits of the millisecond clock are kept, which is enough to make runs started
    // at different moments draw different numbers.
    program_.Random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));

    form1.AllocateUndoBuffer();

    // Set in this order; a box whose state changes applies its option.
    using shell::MainOption;
    const shell::Settings& settings = program_.Settings;
    form1.SetOption(MainOption::Vordergrund, settings.Vordergrund);
    form1.SetOption(MainOption::Proportionalschrift, settings.Proportionalschrift);
    form1.SetOption(MainOption::Kleinschrift, settings.Kleinschrift);
    form1.SetOption(MainOption::Hinweise, settings.Hinweise);
    form1.SetOption(MainOption::Fensterumbruch, settings.Fensterumbruch);
    form1.SetOption(MainOption::Clipboardverknuepfung, settings.Clipboardverknuepfung);

    // The handler holds a bare pointer to this window, which is why the destructor has to replace
    // it with an empty one.
    platform::SetHintHandler(
        [this](QWidget* control, QHelpEvent* event) { return DoShowHint(control, event); });

    form1.NumberWindowTitle(program_.Texts.ProgramName);
    setWindowTitle(program_.Texts.ProgramName + QStringLiteral(" - Info"));

    const QStringList& arguments = program_.Options.arguments;
    // Only the first argument is looked at, in either case: "/m" starts minimized, "/D /M" does
    // not.
    if (!arguments.isEmpty() && arguments.first().toUpper() == QLatin1String("/M")) {
        program_.StartMinimized = true;
    }
}

// Needs the loaded program texts. The homepage address is kept apart from its prefix, so that the
// line can show both while L4Click copies the address alone.
void TAboutBox::SetLabelTexts() {
    const ProgramTexts& texts = program_.Texts;
    L6->setText(texts.ProgramName);
    L7->setText(texts.VersionPrefix + QStringLiteral(ZW_VERSION));
    L8->setText(texts.DistributionLine);
    L9->setText(texts.AttributionLine);
    Panel2->setText(texts.DescriptionLine1);
    Panel3->setText(texts.DescriptionLine2);
    Panel4->setText(texts.SystemsLine);
    L4->setText(texts.HomepagePrefix + texts.HomepageAddress);
}

// The icon is fetched on the first show and kept, as the null test skips it later. The dialog
// handles each event before FormActivate or FormDeactivate runs, so their focus and hint settings
// come last; the result passed on is the dialog's own.
bool TAboutBox::event(QEvent* event) {
    if (event->type() == QEvent::Show && ProgramIcon->pixmap().isNull()) {
        ProgramIcon->setPixmap(
            platform::OwnPicture(QStringLiteral("zettelwerk"), ProgramIcon->size()));
    }
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    } else if (event->type() == QEvent::WindowDeactivate) {
        FormDeactivate();
    }
    return handled;
}

// Sees the events of L4 and Panel6, both widgets, which makes the cast to QWidget valid. Qt sends
// the release to the pressed control even when the pointer has left it, so the link colour is
// restored on every left release, but the address is copied only inside: a release at x = 320 on
// the 318 wide line copies nothing. The events are then passed on as usual.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if ((press || release) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* control = static_cast<QWidget*>(watched);
        // A click is a release over the control it was pressed on.
        const bool inside =
            control->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (watched == L4 && press) {
            L4MouseDown();
        } else if (watched == L4 && release) {
            L4MouseUp();
            if (inside) {
                L4Click();
            }
        } else if (watched == Panel6 && release && inside) {
            Panel6Click();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and the title bar's close button both end here, and so give the same result as the OK
// button.
void TAboutBox::reject() {
    done(platform::mrOk);
}

// Runs on every activation, so also when a message box over this window closes. The hint option is
// read afresh because it may have changed in the main window meanwhile, and the resources figure
// is brought up to date by the same code as a click on it.
void TAboutBox::FormActivate() {
    platform::CancelHint();
    platform::SetHintPause(ActiveHintPause);
    OKButton->setFocus();
    platform::SetShowHints(this, program_.MainForm().Option(shell::MainOption::Hinweise));
    Panel6Click();
}

// The pause is not tied to a window, so without this the main window would go on with the short
// pause of this one, or the long one left by a press on the link.
void TAboutBox::FormDeactivate() {
    platform::CancelHint();
    platform::SetHintPause(MainHintPause);
}

// Serves both the click and FormActivate. When the platform gives no figure, two underscores stand
// in its place, as in the layout's text.
void TAboutBox::Panel6Click() {
    const std::optional<int> free = platform::FreeSystemResources();
    Panel6->setText(program_.Texts.ResourcesPrefix +
                    (free ? QString::number(*free) : QStringLiteral("__")) + QLatin1Char('%'));
}

void TAboutBox::L4Click() {
    platform::SetClipboardText(program_.Texts.HomepageAddress);
}

void TAboutBox::SetLinkColour(QPalette::ColorRole colour) {
    L4->setForegroundRole(colour);
}

// The longer pause outlasts the release, since L4MouseUp restores just the colour; the next
// activation or deactivation sets another one.
void TAboutBox::L4MouseDown() {
    SetLinkColour(PressedLinkColour);
    platform::CancelHint();
    platform::SetHintPause(PressedHintPause);
}

void TAboutBox::L4MouseUp() {
    SetLinkColour(LinkColour);
}

// Returns true when the hint has been shown here, which happens for the link line alone; false
// reports that nothing was done for the control.
bool TAboutBox::DoShowHint(QWidget* control, QHelpEvent* event) {
    if (control != L4) {
        return false;
    }
    // Below the pointer, clear of the line it explains.
    QToolTip::showText(event->globalPos() + QPoint(0, 12), L4->toolTip(), L4);
    return true;
}

// Closes this window before the help opens. The call to done hides the dialog and does not destroy
// it, so program_ can still be used afterwards.
void TAboutBox::HilfeButtonClick() {
    done(platform::mrOk);
    program_.HelpBox->ShowHelpWindow();
}

// Needs at least 20 entries: 0 to 15 are a line each, 16 and 17 enclose the homepage address on
// one line, and 18 and 19 follow. That makes 19 lines, each ending in CR LF.
QString TAboutBox::BuiltInReadme() const {
    const auto& lines = program_.Texts.ReadmeTexts;
    const QString lineBreak = QStringLiteral("\r\n");
    QString text;
    for (int i = 0; i < 16; ++i) {
        text += lines[std::size_t(i)] + lineBreak;
    }
    text += lines[16] + program_.Texts.HomepageAddress + lines[17] + lineBreak;
    text += lines[18] + lineBreak;
    text += lines[19] + lineBreak;
    return text;
}

// Puts the readme into the main window, from its file or, when there is none, from the built-in
// text. The file goes in unasked if the main window is empty; the built-in text always needs a
// Yes. Answering No changes no text but still closes this window.
void TAboutBox::ReadMeButtonClick() {
    shell::MainFormAccess& form1 = program_.MainForm();
    const ProgramTexts& texts = program_.Texts;
    const QString file = form1.ReadmeFileName();
    const auto yesNo = platform::mbYes | platform::mbNo;
    if (QFileInfo(file).isFile()) {
        if (form1.TextLength() == 0 ||
            program_.SafeMessageDlg(texts.ReadmeQuestion, MsgDlgType::Confirmation, yesNo, this) ==
                platform::mrYes) {
            // Read before the step is recorded: a file that cannot be read
            // changes nothing, and the window stays open.
            const platform::LoadedText loaded = platform::LoadTextFile(file);
            if (loaded.status != platform::LoadStatus::Loaded) {
                program_.SafeMessageDlg(
                    QStringLiteral("Die Readme-Datei %1 kann nicht gelesen werden.%2")
                        .arg(file, loaded.error.isEmpty() ? QString()
                                                          : QStringLiteral("\r\n") + loaded.error),
                    MsgDlgType::Error, platform::mbOK, this);
                // Leaves before done, which is what keeps the window open after a failed read.
                return;
            }
            form1.InsertStep(loaded.content.text, QStringLiteral("Readme-Datei laden"),
                             QStringLiteral("Read."));
        }
    } else {
        const QString paragraph = QStringLiteral("\r\n\r\n");
        if (program_.SafeMessageDlg(texts.ReadmeNotFound + paragraph + texts.ReadmeSecondParagraph +
                                        paragraph + texts.ReadmeQuestion,
                                    MsgDlgType::Warning, yesNo, this) == platform::mrYes) {
            form1.InsertStep(BuiltInReadme(), QStringLiteral("Readme-Datei einfügen"),
                             QStringLiteral("Read."));
            form1.MarkReadmeInserted();
        }
    }
    done(platform::mrOk);
    // The question's box took the activation away from this window, so its
    // closing would hand it back to no one: the main window takes it, where
    // the text now is.
    form1.Window()->activateWindow();
}

} // namespace zw::info
