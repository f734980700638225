/*
 * Builds one popup menu, owned by the window, whose items emit Command with their number and which
 * opens on the controls it is attached to.
 */
#include "platform/window_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace zw::platform {

WindowMenu::WindowMenu(QWidget* window) : QObject(window), menu_(new QMenu(window)) {
    menu_->setObjectName(QStringLiteral("WindowMenu"));
}

void WindowMenu::AddSeparator() {
    menu_->addSeparator();
}

void WindowMenu::AddCommand(const QString& caption, int command) {
    QAction* action = menu_->addAction(caption);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { emit Command(command); });
}

void WindowMenu::AttachTo(QWidget* control) {
    // CustomContextMenu makes the control emit the signal below instead of opening its own menu;
    // the position is relative to the control.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint& at) { menu_->popup(control->mapToGlobal(at)); });
}

} // namespace zw::platform
