#pragma once

#include <QDialog>

namespace zw::shell {
class Program;
}

namespace zw::dialogs {

// Asks what becomes of a removed line break.
class TQueryBoxUmbrEntf : public QDialog {
    Q_OBJECT
  public:
    explicit TQueryBoxUmbrEntf(shell::Program& program);

  private:
    shell::Program& program_;
};

} // namespace zw::dialogs
