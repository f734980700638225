// The main block: the application, its nine windows in their order, the loop.
#include "filter/command_line.h"
#include "info/program_texts.h"
#include "platform/application.h"
#include "shell/program.h"
#include "shell/settings_file.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The filter runs without a display, so it must be chosen before any
    // application object exists.
    if (zw::filter::IsCommandLineCall(argc, argv)) {
        return zw::filter::RunCommandLine(argc, argv, [](const QString& path) {
            return zw::shell::ReadSettingsOnly(
                path.isEmpty() ? zw::shell::SettingsFilePath(zw::filter::ProgramFilePath()) : path);
        });
    }
    QApplication app(argc, argv);
    zw::platform::SetApplicationTitle(QStringLiteral("Zettelwerk"));
    zw::platform::InstallGermanTranslation(app);
    // Closing the main window ends the program (it quits itself).
    app.setQuitOnLastWindowClosed(false);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    zw::shell::StartOptions options;
    options.arguments = arguments;
    options.texts = zw::info::StoredProgramTexts();
    zw::shell::Program program(std::move(options));
    if (program.StartFailed) {
        return 1;
    }
    program.ShowMainForm();
    return app.exec();
}
