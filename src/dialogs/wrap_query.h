#pragma once

#include "dialogs/query_dialog.h"

class QCheckBox;
class QLineEdit;

namespace zw::dialogs {

// Asks for the line length of a wrap (setting Umbruchzeilenlaenge, and the
// length the step uses) and whether existing breaks go first (setting
// UmbruchEntfernen).
class TQueryBoxUmbruch : public QueryDialog {
    Q_OBJECT
  public:
    static constexpr int MinLineLength = 3;

    explicit TQueryBoxUmbruch(shell::Program& program);

    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

  protected:
    void FormShow() override;
    void FormActivate() override;
    void BitBtn1Click() override;
};

} // namespace zw::dialogs
