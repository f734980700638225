/*
 * Routes forms, font dialogs and print dialogs through RunModal, which either asks the installed
 * interceptor or calls the show function given here. Both paths read the one pointer in this unit,
 * which ScopedModalInterceptor sets and restores. Nested scopes must therefore end in reverse
 * order of their creation.
 */
#include "platform/modal_seam.h"

#include "platform/font_dialog.h"

#include <QDialog>
#include <QPrintDialog>

namespace zw::platform {

namespace {
ModalInterceptor* current = nullptr;
}

ScopedModalInterceptor::ScopedModalInterceptor(ModalInterceptor& interceptor) : previous_(current) {
    current = &interceptor;
}

ScopedModalInterceptor::~ScopedModalInterceptor() {
    current = previous_;
}

ModalInterceptor* CurrentModalInterceptor() {
    return current;
}

int ShowModal(QDialog* form) {
    return RunModal(
        FormRequest{form, form->windowTitle()}, +[](const FormRequest& r) {
            // Escape and the close box reject, which is a cancel.
            const int result = r.form->exec();
            // QDialog::Rejected is 0, which would read as mrNone, so it becomes mrCancel (2).
            // Other results pass unchanged: Accepted is 1, the same as mrOk.
            return result == QDialog::Rejected ? int(mrCancel) : result;
        });
}

std::optional<FontChoice> RunFontDialog(QWidget* window, const FontChoice& initial,
                                        const QString& caption) {
    return RunModal(FontRequest{window, caption, initial}, &ShowFontDialog);
}

bool RunPrintDialog(QWidget* window, QPrinter* printer) {
    return RunModal(
               PrintRequest{window, printer}, +[](const PrintRequest& r) {
                   QPrintDialog dialog(r.printer, r.window);
                   return dialog.exec() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
               }) == mrOk;
}

} // namespace zw::platform
