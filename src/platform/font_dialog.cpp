/*
 * Extends Qt's own font dialog with a colour choice and keeps the last confirmed result.
 * ShowFontDialog() finds the places to extend by the kinds of widgets in Qt's dialog, adds the
 * colour list there and tints the sample text to match. FontDialog hands its Font to
 * RunFontDialog() as the starting point and replaces it only when a choice comes back.
 */
#include "platform/font_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>

#include <iterator>

namespace zw::platform {

namespace {

struct NamedColor {
    const char16_t* name;
    QRgb rgb;
};

// The basic colours a text can be printed in.
const NamedColor BasicColors[] = {
    {u"Schwarz", qRgb(0, 0, 0)},       {u"Kastanienbraun", qRgb(128, 0, 0)},
    {u"Grün", qRgb(0, 128, 0)},        {u"Oliv", qRgb(128, 128, 0)},
    {u"Marineblau", qRgb(0, 0, 128)},  {u"Violett", qRgb(128, 0, 128)},
    {u"Blaugrün", qRgb(0, 128, 128)},  {u"Grau", qRgb(128, 128, 128)},
    {u"Silber", qRgb(192, 192, 192)},  {u"Rot", qRgb(255, 0, 0)},
    {u"Hellgrün", qRgb(0, 255, 0)},    {u"Gelb", qRgb(255, 255, 0)},
    {u"Blau", qRgb(0, 0, 255)},        {u"Fuchsie", qRgb(255, 0, 255)},
    {u"Aquamarin", qRgb(0, 255, 255)}, {u"Weiß", qRgb(255, 255, 255)},
};

QIcon Swatch(const QColor& color) {
    QPixmap swatch(16, 12);
    swatch.fill(color);
    return QIcon(swatch);
}

// The colour choice, filled and set to color; a colour that is no basic one
// is offered too.
QComboBox* ColorChoice(const QColor& color, QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("FontColor"));
    for (const NamedColor& c : BasicColors) {
        choice->addItem(Swatch(QColor(c.rgb)), QString::fromUtf16(c.name), QColor(c.rgb));
    }
    // Rebuilding the colour from its RGB value drops transparency and the colour model, so that it
    // compares equal to the list's entries: a half-transparent red still finds "Rot".
    int index = choice->findData(QColor(color.rgb()));
    if (index < 0) {
        // The basic colours take indexes 0 to 15, so this entry gets 16. It keeps the colour as
        // passed in.
        choice->addItem(Swatch(color), QStringLiteral("Andere"), color);
        index = choice->count() - 1;
    }
    choice->setCurrentIndex(index);
    return choice;
}

} // namespace

std::optional<FontChoice> ShowFontDialog(const FontRequest& request) {
    QFontDialog dialog(request.window);
    // Only Qt's own dialog can take the colour choice.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(request.initial.font);
    if (!request.caption.isEmpty()) {
        dialog.setWindowTitle(request.caption);
    }
    // Qt offers no access to these parts, so they are told apart by content: a group with a check
    // box holds the effects, another one with a line edit holds the sample. Either may stay null;
    // the colour choice then goes into the dialog itself, or the sample is left untinted.
    QGroupBox* effects = nullptr;
    QLineEdit* sample = nullptr;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (group->findChild<QCheckBox*>()) {
            effects = group;
        } else if (auto* edit = group->findChild<QLineEdit*>()) {
            sample = edit;
        }
    }
    QWidget* home = effects ? static_cast<QWidget*>(effects) : &dialog;
    auto* label = new QLabel(QStringLiteral("&Farbe:"), home);
    QComboBox* choice = ColorChoice(request.initial.color, home);
    label->setBuddy(choice);
    if (home->layout()) {
        home->layout()->addWidget(label);
        home->layout()->addWidget(choice);
    }
    const auto showColor = [sample, choice] {
        if (sample) {
            QPalette palette = sample->palette();
            palette.setColor(QPalette::Text, choice->currentData().value<QColor>());
            sample->setPalette(palette);
        }
    };
    // The list got its index before the connection below exists, so the first colour has to be
    // shown by hand.
    showColor();
    QObject::connect(choice, &QComboBox::currentIndexChanged, &dialog, showColor);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // selectedFont() is meaningful only after OK. The colour is read here because the list is
    // destroyed together with the dialog on return.
    return FontChoice(dialog.selectedFont(), choice->currentData().value<QColor>());
}

FontDialog::FontDialog() {
    QFont font = QApplication::font();
    // 17 pixels at 96 dots per inch.
    font.setPointSize(13);
    Font = FontChoice(font, Qt::black);
}

// After a cancel Font is untouched, and the next run starts from it again.
bool FontDialog::Execute(QWidget* window) {
    const std::optional<FontChoice> chosen = RunFontDialog(window, Font);
    if (!chosen) {
        return false;
    }
    Font = *chosen;
    return true;
}

} // namespace zw::platform
