#pragma once

#include <QDialog>

namespace zw::shell {
class Program;
}

namespace zw::dialogs {

// Asks for the line length of a wrap.
class TQueryBoxUmbruch : public QDialog {
    Q_OBJECT
  public:
    explicit TQueryBoxUmbruch(shell::Program& program);

  private:
    shell::Program& program_;
};

} // namespace zw::dialogs
