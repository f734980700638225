#include "info/about_box.h"

#include "platform/application.h"
#include "platform/message_dlg.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QCheckBox>
#include <QDateTime>

namespace zw::info {

TAboutBox::TAboutBox(shell::Program& program) : QDialog(program.Form1.get()), program_(program) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Zettelwerk - Info"));
    setFixedSize(362, 300);
    FormCreate();
}

TAboutBox::~TAboutBox() {
    // The hint handler must not outlive this window.
    platform::SetHintHandler({});
    // The end of the run: the settings go to the file, unless the start failed.
    if (!program_.StartFailed) {
        program_.Form1->WriteSettingsFile();
    }
    if (program_.Form1->UndoAvailable) {
        program_.Form1->ReleaseUndoBuffer();
    }
}

void TAboutBox::FormCreate() {
    shell::TForm1& form1 = *program_.Form1;

    // The texts: a single failed one ends the program right after start-up.
    if (!LoadProgramTexts(program_.Options.texts, program_.Texts)) {
        platform::MessageDlg(
            QStringLiteral("Die Programmtexte von Zettelwerk sind beschädigt. Die Programmdatei "
                           "ist verändert worden; bitte installieren Sie das Programm neu.\r\n"
                           "Das Programm wird beendet."),
            platform::MsgDlgType::Error, platform::mbOK, &form1);
        program_.StartFailed = true;
        form1.close();
    }

    form1.Random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));

    form1.UndoAvailable = form1.AllocateUndoBuffer();

    // Set in this order; a box whose state changes applies its option.
    const shell::Settings& settings = form1.Settings;
    form1.CheckBox2->setChecked(settings.Vordergrund);
    form1.CheckBox3->setChecked(settings.Proportionalschrift);
    form1.CheckBox4->setChecked(settings.Kleinschrift);
    form1.CheckBox1->setChecked(settings.Hinweise);
    form1.CheckBox5->setChecked(settings.Fensterumbruch);
    form1.CheckBox6->setChecked(settings.Clipboardverknuepfung);

    platform::SetHintHandler(
        [this](QWidget* control, QHelpEvent* event) { return DoShowHint(control, event); });

    form1.NumberWindowTitle(program_.Texts.ProgramName);
    setWindowTitle(program_.Texts.ProgramName + QStringLiteral(" - Info"));

    const QStringList& arguments = program_.Options.arguments;
    if (!arguments.isEmpty() && arguments.first().toUpper() == QLatin1String("/M")) {
        program_.StartMinimized = true;
    }
}

bool TAboutBox::DoShowHint(QWidget*, QHelpEvent*) {
    // Every hint is placed as the platform places it.
    return false;
}

} // namespace zw::info
