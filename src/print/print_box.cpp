#include "print/print_box.h"

#include "platform/form_builder.h"
#include "shell/program.h"

namespace zw::print {

TPrintBox::TPrintBox(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    platform::BuildForm(this, {"PrintBox", u"Zettelwerk - Drucken", 401, 318});
}

} // namespace zw::print
