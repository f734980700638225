/*
 * Gives the query dialogs their common course: the constructor builds the controls from the
 * derived class's table and wires OK to that class's BitBtn1Click and cancel to reject, showing
 * centres the window and then loads it through FormShow, and activation ends in FormActivate.
 */
#include "dialogs/query_dialog.h"

#include "platform/application.h"
#include "shell/program.h"

#include <QEvent>
#include <QPushButton>

namespace zw::dialogs {

QueryDialog::QueryDialog(shell::Program& program, const platform::FormDesign& design,
                         std::span<const platform::ControlRow> controls)
    : QDialog(program.MainForm().Window()), program_(program) {
    platform::BuildForm(this, design, controls);
    // The lookups go by object name among the children, so BuildForm has to run first.
    BitBtn1 = Find<QPushButton>("BitBtn1");
    BitBtn2 = Find<QPushButton>("BitBtn2");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void QueryDialog::setVisible(bool visible) {
    // Only the change from hidden to visible centres the dialog; a repeated show leaves it where
    // the user has moved it.
    if (visible && !isVisible()) {
        const QRect screen = platform::ScreenArea();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::setVisible(visible);
}

void QueryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool QueryDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return handled;
}

} // namespace zw::dialogs
