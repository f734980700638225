#pragma once

#include "dialogs/query_dialog.h"

class QRadioButton;

namespace zw::dialogs {

// Asks what becomes of a removed line break (setting UmbruchZuSpace).
class TQueryBoxUmbrEntf : public QueryDialog {
    Q_OBJECT
  public:
    explicit TQueryBoxUmbrEntf(shell::Program& program);

    QRadioButton* RadioButton1 = nullptr; // a space
    QRadioButton* RadioButton2 = nullptr; // nothing

  protected:
    void FormShow() override;
    void BitBtn1Click() override;
};

} // namespace zw::dialogs
