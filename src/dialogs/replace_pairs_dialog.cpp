/*
 * Edits the replace pairs in a grid whose controls are generated row by row and then found again
 * by name. The name arrays tie both halves together: the table and the constructor use the same
 * index, which is also the index of the pair in the settings. Showing copies the settings into the
 * rows, edits only change the widgets and the enabled state of the switches, and OK copies all
 * rows back in one go. A row counts as usable when it is switched on and both its strings are
 * filled.
 */
#include "dialogs/replace_pairs_dialog.h"

#include "dialogs/options_box.h"
#include "platform/modal_seam.h"
#include "shell/program.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace zw::dialogs {

namespace {

using platform::ControlRow;
using Kind = platform::Control::Kind;
using enum platform::ControlFlag;

// The names and captions of the nine rows, one entry per row.
constexpr const char* CheckBoxNames[] = {"CheckBox1", "CheckBox2", "CheckBox3",
                                         "CheckBox4", "CheckBox5", "CheckBox6",
                                         "CheckBox7", "CheckBox8", "CheckBox9"};
// This array and the other name arrays are indexed by row up to PairCount, so each needs at least
// that many entries, in the same order.
constexpr const char16_t* CheckBoxCaptions[] = {u"1.", u"2.", u"3.", u"4.", u"5.",
                                                u"6.", u"7.", u"8.", u"9."};
constexpr const char* EditANames[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5",
                                      "Edit6", "Edit7", "Edit8", "Edit9"};
constexpr const char* EditBNames[] = {"Edit11", "Edit12", "Edit13", "Edit14", "Edit15",
                                      "Edit16", "Edit17", "Edit18", "Edit19"};
constexpr const char* ButtonNames[] = {"Button1", "Button2", "Button3", "Button4", "Button5",
                                       "Button6", "Button7", "Button8", "Button9"};

// Row i starts at RowTop + RowPitch * i: row 0 at 36, row 8 at 36 + 28 * 8 = 260. With a height of
// 24 this leaves 4 between neighbouring rows.
constexpr int RowTop = 36;
constexpr int RowPitch = 28;
constexpr int RowHeight = 24;

// Built on the first call and kept for the rest of the run, so the reference stays valid and later
// dialogs share the same table.
const std::vector<ControlRow>& Controls() {
    static const std::vector<ControlRow> rows = [] {
        // The heading reads the rows for "*>", the footer for "*<".
        std::vector<ControlRow> r = {
            {Kind::Panel, "Panel10", {8, 8, 44, 22}, u"*>", u"", Raised},
            {Kind::Panel, "Panel11", {54, 8, 170, 22}, u"Suchen", u"", Raised},
            {Kind::Panel, "Panel12", {226, 8, 170, 22}, u"Ersetzen durch", u"", Raised},
        };
        for (int i = 0; i < TQueryBoxReplace::PairCount; ++i) {
            const int top = RowTop + RowPitch * i;
            r.push_back(
                {Kind::CheckBox, CheckBoxNames[i], {10, top, 42, RowHeight}, CheckBoxCaptions[i]});
            r.push_back({Kind::Edit, EditANames[i], {54, top, 170, RowHeight}});
            r.push_back({Kind::Edit, EditBNames[i], {226, top, 170, RowHeight}});
            r.push_back({Kind::Button, ButtonNames[i], {400, top, 24, RowHeight}, u"X"});
        }
        // With nine rows the footer starts at 36 + 28 * 9 + 2 = 290 and the buttons at 324, ending
        // at 358. The form height of 368 in the constructor is a fixed number, so another row
        // count or pitch needs that adjusted too.
        const int footer = RowTop + RowPitch * TQueryBoxReplace::PairCount + 2;
        const int buttons = footer + 34;
        r.push_back({Kind::Panel, "Panel1", {8, footer, 44, 22}, u"*<", u"", Raised});
        r.push_back({Kind::Panel, "Panel2", {54, footer, 170, 22}, u"Ersetzen durch", u"", Raised});
        r.push_back({Kind::Panel, "Panel3", {226, footer, 170, 22}, u"Suchen", u"", Raised});
        r.push_back({Kind::Button,
                     "BitBtn1",
                     {96, buttons, 120, 34},
                     u"&OK",
                     u"",
                     DefaultButton,
                     "dialog-ok"});
        r.push_back({Kind::Button,
                     "BitBtn2",
                     {224, buttons, 120, 34},
                     u"&Abbruch",
                     u"",
                     On,
                     "dialog-cancel"});
        return r;
    }();
    return rows;
}

} // namespace

TQueryBoxReplace::TQueryBoxReplace(shell::Program& program)
    : QueryDialog(
          program,
          {"QueryBoxReplace", u"Global Ersetzen", 434, 368, platform::DesignFont::SansSerif13},
          Controls()) {
    for (int i = 0; i < PairCount; ++i) {
        CheckBoxes[i] = Find<QCheckBox>(CheckBoxNames[i]);
        EditsA[i] = Find<QLineEdit>(EditANames[i]);
        EditsB[i] = Find<QLineEdit>(EditBNames[i]);
        ClearButtons[i] = Find<QPushButton>(ButtonNames[i]);
        for (QLineEdit* edit : {EditsA[i], EditsB[i]}) {
            // Both edits of all rows share one handler, which therefore goes through every row
            // instead of asking which edit changed.
            connect(edit, &QLineEdit::textChanged, this, &TQueryBoxReplace::Edit1Change);
        }
        // Said in words: the captions are a number and a letter.
        const QString pair = QStringLiteral("Paar %1").arg(i + 1);
        CheckBoxes[i]->setAccessibleName(pair + QStringLiteral(" eingeschaltet"));
        EditsA[i]->setAccessibleName(pair + QStringLiteral(": suchen"));
        EditsB[i]->setAccessibleName(pair + QStringLiteral(": ersetzen durch"));
        ClearButtons[i]->setAccessibleName(pair + QStringLiteral(" leeren"));
        // Return means OK, never "X".
        ClearButtons[i]->setAutoDefault(false);
        // The row number is captured by value, since the loop variable is gone by the time of a
        // click.
        connect(ClearButtons[i], &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
    }
}

void TQueryBoxReplace::FormShow() {
    const text::ReplacePairs& pairs = program_.Settings.ReplacePairs;
    for (int i = 0; i < PairCount; ++i) {
        EditsA[i]->setText(QString::fromStdU32String(pairs[i].A));
        EditsB[i]->setText(QString::fromStdU32String(pairs[i].B));
        CheckBoxes[i]->setChecked(pairs[i].OK);
    }
    // The explicit call is needed because textChanged fires only when a text really changes. On
    // the first show with empty pairs the edits stay empty, no signal comes, and the switches
    // would remain enabled.
    Edit1Change();
    EditsA[0]->setFocus();
}

void TQueryBoxReplace::Edit1Change() {
    for (int i = 0; i < PairCount; ++i) {
        CheckBoxes[i]->setEnabled(!EditsA[i]->text().isEmpty() && !EditsB[i]->text().isEmpty());
    }
}

// Clearing a filled edit fires textChanged, so Edit1Change has already disabled the switch before
// it is unchecked. Setting the check from code works on a disabled box as well.
void TQueryBoxReplace::ButtonClick(int row) {
    EditsA[row]->clear();
    EditsB[row]->clear();
    CheckBoxes[row]->setChecked(false);
}

// The check alone is not enough: a row whose text was deleted keeps its check although its switch
// is disabled, so both strings are tested too.
bool TQueryBoxReplace::RowUsable(int row) const {
    return CheckBoxes[row]->isChecked() && !EditsA[row]->text().isEmpty() &&
           !EditsB[row]->text().isEmpty();
}

bool TQueryBoxReplace::OptionsBoxVisible() const {
    // The pointer is tested first because the options dialog may not exist yet.
    return program_.OptionsBox && program_.OptionsBox->isVisible();
}

void TQueryBoxReplace::BitBtn1Click() {
    bool anyUsable = false;
    for (int i = 0; i < PairCount; ++i) {
        anyUsable = anyUsable || RowUsable(i);
    }
    // The usual way in needs at least one usable pair. From the options dialog the pairs are
    // merely being maintained, so switching them all off is a valid result there.
    if (!anyUsable && !OptionsBoxVisible()) {
        program_.SafeMessageDlg(program_.Texts.NoUsablePairWarning, platform::MsgDlgType::Warning,
                                platform::mbOK, this);
        return;
    }
    // Rows that are not usable are stored as they stand, including a check on a half-filled row,
    // so nothing the user typed is lost on OK.
    text::ReplacePairs& pairs = program_.Settings.ReplacePairs;
    for (int i = 0; i < PairCount; ++i) {
        pairs[i] =
            text::ReplacePair{EditsA[i]->text().toStdU32String(),
                              EditsB[i]->text().toStdU32String(), CheckBoxes[i]->isChecked()};
    }
    done(platform::mrOk);
}

} // namespace zw::dialogs
