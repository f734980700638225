#pragma once

#include <QWidget>

namespace zw::shell {
class Program;
}

namespace zw::info {

// The help window: an ordinary window of its own that never stays on top.
class THelpBox : public QWidget {
    Q_OBJECT
  public:
    explicit THelpBox(shell::Program& program);

  private:
    shell::Program& program_;
};

} // namespace zw::info
