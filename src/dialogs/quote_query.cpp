#include "dialogs/quote_query.h"

#include "shell/main_window.h"
#include "shell/program.h"

namespace zw::dialogs {

TQueryBoxQuote::TQueryBoxQuote(shell::Program& program)
    : QDialog(program.Form1.get()), program_(program) {
    setObjectName(QStringLiteral("QueryBoxQuote"));
    setWindowTitle(QStringLiteral("Quote"));
}

} // namespace zw::dialogs
