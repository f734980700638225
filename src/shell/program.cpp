#include "shell/program.h"

#include "dialogs/break_removal_query.h"
#include "dialogs/options_box.h"
#include "dialogs/quote_query.h"
#include "dialogs/replace_pairs_dialog.h"
#include "dialogs/wrap_query.h"
#include "info/about_box.h"
#include "info/help_box.h"
#include "platform/instance_registry.h"
#include "print/print_box.h"
#include "shell/main_window.h"

namespace zw::shell {

Program::Program(StartOptions options)
    : Options(std::move(options)),
      TitleRegistry(std::make_unique<platform::InstanceRegistry>(Options.registryFolder)) {
    Form1 = std::make_unique<TForm1>(*this);
    AboutBox = std::make_unique<info::TAboutBox>(*this);
    HelpBox = std::make_unique<info::THelpBox>(*this);
    QueryBoxUmbruch = std::make_unique<dialogs::TQueryBoxUmbruch>(*this);
    QueryBoxQuote = std::make_unique<dialogs::TQueryBoxQuote>(*this);
    QueryBoxUmbrEntf = std::make_unique<dialogs::TQueryBoxUmbrEntf>(*this);
    PrintBox = std::make_unique<print::TPrintBox>(*this);
    OptionsBox = std::make_unique<dialogs::TOptionsBox>(*this);
    QueryBoxReplace = std::make_unique<dialogs::TQueryBoxReplace>(*this);
    // The stay-on-top option was applied during the About window's creation,
    // before the dialogs created after it existed.
    for (QWidget* window :
         {static_cast<QWidget*>(QueryBoxUmbruch.get()), static_cast<QWidget*>(QueryBoxQuote.get()),
          static_cast<QWidget*>(QueryBoxUmbrEntf.get()),
          static_cast<QWidget*>(QueryBoxReplace.get()), static_cast<QWidget*>(PrintBox.get()),
          static_cast<QWidget*>(OptionsBox.get())}) {
        Form1->ApplyStayOnTopTo(window);
    }
}

Program::~Program() {
    // The reverse of the creation order, the main window last.
    QueryBoxReplace.reset();
    OptionsBox.reset();
    PrintBox.reset();
    QueryBoxUmbrEntf.reset();
    QueryBoxQuote.reset();
    QueryBoxUmbruch.reset();
    HelpBox.reset();
    AboutBox.reset();
    Form1.reset();
}

void Program::ShowMainForm() {
    if (StartMinimized) {
        Form1->showMinimized();
    } else {
        Form1->show();
    }
}

} // namespace zw::shell
