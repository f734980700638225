// Processing steps and their one level of undo, and the field's own undo of
// typed changes.
#include "shell/processing_steps.h"

#include "platform/memo.h"
#include "platform/message_dlg.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <new>
#include <stdexcept>

namespace zw::shell {

using platform::mbOK;
using platform::MsgDlgType;

namespace {

const QString UndoCaption = QStringLiteral("R&ückgän.");
const QString StepCaptionPrefix = QStringLiteral("R&ü.");

// What the undo button's caption says, in full words for a screen reader.
const QString UndoName = QStringLiteral("Rückgängig");
const QString UndoUnavailableName = QStringLiteral("Rückgängig nicht möglich");

// The step the undo button takes back, in words, by its short label; a label
// not listed here is told by the step's long label.
QString SpokenStep(const QString& shortLabel, const QString& longLabel) {
    struct Spoken {
        const char16_t* shortLabel;
        const char16_t* words;
    };
    static constexpr Spoken steps[] = {
        {u"H<-W", u"HTML aus Windows"},
        {u"H->W", u"Windows aus HTML"},
        {u"W<-D", u"Windows aus DOS"},
        {u"W->D", u"DOS aus Windows"},
        {u"W->oh.", u"ohne Umlaute aus Windows"},
        {u"M<-W", u"MIME aus Windows"},
        {u"M->W", u"Windows aus MIME"},
        {u"Gl.Ers.", u"Globales Ersetzen"},
        {u"Quote", u"Text quoten"},
        {u"UnQu.", u"Quote entfernen"},
        {u"Umbr.", u"Zeilen umbrechen"},
        {u"Ent.U.", u"Umbrüche entfernen"},
        {u"Einfüg.", u"Text einfügen"},
        {u"Lösch.", u"Text löschen"},
        {u"Laden", u"Text laden"},
    };
    for (const Spoken& step : steps) {
        if (shortLabel == QStringView(step.shortLabel)) {
            return QString::fromUtf16(step.words);
        }
    }
    return longLabel;
}

// A button glyph from a picture that holds the enabled and the disabled glyph
// side by side.
QIcon GlyphPair(const QPixmap& picture) {
    const int half = picture.width() / 2;
    QIcon icon;
    icon.addPixmap(picture.copy(0, 0, half, picture.height()), QIcon::Normal);
    icon.addPixmap(picture.copy(half, 0, half, picture.height()), QIcon::Disabled);
    return icon;
}

} // namespace

bool StepSnapshot::Allocate(std::size_t capacity,
                            const std::function<void(std::u32string&, std::size_t)>& reserve) {
    if (capacity == 0) {
        return false;
    }
    try {
        if (reserve) {
            reserve(text_, capacity - 1);
        } else {
            text_.reserve(capacity - 1);
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    capacity_ = capacity;
    return true;
}

void StepSnapshot::Release() {
    std::u32string().swap(text_);
    capacity_ = 0;
}

bool StepSnapshot::Store(const QString& text) {
    if (!Allocated()) {
        return false;
    }
    try {
        return Store(std::u32string_view(text.toStdU32String()));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool StepSnapshot::Store(std::u32string_view text) {
    if (!Allocated() || text.size() >= capacity_) {
        return false;
    }
    text_.assign(text); // within the room reserved: no new memory
    return true;
}

void TForm1::ConnectProcessingSteps() {
    const std::pair<QPushButton*, void (TForm1::*)(QObject*)> commands[] = {
        {Button1, &TForm1::ButtonsClick},   {Button2, &TForm1::ButtonsClick},
        {Button3, &TForm1::ButtonsClick},   {Button4, &TForm1::ButtonsClick},
        {Button5, &TForm1::ButtonsClick},   {Button6, &TForm1::ButtonsClick},
        {Button7, &TForm1::ButtonsClick},   {Button8, &TForm1::Button8Click},
        {Button9, &TForm1::Button8Click},   {BitBtn11, &TForm1::BitBtn11Click},
        {BitBtn12, &TForm1::BitBtn11Click}, {BitBtn13, &TForm1::BitBtn13Click},
        {BitBtn14, &TForm1::BitBtn14Click},
    };
    for (const auto& [button, handler] : commands) {
        // Copied by name: clang 14 cannot yet capture a structured binding.
        connect(button, &QPushButton::clicked, this,
                [this, b = button, h = handler] { (this->*h)(b); });
    }
    connect(BitBtn10, &QPushButton::clicked, this, &TForm1::BitBtn10Click);
    connect(BitBtn17, &QPushButton::clicked, this, &TForm1::BitBtn17Click);
    platform::OnMouseDown(BitBtn10, [this](Qt::MouseButton button) { BitBtn10MouseDown(button); });
}

bool TForm1::AllocateUndoBuffer() {
    UndoSnapshot.caret = 0;
    UndoSnapshot.stepLabel.clear();
    EditedSinceStep = false;
    if (UndoSnapshot.Allocate(program_.Options.undoBufferSize,
                              program_.Options.reserveUndoBuffer)) {
        return true;
    }
    // Still at start-up: shown directly, not through the window's own box.
    platform::MessageDlg(program_.Texts.UndoAllocationWarning, MsgDlgType::Warning, mbOK, this);
    BitBtn10->setIcon(GlyphPair(Image2->pixmap()));
    QFont font = BitBtn10->font();
    font.setStrikeOut(true);
    BitBtn10->setFont(font);
    BitBtn10->setAccessibleName(UndoUnavailableName);
    // Enabled, so that a click can say why there is no undo.
    BitBtn10->setEnabled(true);
    return false;
}

void TForm1::ReleaseUndoBuffer() {
    UndoSnapshot.Release();
}

void TForm1::TakeSnapshot(const QString& longLabel, const QString& shortLabel) {
    SnapshotTaken(UndoAvailable && UndoSnapshot.Store(Memo1->Text()), longLabel, shortLabel);
}

void TForm1::TakeSnapshot(const QString& longLabel, const QString& shortLabel,
                          std::u32string_view text) {
    SnapshotTaken(UndoAvailable && UndoSnapshot.Store(text), longLabel, shortLabel);
}

void TForm1::SnapshotTaken(bool stored, const QString& longLabel, const QString& shortLabel) {
    if (!stored) {
        // The step goes on all the same; only its undo is lost.
        SafeMessageDlg(program_.Texts.UndoImpossibleWarning, MsgDlgType::Warning, mbOK, this);
        return;
    }
    BitBtn10->setText(StepCaptionPrefix + shortLabel);
    BitBtn10->setAccessibleName(UndoName + QStringLiteral(": ") +
                                SpokenStep(shortLabel, longLabel));
    BitBtn10->setEnabled(true);
    UndoSnapshot.caret = KeptCaret;
    UndoSnapshot.stepLabel = longLabel;
    EditedSinceStep = false;
}

void TForm1::InsertStep(const QString& text, const QString& longLabel, const QString& shortLabel) {
    TakeSnapshot(longLabel, shortLabel);
    Memo1->SetText(text);
    DisableTypingUndo();
    EditedSinceStep = false;
    KeptCaret = 0;
    Memo1->SetSel(0, 0);
}

void TForm1::UndoLastStep() {
    const info::ProgramTexts& texts = program_.Texts;
    if (!UndoAvailable) {
        SafeMessageDlg(texts.UndoUnavailableInfo, MsgDlgType::Information, mbOK, this);
        RestoreCaret();
        return;
    }
    if (EditedSinceStep) {
        const QString& step = UndoSnapshot.stepLabel;
        const QString question =
            texts.UndoConfirmText1 + step + texts.UndoConfirmText2 + step + texts.UndoConfirmText3;
        if (SafeMessageDlg(question, MsgDlgType::Confirmation, platform::mbYes | platform::mbNo,
                           this) != platform::mrYes) {
            RestoreCaret();
            return;
        }
    }
    try {
        // Fires the change event, which marks the text as edited; the next
        // snapshot clears that again.
        Memo1->SetText(UndoSnapshot.Text());
        KeptCaret = UndoSnapshot.caret;
        BitBtn10->setText(UndoCaption);
        BitBtn10->setAccessibleName(UndoName);
        BitBtn10->setEnabled(false);
        DisableTypingUndo();
        UndoSnapshot.caret = 0;
        UndoSnapshot.stepLabel.clear();
    } catch (const std::bad_alloc&) {
        SafeMessageDlg(texts.UndoFailedWarning, MsgDlgType::Warning, mbOK, this);
    }
    // Not read from the field first: after an undo the caret stands where it
    // stood before the undone step.
    RestoreCaret();
}

void TForm1::BitBtn10Click() {
    UndoLastStep();
}

void TForm1::BitBtn10MouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton) {
        return;
    }
    SafeMessageDlg(program_.Texts.UndoStepLead + UndoSnapshot.stepLabel, MsgDlgType::Information,
                   mbOK, this);
}

void TForm1::BitBtn17Click() {
    KeepCaret();
    Memo1->Undo();
    RestoreCaret();
}

} // namespace zw::shell
