#include "info/help_box.h"

namespace zw::info {

THelpBox::THelpBox(shell::Program& program) : QWidget(nullptr, Qt::Window), program_(program) {
    setObjectName(QStringLiteral("HelpBox"));
    setWindowTitle(QStringLiteral("Zettelwerk - Hilfe"));
}

} // namespace zw::info
