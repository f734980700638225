#pragma once

#include <QDialog>
#include <QPalette>

class QFrame;
class QHelpEvent;
class QLabel;
class QPushButton;

namespace zw::shell {
class Program;
}

namespace zw::info {

// The About window: the program's name, version and lines about it, the
// homepage line (a click copies the address), the free system resources,
// and three buttons: help, the README file into the text field, OK. Its
// creation carries the last duties of the start, its destruction the saving
// of the settings.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(shell::Program& program);
    ~TAboutBox() override;

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* L6 = nullptr;     // the program's name
    QLabel* L7 = nullptr;     // the version
    QLabel* L8 = nullptr;     // how it is passed on
    QLabel* L9 = nullptr;     // year and maker
    QLabel* Panel2 = nullptr; // the description, first line
    QLabel* Panel3 = nullptr; // the description, second line
    QLabel* Panel4 = nullptr; // the systems it runs on
    QFrame* Panel5 = nullptr;
    QLabel* L4 = nullptr;     // the homepage line, in Panel5
    QLabel* Panel6 = nullptr; // "Freie Systemressourcen: __%"
    QFrame* Bevel1 = nullptr;
    QPushButton* HilfeButton = nullptr;
    QPushButton* ReadMeButton = nullptr;
    QPushButton* OKButton = nullptr;

    // The homepage line's colours, from the desktop's palette: at rest (blue
    // on a light desktop), and while the mouse is pressed (magenta there).
    static constexpr QPalette::ColorRole LinkColour = QPalette::Link;
    static constexpr QPalette::ColorRole PressedLinkColour = QPalette::LinkVisited;

    void FormActivate();
    void FormDeactivate();
    void Panel6Click();
    void L4Click();
    void L4MouseDown();
    void L4MouseUp();
    // The application-wide hint handler: the homepage line's hint is shown
    // 12 pixels lower than usual, every other hint as usual.
    bool DoShowHint(QWidget* control, QHelpEvent* event);
    void ReadMeButtonClick();
    void HilfeButtonClick();

    // Escape closes with OK's result, as every way of closing does.
    void reject() override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    void FormCreate();
    // Whether the program file and the windows' module are as they were
    // built, or the user starts them anyway.
    bool CheckProgramFile();
    void SetLabelTexts();
    void SetLinkColour(QPalette::ColorRole colour);
    QString BuiltInReadme() const;

    shell::Program& program_;
};

} // namespace zw::info
