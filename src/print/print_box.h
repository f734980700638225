#pragma once

#include <QDialog>

namespace zw::shell {
class Program;
}

namespace zw::print {

// The print dialog.
class TPrintBox : public QDialog {
    Q_OBJECT
  public:
    explicit TPrintBox(shell::Program& program);

  private:
    shell::Program& program_;
};

} // namespace zw::print
