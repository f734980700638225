#pragma once

#include "platform/font_dialog.h"
#include "print/print_job.h"

#include <QDialog>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace zw::shell {
class Program;
}

namespace zw::print {

// The margin field's reading: the number, and whether it is a whole number
// from 0 to 250 with nothing after it.
struct ParsedMargin {
    int value = 0;
    bool valid = false;
};

// The largest left margin, in characters.
inline constexpr int MaxMargin = 250;

// The print dialog: the printer, the print font and the left margin of the
// next print, all chosen on Params, which the print job fills before each
// show and reads afterwards. The dialog itself stores nothing.
class TPrintBox : public QDialog {
    Q_OBJECT
  public:
    explicit TPrintBox(shell::Program& program);
    ~TPrintBox() override;

    // --- Controls, named as designed, from top to bottom ---------------------------
    QFrame* Panel3 = nullptr;       // "Drucker:"
    QLineEdit* Edit2 = nullptr;     // the current printer
    QPushButton* BitBtn4 = nullptr; // "&Eigenschaften..."
    QFrame* Panel2 = nullptr;       // "Schriftart:"
    QLineEdit* Edit1 = nullptr;     // the font description
    QPushButton* BitBtn3 = nullptr; // "&Schriftart ändern..."
    QPushButton* BitBtn5 = nullptr; // "S&tandardschriftart..."
    QFrame* Panel4 = nullptr;       // "&Linker Rand: [0..250]"
    QLineEdit* Edit3 = nullptr;     // the margin in characters
    QFrame* Panel5 = nullptr;       // "Zeichen"
    QFrame* Panel1 = nullptr;       // the warning: the printer lacks the font
    QPushButton* BitBtn1 = nullptr; // "&Drucken"
    QPushButton* BitBtn2 = nullptr; // "&Nicht drucken"
    QLabel* Image1 = nullptr;       // hidden: the glyph for a font the printer has
    QLabel* Image2 = nullptr;       // hidden: the glyph for a font it lacks

    // What the next print uses.
    PrintParams Params;
    // The printer everything is printed on: the system's default printer
    // until another is chosen. Made at its first use, since making it asks
    // the print system.
    QPrinter& Printer();
    // The system font dialog; it keeps its own size, style and colour.
    platform::FontDialog FontDialog1;

    // --- Routines of the dialog -------------------------------------------------
    void ShowPrinterName();
    void ShowFontDescription();
    void ShowFontSupport();
    ParsedMargin ParseMargin() const;
    void ShowMargin();

    // The description of params' font: name, size, "pt" and the style words.
    static QString FontDescription(const PrintParams& params);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();
    void BitBtn4Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void Edit3Exit();
    void BitBtn1Click();
    // Stores the margin field's value as the margin, or refuses it; returns
    // whether it was taken.
    bool TakeMargin();
    // Refuses the margin field's text: says so, shows the stored margin and
    // gives the field the focus again.
    void RefuseMargin();

    shell::Program& program_;
    std::unique_ptr<QPrinter> printer_;
    // The margin was just refused as the field lost the focus to a click on
    // a button, which then must not act.
    bool refusedByClick_ = false;
};

} // namespace zw::print
