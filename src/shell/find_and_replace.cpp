// Find and replace through the two modeless dialogs: the search is the
// engine's scan over a copy of the field's text; replacements are ordinary
// edits of the field, not processing steps.
#include "platform/find_dialog.h"
#include "platform/memo.h"
#include "platform/upper_case.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "text/search_scan.h"

#include <QPushButton>

namespace zw::shell {

namespace {

// Only the three search flags go to the engine. ReplaceDialog1Replace tests frReplace and
// frReplaceAll itself.
text::SearchOptions SearchOptionsOf(platform::FindOptions options) {
    return {.down = (options & platform::frDown) != 0,
            .matchCase = (options & platform::frMatchCase) != 0,
            .wholeWord = (options & platform::frWholeWord) != 0};
}

// The field as the engine's find and replace see it.
class MemoField final : public text::SearchField {
  public:
    // Holds a reference and owns nothing, so the memo must outlive the adapter. The handlers make
    // one on the stack for a single call.
    explicit MemoField(platform::Memo& memo) : memo_(memo) {}
    // A character above U+FFFF is one element here but two units in a QString. Positions pass
    // through this class unconverted, so the memo must count them as the engine does.
    std::u32string Text() const override { return memo_.Text().toStdU32String(); }
    text::Position SelStart() const override {
        return static_cast<text::Position>(memo_.SelStart());
    }
    std::size_t SelLength() const override { return static_cast<std::size_t>(memo_.SelLength()); }
    void SetSel(text::Position start, std::size_t length) override {
        memo_.SetSel(static_cast<int>(start), static_cast<int>(length));
    }
    bool ReplaceSel(std::u32string_view s) override {
        // The size is passed along because a string_view need not end in a zero.
        return memo_.ReplaceSel(QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())));
    }

  private:
    platform::Memo& memo_;
};

QString NotFoundText(const QString& findText) {
    // Joined rather than filled in with arg, so a %1 in the search text appears as it was typed.
    return QLatin1Char('"') + findText + QStringLiteral("\" nicht gefunden !");
}

} // namespace

void TForm1::SetUpFindAndReplace() {
    // The dialogs are made when first opened: the start has no need of them.
    connect(BitBtn15, &QPushButton::clicked, this, &TForm1::BitBtn15Click);
    connect(BitBtn16, &QPushButton::clicked, this, &TForm1::BitBtn16Click);
}

void TForm1::BitBtn15Click() {
    // A selection collapses to its start, so the first search finds it.
    KeepCaret();
    RestoreCaret();
    // Made once and then reused. The connection belongs inside this branch: made at each opening,
    // it would run the handler several times for one Find. As the window's child, the dialog is
    // deleted with it.
    if (!FindDialog1) {
        FindDialog1 = new platform::FindDialog(this);
        connect(FindDialog1, &platform::FindDialog::Find, this, &TForm1::FindDialog1Find);
    }
    FindDialog1->Execute();
}

void TForm1::BitBtn16Click() {
    KeepCaret();
    RestoreCaret();
    if (!ReplaceDialog1) {
        ReplaceDialog1 = new platform::ReplaceDialog(this);
        // The same handler serves both dialogs; its sender argument tells it whose text and
        // options to use.
        connect(ReplaceDialog1, &platform::FindDialog::Find, this, &TForm1::FindDialog1Find);
        connect(ReplaceDialog1, &platform::ReplaceDialog::Replace, this,
                &TForm1::ReplaceDialog1Replace);
    }
    ReplaceDialog1->Execute();
}

bool TForm1::FindAndSelect(platform::Memo& memo, const QString& findText,
                           platform::FindOptions options) {
    MemoField field(memo);
    return text::FindAndSelectIn(field, findText.toStdU32String(), SearchOptionsOf(options),
                                 platform::UpperCase);
}

void TForm1::FindDialog1Find(platform::FindDialog* sender) {
    // The sender is also the message's parent, so the message belongs to the dialog that was used.
    if (!FindAndSelect(*Memo1, sender->FindText(), sender->Options())) {
        SafeMessageDlg(NotFoundText(sender->FindText()), platform::MsgDlgType::Information,
                       platform::mbOK, sender);
    }
}

void TForm1::ReplaceDialog1Replace(platform::ReplaceDialog* sender) {
    const QString findText = sender->FindText();
    const platform::FindOptions options = sender->Options();
    const bool all = (options & platform::frReplaceAll) != 0;
    MemoField field(*Memo1);
    const text::ReplaceOutcome outcome = text::ReplaceInField(
        field, findText.toStdU32String(), sender->ReplaceText().toStdU32String(),
        SearchOptionsOf(options), platform::UpperCase, all);
    // The edits fire the field's change handling, which enables BitBtn17, so it is disabled again
    // afterwards. With no replacement made, the typing undo stays as it was.
    if (outcome.count > 0) {
        DisableTypingUndo();
    }
    // A single replacement ends silently if a match was found or the field refused the edit.
    // Replace-all goes on, as it reports its count in any case.
    if ((outcome.found || outcome.refused) && !all) {
        return;
    }
    if (options & platform::frReplace) {
        SafeMessageDlg(NotFoundText(findText), platform::MsgDlgType::Information, platform::mbOK,
                       sender);
    }
    // A count of 0 is reported too, as "0 Ersetzungen durchgeführt !".
    if (all) {
        SafeMessageDlg(QString::number(outcome.count) +
                           QStringLiteral(" Ersetzungen durchgeführt !"),
                       platform::MsgDlgType::Information, platform::mbOK, sender);
    }
}

} // namespace zw::shell
