#include "print/print_box.h"

#include "shell/program.h"

namespace zw::print {

TPrintBox::TPrintBox(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    setObjectName(QStringLiteral("PrintBox"));
    setWindowTitle(QStringLiteral("Zettelwerk - Drucken"));
    setFixedSize(401, 318);
}

} // namespace zw::print
