/*
 * Edits the program's options in a window that keeps the main window disabled while it is open.
 * Showing it leads through setVisible and showEvent to FormShow, which fills the fields from
 * Settings and disables the main window. OK copies the fields back, Abbruch does not; both then
 * hide the dialog, and hideEvent runs FormClose to give the main window back.
 */
#include "dialogs/options_box.h"

#include "dialogs/quote_query.h"
#include "dialogs/replace_pairs_dialog.h"
#include "info/help_box.h"
#include "platform/application.h"
#include "platform/form_builder.h"
#include "platform/modal_seam.h"
#include "shell/program.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zw::dialogs {

using platform::ControlRow;
using platform::DesignFont;
using enum platform::ControlFlag;
using Kind = platform::Control::Kind;

TOptionsBox::TOptionsBox(shell::Program& program)
    : QDialog(nullptr, Qt::Dialog), program_(program) {
    // No owner: a dialog of the main window would be taken out of reach with it.
    const ControlRow controls[] = {
        {Kind::Label, "Label1", {16, 12, 200, 17}, u"Dateimaske:"},
        {EditFilter,
         "EditFilter",
         {16, 32, 368, 24},
         u"",
         u"Dateitypen im Fenster \"Laden\": Beschreibung|Muster|Beschreibung|Muster"},
        {CheckBoxAbfrageQuote,
         "CheckBoxAbfrageQuote",
         {16, 70, 368, 20},
         u"Quote-Zeichen immer abfragen"},
        {BitBtnQuote, "BitBtnQuote", {36, 94, 150, 28}, u"Bearbeiten", u"Quote-Zeichen bearbeiten"},
        {CheckBoxAbfrageGlobErs,
         "CheckBoxAbfrageGlobErs",
         {16, 134, 368, 20},
         u"Global Ersetzen immer abfragen"},
        {ButtonGlobErs,
         "ButtonGlobErs",
         {36, 158, 150, 28},
         u"*> Bearbeiten *<",
         u"Paare für das globale Ersetzen bearbeiten"},
        {CheckBoxAbfrageEnde,
         "CheckBoxAbfrageEnde",
         {16, 198, 368, 20},
         u"Abfrage bei Programmende"},
        {BitBtnOK, "BitBtnOK", {16, 236, 116, 34}, u"&OK", u"", DefaultButton, "dialog-ok"},
        {BitBtnAbbruch,
         "BitBtnAbbruch",
         {140, 236, 116, 34},
         u"&Abbruch",
         u"",
         On,
         "dialog-cancel"},
        {BitBtn1,
         "BitBtn1",
         {264, 236, 120, 34},
         u"&Hilfe",
         u"Hilfe zu den Optionen",
         On,
         "help-browser"},
    };
    // Must run before the members named in the rows are used, as the calls below do.
    platform::BuildForm(this,
                        {"OptionsBox", u"Zettelwerk - Optionen", 400, 284, DesignFont::SansSerif13},
                        controls);
    // Both edit buttons read just "Bearbeiten" and the field has no caption of its own, so these
    // names tell them apart.
    static constexpr platform::SpokenName names[] = {
        {"EditFilter", u"Dateimaske"},
        {"BitBtnQuote", u"Quote-Zeichen bearbeiten"},
        {"ButtonGlobErs", u"Paare für das globale Ersetzen bearbeiten"},
    };
    platform::NameControls(this, names);
    // Only OK stores; the two edit buttons are no default.
    BitBtnQuote->setAutoDefault(false);
    ButtonGlobErs->setAutoDefault(false);
    // Qt makes push buttons in a dialog auto-default; with the focus on one of these, Enter would
    // press it instead of OK.
    BitBtn1->setAutoDefault(false);

    connect(BitBtnOK, &QPushButton::clicked, this, &TOptionsBox::BitBtnOKClick);
    // Hides without storing; hideEvent still enables the main window.
    connect(BitBtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnQuote, &QPushButton::clicked, this, &TOptionsBox::BitBtnQuoteClick);
    connect(ButtonGlobErs, &QPushButton::clicked, this, &TOptionsBox::ButtonGlobErsClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TOptionsBox::BitBtn1Click);
}

void TOptionsBox::ShowOptions() {
    // Returns at once. If the box is already open, no new show event comes, so half-made edits
    // stay and the window is just brought forward.
    show();
    raise();
    activateWindow();
}

void TOptionsBox::setVisible(bool visible) {
    // Centres only when going from hidden to visible, so a box the user has moved stays put. At
    // 400 by 284 the corner lies 200 left of and 142 above the screen's centre.
    if (visible && !isVisible()) {
        const QRect screen = platform::ScreenArea();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::setVisible(visible);
}

void TOptionsBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as on restoring a minimised window;
    // reloading then would discard unsaved edits.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TOptionsBox::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A window the system minimises is hidden too, but not closed.
    if (!event->spontaneous()) {
        FormClose();
    }
}

void TOptionsBox::FormShow() {
    BitBtnOK->setFocus();
    const shell::Settings& settings = program_.Settings;
    EditFilter->setText(settings.Dateimaske);
    EditFilter->setCursorPosition(0); // the mask read from its start
    CheckBoxAbfrageEnde->setChecked(settings.AbfrageProgrammende);
    CheckBoxAbfrageQuote->setChecked(settings.AbfrageQuote);
    CheckBoxAbfrageGlobErs->setChecked(settings.AbfrageGlobalErsetzen);
    // Stands in for modality, as show() does not block; FormClose must undo it.
    platform::SetWindowEnabled(program_.MainForm().Window(), false);
}

void TOptionsBox::FormClose() {
    QWidget* form1 = program_.MainForm().Window();
    form1->show();
    form1->raise();
    // Enabled before it is activated, because a disabled window cannot take the keyboard focus.
    platform::SetWindowEnabled(form1, true);
    form1->activateWindow();
}

void TOptionsBox::BitBtnOKClick() {
    shell::Settings& settings = program_.Settings;
    // Taken as it stands: the load dialog copes with any mask.
    settings.Dateimaske = EditFilter->text();
    settings.AbfrageProgrammende = CheckBoxAbfrageEnde->isChecked();
    settings.AbfrageQuote = CheckBoxAbfrageQuote->isChecked();
    settings.AbfrageGlobalErsetzen = CheckBoxAbfrageGlobErs->isChecked();
    // Comes last: accept hides the dialog and so runs FormClose, and by then the settings must be
    // complete.
    accept();
}

void TOptionsBox::BitBtnQuoteClick() {
    // Its OK stores the quote string at once.
    TQueryBoxQuote* dialog = program_.QueryBoxQuote.get();
    // The dialog belongs to the program and outlives this call, so the title is set on each
    // opening. Abbruch in the options box does not take back a quote string stored there.
    dialog->setWindowTitle(QStringLiteral("Quote"));
    platform::ShowModal(dialog);
}

void TOptionsBox::ButtonGlobErsClick() {
    // Its OK stores the pairs at once, usable or not, while this dialog is open.
    platform::ShowModal(program_.QueryBoxReplace.get());
}

void TOptionsBox::BitBtn1Click() {
    program_.HelpBox->ShowHelpWindow();
}

} // namespace zw::dialogs
