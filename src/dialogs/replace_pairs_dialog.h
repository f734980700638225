#pragma once

#include <QDialog>

namespace zw::shell {
class Program;
}

namespace zw::dialogs {

// The nine replace pairs.
class TQueryBoxReplace : public QDialog {
    Q_OBJECT
  public:
    explicit TQueryBoxReplace(shell::Program& program);

  private:
    shell::Program& program_;
};

} // namespace zw::dialogs
