#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zw::shell {
class Program;
}

namespace zw::dialogs {

// "Zettelwerk - Optionen": the load dialog's file mask and the three
// questions, with the quote dialog, the pairs dialog and the help one click
// away. Not modal: while it is open it takes the main window out of reach
// itself, and the help window stays usable beside it. Every show reloads it
// from the settings; only OK stores.
class TOptionsBox : public QDialog {
    Q_OBJECT
  public:
    explicit TOptionsBox(shell::Program& program);

    QLineEdit* EditFilter = nullptr; // a one-line entry of at most 255 characters
    QCheckBox* CheckBoxAbfrageQuote = nullptr;
    QCheckBox* CheckBoxAbfrageGlobErs = nullptr;
    QCheckBox* CheckBoxAbfrageEnde = nullptr;
    QPushButton* BitBtnQuote = nullptr;   // "Bearbeiten"
    QPushButton* ButtonGlobErs = nullptr; // "*> Bearbeiten *<"
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAbbruch = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Hilfe"

    void BitBtnOKClick();
    void BitBtnQuoteClick();
    void ButtonGlobErsClick();
    void BitBtn1Click();

    // The main window's "&Optionen...": shows the dialog and brings it to the
    // front.
    void ShowOptions();

  protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void FormShow();
    void FormClose();

    shell::Program& program_;
};

} // namespace zw::dialogs
