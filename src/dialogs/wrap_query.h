#pragma once

#include "dialogs/query_dialog.h"

class QCheckBox;
class QLineEdit;

namespace zw::dialogs {

// Asks for the line length of a wrap (setting Umbruchzeilenlaenge, and the
// length the step uses), whether existing breaks go first (setting
// UmbruchEntfernen) and whether the quote levels are kept (setting
// UmbruchZitatebenen, taken only when the length is accepted).
class TQueryBoxUmbruch : public QueryDialog {
    Q_OBJECT
  public:
    static constexpr int MinLineLength = 3;

    explicit TQueryBoxUmbruch(shell::Program& program);

    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;

  protected:
    void FormShow() override;
    void FormActivate() override;
    void BitBtn1Click() override;
};

} // namespace zw::dialogs
