// The start: the filter, which needs Qt Core alone, or the windows, which
// live in a module beside the program file (or where the install puts it).
#include "filter/command_line.h"
#include "shell/settings_file.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The windows' module of the program file at programFile: beside it (the
// build folder, or a folder holding copies of both), else PREFIX/LIBDIR/
// zettelwerk/ for PREFIX/BINDIR/zettelwerk. Always found from the program
// file's own place, never through a search path or the environment.
fs::path WindowsModulePath(const fs::path& programFile) {
    const fs::path folder = programFile.parent_path();
    const fs::path beside = folder / ZW_WINDOWS_MODULE;
    std::error_code error;
    if (fs::exists(beside, error)) {
        return beside;
    }
    // Up from the program's folder by as many folders as BINDIR has, if
    // that is where it lies.
    fs::path prefix = folder;
    const fs::path bin = fs::path(ZW_INSTALL_BINDIR).lexically_normal();
    for (auto part = bin.end(); part != bin.begin();) {
        --part;
        if (part->empty()) {
            continue;
        }
        if (prefix.filename() != *part) {
            return beside;
        }
        prefix = prefix.parent_path();
    }
    return prefix / ZW_INSTALL_LIBDIR / "zettelwerk" / ZW_WINDOWS_MODULE;
}

int RunWindows(int argc, char* argv[]) {
    const QString programFile = zw::filter::ProgramFilePath();
    if (programFile.isEmpty()) {
        std::fputs("zettelwerk: Der Ort der Programmdatei ist nicht zu ermitteln, "
                   "ohne ihn finden sich die Fenster nicht.\n",
                   stderr);
        return 1;
    }
    const fs::path module = WindowsModulePath(fs::path(programFile.toStdString()));
    void* windows = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = int (*)(int, char*[]);
    Entry run = windows ? reinterpret_cast<Entry>(dlsym(windows, "zw_run_windows")) : nullptr;
    if (!run) {
        const char* reason = dlerror();
        std::fprintf(stderr, "zettelwerk: Die Fenster lassen sich nicht laden (%s).\n",
                     reason ? reason : module.c_str());
        return 1;
    }
    // The module stays loaded until the process ends: Qt's exit handlers
    // still run code of it.
    return run(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    // The filter runs without a display, so it must be chosen before any
    // application object exists.
    if (zw::filter::IsCommandLineCall(argc, argv)) {
        return zw::filter::RunCommandLine(argc, argv, [](const QString& path) {
            return zw::shell::ReadSettingsOnly(
                path.isEmpty() ? zw::shell::SettingsFilePath(zw::filter::ProgramFilePath()) : path);
        });
    }
    return RunWindows(argc, argv);
}
