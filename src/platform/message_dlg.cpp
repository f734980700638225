#include "platform/message_dlg.h"

#include <QFontDialog>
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

ModalAnswer ShowMessageBox(const ModalRequest& request) {
    // The program's texts break lines with CR LF; a label breaks at LF alone.
    QString shown = request.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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
    if (request.buttons & mbOK || (!yes && !no)) {
        ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    }
    box.setDefaultButton(yes ? yes : ok ? ok : no);
    box.setEscapeButton(no ? no : ok ? ok : yes);
    box.exec();
    ModalAnswer answer;
    const auto* clicked = box.clickedButton();
    answer.result = clicked == yes ? mrYes : clicked == ok ? mrOk : mrNo;
    if (!clicked) {
        answer.result = no ? mrNo : ok ? mrOk : mrYes;
    }
    return answer;
}

ModalAnswer ShowFontDialog(const ModalRequest& request) {
    ModalAnswer answer;
    bool ok = false;
    answer.font = QFontDialog::getFont(&ok, request.font, request.window, request.caption);
    answer.result = ok ? mrOk : mrCancel;
    return answer;
}

} // namespace

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, QWidget* parent) {
    ModalRequest request;
    request.kind = ModalRequest::Kind::Message;
    request.window = parent;
    request.text = text;
    request.type = type;
    request.buttons = buttons;
    return RunModal(request, ShowMessageBox).result;
}

bool ChooseFont(QWidget* parent, const QFont& initial, QFont& chosen) {
    ModalRequest request;
    request.kind = ModalRequest::Kind::Font;
    request.window = parent;
    request.font = initial;
    const ModalAnswer answer = RunModal(request, ShowFontDialog);
    if (answer.result != mrOk) {
        return false;
    }
    chosen = answer.font;
    return true;
}

} // namespace zw::platform
