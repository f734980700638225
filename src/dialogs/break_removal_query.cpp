#include "dialogs/break_removal_query.h"

#include "shell/main_window.h"
#include "shell/program.h"

namespace zw::dialogs {

TQueryBoxUmbrEntf::TQueryBoxUmbrEntf(shell::Program& program)
    : QDialog(program.Form1.get()), program_(program) {
    setObjectName(QStringLiteral("QueryBoxUmbrEntf"));
    setWindowTitle(QStringLiteral("Zeilenumbrüche entfernen"));
}

} // namespace zw::dialogs
