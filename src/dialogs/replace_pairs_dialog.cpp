#include "dialogs/replace_pairs_dialog.h"

#include "platform/form_builder.h"
#include "shell/program.h"

namespace zw::dialogs {

TQueryBoxReplace::TQueryBoxReplace(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    platform::BuildForm(this, {"QueryBoxReplace", u"Global Ersetzen"});
}

} // namespace zw::dialogs
