// The start: the filter, which needs Qt Core alone, or the windows, which
// live in a module beside the program file (or where the install puts it).
#include "filter/command_line.h"
#include "shell/settings_file.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Plain strings and system calls rather than std::filesystem here: the
// windows' start should not bring in more of the C++ library's pages than
// the windows themselves use.

std::string RealProgramFile() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || std::size_t(length) >= path.size()) {
        return {};
    }
    path.resize(std::size_t(length));
    return path;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LastName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The windows' module of the program file at programFile: beside it (the
// build folder, or a folder holding copies of both), else PREFIX/LIBDIR/
// zettelwerk/ for PREFIX/BINDIR/zettelwerk. Always found from the program
// file's own place, never through a search path or the environment.
std::string WindowsModulePath(const std::string& programFile) {
    const std::string folder = Folder(programFile);
    const std::string beside = folder + "/" ZW_WINDOWS_MODULE;
    struct stat status {};
    if (stat(beside.c_str(), &status) == 0) {
        return beside;
    }
    // Up from the program's folder by as many folders as BINDIR has, if
    // that is where it lies.
    std::string prefix = folder;
    std::string bin = ZW_INSTALL_BINDIR;
    while (!bin.empty()) {
        const std::string part = LastName(bin);
        bin = Folder(bin);
        if (part.empty() || part == ".") {
            continue;
        }
        if (LastName(prefix) != part) {
            return beside;
        }
        prefix = Folder(prefix);
    }
    return prefix + "/" ZW_INSTALL_LIBDIR "/zettelwerk/" ZW_WINDOWS_MODULE;
}

int RunWindows(int argc, char* argv[]) {
    const std::string programFile = RealProgramFile();
    if (programFile.empty()) {
        std::fputs("zettelwerk: Der Ort der Programmdatei ist nicht zu ermitteln, "
                   "ohne ihn finden sich die Fenster nicht.\n",
                   stderr);
        return 1;
    }
    const std::string module = WindowsModulePath(programFile);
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
