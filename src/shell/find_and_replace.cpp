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

#include <optional>

namespace zw::shell {

namespace {

text::SearchOptions SearchOptionsOf(platform::FindOptions options) {
    return {.down = (options & platform::frDown) != 0,
            .matchCase = (options & platform::frMatchCase) != 0,
            .wholeWord = (options & platform::frWholeWord) != 0};
}

QString NotFoundText(const QString& findText) {
    return QLatin1Char('"') + findText + QStringLiteral("\" nicht gefunden !");
}

} // namespace

void TForm1::SetUpFindAndReplace() {
    FindDialog1 = new platform::FindDialog(this);
    ReplaceDialog1 = new platform::ReplaceDialog(this);
    connect(BitBtn15, &QPushButton::clicked, this, &TForm1::BitBtn15Click);
    connect(BitBtn16, &QPushButton::clicked, this, &TForm1::BitBtn16Click);
    connect(FindDialog1, &platform::FindDialog::Find, this, &TForm1::FindDialog1Find);
    connect(ReplaceDialog1, &platform::FindDialog::Find, this, &TForm1::FindDialog1Find);
    connect(ReplaceDialog1, &platform::ReplaceDialog::Replace, this,
            &TForm1::ReplaceDialog1Replace);
}

void TForm1::BitBtn15Click() {
    // A selection collapses to its start, so the first search finds it.
    KeepCaret();
    RestoreCaret();
    FindDialog1->Execute();
}

void TForm1::BitBtn16Click() {
    KeepCaret();
    RestoreCaret();
    ReplaceDialog1->Execute();
}

bool TForm1::FindAndSelect(platform::Memo& memo, const QString& findText,
                           platform::FindOptions options) {
    if (findText.isEmpty() || memo.Length() == 0) {
        return false;
    }
    const std::u32string text = memo.Text().toStdU32String();
    const text::Position hit =
        text::ScanBuffer(text, memo.SelStart(), memo.SelLength(), findText.toStdU32String(),
                         SearchOptionsOf(options), platform::UpperCase);
    if (hit == text::NoPosition) {
        return false;
    }
    memo.SetSel(static_cast<int>(hit), static_cast<int>(findText.toStdU32String().size()));
    return true;
}

void TForm1::FindDialog1Find(platform::FindDialog* sender) {
    if (!FindAndSelect(*Memo1, sender->FindText(), sender->Options())) {
        SafeMessageDlg(NotFoundText(sender->FindText()), platform::MsgDlgType::Information,
                       platform::mbOK, sender);
    }
}

void TForm1::ReplaceDialog1Replace(platform::ReplaceDialog* sender) {
    const QString findText = sender->FindText();
    const QString replaceText = sender->ReplaceText();
    const platform::FindOptions options = sender->Options();
    const bool down = (options & platform::frDown) != 0;
    int count = 0;
    // Where the last replacement put its text, from its start to the caret
    // behind it.
    struct Inserted {
        int start, end;
    };
    std::optional<Inserted> inserted;
    bool refused = false;
    auto replaceSelection = [&] {
        const int start = Memo1->SelStart();
        if (!Memo1->ReplaceSel(replaceText)) {
            refused = true; // the text would grow too long
            return false;
        }
        inserted = Inserted{start, Memo1->SelStart()};
        ++count;
        return true;
    };
    // Upward, the search behind the inserted text would find a search text
    // that the replacement contains (or equals when case is ignored) again
    // and again; such a hit is passed over and the search goes on in front
    // of the inserted text, as downward it goes on behind it.
    auto findNext = [&] {
        if (!FindAndSelect(*Memo1, findText, options)) {
            return false;
        }
        if (down || !inserted || Memo1->SelStart() < inserted->start) {
            return true;
        }
        Memo1->SetSel(inserted->start, 0);
        if (FindAndSelect(*Memo1, findText, options)) {
            return true;
        }
        Memo1->SetSel(inserted->end, 0);
        return false;
    };

    // An empty search text matches no selection: it would insert the
    // replacement at the caret.
    if (!findText.isEmpty() &&
        text::SameIgnoringCase(Memo1->SelText().toStdU32String(), findText.toStdU32String(),
                               platform::UpperCase)) {
        replaceSelection();
    }
    bool found = false;
    while (!refused) {
        found = findNext();
        if (!found || !(options & platform::frReplaceAll)) {
            break;
        }
        if (!replaceSelection()) {
            break;
        }
    }
    if (count > 0) {
        DisableTypingUndo();
    }
    if ((found || refused) && !(options & platform::frReplaceAll)) {
        return;
    }
    if (options & platform::frReplace) {
        SafeMessageDlg(NotFoundText(findText), platform::MsgDlgType::Information, platform::mbOK,
                       sender);
    }
    if (options & platform::frReplaceAll) {
        SafeMessageDlg(QString::number(count) + QStringLiteral(" Ersetzungen durchgeführt !"),
                       platform::MsgDlgType::Information, platform::mbOK, sender);
    }
}

} // namespace zw::shell
