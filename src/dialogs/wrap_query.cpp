/*
 * Asks for the settings of a line wrap. Showing the dialog fills it from the settings, and OK
 * parses the length: an accepted one goes both to the program's WrapLength for the wrap itself and
 * to the settings as text, while a refused one brings up an error and leaves the dialog open.
 */
#include "dialogs/wrap_query.h"

#include "platform/modal_seam.h"
#include "platform/string_to_int.h"
#include "shell/program.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zw::dialogs {

namespace {

using platform::ControlRow;
using Kind = platform::Control::Kind;
using enum platform::ControlFlag;

const ControlRow Controls[] = {
    {Kind::Label, "Label1", {16, 19, 90, 17}, u"Zeilenlänge:"},
    {Kind::Edit, "Edit1", {110, 16, 80, 24}},
    {Kind::Label, "Label2", {110, 44, 154, 17}, u"[3..32767]  {72}"},
    {Kind::CheckBox, "CheckBox1", {16, 72, 248, 20}, u"&Vorhandene Umbrüche entfernen"},
    {Kind::CheckBox, "CheckBox2", {16, 96, 248, 20}, u"&Zitatebenen erhalten"},
    {Kind::Button, "BitBtn1", {16, 132, 120, 34}, u"&OK", u"", DefaultButton, "dialog-ok"},
    {Kind::Button, "BitBtn2", {144, 132, 120, 34}, u"&Abbruch", u"", On, "dialog-cancel"},
};

} // namespace

TQueryBoxUmbruch::TQueryBoxUmbruch(shell::Program& program)
    : QueryDialog(
          program,
          {"QueryBoxUmbruch", u"Zeilen umbrechen", 280, 182, platform::DesignFont::SansSerif13},
          Controls) {
    // The spoken name repeats the label's text without its colon, as the label is a control of its
    // own.
    static constexpr platform::SpokenName names[] = {{"Edit1", u"Zeilenlänge"}};
    platform::NameControls(this, names);
    Edit1 = Find<QLineEdit>("Edit1");
    CheckBox1 = Find<QCheckBox>("CheckBox1");
    CheckBox2 = Find<QCheckBox>("CheckBox2");
}

void TQueryBoxUmbruch::FormShow() {
    const shell::Settings& settings = program_.Settings;
    // The stored length is text and is shown unparsed, so an odd stored value is judged only when
    // OK is pressed.
    Edit1->setText(settings.Umbruchzeilenlaenge);
    CheckBox1->setChecked(settings.UmbruchEntfernen);
    CheckBox2->setChecked(settings.UmbruchZitatebenen);
}

void TQueryBoxUmbruch::FormActivate() {
    // Selected, so that typing replaces it.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TQueryBoxUmbruch::BitBtn1Click() {
    shell::Settings& settings = program_.Settings;
    // Taken over first: it stays even when the length is refused and the
    // dialog is then cancelled.
    settings.UmbruchEntfernen = CheckBox1->isChecked();
    // Blanks are dropped from a copy of the text, so "7 2" counts as 72 while the field keeps what
    // was typed. The 16-bit conversion supplies the upper limit of 32767; the lower one is tested
    // below.
    const std::optional<int> length =
        platform::StringToInt16(QString(Edit1->text()).remove(QLatin1Char(' ')));
    if (length && *length >= MinLineLength) {
        program_.WrapLength = *length;
        // The setting receives the parsed number, not the typed text, so an entry of " 80 " is
        // stored as "80".
        settings.Umbruchzeilenlaenge = QString::number(*length);
        settings.UmbruchZitatebenen = CheckBox2->isChecked();
        done(platform::mrOk);
        return;
    }
    // The dialog stays open with the entry as it is.
    program_.SafeMessageDlg(program_.Texts.WrapLengthError, platform::MsgDlgType::Error,
                            platform::mbOK, this);
}

} // namespace zw::dialogs
