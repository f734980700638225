// Global replace through its gate, and find and replace through the two
// modeless dialogs, worked as a person works the main window.
#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "common/operate_form.h"
#include "dialogs/replace_pairs_dialog.h"
#include "platform/find_dialog.h"
#include "platform/memo.h"
#include "platform/single_line_edit.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zw::shell;
using zw::platform::FindDialog;
using zw::platform::mrCancel;
using zw::platform::mrOk;
using zw::platform::ReplaceDialog;
using zw::testing::ModalScript;
using zw::testing::OperateForm;

namespace {

// These tests click through global replace, find and replace on the real main window, then check
// the field's text, its selection and whether an undoable step was recorded. Each test starts with
// the window built and shown. Global replace may raise a modal dialog that is answered inside the
// click, so its script has to be registered before the button is pressed. The find and replace
// dialogs are modeless: a test opens and fills them, then presses their buttons, and only the
// message boxes they raise need a script beforehand.
class FindAndReplaceTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        Start();
        Show();
    }

    // The selection as start and length.
    std::pair<int, int> Selection() const {
        return {form->Memo1->SelStart(), form->Memo1->SelLength()};
    }

    // Opens the dialog with its button and fills it in as a person would.
    void OpenFind(const QString& findText, zw::platform::FindOptions options) {
        // A failing ASSERT leaves only this helper, not the calling test, which then runs on with
        // a dialog that was never filled.
        Click(form->BitBtn15);
        ASSERT_TRUE(form->FindDialog1->isVisible());
        Fill(form->FindDialog1, findText, options);
    }
    void OpenReplace(const QString& findText, const QString& replaceText,
                     zw::platform::FindOptions options) {
        Click(form->BitBtn16);
        ASSERT_TRUE(form->ReplaceDialog1->isVisible());
        Fill(form->ReplaceDialog1, findText, options);
        form->ReplaceDialog1->ReplaceEdit->setText(replaceText);
    }
    // Sets direction and both boxes on every call, because the same dialog object serves all
    // passes of a table and would otherwise keep the options of the pass before. Options without
    // frDown mean upward. It takes the replace dialog as well, whose replacement field the caller
    // fills.
    void Fill(FindDialog* dialog, const QString& findText, zw::platform::FindOptions options) {
        dialog->FindEdit->setText(findText);
        QTest::mouseClick(options & zw::platform::frDown ? dialog->DownButton : dialog->UpButton,
                          Qt::LeftButton);
        dialog->MatchCaseBox->setChecked(options & zw::platform::frMatchCase);
        dialog->WholeWordBox->setChecked(options & zw::platform::frWholeWord);
    }
    void Press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static QString NotFound(const QString& findText) {
        return QStringLiteral("\"%1\" nicht gefunden !").arg(findText);
    }
    static QString Replaced(int count) {
        return QStringLiteral("%1 Ersetzungen durchgeführt !").arg(count);
    }
    // An information box with exactly text.
    static ModalScript::Check<zw::platform::MessageRequest> Exactly(QString text) {
        // The text is captured by value because the check runs later, when the box appears, and by
        // then the caller's temporary string is gone.
        return [text](const zw::platform::MessageRequest& r) {
            EXPECT_EQ(r.text, text);
            EXPECT_EQ(r.type, zw::platform::MsgDlgType::Information);
            EXPECT_EQ(r.buttons, zw::platform::mbOK);
        };
    }

    // Pairs are numbered from 1 as in the dialog, so number 2 fills index 1. The final true
    // switches the pair on, as ticking its box in the dialog does.
    void SetPair(int number, std::u32string a, std::u32string b) {
        program->Settings.ReplacePairs[number - 1] = {std::move(a), std::move(b), true};
    }

    zw::dialogs::TQueryBoxReplace* PairsDialog() const { return program->QueryBoxReplace.get(); }
};

// Upward has no constant of its own: the tables pass 0, or a set of options without Down.
constexpr auto Down = zw::platform::frDown;
constexpr auto MatchCase = zw::platform::frMatchCase;
constexpr auto WholeWord = zw::platform::frWholeWord;

} // namespace

// --- Global replace -----------------------------------------------------------------

TEST_F(FindAndReplaceTest, TheGateAsksForThePairsWhenNoneIsUsableOrTheSettingSaysSo) {
    // The dialog is skipped only when the question is off and a usable pair is stored. Stored pair
    // and typed pair both apply: "aXa" becomes "bYb" with a to b stored and X to Y typed, "bXb"
    // with the stored pair alone, and "aYa" with the typed one alone.
    struct Case {
        const char* what;
        bool ask;
        bool usable;
        bool dialogShown;
        QString after;
    };
    // The person adds pair 1 "X" to "Y" whenever the dialog shows.
    const Case cases[] = {
        {"asked, usable", true, true, true, "bYb"},
        {"not asked, usable", false, true, false, "bXb"},
        {"not asked, none usable", false, false, true, "aYa"},
        {"asked, none usable", true, false, true, "aYa"},
    };
    for (const Case& c : cases) {
        ModalScript script;
        program->Settings.AbfrageGlobalErsetzen = c.ask;
        // Accepting the dialog stores its pair in the settings. Without this reset, X to Y from
        // the first case would still be there in the second and turn the expected "bXb" into
        // "bYb".
        program->Settings.ReplacePairs = {};
        if (c.usable) {
            // Pair 2 is used so that row 1 stays free for what is typed in the dialog.
            SetPair(2, U"a", U"b");
        }
        Given("aXa", 3);
        if (c.dialogShown) {
            script.ExpectForm("Global Ersetzen", [&](QDialog* shown) {
                return OperateForm(shown, [&] {
                    // The field has the focus back when the dialog closes.
                    EXPECT_EQ(form->KeptCaret, 3) << c.what;
                    PairsDialog()->EditsA[0]->setText("X");
                    PairsDialog()->EditsB[0]->setText("Y");
                    // A click toggles the box instead of setting it, so row 1 has to start
                    // unticked.
                    Press(PairsDialog()->CheckBoxes[0]);
                    Press(PairsDialog()->BitBtn1);
                });
            });
        }
        Click(form->Button8);
        EXPECT_EQ(form->Memo1->Text(), c.after) << c.what;
        ExpectStep("Gl.Ers.", c.what);
    }
}

// Pair 1 is usable here, so the dialog appears only because the question is on in the settings the
// program starts with; the test doesn't set it itself.
TEST_F(FindAndReplaceTest, ACancelledGateChangesNothing) {
    ModalScript script;
    SetPair(1, U"a", U"b");
    // A copy taken before the click, so that the "c" typed into the dialog would show up as a
    // difference if cancelling let it through to the settings.
    const auto pairs = program->Settings.ReplacePairs;
    Given("aaa", 2);
    script.ExpectForm("Global Ersetzen", [&](QDialog* shown) {
        return OperateForm(shown, [&] {
            PairsDialog()->EditsB[0]->setText("c");
            Press(PairsDialog()->BitBtn2);
        });
    });
    Click(form->Button9);
    EXPECT_EQ(form->Memo1->Text(), "aaa");
    ExpectNoStep();
    EXPECT_EQ(program->Settings.ReplacePairs, pairs);
    EXPECT_EQ(Selection(), std::make_pair(2, 0));
    // A replace that did something underlines its button, so a plain font shows that the cancelled
    // one left no mark.
    EXPECT_FALSE(form->Button9->font().underline());
}

TEST_F(FindAndReplaceTest, APairDefinedInTheDialogReplacesBothWaysAndIsUndone) {
    ModalScript script;
    Given("Strasse", 0);
    script.ExpectForm("Global Ersetzen", [&](QDialog* shown) {
        return OperateForm(shown, [&] {
            QTest::keyClicks(PairsDialog()->EditsA[0], "ss");
            PairsDialog()->EditsB[0]->setFocus();
            // keyClicks turns characters into ASCII keys and can't type ß, so the key event is
            // sent with its text given explicitly.
            QTest::sendKeyEvent(QTest::Click, PairsDialog()->EditsB[0], Qt::Key_unknown,
                                QStringLiteral("ß"), Qt::NoModifier);
            Press(PairsDialog()->CheckBoxes[0]);
            Press(PairsDialog()->BitBtn1);
        });
    });
    Click(form->Button8);
    EXPECT_EQ(form->Memo1->Text(), QStringLiteral("Straße"));
    EXPECT_TRUE(form->Button8->font().bold() && form->Button8->font().underline());
    EXPECT_FALSE(form->Button9->font().underline());

    // BitBtn10 takes back the whole replace at once, after which no step is left.
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "Strasse");
    ExpectNoStep();

    // With the question off, the stored pair goes straight back.
    program->Settings.AbfrageGlobalErsetzen = false;
    Given(QStringLiteral("Straße"));
    Click(form->Button9);
    EXPECT_EQ(form->Memo1->Text(), "Strasse");
    EXPECT_TRUE(form->Button9->font().bold() && form->Button9->font().underline());
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), QStringLiteral("Straße"));
}

TEST_F(FindAndReplaceTest, APairOfEqualStringsRecordsNoStep) {
    struct Case {
        const char* what;
        // A pointer to member lets the table name a button; it is applied to the current form with
        // form->*c.button.
        QPushButton* TForm1::*button;
        bool typedInTheDialog;
    };
    const Case cases[] = {
        {"forward, typed in the dialog", &TForm1::Button8, true},
        {"backward, stored", &TForm1::Button9, false},
    };
    for (const Case& c : cases) {
        ModalScript script;
        program->Settings.ReplacePairs = {};
        program->Settings.AbfrageGlobalErsetzen = c.typedInTheDialog;
        // The typed case needs the question on and no stored pair; the stored case needs the
        // question off, so that no dialog comes up.
        if (c.typedInTheDialog) {
            script.ExpectForm("Global Ersetzen", [&](QDialog* shown) {
                return OperateForm(shown, [&] {
                    QTest::keyClicks(PairsDialog()->EditsA[0], "ss");
                    QTest::keyClicks(PairsDialog()->EditsB[0], "ss");
                    Press(PairsDialog()->CheckBoxes[0]);
                    Press(PairsDialog()->BitBtn1);
                });
            });
        } else {
            SetPair(1, U"ss", U"ss");
        }
        // The caret inside a match stays where it was.
        Given("Strasse", 5);
        Click(form->*c.button);
        EXPECT_EQ(form->Memo1->Text(), "Strasse") << c.what;
        ExpectNoStep(c.what);
        // In "Strasse" the match covers positions 4 and 5, so caret 5 lies between its two
        // letters. Replacing "ss" by itself must not push it to either end.
        EXPECT_EQ(Selection(), std::make_pair(5, 0)) << c.what;
        EXPECT_FALSE((form->*c.button)->font().underline()) << c.what;
    }
}

// --- Find ---------------------------------------------------------------------------

TEST_F(FindAndReplaceTest, FindAfterASelectedWordFindsThatWord) {
    ModalScript noQuestions;
    Given("eins zwei drei zwei");
    // Opening the dialog collapses this selection to position 5. The search therefore starts in
    // front of the selected word and finds it first; searching from the end of the selection would
    // jump straight to 15.
    form->Memo1->SetSel(5, 4);
    OpenFind("zwei", Down);
    EXPECT_EQ(Selection(), std::make_pair(5, 0)) << "the selection collapsed to its start";
    Press(form->FindDialog1->FindNextButton);
    EXPECT_EQ(Selection(), std::make_pair(5, 4));
    Press(form->FindDialog1->FindNextButton);
    EXPECT_EQ(Selection(), std::make_pair(15, 4));
    EXPECT_TRUE(form->FindDialog1->isVisible());
}

// Without a hit the caret stays put and a message names the search text, even when that is empty.
// Positions count a line break as two: in "ab\r\ncd" the break takes 2 and 3, so "cd" is found at
// 4.
TEST_F(FindAndReplaceTest, FindSelectsTheHitOrSaysItFoundNone) {
    struct Case {
        const char* what;
        QString text;
        int caret;
        QString findText;
        zw::platform::FindOptions options;
        int hit; // -1: none
    };
    const Case cases[] = {
        {"upward from the end", "abc abc", 7, "abc", 0, 4},
        {"case ignored", QStringLiteral("Vor ärger"), 0, QStringLiteral("ÄRGER"), Down, 4},
        {"case matched", QStringLiteral("Vor ärger"), 0, QStringLiteral("ÄRGER"), Down | MatchCase,
         -1},
        {"whole word", "foobar foo", 0, "foo", Down | WholeWord, 7},
        {"behind a line break, counted two", "ab\r\ncd", 0, "cd", Down, 4},
        {"longer than the rest", "abcdef", 4, "ef1", Down, -1},
        {"nothing to find", "abc", 0, "", Down, -1},
    };
    for (const Case& c : cases) {
        ModalScript script;
        Given(c.text, c.caret);
        OpenFind(c.findText, c.options);
        // Registered just before the press that raises the box, and only for cases without a hit;
        // a hit is shown by the selection alone.
        if (c.hit < 0) {
            script.ExpectMessage(NotFound(c.findText), mrOk, Exactly(NotFound(c.findText)));
        }
        Press(form->FindDialog1->FindNextButton);
        // Counts code points, not UTF-16 units, so a character stored as a surrogate pair would
        // count once.
        const int length = int(c.findText.toUcs4().size());
        EXPECT_EQ(Selection(),
                  c.hit < 0 ? std::make_pair(c.caret, 0) : std::make_pair(c.hit, length))
            << c.what;
    }
}

TEST_F(FindAndReplaceTest, TheReplaceDialogFindsToo) {
    ModalScript noQuestions;
    Given("x y x");
    OpenReplace("x", "z", Down);
    Press(form->ReplaceDialog1->FindNextButton);
    Press(form->ReplaceDialog1->FindNextButton);
    // The second press goes on behind the first hit at 0 and reaches the x at 4; the replacement
    // "z" is never used.
    EXPECT_EQ(Selection(), std::make_pair(4, 1));
    EXPECT_EQ(form->Memo1->Text(), "x y x");
}

// --- Replace --------------------------------------------------------------------------

TEST_F(FindAndReplaceTest, ReplaceFirstSelectsThenReplacesOneAtATime) {
    ModalScript script;
    Given("a b a", 0);
    OpenReplace("a", "xy", Down);
    Press(form->ReplaceDialog1->ReplaceButton);
    EXPECT_EQ(form->Memo1->Text(), "a b a") << "the first press only selects";
    EXPECT_EQ(Selection(), std::make_pair(0, 1));
    Press(form->ReplaceDialog1->ReplaceButton);
    EXPECT_EQ(form->Memo1->Text(), "xy b a");
    EXPECT_EQ(Selection(), std::make_pair(5, 1));
    // Due on the third press only: it still replaces the selected hit, and the search after it
    // comes up empty, leaving the caret behind the inserted text at 7.
    script.ExpectMessage(NotFound("a"), mrOk, Exactly(NotFound("a")));
    Press(form->ReplaceDialog1->ReplaceButton);
    EXPECT_EQ(form->Memo1->Text(), "xy b xy");
    EXPECT_EQ(Selection(), std::make_pair(7, 0));
    // Ordinary edits of the field, not steps; the typing undo is off.
    ExpectNoStep();
    EXPECT_FALSE(form->BitBtn17->isEnabled());
    EXPECT_TRUE(form->EditedSinceStep);
}

// MatchCase governs the search but not the test of the current selection: "Abc" is replaced
// although "abc" is sought. The same press then selects the next hit, which in "X abc" starts at
// 2.
TEST_F(FindAndReplaceTest, ReplaceTakesASelectionThatDiffersOnlyInCase) {
    ModalScript noQuestions;
    Given("Abc abc");
    form->Memo1->SetSel(0, 3);
    Click(form->BitBtn16);
    form->Memo1->SetSel(0, 3); // selected again while the dialog is open
    Fill(form->ReplaceDialog1, "abc", Down | MatchCase);
    form->ReplaceDialog1->ReplaceEdit->setText("X");
    Press(form->ReplaceDialog1->ReplaceButton);
    EXPECT_EQ(form->Memo1->Text(), "X abc");
    EXPECT_EQ(Selection(), std::make_pair(2, 3));
}

// Inserted text is never searched again, in either direction. Upward in "aab", replacing "ab" by
// "b" leaves "ab", whose b was inserted, so the count stays 1. Only hits on the search side of the
// caret are touched: upward from 3 in "a.a.a" changes positions 0 and 2 but not 4.
TEST_F(FindAndReplaceTest, ReplaceAllReplacesFromTheCaretOnAndCounts) {
    struct Case {
        const char* what;
        QString text;
        int caret;
        QString findText, replaceText;
        zw::platform::FindOptions options;
        QString after;
        int count;
    };
    const Case cases[] = {
        {"inserted text is not searched", "aaa", 0, "a", "aa", Down, "aaaaaa", 3},
        {"occurrences before the caret stay", "a.a.a", 2, "a", "b", Down, "a.b.b", 2},
        {"upward", "a.a.a", 3, "a", "b", 0, "b.b.a", 2},
        {"upward, equal ignoring case", "aaa", 3, "a", "A", 0, "AAA", 3},
        {"upward, replacement holds the search", "xaxa", 4, "a", "ba", 0, "xbaxba", 2},
        {"upward, equal", "a a", 3, "a", "a", MatchCase, "a a", 2},
        {"upward, no hit made with the inserted text", "aab", 3, "ab", "b", 0, "ab", 1},
        {"whole words only", "ab a ba a", 0, "a", "X", Down | WholeWord, "ab X ba X", 2},
        {"none", "abc", 0, "z", "y", Down, "abc", 0},
        {"nothing to search", "abc", 0, "", "y", Down, "abc", 0},
    };
    for (const Case& c : cases) {
        ModalScript script;
        Given(c.text, c.caret);
        OpenReplace(c.findText, c.replaceText, c.options);
        // The count is reported even when it is 0, including for an empty search text; the "nicht
        // gefunden" message is not used here.
        script.ExpectMessage(Replaced(c.count), mrOk, Exactly(Replaced(c.count)));
        Press(form->ReplaceDialog1->ReplaceAllButton);
        EXPECT_EQ(form->Memo1->Text(), c.after) << c.what;
        // The typing undo goes off as soon as one replacement is made, even if the text ends up
        // the same, as when "a" is replaced by "a" twice.
        EXPECT_EQ(form->BitBtn17->isEnabled(), c.count == 0) << c.what;
        ExpectNoStep(c.what);
        // Hidden so that the visibility check in the next pass proves the button opened the dialog
        // again.
        form->ReplaceDialog1->hide();
    }
}

// The field starts exactly full, and putting "cc" for "b" would make it one character too long.
// The replacement is refused whole, not cut to fit, so both b's remain and the count is 0.
TEST_F(FindAndReplaceTest, ReplaceAllStopsWhereTheFieldIsFull) {
    ModalScript script;
    Given(QString(zw::platform::Memo::MaxLength - 2, 'a') + "bb", 0);
    OpenReplace("b", "cc", Down);
    script.ExpectMessage(Replaced(0), mrOk, Exactly(Replaced(0)));
    Press(form->ReplaceDialog1->ReplaceAllButton);
    EXPECT_EQ(form->Memo1->Length(), zw::platform::Memo::MaxLength);
    EXPECT_TRUE(form->Memo1->Text().endsWith("bb"));
}
