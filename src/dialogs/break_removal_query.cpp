/*
 * Lets the user choose whether a removed line break turns into a space or vanishes, and keeps the
 * choice in Settings.UmbruchZuSpace. FormShow loads the setting into the radio buttons;
 * BitBtn1Click writes it back and closes with mrOk.
 */
#include "dialogs/break_removal_query.h"

#include "platform/modal_seam.h"
#include "shell/program.h"

#include <QRadioButton>

namespace zw::dialogs {

namespace {

using platform::ControlRow;
using Kind = platform::Control::Kind;
using enum platform::ControlFlag;

const ControlRow Controls[] = {
    {Kind::RadioButton, "RadioButton1", {16, 14, 248, 20}, u"Umbrüche zu Leerzeichen machen"},
    {Kind::RadioButton, "RadioButton2", {16, 40, 248, 20}, u"Umbrüche ganz entfernen"},
    {Kind::Button, "BitBtn1", {16, 76, 120, 34}, u"&OK", u"", DefaultButton, "dialog-ok"},
    {Kind::Button, "BitBtn2", {144, 76, 120, 34}, u"&Abbruch", u"", On, "dialog-cancel"},
};

} // namespace

TQueryBoxUmbrEntf::TQueryBoxUmbrEntf(shell::Program& program)
    : QueryDialog(program,
                  {"QueryBoxUmbrEntf", u"Zeilenumbrüche entfernen", 280, 126,
                   platform::DesignFont::SansSerif13},
                  Controls) {
    RadioButton1 = Find<QRadioButton>("RadioButton1");
    RadioButton2 = Find<QRadioButton>("RadioButton2");
}

void TQueryBoxUmbrEntf::FormShow() {
    const bool toSpace = program_.Settings.UmbruchZuSpace;
    // Both calls are needed: Qt ignores unchecking the checked button of an exclusive pair. If
    // RadioButton1 was checked and toSpace is false, checking RadioButton2 is what clears it.
    RadioButton1->setChecked(toSpace);
    RadioButton2->setChecked(!toSpace);
}

void TQueryBoxUmbrEntf::BitBtn1Click() {
    // Stored before done, so whoever receives mrOk already reads the new value.
    program_.Settings.UmbruchZuSpace = RadioButton1->isChecked();
    done(platform::mrOk);
}

} // namespace zw::dialogs
