#include "dialogs/query_dialog.h"

#include "platform/application.h"
#include "shell/program.h"

#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace zw::dialogs {

namespace {

QWidget* MakeControl(const ControlRow& row, QWidget* parent) {
    const QString caption = QString::fromUtf16(row.caption);
    switch (row.kind) {
    case ControlRow::Kind::Label:
        return new QLabel(caption, parent);
    case ControlRow::Kind::Edit:
        return new QLineEdit(parent);
    case ControlRow::Kind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlRow::Kind::RadioButton:
        return new QRadioButton(caption, parent);
    case ControlRow::Kind::Button:
        return new QPushButton(caption, parent);
    case ControlRow::Kind::OkButton: {
        auto* button = new QPushButton(caption, parent);
        QIcon icon = QIcon::fromTheme(QStringLiteral("dialog-ok"));
        button->setIcon(icon.isNull() ? parent->style()->standardIcon(QStyle::SP_DialogOkButton)
                                      : icon);
        button->setDefault(true);
        return button;
    }
    case ControlRow::Kind::CancelButton: {
        auto* button = new QPushButton(caption, parent);
        QIcon icon = QIcon::fromTheme(QStringLiteral("dialog-cancel"));
        button->setIcon(icon.isNull() ? parent->style()->standardIcon(QStyle::SP_DialogCancelButton)
                                      : icon);
        return button;
    }
    }
    return nullptr;
}

QFont SansSerif13() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

} // namespace

QueryDialog::QueryDialog(shell::Program& program, const char* name, const QString& caption,
                         QSize size, std::span<const ControlRow> controls)
    : QDialog(program.MainForm().Window()), program_(program) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setFont(SansSerif13());
    setFixedSize(size);
    for (const ControlRow& row : controls) {
        QWidget* control = MakeControl(row, this);
        control->setObjectName(QLatin1String(row.name));
        control->setGeometry(row.left, row.top, row.width, row.height);
    }
    BitBtn1 = Find<QPushButton>("BitBtn1");
    BitBtn2 = Find<QPushButton>("BitBtn2");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void QueryDialog::setVisible(bool visible) {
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
