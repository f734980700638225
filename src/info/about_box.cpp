#include "info/about_box.h"

#include "platform/application.h"
#include "platform/form_builder.h"
#include "platform/message_dlg.h"
#include "shell/program.h"

#include <QDateTime>
#include <QWidget>

namespace zw::info {

TAboutBox::TAboutBox(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    platform::BuildForm(this, {"AboutBox", u"Zettelwerk - Info", 362, 300});
    FormCreate();
}

TAboutBox::~TAboutBox() {
    // The hint handler must not outlive this window.
    platform::SetHintHandler({});
    // The end of the run: the settings go to the file, unless the start failed.
    shell::MainFormAccess& form1 = program_.MainForm();
    if (!program_.StartFailed) {
        form1.WriteSettingsFile();
    }
    if (form1.UndoAvailable()) {
        form1.ReleaseUndoBuffer();
    }
}

void TAboutBox::FormCreate() {
    shell::MainFormAccess& form1 = program_.MainForm();

    // The texts: a single failed one ends the program right after start-up.
    if (!LoadProgramTexts(program_.Options.texts, program_.Texts)) {
        platform::MessageDlg(
            QStringLiteral("Die Programmtexte von Zettelwerk sind beschädigt. Die Programmdatei "
                           "ist verändert worden; bitte installieren Sie das Programm neu.\r\n"
                           "Das Programm wird beendet."),
            platform::MsgDlgType::Error, platform::mbOK, form1.Window());
        program_.StartFailed = true;
        form1.Window()->close();
    }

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
