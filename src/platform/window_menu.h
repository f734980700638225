#pragma once

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

namespace zw::platform {

// Stands in for commands appended to a window's system menu: Linux window
// managers let no program extend their window menu, so the commands open as
// a context menu (right mouse button) of the controls they are attached to.
class WindowMenu : public QObject {
    Q_OBJECT
  public:
    explicit WindowMenu(QWidget* window);

    void AddSeparator();
    // Adds an item that reports command when chosen.
    void AddCommand(const QString& caption, int command);
    // Opens the menu on a right click anywhere on control.
    void AttachTo(QWidget* control);

    QMenu* Menu() const { return menu_; }

  signals:
    void Command(int command);

  private:
    QMenu* menu_;
};

} // namespace zw::platform
