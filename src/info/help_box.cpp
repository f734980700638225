#include "info/help_box.h"

#include "platform/form_builder.h"

namespace zw::info {

THelpBox::THelpBox(shell::Program& program) : QWidget(nullptr, Qt::Window), program_(program) {
    platform::BuildForm(this, {"HelpBox", u"Zettelwerk - Hilfe"});
}

} // namespace zw::info
