#include "shell/main_window.h"

#include "info/about_box.h"
#include "platform/instance_registry.h"
#include "platform/memo.h"
#include "platform/message_dlg.h"
#include "platform/window_menu.h"
#include "print/print_box.h"
#include "shell/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace zw::shell {

using platform::FormStyle;

TForm1::TForm1(Program& program) : program_(program) {
    setObjectName(QStringLiteral("Form1"));
    BuildLayout();
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
    connect(Memo1, &platform::Memo::Change, this, &TForm1::Memo1Change);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TForm1::BitBtn8Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox34Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm1::CheckBox34Click);
    connect(CheckBox5, &QCheckBox::toggled, this, &TForm1::CheckBox5Click);
    Image1->installEventFilter(this);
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
    CentredLeft = screen.x() + (screen.width() - BaseWidth) / 2;
    CentredTop = screen.y() + (screen.height() - BaseHeight) / 2;
    move(CentredLeft, CentredTop);

    const QFileInfo programFile(QCoreApplication::applicationFilePath());
    const QString folder = programFile.absolutePath() + QLatin1Char('/');
    IniFileName =
        folder +
        (programFile.suffix().isEmpty() ? programFile.fileName() : programFile.completeBaseName()) +
        QStringLiteral(".INI");

    PlaceIcon();
    ReadmeFileName = folder + QStringLiteral("README.TXT");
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
    const QSize picture = Image1->pixmap().size();
    const int gap = (BitBtn18->x() - BitBtn16->x() - BitBtn16->width()) / 2;
    Image1->move(BitBtn16->x() + BitBtn16->width() + gap - picture.width() / 2,
                 BitBtn16->height() / 2 + BitBtn16->y() - picture.height() / 2);
}

void TForm1::FormResize() {
    if (isMinimized() || isMaximized() || isFullScreen()) {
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
    if (event->type() == QEvent::WindowStateChange) {
        FormResize();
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

void TForm1::BitBtn4Click() {
    close();
}

void TForm1::Image1DblClick() {
    platform::StartProgramCopy({QStringLiteral("/D")});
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
    if (!Settings.AbfrageProgrammende) {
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
    LiftStayOnTop(window);
    const int result = platform::MessageDlg(text, type, buttons, window);
    RestoreStayOnTop(window);
    return result;
}

namespace {
// The windows whose style follows the stay-on-top option around a box raised
// from window: the main window, and the raising window when it is the About
// window or the print dialog.
void SetLiftedStyle(Program& program, QWidget* window, FormStyle style) {
    SetFormStyle(program.Form1.get(), style);
    if (window && window == static_cast<QWidget*>(program.AboutBox.get())) {
        SetFormStyle(window, style);
    } else if (window && window == static_cast<QWidget*>(program.PrintBox.get())) {
        SetFormStyle(window, style);
    }
}
} // namespace

void TForm1::LiftStayOnTop(QWidget* window) {
    if (CheckBox2->isChecked()) {
        SetLiftedStyle(program_, window, FormStyle::Normal);
    }
}

void TForm1::RestoreStayOnTop(QWidget* window) {
    if (CheckBox2->isChecked()) {
        SetLiftedStyle(program_, window, FormStyle::StayOnTop);
    }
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
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    BitBtn2->setEnabled(data && data->hasText());
}

void TForm1::ApplicationDeactivate() {
    // The clipboard link: the clipboard holds the text whenever another
    // program is used.
    if (!CheckBox6->isChecked() || Memo1->Length() == 0) {
        return;
    }
    KeepCaret();
    QString text = Memo1->Text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(text);
    Memo1->SetSel(KeptCaret, 0);
}

} // namespace zw::shell
