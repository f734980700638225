#pragma once

#include "dialogs/query_dialog.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zw::dialogs {

// "Global Ersetzen": the nine replace pairs, one row each with its switch,
// the string searched going forward (A), the string inserted going forward
// (B) and an "X" that empties the row. Every show reloads the rows from the
// settings; only OK stores them.
class TQueryBoxReplace : public QueryDialog {
    Q_OBJECT
  public:
    static constexpr int PairCount = 9;

    explicit TQueryBoxReplace(shell::Program& program);

    // Row i (0 to 8) holds pair i + 1: CheckBox1..9, Edit1..9 (A),
    // Edit11..19 (B), Button1..9 ("X").
    std::array<QCheckBox*, PairCount> CheckBoxes{};
    std::array<QLineEdit*, PairCount> EditsA{};
    std::array<QLineEdit*, PairCount> EditsB{};
    std::array<QPushButton*, PairCount> ClearButtons{};

    // Each row's switch can be set only while both its strings are filled;
    // disabling keeps the check.
    void Edit1Change();
    // Empties row i and clears its switch.
    void ButtonClick(int row);
    // Whether the options dialog is open at this moment: the pairs are then
    // edited from there, and OK takes them even with none usable.
    bool OptionsBoxVisible() const;

  protected:
    void FormShow() override;
    // Stores all nine rows when one is usable or the options dialog is open;
    // otherwise warns and stays open.
    void BitBtn1Click() override;

  private:
    bool RowUsable(int row) const;
};

} // namespace zw::dialogs
