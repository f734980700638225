#pragma once

#include <QDialog>

namespace zw::shell {
class Program;
}

namespace zw::dialogs {

// The options dialog.
class TOptionsBox : public QDialog {
    Q_OBJECT
  public:
    explicit TOptionsBox(shell::Program& program);

  private:
    shell::Program& program_;
};

} // namespace zw::dialogs
