#include "shell/main_window.h"

#include "dialogs/options_box.h"
#include "info/about_box.h"
#include "info/readme_file.h"
#include "platform/instance_registry.h"
#include "platform/memo.h"
#include "platform/message_dlg.h"
#include "platform/profile_file.h"
#include "platform/system_clipboard.h"
#include "platform/window_menu.h"
#include "shell/program.h"
#include "shell/settings_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace zw::shell {

TForm1::TForm1(Program& program) : program_(program) {
    BuildLayout();
    // Hints start off: the "Hin&w." box switches them on at start-up when the
    // settings say so, and a box acts only when its state changes.
    platform::SetShowHints(this, false);
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
    connect(Memo1, &platform::Memo::Change, this, &TForm1::Memo1Change);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TForm1::BitBtn8Click);
    connect(BitBtn18, &QPushButton::clicked, this, &TForm1::BitBtn18Click);
    connect(BitBtn9, &QPushButton::clicked, this, &TForm1::BitBtn9Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox34Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm1::CheckBox34Click);
    connect(CheckBox5, &QCheckBox::toggled, this, &TForm1::CheckBox5Click);
    Image1->installEventFilter(this);
    ConnectProcessingSteps();
    SetUpClipboardAndFiles();
    SetUpFindAndReplace();
}

void TForm1::FormCreate() {
    // Size limits from the buttons as laid out.
    MinWidth = BitBtn4->x() + BitBtn4->width() + BitBtn1->x() + 6;
    BaseWidth = MinWidth;
    MinHeight = BitBtn1->height() * 9 + BitBtn1->height() / 4;
    BaseHeight = BitBtn1->height() * 15;
    setMinimumSize(MinWidth, MinHeight);
    RestoreBaseSize();

    const QRect screen = platform::ScreenArea();
    ComputeCentredPosition(screen.width(), screen.height(), BaseWidth, BaseHeight, CentredLeft,
                           CentredTop);
    CentredLeft += screen.x();
    CentredTop += screen.y();
    move(CentredLeft, CentredTop);

    const QFileInfo programFile(QCoreApplication::applicationFilePath());
    // Its default asks for the installed printers, which loads the print
    // system and contacts its server: only when the file names no font.
    program_.Settings.Druckerschriftart.clear();
    IniFileName = program_.Options.settingsFile.isEmpty()
                      ? SettingsFilePath(programFile.absoluteFilePath())
                      : program_.Options.settingsFile;
    ReadSettingsFile();
    if (program_.Settings.Druckerschriftart.isEmpty()) {
        program_.Settings.Druckerschriftart = DefaultPrinterFont();
    }

    PlaceIcon();
    ReadmeFileName = info::ReadmeFilePath(programFile.absoluteFilePath());
    ReadmeInserted = false;
    WindowTitle = QStringLiteral("Programm");
    CurrentFileName.clear();
    KeptCaret = 0;
    CloseWithoutAsking = false;

    activation_ = new platform::ActivationWatcher(this);
    connect(activation_, &platform::ActivationWatcher::Activated, this,
            &TForm1::ApplicationActivate);
    connect(activation_, &platform::ActivationWatcher::Deactivated, this,
            &TForm1::ApplicationDeactivate);
    ApplicationActivate();
    platform::SetHintPause(600);

    SystemMenu = new platform::WindowMenu(this);
    SystemMenu->AddSeparator();
    SystemMenu->AddCommand(QStringLiteral("Schließen o&hne Abfrage"), CommandCloseWithoutAsking);
    SystemMenu->AddSeparator();
    SystemMenu->AddCommand(QStringLiteral("Neues &Zettelwerk"), CommandNewCopy);
    SystemMenu->AttachTo(Panel2);
    SystemMenu->AttachTo(Image1);
    connect(SystemMenu, &platform::WindowMenu::Command, this, &TForm1::WMSysCommand);
}

void TForm1::SetClientSize(int width, int height) {
    const QSize before = size();
    resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
    // A hidden window gets its resize event only when shown; the size rules
    // must see the change now.
    if (!isVisible() && size() != before) {
        FormResize();
    }
}

void TForm1::RestoreBaseSize() {
    SetClientSize(BaseWidth, BaseHeight);
    BitBtn8->setEnabled(false);
}

void TForm1::PlaceIcon() {
    const QSize picture = Image1->pixmap().deviceIndependentSize().toSize();
    const int gap = (BitBtn18->x() - BitBtn16->x() - BitBtn16->width()) / 2;
    Image1->move(BitBtn16->x() + BitBtn16->width() + gap - picture.width() / 2,
                 BitBtn16->height() / 2 + BitBtn16->y() - picture.height() / 2);
}

bool TForm1::IsNormalState() const {
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TForm1::FormResize() {
    if (!IsNormalState()) {
        BitBtn8->setEnabled(false);
        return;
    }
    if (width() != BaseWidth || height() != BaseHeight) {
        BitBtn8->setEnabled(true);
    }
    LastWidth = width();
    LastHeight = height();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    // A window manager reports the restored state before the restored size:
    // until the resize comes, the window still has its maximised size, which
    // must neither enable "Ori&ginal" nor become the last normal size.
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasLarge = change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (IsNormalState() && wasLarge && size() != QSize(LastWidth, LastHeight)) {
        return;
    }
    FormResize();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control leaves alone: Return presses the focused button
    // or else the default button "&Kopieren", Escape the cancel button "&Löschen".
    QPushButton* target = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        target = qobject_cast<QPushButton*>(focusWidget());
        if (!target) {
            target = BitBtn1;
        }
    } else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        target = BitBtn3;
    }
    if (!target) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (target->isEnabled() && target->isVisible()) {
        target->animateClick();
    }
}

void TForm1::NumberWindowTitle(const QString& programName) {
    WindowTitle = program_.TitleRegistry->ClaimTitle(programName);
    platform::SetApplicationTitle(WindowTitle);
    setWindowTitle(WindowTitle);
}

void TForm1::BitBtn8Click() {
    KeepCaret();
    RestoreBaseSize();
    RestoreCaret();
}

void TForm1::BitBtn5Click() {
    KeepCaret();
    RestoreCaret();
    platform::ShowModal(program_.AboutBox.get());
    UpdatePasteButton();
}

void TForm1::BitBtn18Click() {
    KeepCaret();
    RestoreCaret();
    program_.OptionsBox->ShowOptions();
}

void TForm1::BitBtn4Click() {
    close();
}

void TForm1::Image1DblClick() {
    // The new copy starts with this copy's settings, shifted from its window.
    if (WriteSettingsFile()) {
        platform::StartProgramCopy({QStringLiteral("/D")});
    }
}

void TForm1::ReadSettingsFile() {
    const QRect screen = platform::ScreenArea();
    WindowLimits limits;
    limits.BaseWidth = BaseWidth;
    limits.BaseHeight = BaseHeight;
    limits.MinWidth = MinWidth;
    limits.MinHeight = MinHeight;
    limits.ScreenLeft = screen.x();
    limits.ScreenTop = screen.y();
    limits.ScreenWidth = screen.width();
    limits.ScreenHeight = screen.height();
    limits.FrameHeight = FrameHeight();
    const QStringList& arguments = program_.Options.arguments;
    limits.Shifted = !arguments.isEmpty() && arguments.first().toUpper() == QLatin1String("/D");

    const StartPlacement placement =
        ReadSettings(platform::ProfileFile(IniFileName), program_.Settings, limits);
    CentredLeft = placement.CentredLeft;
    CentredTop = placement.CentredTop;
    SetClientSize(placement.Breite, placement.Hoehe);
    move(placement.PositionX, placement.PositionY);
}

bool TForm1::WriteSettingsFile() {
    Settings written = program_.Settings;
    written.Vordergrund = CheckBox2->isChecked();
    written.Proportionalschrift = CheckBox3->isChecked();
    written.Kleinschrift = CheckBox4->isChecked();
    written.Hinweise = CheckBox1->isChecked();
    written.Fensterumbruch = CheckBox5->isChecked();
    written.Clipboardverknuepfung = CheckBox6->isChecked();
    // Read afresh, so that keys another copy or the user added stay.
    platform::ProfileFile file(IniFileName);
    // A maximised window ends with its edges at the screen's: stored as off
    // the screen, so that the next start opens centred in the last normal size.
    const QPoint position = isMaximized() ? QPoint(-1, -1) : pos();
    WriteSettings(file, written, EndPlacement{position.x(), position.y(), LastWidth, LastHeight});
    QDir().mkpath(QFileInfo(IniFileName).absolutePath());
    if (file.save()) {
        return true;
    }
    SafeMessageDlg(QStringLiteral("Kann nicht nach %1 schreiben").arg(IniFileName),
                   platform::MsgDlgType::Error, platform::mbOK, this);
    return false;
}

int TForm1::FrameHeight() const {
    // The frame belongs to the window manager and is known once the window is
    // shown; before that the style's title bar and frame stand in for it.
    const int known = frameGeometry().height() - geometry().height();
    if (isVisible() && known > 0) {
        return known;
    }
    return style()->pixelMetric(QStyle::PM_TitleBarHeight) +
           2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::WMSysCommand(int command) {
    switch (command & 0xFFF0) {
    case CommandNewCopy:
        Image1DblClick();
        break;
    case CommandCloseWithoutAsking:
        CloseWithoutAsking = true;
        close();
        break;
    default:
        break;
    }
}

void TForm1::FormClose(CloseAction& action) {
    if (program_.StartFailed || CloseWithoutAsking) {
        return;
    }
    KeepCaret();
    if (!program_.Settings.AbfrageProgrammende) {
        action = CloseAction::Free;
        return;
    }
    const int answer =
        SafeMessageDlg(WindowTitle + QStringLiteral(" beenden ?"),
                       platform::MsgDlgType::Confirmation, platform::mbYes | platform::mbNo, this);
    if (answer == platform::mrYes) {
        action = CloseAction::Free;
    } else {
        action = CloseAction::None;
        RestoreCaret();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    CloseAction action = CloseAction::Free;
    FormClose(action);
    if (action == CloseAction::None) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program, whatever else is open.
    QCoreApplication::quit();
}

int TForm1::SafeMessageDlg(const QString& text, platform::MsgDlgType type,
                           platform::MsgDlgButtons buttons, QWidget* window) {
    return program_.SafeMessageDlg(text, type, buttons, window);
}

void TForm1::LiftStayOnTop(QWidget* window) {
    program_.LiftStayOnTop(window);
}

void TForm1::RestoreStayOnTop(QWidget* window) {
    program_.RestoreStayOnTop(window);
}

void TForm1::KeepCaret() {
    KeptCaret = Memo1->SelStart();
}

void TForm1::RestoreCaret() {
    if (!Memo1->isVisible() || !Memo1->isEnabled()) {
        return;
    }
    Memo1->setFocus();
    Memo1->SetSel(KeptCaret, 0);
}

void TForm1::ApplicationActivate() {
    UpdatePasteButton();
}

void TForm1::UpdatePasteButton() {
    BitBtn2->setEnabled(platform::ClipboardHasText());
}

void TForm1::ApplicationDeactivate() {
    // The clipboard link: the clipboard holds the text whenever another
    // program is used.
    if (!CheckBox6->isChecked() || Memo1->Length() == 0) {
        return;
    }
    KeepCaret();
    CopyTextToClipboard();
    // The user left the program looking at some part of the text: it stays
    // in view.
    Memo1->SetSelKeepingView(KeptCaret, 0);
}

} // namespace zw::shell
