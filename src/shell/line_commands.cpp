// The quote, unquote, wrap, break-removal and global-replace buttons: each
// may ask first, then runs its step through the conversion driver.
#include "dialogs/break_removal_query.h"
#include "dialogs/quote_query.h"
#include "dialogs/replace_pairs_dialog.h"
#include "dialogs/wrap_query.h"
#include "platform/modal_seam.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "text/replace_pairs.h"

#include <QPushButton>

namespace zw::shell {

void TForm1::BitBtn11Click(QObject* sender) {
    // The field has its focus and caret back when the dialog closes.
    KeepCaret();
    RestoreCaret();
    if (program_.Settings.AbfrageQuote) {
        dialogs::TQueryBoxQuote* dialog = program_.QueryBoxQuote.get();
        dialog->setWindowTitle(sender == BitBtn11 ? QStringLiteral("Text quoten")
                                                  : QStringLiteral("Quote entfernen"));
        if (platform::ShowModal(dialog) != platform::mrOk ||
            program_.Settings.Quotezeichen.isEmpty()) {
            return;
        }
    }
    ButtonsClick(sender);
}

void TForm1::BitBtn13Click(QObject* sender) {
    KeepCaret();
    RestoreCaret();
    if (platform::ShowModal(program_.QueryBoxUmbruch.get()) == platform::mrOk) {
        ButtonsClick(sender);
    }
}

void TForm1::BitBtn14Click(QObject* sender) {
    KeepCaret();
    RestoreCaret();
    if (platform::ShowModal(program_.QueryBoxUmbrEntf.get()) == platform::mrOk) {
        ButtonsClick(sender);
    }
}

void TForm1::Button8Click(QObject* sender) {
    const Settings& settings = program_.Settings;
    if (!text::AnyPairUsable(settings.ReplacePairs) || settings.AbfrageGlobalErsetzen) {
        KeepCaret();
        RestoreCaret();
        if (platform::ShowModal(program_.QueryBoxReplace.get()) != platform::mrOk) {
            return;
        }
    }
    ButtonsClick(sender);
}

} // namespace zw::shell
