#include "dialogs/replace_pairs_dialog.h"

#include "shell/main_window.h"
#include "shell/program.h"

namespace zw::dialogs {

TQueryBoxReplace::TQueryBoxReplace(shell::Program& program)
    : QDialog(program.Form1.get()), program_(program) {
    setObjectName(QStringLiteral("QueryBoxReplace"));
    setWindowTitle(QStringLiteral("Global Ersetzen"));
}

} // namespace zw::dialogs
