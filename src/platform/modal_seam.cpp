#include "platform/modal_seam.h"

#include <QDialog>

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

ModalAnswer RunModal(const ModalRequest& request, ModalAnswer (*show)(const ModalRequest&)) {
    if (current) {
        return current->Answer(request);
    }
    return show(request);
}

int ShowModal(QDialog* form) {
    ModalRequest request;
    request.kind = ModalRequest::Kind::Form;
    request.window = form;
    request.caption = form->windowTitle();
    return RunModal(request,
                    [](const ModalRequest& r) {
                        ModalAnswer answer;
                        // Escape and the close box reject, which is a cancel.
                        const int result = static_cast<QDialog*>(r.window)->exec();
                        answer.result = result == QDialog::Rejected ? mrCancel : result;
                        return answer;
                    })
        .result;
}

} // namespace zw::platform
