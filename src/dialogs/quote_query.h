#pragma once

#include <QDialog>

namespace zw::shell {
class Program;
}

namespace zw::dialogs {

// Asks for the quote string.
class TQueryBoxQuote : public QDialog {
    Q_OBJECT
  public:
    explicit TQueryBoxQuote(shell::Program& program);

  private:
    shell::Program& program_;
};

} // namespace zw::dialogs
