// The main window's controls following the text, the busy state, and the six
// options.
#include "shell/main_window.h"

#include "platform/memo.h"
#include "shell/program.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace zw::shell {

namespace {

void SetUnderline(QWidget* control, bool on) {
    QFont font = control->font();
    font.setUnderline(on);
    control->setFont(font);
}

// Bold or normal, and never underlined: the style as a whole is set.
void SetBold(QWidget* control, bool on) {
    QFont font = control->font();
    font.setBold(on);
    font.setUnderline(false);
    control->setFont(font);
}

} // namespace

void TForm1::Memo1Change() {
    const int n = Memo1->Length();
    Label2->setText(QString::number(n));
    Label2->setAccessibleName(QStringLiteral("Länge des Textes: %1 Zeichen").arg(n));
    EnableTextControls(n > 0);
    ClearConversionMarks();
    ReadmeInserted = false;
    EditedSinceStep = true;
    if (n == 0) {
        ForgetCurrentFile();
    }
}

void TForm1::EnableTextControls(bool hasText) {
    for (QPushButton* button : {BitBtn1, BitBtn3, BitBtn7, BitBtn9, BitBtn11, BitBtn12, BitBtn13,
                                BitBtn14, BitBtn15, BitBtn16}) {
        button->setEnabled(hasText);
    }
    // Every change of the text can be taken back by the field's own undo.
    BitBtn17->setEnabled(true);
    for (QPushButton* button :
         {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9}) {
        button->setEnabled(hasText);
    }
    for (QLabel* label : {Label3, Label4, Label5, Label6, Label7}) {
        label->setForegroundRole(hasText ? BlackText : GreyText);
    }
}

void TForm1::ClearConversionMarks() {
    for (QLabel* label : {Label3, Label4, Label5, Label6, Label7}) {
        SetUnderline(label, false);
    }
    const bool bold = Button8->isEnabled();
    SetBold(Button8, bold);
    SetBold(Button9, bold);
}

void TForm1::DisableTypingUndo() {
    BitBtn17->setEnabled(false);
}

void TForm1::SetBusy(bool busy) {
    Memo1->setEnabled(!busy);
    // The panel's controls keep their own states underneath.
    Panel1->setEnabled(!busy);
    platform::SetBusyCursor(busy);
}

void TForm1::CheckBox1Click() {
    KeepCaret();
    if (CheckBox1->isChecked()) {
        platform::SetShowHints(this, true);
        if (Memo1->Length() == 0) {
            // At the start the field takes its font before the hint goes in,
            // so that the hint is laid out once, in the font it is shown in.
            if (!memoFontFollows_) {
                ApplyMemoFont();
            }
            // Not a processing step: nothing is recorded for undo.
            Memo1->SetText(program_.Texts.HintText);
            DisableTypingUndo();
        }
        // Only a window in the normal state is widened: resizing a maximised
        // one would restore it.
        if (!BitBtn8->isEnabled() && IsNormalState()) {
            SetClientSize(width() + 1, height());
        }
    } else {
        platform::SetShowHints(this, false);
    }
    RestoreCaret();
}

void TForm1::CheckBox2Click() {
    KeepCaret();
    program_.ApplyStayOnTop(CheckBox2->isChecked());
    RestoreCaret();
}

void TForm1::SetMemoFont(const QString& family, int pointSize) {
    QFont font = Memo1->font();
    font.setFamily(family);
    // The hint lets the system pick a fitting substitute for the old names.
    font.setStyleHint(family == QLatin1String("Courier") ? QFont::TypeWriter : QFont::SansSerif);
    font.setPointSize(pointSize);
    Memo1->setFont(font);
}

void TForm1::ApplyMemoFont() {
    if (CheckBox3->isChecked()) {
        SetMemoFont(QStringLiteral("MS Sans Serif"), CheckBox4->isChecked() ? 8 : 10);
    } else {
        SetMemoFont(QStringLiteral("Courier"), CheckBox4->isChecked() ? 10 : 12);
    }
}

void TForm1::OptionsSet() {
    memoFontFollows_ = true;
    ApplyMemoFont();
}

void TForm1::CheckBox34Click() {
    KeepCaret();
    // Each font costs a lookup of the system's fonts; at the start only the
    // last one counts.
    if (memoFontFollows_) {
        ApplyMemoFont();
    }
    RestoreCaret();
}

void TForm1::CheckBox5Click() {
    KeepCaret();
    if (CheckBox5->isChecked()) {
        Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Memo1->SetWordWrap(true);
    } else {
        Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Memo1->SetWordWrap(false);
    }
    RestoreCaret();
}

} // namespace zw::shell
