/*
 * Turns a message request into a Qt message box and its answer into a modal result. MessageDlg
 * packs its arguments into a MessageRequest and hands it to RunModal, which calls ShowMessageBox
 * when no interceptor is installed. The box gets its icon and caption from the type and its
 * buttons from the bit mask, and the clicked button is mapped back to a result.
 */
#include "platform/message_dlg.h"

#include "platform/line_breaks.h"

#include <QMessageBox>
#include <QPushButton>

namespace zw::platform {

QString MessageDlgCaption(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return QStringLiteral("Warnung");
    case MsgDlgType::Error:
        return QStringLiteral("Fehler");
    case MsgDlgType::Information:
        return QStringLiteral("Information");
    case MsgDlgType::Confirmation:
        return QStringLiteral("Bestätigen");
    }
    return {};
}

namespace {

QMessageBox::Icon IconOf(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return QMessageBox::Warning;
    case MsgDlgType::Error:
        return QMessageBox::Critical;
    case MsgDlgType::Information:
        return QMessageBox::Information;
    case MsgDlgType::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int ShowMessageBox(const MessageRequest& request) {
    // The program's texts break lines with CR LF; a label breaks at LF alone.
    const QString shown = WithSystemBreaks(request.text);
    QMessageBox box(IconOf(request.type), MessageDlgCaption(request.type), shown,
                    QMessageBox::NoButton, request.window);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* ok = nullptr;
    if (request.buttons & mbYes) {
        yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    }
    if (request.buttons & mbNo) {
        no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    }
    // A mask with none of the known bits, such as 0, still gets an OK button, so at least one of
    // the three pointers is set from here on.
    if (request.buttons & mbOK || (!yes && !no)) {
        ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    }
    box.setDefaultButton(yes ? yes : ok ? ok : no);
    // With mbYes | mbNo, Return answers Yes while Escape answers No.
    box.setEscapeButton(no ? no : ok ? ok : yes);
    box.exec();
    const auto* clicked = box.clickedButton();
    // The fallback follows the same order as the escape button.
    if (!clicked) {
        return no ? mrNo : ok ? mrOk : mrYes;
    }
    return clicked == yes ? mrYes : clicked == ok ? mrOk : mrNo;
}

} // namespace

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, QWidget* parent) {
    return RunModal(MessageRequest{parent, text, type, buttons}, ShowMessageBox);
}

} // namespace zw::platform
