#pragma once

#include <QDialog>

class QHelpEvent;

namespace zw::shell {
class Program;
}

namespace zw::info {

// The About window. Its creation carries the last duties of the start.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(shell::Program& program);
    ~TAboutBox() override;

    void FormCreate();
    // The application-wide hint handler: may place a hint before it shows.
    bool DoShowHint(QWidget* control, QHelpEvent* event);

  private:
    shell::Program& program_;
};

} // namespace zw::info
