#include "print/print_box.h"

#include "shell/main_window.h"
#include "shell/program.h"

namespace zw::print {

TPrintBox::TPrintBox(shell::Program& program) : QDialog(program.Form1.get()), program_(program) {
    setObjectName(QStringLiteral("PrintBox"));
    setWindowTitle(QStringLiteral("Zettelwerk - Drucken"));
    setFixedSize(401, 318);
}

} // namespace zw::print
