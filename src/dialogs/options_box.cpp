#include "dialogs/options_box.h"

#include "platform/form_builder.h"
#include "shell/program.h"

namespace zw::dialogs {

TOptionsBox::TOptionsBox(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    platform::BuildForm(this, {"OptionsBox", u"Zettelwerk - Optionen"});
}

} // namespace zw::dialogs
