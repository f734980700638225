#pragma once

#include "dialogs/query_dialog.h"

class QLineEdit;
class QPushButton;

namespace zw::dialogs {

// Asks for the quote string (setting Quotezeichen). The caller sets the
// caption: "Text quoten", "Quote entfernen" or "Quote".
class TQueryBoxQuote : public QueryDialog {
    Q_OBJECT
  public:
    // The longest quote string the dialog stores.
    static constexpr int MaxQuoteLength = 250;

    explicit TQueryBoxQuote(shell::Program& program);

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();

  protected:
    void FormShow() override;
    void FormActivate() override;
    void BitBtn1Click() override;
};

} // namespace zw::dialogs
