#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace zw::platform {
class Memo;
}
namespace zw::shell {
class Program;
}

namespace zw::info {

// The help window: six pages of help, one at a time, turned with two arrow
// buttons. An ordinary window of its own that never stays on top; it opens
// at the options' page while the options dialog is open.
class THelpBox : public QWidget {
    Q_OBJECT
  public:
    static constexpr int PageCount = 6;
    static constexpr int OptionsPage = 4;

    explicit THelpBox(shell::Program& program);

    platform::Memo* Memo1 = nullptr; // the page text, read-only
    QFrame* Panel3 = nullptr;        // the button bar
    QPushButton* BitBtn1 = nullptr;  // "Zum &Zettelwerk"
    QPushButton* BitBtn2 = nullptr;  // "Hilfe &schließen"
    QLabel* Panel1 = nullptr;        // "Seite n / 6"
    QPushButton* BitBtn3 = nullptr;  // previous page
    QPushButton* BitBtn4 = nullptr;  // next page

    // The page shown: 0 before the first, then 1 to 6.
    int CurrentPage = 0;
    int MinWidth = 0;
    int MinHeight = 0;

    // Shows page n (1 to 6); the page shown already is left as it is.
    void ShowHelpPage(int n);
    // Makes the window visible (not modal), restores it when minimised and
    // brings it to the front.
    void ShowHelpWindow();

    void FormActivate();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

  protected:
    bool event(QEvent* event) override;

  private:
    void FormCreate();
    bool OptionsBoxVisible() const;

    shell::Program& program_;
};

} // namespace zw::info
