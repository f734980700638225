#include "platform/form_builder.h"

#include "platform/laid_down_glyphs.h"
#include "platform/single_line_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace zw::platform {

namespace {

constexpr int MaxEntryLength = 255;

QWidget* MakeControl(Control::Kind kind, const QString& caption, QWidget* parent) {
    switch (kind) {
    case Control::Kind::Panel:
        if (!caption.isEmpty()) {
            // A panel that says something shows it in its middle.
            auto* panel = new QLabel(caption, parent);
            panel->setAlignment(Qt::AlignCenter);
            return panel;
        }
        return new QFrame(parent);
    case Control::Kind::Label:
        return new QLabel(caption, parent);
    case Control::Kind::Edit: {
        // Every entry of a form is one line of a short string.
        auto* edit = new SingleLineEdit(MaxEntryLength, parent);
        edit->setText(caption);
        return edit;
    }
    case Control::Kind::Button:
        return new QPushButton(caption, parent);
    case Control::Kind::CheckBox:
        return new QCheckBox(caption, parent);
    case Control::Kind::RadioButton:
        return new QRadioButton(caption, parent);
    }
    return nullptr;
}

// Keeps one button the default of its dialog: at every show, whatever had
// the focus when the dialog closed, and never another one. Buttons take no
// default role from the focus, so Return on a focused button presses that
// button here, and anywhere else the default button.
class DefaultButtonKeeper : public QObject {
  public:
    DefaultButtonKeeper(QDialog* dialog, QPushButton* button)
        : QObject(dialog), dialog_(dialog), button_(button) {
        dialog->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_) {
            return false;
        }
        if (event->type() == QEvent::Show) {
            for (QPushButton* button : dialog_->findChildren<QPushButton*>()) {
                button->setAutoDefault(false);
            }
            button_->setDefault(true);
            // A dialog opens on its first entry or choice, not on the button
            // that closed it last time.
            if (qobject_cast<QPushButton*>(dialog_->focusWidget())) {
                FocusFirstChoice();
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            auto* focused = qobject_cast<QPushButton*>(dialog_->focusWidget());
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && focused &&
                focused->isEnabled() && focused->isVisible()) {
                focused->animateClick();
                return true;
            }
        }
        return false;
    }

  private:
    void FocusFirstChoice() {
        for (QWidget* w = dialog_->nextInFocusChain(); w && w != dialog_;
             w = w->nextInFocusChain()) {
            if (!qobject_cast<QPushButton*>(w) && w->isVisibleTo(dialog_) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }

    QDialog* dialog_;
    QPushButton* button_;
};

// The focus of a button, check box or radio button. Qt gives a control with
// click focus the focus for any mouse button, and a right click (an
// information box, a refresh) must leave it where the user types: so the
// control takes it from Tab, and from the left button only when clickFocus.
// Wherever it got the focus from, the control shows its mark: Qt's styles draw
// it only once Tab has been pressed in the window.
class ButtonFocus : public QObject {
  public:
    ButtonFocus(QWidget* control, bool clickFocus) : QObject(control), clickFocus_(clickFocus) {
        control->setFocusPolicy(Qt::TabFocus);
        control->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        } else if (clickFocus_ && event->type() == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                   control->isEnabled()) {
            control->setFocus(Qt::MouseFocusReason);
        }
        return false;
    }

  private:
    bool clickFocus_;
};

// What a row's flags and glyph mean for its kind of control.
void Dress(QWidget* control, const ControlRow& row) {
    const unsigned flags = row.flags;
    if (qobject_cast<QAbstractButton*>(control)) {
        new ButtonFocus(control, !(flags & NoClickFocus));
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        if (row.glyph) {
            button->setIcon(Glyph(QLatin1String(row.glyph)));
        }
        if (flags & DefaultButton) {
            button->setDefault(true);
            if (auto* dialog = qobject_cast<QDialog*>(button->window())) {
                new DefaultButtonKeeper(dialog, button);
            }
        }
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        if (row.glyph) {
            label->setPixmap(QPixmap(QLatin1String(row.glyph)));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        if (flags & Centred) {
            label->setAlignment(Qt::AlignCenter);
        } else if (flags & RightAligned) {
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setReadOnly(flags & ReadOnly);
    }
    // QLabel is a QFrame too; only a panel's bevel comes from the flags.
    if (row.control.kind() == Control::Kind::Panel && (flags & (Raised | Sunken))) {
        static_cast<QFrame*>(control)->setFrameStyle(
            QFrame::Panel | (flags & Sunken ? QFrame::Sunken : QFrame::Raised));
    }
    if (flags & Off) {
        control->setEnabled(false);
    }
    if (flags & Hidden) {
        control->hide();
    }
}

// Every picture of ours is square.
QSize Square(const QSize& size) {
    const int side = std::min(size.width(), size.height());
    return {side, side};
}

// One of our own glyphs, drawn from its picture at the size and in the mode
// asked for, when first asked: most are shown at one size only, and drawing
// every size at start-up would cost more than asking the theme. The sizes the
// main window starts with were drawn by the build.
class DrawnGlyph : public QIconEngine {
  public:
    DrawnGlyph(QString name, QString file) : name_(std::move(name)), file_(std::move(file)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key =
            QStringLiteral("%1,%2,%3").arg(size.width()).arg(size.height()).arg(mode);
        const auto found = drawn_.constFind(key);
        if (found != drawn_.constEnd()) {
            return *found;
        }
        QPixmap picture = mode == QIcon::Normal || mode == QIcon::Active
                              ? Draw(size)
                              : Greyed(pixmap(size, QIcon::Normal, QIcon::Off), mode);
        drawn_.insert(key, picture);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return Square(size); }

    QIconEngine* clone() const override { return new DrawnGlyph(*this); }
    QString key() const override { return QStringLiteral("zw-drawn-glyph"); }
    bool isNull() override { return false; }

  private:
    QPixmap Draw(const QSize& size) const {
        const QImage laidDown = LaidDownGlyph(name_, Square(size).width());
        if (!laidDown.isNull()) {
            return QPixmap::fromImage(laidDown);
        }
        // Drawn by Qt's SVG icon engine, which brings in the SVG library
        // only when a size the build did not draw is first shown.
        return QIcon(file_).pixmap(Square(size), 1.0);
    }

    // The disabled or selected look the style gives a picture.
    static QPixmap Greyed(const QPixmap& picture, QIcon::Mode mode) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    QString name_;
    QString file_;
    QHash<QString, QPixmap> drawn_;
};

} // namespace

QFont DesignedFont(DesignFont design) {
    QFont font;
    switch (design) {
    case DesignFont::Inherited:
        break;
    case DesignFont::SansSerif13:
    case DesignFont::SansSerif13Bold:
        font = QFont(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(13);
        font.setBold(design == DesignFont::SansSerif13Bold);
        break;
    case DesignFont::Courier10:
    case DesignFont::Courier10Bold:
        font = QFont(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSize(10);
        font.setBold(design == DesignFont::Courier10Bold);
        break;
    }
    return font;
}

void BuildControls(QWidget* parent, std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        QWidget* control = MakeControl(row.control.kind(), QString::fromUtf16(row.caption), parent);
        control->setObjectName(QLatin1String(row.name));
        control->setGeometry(row.bounds.left, row.bounds.top, row.bounds.width, row.bounds.height);
        if (row.font != DesignFont::Inherited) {
            control->setFont(DesignedFont(row.font));
        }
        if (row.hint && row.hint[0] != u'\0') {
            control->setToolTip(QString::fromUtf16(row.hint));
            // Also while hints are switched off.
            control->setAccessibleDescription(control->toolTip());
        }
        Dress(control, row);
        row.control.Keep(control);
    }
}

void BuildForm(QWidget* form, const FormDesign& design, std::span<const ControlRow> rows) {
    form->setObjectName(QLatin1String(design.name));
    form->setWindowTitle(QString::fromUtf16(design.caption));
    if (design.font != DesignFont::Inherited) {
        form->setFont(DesignedFont(design.font));
    }
    if (design.width > 0 && design.height > 0) {
        form->setFixedSize(design.width, design.height);
    }
    BuildControls(form, rows);
}

void NameControls(QWidget* form, std::span<const SpokenName> names) {
    for (const SpokenName& row : names) {
        auto* control = form->objectName() == QLatin1String(row.control)
                            ? form
                            : form->findChild<QWidget*>(QLatin1String(row.control));
        if (!control) {
            qWarning("NameControls: %s has no control %s", qPrintable(form->objectName()),
                     row.control);
            continue;
        }
        control->setAccessibleName(QString::fromUtf16(row.name));
    }
}

void OrderTabs(std::span<QWidget* const> controls) {
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

namespace {

// Whether the desktop names an icon theme that may hold button glyphs. Without
// one Qt falls back on hicolor, where programs put their own icons and no
// button glyphs; reading its index for nothing took several milliseconds of
// every start.
bool DesktopHasIconTheme() {
    const auto named = [](const QString& theme) {
        return !theme.isEmpty() && theme != QLatin1String("hicolor");
    };
    return named(QIcon::themeName()) || named(QIcon::fallbackThemeName());
}

} // namespace

QIcon Glyph(const QString& name) {
    // Only the user-interface thread builds windows.
    static QHash<QString, QIcon> known;
    const auto found = known.constFind(name);
    if (found != known.constEnd()) {
        return *found;
    }
    QIcon icon;
    if (DesktopHasIconTheme()) {
        icon = QIcon::fromTheme(name);
    }
    if (icon.isNull()) {
        icon = OwnGlyph(name);
    }
    known.insert(name, icon);
    return icon;
}

QIcon OwnGlyph(const QString& name) {
    const QString file = QStringLiteral(":/zettelwerk/glyphs/%1.svg").arg(name);
    if (!QFile::exists(file)) {
        return {};
    }
    return QIcon(new DrawnGlyph(name, file));
}

QPixmap OwnPicture(const QString& name, const QSize& size) {
    const QIcon glyph = OwnGlyph(name);
    if (glyph.isNull()) {
        return {};
    }
    return glyph.pixmap(size, qApp->devicePixelRatio());
}

} // namespace zw::platform
