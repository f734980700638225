#pragma once

#include "info/program_texts.h"
#include "info/text_scrambling.h"
#include "text/text_buffer.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>

namespace zw::platform {
class InstanceRegistry;
}

namespace zw::shell {

class TForm1;
}
namespace zw::info {
class TAboutBox;
class THelpBox;
} // namespace zw::info
namespace zw::dialogs {
class TQueryBoxUmbruch;
class TQueryBoxQuote;
class TQueryBoxUmbrEntf;
class TOptionsBox;
class TQueryBoxReplace;
} // namespace zw::dialogs
namespace zw::print {
class TPrintBox;
}

namespace zw::shell {

// What the start of the program is given from outside.
struct StartOptions {
    QStringList arguments;                      // the command line without the program
    QString registryFolder;                     // empty: the user's runtime folder
    std::span<const info::ScrambledText> texts; // the stored program texts
    QString settingsFile;                       // empty: the one beside the program
    // The room the undo buffer takes at start-up (text plus terminator).
    std::size_t undoBufferSize = zw::text::MaxTextBufferSize;
};

// The program as a whole: its nine windows, created once in their order and
// kept until the end, and the state they share.
class Program {
  public:
    explicit Program(StartOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main window (minimised when the start asked for it).
    void ShowMainForm();

    StartOptions Options;
    // True when a start-up check failed: the program then ends right after
    // start-up, asking nothing and saving nothing.
    bool StartFailed = false;
    // Set by the start-up when the command line asks for a minimised start.
    bool StartMinimized = false;
    info::ProgramTexts Texts;
    std::unique_ptr<platform::InstanceRegistry> TitleRegistry;

    // Declared in creation order; destroyed in the reverse order, the main
    // window last.
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<info::TAboutBox> AboutBox;
    std::unique_ptr<info::THelpBox> HelpBox;
    std::unique_ptr<dialogs::TQueryBoxUmbruch> QueryBoxUmbruch;
    std::unique_ptr<dialogs::TQueryBoxQuote> QueryBoxQuote;
    std::unique_ptr<dialogs::TQueryBoxUmbrEntf> QueryBoxUmbrEntf;
    std::unique_ptr<print::TPrintBox> PrintBox;
    std::unique_ptr<dialogs::TOptionsBox> OptionsBox;
    std::unique_ptr<dialogs::TQueryBoxReplace> QueryBoxReplace;
};

} // namespace zw::shell
