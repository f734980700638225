#include "dialogs/wrap_query.h"

#include "shell/main_window.h"
#include "shell/program.h"

namespace zw::dialogs {

TQueryBoxUmbruch::TQueryBoxUmbruch(shell::Program& program)
    : QDialog(program.Form1.get()), program_(program) {
    setObjectName(QStringLiteral("QueryBoxUmbruch"));
    setWindowTitle(QStringLiteral("Zeilen umbrechen"));
}

} // namespace zw::dialogs
