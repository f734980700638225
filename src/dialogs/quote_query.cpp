/*
 * Lets the user edit the quote string in one field. Showing the dialog copies the setting into the
 * field, the button beside it puts the standard string there, and OK writes the field back, cut to
 * MaxQuoteLength. Until OK the setting is untouched, so cancelling needs no undo.
 */
#include "dialogs/quote_query.h"

#include "platform/modal_seam.h"
#include "shell/program.h"

#include <QLineEdit>
#include <QPushButton>

namespace zw::dialogs {

namespace {

using platform::ControlRow;
using Kind = platform::Control::Kind;
using enum platform::ControlFlag;

const ControlRow Controls[] = {
    {Kind::Label, "Label1", {16, 16, 102, 17}, u"Quote-Zeichen:"},
    {Kind::Label, "Label2", {120, 16, 80, 17}, u"(max.250)"},
    {Kind::Edit, "Edit1", {16, 38, 170, 24}},
    {Kind::Button, "Button1", {196, 38, 68, 24}, u"\"> \""},
    {Kind::Label, "Label3", {16, 70, 248, 17}, u"Leerzeichen am Ende mit eingeben !"},
    {Kind::Button, "BitBtn1", {16, 102, 120, 34}, u"&OK", u"", DefaultButton, "dialog-ok"},
    {Kind::Button, "BitBtn2", {144, 102, 120, 34}, u"&Abbruch", u"", On, "dialog-cancel"},
};

// The first count characters (code points) of text.
QString FirstCharacters(const QString& text, int count) {
    // Counting is done on code points, because a QString counts UTF-16 units and a cut there could
    // split a surrogate pair. With count 250, a text of 251 emoji (502 units) comes back as 250
    // whole emoji (500 units).
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= count) {
        return text;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), count);
}

} // namespace

TQueryBoxQuote::TQueryBoxQuote(shell::Program& program)
    : QueryDialog(program, {"QueryBoxQuote", u"Quote", 280, 152, platform::DesignFont::SansSerif13},
                  Controls) {
    static constexpr platform::SpokenName names[] = {
        {"Edit1", u"Quote-Zeichen"},
        {"Button1", u"Standard-Quote-Zeichen (Größerzeichen, Leerzeichen)"},
    };
    platform::NameControls(this, names);
    Edit1 = Find<QLineEdit>("Edit1");
    Button1 = Find<QPushButton>("Button1");
    // Not the default button: Return in the field means OK.
    Button1->setAutoDefault(false);
    // The button only fills the field; the setting changes when OK is pressed.
    connect(Button1, &QPushButton::clicked, this, &TQueryBoxQuote::Button1Click);
}

void TQueryBoxQuote::FormShow() {
    // Reloading on each show discards what a cancelled visit left in the field.
    Edit1->setText(program_.Settings.Quotezeichen);
}

void TQueryBoxQuote::FormActivate() {
    // Selected, so that typing replaces it.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TQueryBoxQuote::Button1Click() {
    Edit1->setText(QStringLiteral("> "));
    // The click moved the focus to the button; putting it back lets the user type over the text or
    // press Return at once.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TQueryBoxQuote::BitBtn1Click() {
    // An empty field keeps the quote string; spaces at the end belong to it.
    if (!Edit1->text().isEmpty()) {
        // A longer entry is shortened without a message, and nothing is trimmed, so "> " keeps its
        // space.
        program_.Settings.Quotezeichen = FirstCharacters(Edit1->text(), MaxQuoteLength);
    }
    done(platform::mrOk);
}

} // namespace zw::dialogs
