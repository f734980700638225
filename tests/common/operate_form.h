#pragma once

#include "platform/modal_seam.h"

#include <QDialog>
#include <QTest>

#include <functional>

namespace zw::testing {

// Plays the person at a form the program shows modally, inside a
// ModalScript's ExpectForm: the form comes up (loading its controls) and
// becomes the active window, act works it as a person would, and the result
// is what its buttons left. A form still open afterwards is cancelled, as
// closing its window would.
inline int OperateForm(QDialog* form, const std::function<void()>& act = {}) {
    form->setResult(0);
    form->show();
    form->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(form));
    if (act) {
        act();
    }
    if (form->isVisible()) {
        form->reject();
    }
    return form->result() == QDialog::Rejected ? platform::mrCancel : form->result();
}

} // namespace zw::testing
