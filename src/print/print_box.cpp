/*
 * Runs the dialog in which printer, font and left margin of the next print are chosen. Each show
 * copies Params into the controls through FormShow, so Params must be filled before; the handlers
 * write accepted choices back to it, except for the printer, which is changed in the QPrinter
 * object itself. The margin is the one typed value, so it is checked when the field loses the
 * focus, on a button's mnemonic and again before accepting. Accepting only closes the dialog with
 * mrOk; nothing is printed here.
 */
#include "print/print_box.h"

#include "platform/application.h"
#include "platform/form_builder.h"
#include "platform/message_dlg.h"
#include "platform/modal_seam.h"
#include "platform/printers.h"
#include "platform/string_to_int.h"
#include "shell/program.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace zw::print {

namespace {

using platform::ControlRow;
using enum platform::ControlFlag;

constexpr auto Bold13 = platform::DesignFont::SansSerif13Bold;

// The glyph picture of a button as the form design keeps it: the normal and
// the disabled image side by side.
QPixmap TwoStateGlyph(const QString& name) {
    constexpr int side = 18;
    const QIcon icon = platform::Glyph(name);
    QPixmap both(2 * side, side);
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, icon.pixmap(side, side, QIcon::Normal));
    painter.drawPixmap(side, 0, icon.pixmap(side, side, QIcon::Disabled));
    return both;
}

// Only the space character counts as blank, and an empty name yields false as well, so
// BitBtn3Click drops the font dialog's choice in both cases.
bool HasNonSpace(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c != QLatin1Char(' '); });
}

} // namespace

TPrintBox::TPrintBox(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    const ControlRow rows[] = {
        {Panel3, "Panel3", {16, 8, 72, 20}, u"Drucker:", u"", On, nullptr, Bold13},
        {Edit2, "Edit2", {16, 28, 369, 24}, u"", u"", ReadOnly},
        {BitBtn4,
         "BitBtn4",
         {16, 56, 170, 30},
         u"&Eigenschaften...",
         u"Drucker wählen und einstellen",
         On,
         "document-print",
         Bold13},
        {Panel2, "Panel2", {16, 98, 88, 20}, u"Schriftart:", u"", On, nullptr, Bold13},
        {Edit1, "Edit1", {16, 118, 369, 24}, u"", u"", ReadOnly},
        {BitBtn3,
         "BitBtn3",
         {16, 146, 180, 30},
         u"&Schriftart ändern...",
         u"Schriftart für den Druck wählen",
         On,
         nullptr,
         Bold13},
        {Panel4, "Panel4", {16, 192, 176, 20}, u"&Linker Rand: [0..250]", u"", On, nullptr, Bold13},
        {Edit3, "Edit3", {196, 190, 40, 24}, u"0"},
        {Panel5, "Panel5", {240, 192, 64, 20}, u"Zeichen", u"", On, nullptr, Bold13},
        {BitBtn5,
         "BitBtn5",
         {205, 146, 180, 30},
         u"S&tandardschriftart...",
         u"Courier, 10pt als Schriftart setzen",
         On,
         nullptr,
         Bold13},
        {Panel1,
         "Panel1",
         {16, 226, 369, 22},
         u"Schriftart wird vom Drucker nicht unterstützt !",
         u"",
         Hidden,
         nullptr,
         Bold13},
        {BitBtn1,
         "BitBtn1",
         {16, 264, 180, 40},
         u"&Drucken",
         u"Text drucken",
         DefaultButton,
         "tick-green",
         Bold13},
        {BitBtn2,
         "BitBtn2",
         {205, 264, 180, 40},
         u"&Nicht drucken",
         u"Nicht drucken",
         On,
         "dialog-cancel",
         Bold13},
        {Image1, "Image1", {16, 0, 36, 18}, u"", u"", Hidden},
        {Image2, "Image2", {56, 0, 36, 18}, u"", u"", Hidden},
    };
    platform::BuildForm(this, {"PrintBox", u"Zettelwerk - Drucken", 401, 318}, rows);
    static constexpr platform::SpokenName names[] = {
        {"Edit2", u"Drucker"},
        {"Edit1", u"Schriftart"},
    };
    platform::NameControls(this, names);
    // Three characters are enough for 250 but also let 999 or -1 through, so ParseMargin still has
    // to check the range.
    Edit3->setMaxLength(3);
    // Panel4 is declared as a QFrame, and only a QLabel can have a buddy: with it, the caption's
    // mnemonic Alt+L moves the focus to Edit3.
    if (auto* heading = qobject_cast<QLabel*>(Panel4)) {
        heading->setBuddy(Edit3);
    }
    Image1->setPixmap(TwoStateGlyph(QStringLiteral("tick-green")));
    Image2->setPixmap(TwoStateGlyph(QStringLiteral("tick-yellow")));

    // A click that left the margin field with a refused margin does nothing
    // else: the field keeps the focus.
    const auto unlessRefused = [this](void (TPrintBox::*handler)()) {
        return [this, handler] {
            if (!refusedByClick_) {
                (this->*handler)();
            }
        };
    };
    connect(BitBtn4, &QPushButton::clicked, this, unlessRefused(&TPrintBox::BitBtn4Click));
    connect(BitBtn3, &QPushButton::clicked, this, unlessRefused(&TPrintBox::BitBtn3Click));
    connect(BitBtn5, &QPushButton::clicked, this, unlessRefused(&TPrintBox::BitBtn5Click));
    connect(BitBtn1, &QPushButton::clicked, this, unlessRefused(&TPrintBox::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, unlessRefused(&TPrintBox::reject));
    Edit3->installEventFilter(this);
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->installEventFilter(this);
    }
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
TPrintBox::~TPrintBox() = default;

QPrinter& TPrintBox::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without a system default the printer would print into a file
        // nobody named: the first installed printer it is.
        if (printer_->outputFormat() == QPrinter::PdfFormat &&
            printer_->outputFileName().isEmpty()) {
            const QStringList names = platform::PrinterNames();
            if (!names.isEmpty()) {
                printer_->setPrinterName(names.first());
            }
        }
    }
    return *printer_;
}

void TPrintBox::showEvent(QShowEvent* event) {
    const QRect screen = platform::ScreenArea();
    move(screen.center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
    FormShow();
}

// Everything is read anew from Params and the printer, so changes made between two shows appear.
// ShowPrinterName creates the printer if nothing has asked for it earlier.
void TPrintBox::FormShow() {
    ShowPrinterName();
    ShowFontDescription();
    ShowFontSupport();
    ShowMargin();
    BitBtn1->setFocus();
}

void TPrintBox::ShowPrinterName() {
    Edit2->setText(platform::PrinterEntry(Printer()));
    Edit2->setCursorPosition(0);
}

QString TPrintBox::FontDescription(const PrintParams& params) {
    QStringList words;
    if (params.FontStyle & fsBold) {
        words << QStringLiteral("fett");
    }
    if (params.FontStyle & fsItalic) {
        words << QStringLiteral("kursiv");
    }
    if (params.FontStyle & fsUnderline) {
        words << QStringLiteral("unterstrichen");
    }
    if (params.FontStyle & fsStrikeOut) {
        words << QStringLiteral("durchgestrichen");
    }
    // rgb() leaves the alpha out, so just the red, green and blue parts decide whether the font
    // counts as coloured.
    if (params.FontColor.rgb() != QColor(Qt::black).rgb()) {
        words << QStringLiteral("farbig");
    }
    QString description = params.FontName + QStringLiteral(", ") +
                          QString::number(params.FontSize) + QStringLiteral("pt");
    // Courier in 10 points, bold and italic, gives "Courier, 10pt  (fett, kursiv)"; without a
    // style and in black the brackets are left out.
    if (!words.isEmpty()) {
        description += QStringLiteral("  (") + words.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return description;
}

void TPrintBox::ShowFontDescription() {
    Edit1->setText(FontDescription(Params));
    Edit1->setCursorPosition(0);
}

void TPrintBox::ShowFontSupport() {
    const QStringList fonts = platform::FontFamilies();
    const bool found = std::any_of(fonts.begin(), fonts.end(), [this](const QString& font) {
        return font.compare(Params.FontName, Qt::CaseInsensitive) == 0;
    });
    // Icon and warning change together, and BitBtn1Click later reads the result from Panel1's
    // hidden state instead of searching the fonts again.
    BitBtn1->setIcon(
        platform::Glyph(found ? QStringLiteral("tick-green") : QStringLiteral("tick-yellow")));
    Panel1->setHidden(found);
}

// A text that is no number gives {0, false}; one out of range keeps its number, so 251 gives {251,
// false}. Callers must look at valid before they use value.
ParsedMargin TPrintBox::ParseMargin() const {
    const std::optional<int> number = platform::StringToInt16(Edit3->text());
    if (!number) {
        return {};
    }
    return {*number, *number >= 0 && *number <= MaxMargin};
}

// Changes the field alone: a stored text that gives no valid margin shows as 0, while Params keeps
// it until TakeMargin stores the field's value.
void TPrintBox::ShowMargin() {
    Edit3->setText(Params.MarginText.left(3));
    if (!ParseMargin().valid) {
        Edit3->setText(QStringLiteral("0"));
    }
}

void TPrintBox::BitBtn4Click() {
    // Lift and restore form a pair around the system dialog; the restore stands outside the if so
    // that cancelling reaches it too.
    program_.LiftStayOnTop(this);
    if (platform::RunPrintDialog(this, &Printer())) {
        ShowPrinterName();
        // Another printer may offer other fonts.
        ShowFontSupport();
    }
    program_.RestoreStayOnTop(this);
}

void TPrintBox::BitBtn3Click() {
    FontDialog1.Font.font.setFamily(Params.FontName);
    program_.LiftStayOnTop(this);
    if (FontDialog1.Execute(this) && HasNonSpace(FontDialog1.Font.font.family())) {
        const QFont& font = FontDialog1.Font.font;
        // pointSize() is -1 for a font sized in pixels; the previous size is kept then.
        Params.FontSize = font.pointSize() > 0 ? font.pointSize() : Params.FontSize;
        Params.FontName = font.family();
        Params.FontStyle = (font.bold() ? fsBold : 0u) | (font.italic() ? fsItalic : 0u) |
                           (font.underline() ? fsUnderline : 0u) |
                           (font.strikeOut() ? fsStrikeOut : 0u);
        Params.FontColor = FontDialog1.Font.color;
        ShowFontDescription();
        ShowFontSupport();
    }
    program_.RestoreStayOnTop(this);
}

void TPrintBox::BitBtn5Click() {
    // Names Courier even when the printer's Courier font is called otherwise.
    const QString question = QStringLiteral("Standardschriftart \"Courier, ") +
                             QString::number(10) + QStringLiteral("pt\" setzen?");
    // Any answer but Yes leaves Params as it was. Yes resets style and colour too, so an earlier
    // bold red font does not carry over.
    if (program_.SafeMessageDlg(question, platform::MsgDlgType::Confirmation,
                                platform::mbYes | platform::mbNo, this) != platform::mrYes) {
        return;
    }
    Params.FontName = shell::Program::DefaultPrinterFont();
    Params.FontSize = 10;
    Params.FontStyle = 0;
    Params.FontColor = Qt::black;
    ShowFontDescription();
    ShowFontSupport();
}

void TPrintBox::Edit3Exit() {
    TakeMargin();
}

bool TPrintBox::TakeMargin() {
    const ParsedMargin margin = ParseMargin();
    if (!margin.valid) {
        RefuseMargin();
        return false;
    }
    // The number is written back in plain decimal form to both Params and the field, so the two
    // agree after success.
    Params.MarginText = QString::number(margin.value);
    Edit3->setText(Params.MarginText);
    return true;
}

void TPrintBox::RefuseMargin() {
    program_.SafeMessageDlg(program_.Texts.PrintMarginError, platform::MsgDlgType::Error,
                            platform::mbOK, this);
    // The refused entry never reached Params, so the stored text replaces it: with 40 stored,
    // typing 300 ends with 40 in the field.
    Edit3->setText(Params.MarginText);
    Edit3->setFocus();
}

void TPrintBox::BitBtn1Click() {
    // Return in the field prints too, and with the margin it shows.
    if (!TakeMargin()) {
        return;
    }
    // isHidden() tells the panel's own state; isVisible() would also be false whenever the dialog
    // itself is not shown.
    if (Panel1->isHidden()) {
        done(platform::mrOk);
        return;
    }
    // Asked directly: the question belongs to this dialog alone.
    if (platform::MessageDlg(program_.Texts.PrintFontUnsupportedQuestion,
                             platform::MsgDlgType::Warning, platform::mbYes | platform::mbNo,
                             this) != platform::mrNo) {
        done(platform::mrOk);
    }
}

bool TPrintBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit3 && event->type() == QEvent::FocusOut) {
        // Leaving the field for another window or a menu is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Closing the dialog can take the focus from the field as well; the test for visibility
        // keeps that from raising the margin message.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            isVisible()) {
            const ParsedMargin margin = ParseMargin();
            if (margin.valid) {
                // The text was just found valid, so TakeMargin will not refuse it here and no
                // message opens during the focus change.
                Edit3Exit();
            } else {
                // Not while the focus is still moving; the click that moved
                // it must not act.
                refusedByClick_ = reason == Qt::MouseFocusReason;
                // The zero timer fires once control is back in the event loop. The flag is cleared
                // only after RefuseMargin returns, so a click arriving while its message is open
                // still finds it set. If the dialog was closed meanwhile, the message is skipped
                // but the flag is cleared all the same; if it was destroyed, the context object
                // cancels the call.
                QTimer::singleShot(0, this, [this] {
                    if (isVisible()) {
                        RefuseMargin();
                    }
                    refusedByClick_ = false;
                });
            }
        }
        return false;
    }
    if (qobject_cast<QPushButton*>(watched)) {
        // A button's mnemonic pressed in the field with a refused margin:
        // the field stays, and the button does nothing.
        if (event->type() == QEvent::Shortcut && Edit3->hasFocus() && !ParseMargin().valid) {
            RefuseMargin();
            // True swallows the shortcut, so the button neither clicks nor takes the focus.
            return true;
        }
    }
    return false;
}

} // namespace zw::print
