// The windows' module: the application, its nine windows in their order,
// the loop. The program file loads it when no filter is asked for.
#include "info/program_texts.h"
#include "platform/application.h"
#include "shell/program.h"

#include <QApplication>

#include <dlfcn.h>

extern "C" __attribute__((visibility("default"))) int zw_run_windows(int argc, char* argv[]) {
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
    // The start checks this module as well as the program file.
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&zw_run_windows), &self) != 0 && self.dli_fname) {
        options.windowsModule = QString::fromLocal8Bit(self.dli_fname);
    }
    zw::shell::Program program(std::move(options));
    if (program.StartFailed) {
        return 1;
    }
    program.ShowMainForm();
    return app.exec();
}
