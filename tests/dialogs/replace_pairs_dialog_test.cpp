// The pairs dialog, shown as the program shows it and worked as a person would.
#include "dialogs/options_box.h"
#include "dialogs/replace_pairs_dialog.h"

#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "common/operate_form.h"
#include "info/program_texts.h"
#include "shell/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zw::shell;
using zw::dialogs::TQueryBoxReplace;
using zw::platform::mrCancel;
using zw::platform::mrOk;
using zw::testing::ModalScript;
using zw::testing::OperateForm;
using zw::text::ReplacePair;
using zw::text::ReplacePairs;

namespace {

// Tests seed Pairs(), run the dialog with a list of actions and read Pairs() again. dialog is
// borrowed from program and stays the same object over several runs in one test.
class ReplacePairsDialogTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        Start();
        dialog = program->QueryBoxReplace.get();
    }

    // Shows the dialog the way the program does and lets act work it;
    // returns the modal result the program sees.
    int Run(const std::function<void()>& act) {
        int result = -1;
        // The handler runs inside ShowModal and leaves the form's result in result, to be compared
        // with what ShowModal hands to the program.
        script.ExpectForm("Global Ersetzen", [&](QDialog* shown) {
            EXPECT_EQ(shown, dialog);
            result = OperateForm(shown, act);
            return result;
        });
        EXPECT_EQ(zw::platform::ShowModal(dialog), result);
        return result;
    }

    void Type(QWidget* edit, const QString& text) { QTest::keyClicks(edit, text); }
    void Press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Each row's check box as: enabled, checked.
    std::vector<std::pair<bool, bool>> Switches() const {
        std::vector<std::pair<bool, bool>> states;
        for (QCheckBox* box : dialog->CheckBoxes) {
            states.emplace_back(box->isEnabled(), box->isChecked());
        }
        return states;
    }

    // A reference into the live settings: what a test writes is what the next show loads, and a
    // test that needs the old rows has to copy them.
    ReplacePairs& Pairs() { return program->Settings.ReplacePairs; }

    ModalScript script;
    TQueryBoxReplace* dialog = nullptr;
};

// First whether the box can be clicked, then whether it is checked. DisabledOn is the row that
// lacks a string but keeps its check.
constexpr std::pair<bool, bool> EnabledOn{true, true};
constexpr std::pair<bool, bool> EnabledOff{true, false};
constexpr std::pair<bool, bool> DisabledOn{false, true};
constexpr std::pair<bool, bool> DisabledOff{false, false};

} // namespace

TEST_F(ReplacePairsDialogTest, NamesItsControlsAsDesigned) {
    for (int i = 1; i <= 9; ++i) {
        const QString n = QString::number(i);
        EXPECT_EQ(dialog->CheckBoxes[i - 1]->objectName(), "CheckBox" + n);
        EXPECT_EQ(dialog->CheckBoxes[i - 1]->text(), n + ".");
        EXPECT_EQ(dialog->EditsA[i - 1]->objectName(), "Edit" + n);
        // The second column puts a 1 before the row number: row 1 is Edit11, row 9 is Edit19.
        EXPECT_EQ(dialog->EditsB[i - 1]->objectName(), "Edit1" + n);
        EXPECT_EQ(dialog->ClearButtons[i - 1]->objectName(), "Button" + n);
        EXPECT_EQ(dialog->ClearButtons[i - 1]->text(), "X");
    }
    const std::pair<const char*, const char*> panels[] = {
        {"Panel10", "*>"}, {"Panel11", "Suchen"},        {"Panel12", "Ersetzen durch"},
        {"Panel1", "*<"},  {"Panel2", "Ersetzen durch"}, {"Panel3", "Suchen"},
    };
    for (const auto& [name, caption] : panels) {
        // Gives null if the name is missing or belongs to something other than a QLabel.
        auto* panel = dialog->findChild<QLabel*>(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->text(), QString::fromUtf8(caption)) << name;
    }
    EXPECT_EQ(dialog->BitBtn1->text(), "&OK");
    EXPECT_EQ(dialog->BitBtn2->text(), "&Abbruch");
}

TEST_F(ReplacePairsDialogTest, ASwitchCanBeSetOnlyWhileBothStringsAreFilled) {
    // Three starting rows: complete and on, half filled but checked, complete and off; the other
    // six are empty.
    Pairs()[0] = {U"ss", U"ß", true};
    Pairs()[1] = {U"a", U"", true}; // kept checked, never usable
    Pairs()[2] = {U"x", U"y", false};
    Run([&] {
        EXPECT_EQ(dialog->EditsA[0]->text(), "ss");
        EXPECT_EQ(dialog->EditsB[0]->text(), QStringLiteral("ß"));
        EXPECT_EQ(Switches(),
                  (std::vector{EnabledOn, DisabledOn, EnabledOff, DisabledOff, DisabledOff,
                               DisabledOff, DisabledOff, DisabledOff, DisabledOff}));
        // Row 2 becomes complete and its kept check counts at once. Row 1 goes from 'ss' over 's'
        // to empty, which takes two Backspaces. Row 9 gets one string only and stays disabled.
        Type(dialog->EditsB[1], "b");
        QTest::keyClick(dialog->EditsA[0], Qt::Key_Backspace);
        QTest::keyClick(dialog->EditsA[0], Qt::Key_Backspace);
        Type(dialog->EditsA[8], "q");
        // Losing a string disables the switch and keeps its check.
        EXPECT_EQ(Switches(),
                  (std::vector{DisabledOn, EnabledOn, EnabledOff, DisabledOff, DisabledOff,
                               DisabledOff, DisabledOff, DisabledOff, DisabledOff}));
        // OK passes because row 2, a to b and checked, is usable now that row 1 is not.
        Press(dialog->BitBtn1);
    });
    EXPECT_EQ(Pairs()[0], (ReplacePair{U"", U"ß", true}));
    EXPECT_EQ(Pairs()[1], (ReplacePair{U"a", U"b", true}));
    EXPECT_EQ(Pairs()[8], (ReplacePair{U"q", U"", false}));
}

TEST_F(ReplacePairsDialogTest, EachXEmptiesItsOwnRow) {
    for (int i = 0; i < 9; ++i) {
        // Search strings a to i, so that no two rows are alike.
        Pairs()[i] = {std::u32string(1, U'a' + i), U"B", true};
    }
    const ReplacePairs before = Pairs();
    for (int x = 0; x < 9; ++x) {
        Run([&] {
            Press(dialog->ClearButtons[x]);
            for (int i = 0; i < 9; ++i) {
                const bool cleared = i == x;
                EXPECT_EQ(dialog->EditsA[i]->text().isEmpty(), cleared) << x << " " << i;
                EXPECT_EQ(dialog->EditsB[i]->text().isEmpty(), cleared) << x << " " << i;
                EXPECT_EQ(dialog->CheckBoxes[i]->isChecked(), !cleared) << x << " " << i;
                EXPECT_EQ(dialog->CheckBoxes[i]->isEnabled(), !cleared) << x << " " << i;
            }
            // Cancelled, so that the next round starts with all nine rows filled again.
            Press(dialog->BitBtn2);
        });
        EXPECT_EQ(Pairs(), before) << "cancelled";
    }
}

TEST_F(ReplacePairsDialogTest, OkWantsAUsableRowAndThenStoresAllNine) {
    // Checked but without a replacement, so no row is usable and the first OK is refused.
    Pairs()[3] = {U"d", U"", true};
    const QString warning = program->Texts.NoUsablePairWarning;
    ASSERT_FALSE(warning.isEmpty());
    const int result = Run([&] {
        script.ExpectMessage(warning, mrOk, [&](const zw::platform::MessageRequest& r) {
            EXPECT_EQ(r.type, zw::platform::MsgDlgType::Warning);
            EXPECT_EQ(r.buttons, zw::platform::mbOK);
        });
        Press(dialog->BitBtn1);
        EXPECT_TRUE(dialog->isVisible()) << "refused";
        EXPECT_FALSE(zw::text::AnyPairUsable(Pairs())) << "nothing stored yet";

        Type(dialog->EditsA[6], "g");
        Type(dialog->EditsB[6], "G");
        // The box can be clicked only after both strings are typed; earlier it is disabled and the
        // click would do nothing.
        Press(dialog->CheckBoxes[6]);
        Press(dialog->BitBtn1);
        // The second OK has closed the form, so OperateForm has nothing to cancel and the result
        // stays mrOk.
        EXPECT_FALSE(dialog->isVisible()) << "accepted";
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Pairs()[6], (ReplacePair{U"g", U"G", true}));
    EXPECT_EQ(Pairs()[3], (ReplacePair{U"d", U"", true})) << "unusable rows are stored too";
}

TEST_F(ReplacePairsDialogTest, OkFromTheOptionsDialogNeedsNoUsableRow) {
    Pairs()[0] = {U"a", U"b", true};
    zw::dialogs::TOptionsBox* options = program->OptionsBox.get();
    // The handlers nest as the windows do: the one for the options form registers the one for the
    // pairs dialog and then presses the button that opens it. The pairs dialog accepts rows
    // without a usable one while the options dialog is visible.
    script.ExpectForm(options->windowTitle(), [&](QDialog* shown) {
        return OperateForm(shown, [&] {
            script.ExpectForm("Global Ersetzen", [&](QDialog* pairs) {
                return OperateForm(pairs, [&] {
                    EXPECT_TRUE(dialog->OptionsBoxVisible());
                    // Row 1 is emptied and row 2 gets a search string only, so none of the nine is
                    // usable.
                    Press(dialog->ClearButtons[0]);
                    Type(dialog->EditsA[1], "only A");
                    Press(dialog->BitBtn1); // no message expected
                    EXPECT_FALSE(dialog->isVisible()) << "accepted";
                });
            });
            Press(options->ButtonGlobErs);
        });
    });
    zw::platform::ShowModal(options);
    EXPECT_EQ(Pairs()[0], ReplacePair{});
    EXPECT_EQ(Pairs()[1], (ReplacePair{U"only A", U"", false}));
    // OperateForm cancelled the options form at the end of its handler, so it no longer counts as
    // visible.
    EXPECT_FALSE(dialog->OptionsBoxVisible());
}

TEST_F(ReplacePairsDialogTest, CancelLosesTheEdits) {
    Pairs()[0] = {U"ss", U"ß", true};
    const ReplacePairs before = Pairs();
    // The plus turns each lambda into a plain function pointer, which gives both the one type the
    // list needs.
    for (auto cancel : {+[](TQueryBoxReplace* d) { QTest::mouseClick(d->BitBtn2, Qt::LeftButton); },
                        +[](TQueryBoxReplace* d) { QTest::keyClick(d, Qt::Key_Escape); }}) {
        EXPECT_EQ(Run([&] {
                      Type(dialog->EditsA[0], "x");
                      Press(dialog->ClearButtons[0]);
                      Type(dialog->EditsA[4], "e");
                      cancel(dialog);
                  }),
                  mrCancel);
        EXPECT_EQ(Pairs(), before);
    }
    // Nothing in act closes the form; OperateForm cancels it.
    Run([&] {
        EXPECT_EQ(dialog->EditsA[0]->text(), "ss") << "the next show reloads the rows";
        EXPECT_TRUE(dialog->EditsA[4]->text().isEmpty());
        EXPECT_TRUE(dialog->CheckBoxes[0]->isChecked());
    });
}

TEST_F(ReplacePairsDialogTest, APastedStringIsOneLineOfAtMost255Characters) {
    Run([&] {
        QGuiApplication::clipboard()->setText("eins\r\nGlobalErsetzen2A=x\r\n");
        dialog->EditsA[0]->setFocus();
        dialog->EditsA[0]->paste();
        // 0xDF is ß; of the 300 pasted, 255 are kept.
        QGuiApplication::clipboard()->setText(QString(300, QChar(0xDF)));
        dialog->EditsB[0]->setFocus();
        dialog->EditsB[0]->paste();
        Press(dialog->CheckBoxes[0]);
        Press(dialog->BitBtn1);
    });
    EXPECT_EQ(Pairs()[0], (ReplacePair{U"eins", std::u32string(255, U'ß'), true}));
    // The second pasted line was shaped like a setting for row 2; that row must still be empty.
    EXPECT_EQ(Pairs()[1], ReplacePair{});
}
