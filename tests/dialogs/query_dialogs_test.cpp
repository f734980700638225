// The three query dialogs, shown as the program shows them and worked as a
// person would.
#include "dialogs/break_removal_query.h"
#include "dialogs/quote_query.h"
#include "dialogs/wrap_query.h"

#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "common/operate_form.h"
#include "info/program_texts.h"
#include "platform/application.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace zw::shell;
using zw::platform::mrCancel;
using zw::platform::mrOk;
using zw::testing::ModalScript;
using zw::testing::OperateForm;

namespace {

// Runs each dialog through the program's own modal call: a test hands its actions to Run, which
// registers them with script and calls ShowModal. settings points into program, so values can be
// set before a run and read after it.
class QueryDialogsTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        Start();
        settings = &program->Settings;
    }

    // Shows form the way the program does and lets act work it; returns the
    // modal result the program sees.
    int Run(QDialog* form, const std::function<void()>& act) {
        // Stays -1 if the handler is never called.
        int result = -1;
        // The handler holds result and act by reference, so it may run only inside the ShowModal
        // call below. A test can add further expectations to script from within act, for a message
        // that a click brings up.
        script.ExpectForm(form->windowTitle(), [&](QDialog* shown) {
            EXPECT_EQ(shown, form);
            result = OperateForm(shown, act);
            return result;
        });
        const int seen = zw::platform::ShowModal(form);
        EXPECT_EQ(seen, result);
        return result;
    }

    ModalScript script;
    Settings* settings = nullptr;
};

// --- Quote dialog ---------------------------------------------------------------

TEST_F(QueryDialogsTest, QuoteDialogStoresWhatTheFieldHolds) {
    auto* dialog = program->QueryBoxQuote.get();
    EXPECT_EQ(dialog->windowTitle(), "Quote");
    const QString long300 = QString(300, QLatin1Char('q'));
    // One character but two UTF-16 units: 250 of them have a QString size of 500. A limit of 250
    // that counted units would cut the row of 200, which has 400, down to 125.
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    struct Case {
        const char* what;
        QString typed; // what the person leaves in the field
        // Clicks Button1 after typing, which puts the standard string back; without that click the
        // row would store x.
        bool pressDefaultButton;
        QString stored;
    };
    const Case cases[] = {
        {"a trailing space belongs to it", QStringLiteral("| "), false, QStringLiteral("| ")},
        {"an empty field keeps the old one", QString(), false, QStringLiteral("> ")},
        {"300 characters: the first 250", long300, false, QString(250, QLatin1Char('q'))},
        {"250 umlauts and more count as characters", QString(260, QChar(0xE4)), false,
         QString(250, QChar(0xE4))},
        // Characters beyond 16 bits count one each and are never cut in half.
        {"200 emoji stay whole", emoji.repeated(200), false, emoji.repeated(200)},
        {"300 emoji: the first 250", emoji.repeated(300), false, emoji.repeated(250)},
        {"the default button", QStringLiteral("x"), true, QStringLiteral("> ")},
    };
    for (const Case& c : cases) {
        // Each row starts from the same string: the empty entry must leave exactly this one in
        // place, and a row must not see what the row before stored.
        settings->Quotezeichen = QStringLiteral("> ");
        const int result = Run(dialog, [&] {
            EXPECT_EQ(dialog->Edit1->text(), "> ") << c.what; // loaded on show
            EXPECT_TRUE(dialog->Edit1->hasFocus()) << c.what;
            dialog->Edit1->setText(c.typed);
            if (c.pressDefaultButton) {
                QTest::mouseClick(dialog->Button1, Qt::LeftButton);
                EXPECT_TRUE(dialog->Edit1->hasFocus()) << c.what;
            }
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        });
        EXPECT_EQ(result, mrOk) << c.what;
        EXPECT_EQ(settings->Quotezeichen, c.stored) << c.what;
    }
}

TEST_F(QueryDialogsTest, AFieldTakesAPastedTextOnlyUpToItsFirstLineBreak) {
    struct Case {
        QDialog* dialog;
        QLineEdit* field;
        QString pasted;
        // A function, not a value: the table is built before the dialogs run, and the setting has
        // to be read after.
        std::function<QString()> stored;
        QString expected;
    };
    // The text after each break has the shape of settings lines; none of it may end up in the
    // stored value. From the first entry '| ' is kept with its trailing space, from the second
    // '60', which is a valid length and so passes OK.
    const Case cases[] = {
        {program->QueryBoxQuote.get(), program->QueryBoxQuote->Edit1,
         QStringLiteral("| \r\nUmbruchzeilenlaenge=5\r\nGlobalErsetzen1A=x"),
         [&] { return settings->Quotezeichen; }, QStringLiteral("| ")},
        {program->QueryBoxUmbruch.get(), program->QueryBoxUmbruch->Edit1,
         QStringLiteral("60\nGlobalErsetzen1A=x"), [&] { return settings->Umbruchzeilenlaenge; },
         QStringLiteral("60")},
    };
    for (const Case& c : cases) {
        QGuiApplication::clipboard()->setText(c.pasted);
        const int result = Run(c.dialog, [&] {
            // Emptied first, or the paste would join the text the dialog loaded.
            c.field->clear();
            QTest::keyClick(c.field, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(c.field, Qt::Key_Return);
        });
        EXPECT_EQ(result, mrOk) << c.expected.toStdString();
        EXPECT_EQ(c.stored(), c.expected);
    }
}

TEST_F(QueryDialogsTest, QuoteDialogReturnIsOkAndCancelOrEscapeStoreNothing) {
    auto* dialog = program->QueryBoxQuote.get();
    // The three runs build on each other: Return stores '>> ', then the click on BitBtn2 and the
    // Escape each drop '# ', so '>> ' has to be there at the end.
    settings->Quotezeichen = QStringLiteral("> ");
    EXPECT_EQ(Run(dialog,
                  [&] {
                      dialog->Edit1->setText(QStringLiteral(">> "));
                      QTest::keyClick(dialog->Edit1, Qt::Key_Return);
                  }),
              mrOk);
    EXPECT_EQ(settings->Quotezeichen, ">> ");

    EXPECT_EQ(Run(dialog,
                  [&] {
                      dialog->Edit1->setText(QStringLiteral("# "));
                      QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
                  }),
              mrCancel);
    EXPECT_EQ(Run(dialog,
                  [&] {
                      EXPECT_EQ(dialog->Edit1->text(), ">> "); // the cancelled entry is gone
                      dialog->Edit1->setText(QStringLiteral("# "));
                      QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
                  }),
              mrCancel);
    EXPECT_EQ(settings->Quotezeichen, ">> ");
}

TEST_F(QueryDialogsTest, OkIsTheDefaultButtonAtEveryShowWhateverClosedTheDialogBefore) {
    QDialog* dialogs[] = {program->QueryBoxQuote.get(), program->QueryBoxUmbruch.get(),
                          program->QueryBoxUmbrEntf.get()};
    // Each dialog object is kept and shown again, so a default button moved in one run could carry
    // over to the next. The three runs therefore close it by a click on Abbruch, by Return in the
    // entry and by Return on Abbruch.
    for (QDialog* dialog : dialogs) {
        const std::string what = dialog->objectName().toStdString();
        // All three dialogs name their buttons alike, so one lookup by object name serves the
        // different classes.
        auto* ok = dialog->findChild<QPushButton*>("BitBtn1");
        auto* cancel = dialog->findChild<QPushButton*>("BitBtn2");
        auto onlyOkIsDefault = [&](const char* when) {
            // Qt lets an auto-default push button in a dialog take over as default while it has
            // the focus. Looking at every button also shows which one took over.
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                EXPECT_EQ(button->isDefault(), button == ok)
                    << what << " " << button->objectName().toStdString() << " " << when;
            }
        };
        // Closed by a click on "&Abbruch", which took the focus.
        EXPECT_EQ(Run(dialog, [&] { QTest::mouseClick(cancel, Qt::LeftButton); }), mrCancel)
            << what;
        // Return in the entry the dialog opens with means OK.
        EXPECT_EQ(Run(dialog,
                      [&] {
                          onlyOkIsDefault("after the click");
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                      }),
                  mrOk)
            << what;
        // The focus on "&Abbruch" makes it no default either; Return there
        // presses the button it is on.
        EXPECT_EQ(Run(dialog,
                      [&] {
                          cancel->setFocus(Qt::TabFocusReason);
                          onlyOkIsDefault("with the focus on Abbruch");
                          QTest::keyClick(cancel, Qt::Key_Return);
                      }),
                  mrCancel)
            << what;
    }
}

// --- Wrap dialog -----------------------------------------------------------------

TEST_F(QueryDialogsTest, WrapDialogTakesLengthsFrom3To32767InThePlatformsNumberForms) {
    auto* dialog = program->QueryBoxUmbruch.get();
    struct Case {
        QString entry;
        // Zero can stand for refused because the smallest length taken is 3.
        int accepted; // 0: refused
        // The text stored after OK, in plain decimal; null where the entry is refused, as it is
        // not read there.
        const char* shown;
    };
    // Blanks are dropped, so ' 7 2 ' is 72; a dollar sign starts a hexadecimal number, so '$48' is
    // 4 * 16 + 8 = 72, and its digits take either case. The 0x form is refused. 2 and 3, 32767 and
    // 32768 stand on either side of the limits; 99999999999 does not fit 32 bits and must be
    // refused, not wrapped round.
    const Case cases[] = {
        {QStringLiteral(" 7 2 "), 72, "72"},       {QStringLiteral(" 0 72"), 72, "72"},
        {QStringLiteral("+80"), 80, "80"},         {QStringLiteral("$48"), 72, "72"},
        {QStringLiteral("$7fFF"), 32767, "32767"}, {QStringLiteral("3"), 3, "3"},
        {QStringLiteral("32767"), 32767, "32767"}, {QStringLiteral("2"), 0, nullptr},
        {QStringLiteral("0"), 0, nullptr},         {QStringLiteral("-5"), 0, nullptr},
        {QStringLiteral("32768"), 0, nullptr},     {QStringLiteral("99999999999"), 0, nullptr},
        {QStringLiteral("abc"), 0, nullptr},       {QStringLiteral("7x"), 0, nullptr},
        {QStringLiteral("$"), 0, nullptr},         {QStringLiteral("+"), 0, nullptr},
        {QStringLiteral("0x48"), 0, nullptr},      {QString(), 0, nullptr},
        {QStringLiteral("   "), 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = "entry '" + c.entry.toStdString() + "'";
        // The length is kept twice, as text in the settings and as a number in the program. Both
        // start at 50, so that a refusal can be seen to leave both alone.
        settings->Umbruchzeilenlaenge = QStringLiteral("50");
        program->WrapLength = 50;
        const int result = Run(dialog, [&] {
            EXPECT_EQ(dialog->Edit1->text(), "50") << what;
            EXPECT_TRUE(dialog->Edit1->hasFocus()) << what;
            EXPECT_EQ(dialog->Edit1->selectedText(), "50") << what; // typing replaces it
            dialog->Edit1->setText(c.entry);
            if (!c.accepted) {
                // Set just before the click that brings it up, while the form's own handler is
                // still running.
                script.ExpectMessage(program->Texts.WrapLengthError, mrOk, [&](const auto& r) {
                    EXPECT_EQ(r.type, zw::platform::MsgDlgType::Error) << what;
                    EXPECT_EQ(r.buttons, zw::platform::mbOK) << what;
                });
            }
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            if (!c.accepted) {
                // Still open, the entry as it was, for the person to mend.
                EXPECT_TRUE(dialog->isVisible()) << what;
                EXPECT_EQ(dialog->Edit1->text(), c.entry) << what;
            }
        });
        if (c.accepted) {
            EXPECT_EQ(result, mrOk) << what;
            EXPECT_EQ(program->WrapLength, c.accepted) << what;
            EXPECT_EQ(settings->Umbruchzeilenlaenge, c.shown) << what;
        } else {
            // The refused click left the dialog open, so OperateForm cancelled it when act
            // returned; hence mrCancel although OK was pressed.
            EXPECT_EQ(result, mrCancel) << what;
            EXPECT_EQ(program->WrapLength, 50) << what;
            EXPECT_EQ(settings->Umbruchzeilenlaenge, "50") << what;
        }
    }
}

TEST_F(QueryDialogsTest, WrapDialogTakesTheCheckBoxEvenWhenTheLengthIsRefused) {
    auto* dialog = program->QueryBoxUmbruch.get();
    ASSERT_TRUE(settings->UmbruchEntfernen);
    Run(dialog, [&] {
        script.ExpectMessage(program->Texts.WrapLengthError, mrOk);
        EXPECT_TRUE(dialog->CheckBox1->isChecked());
        dialog->CheckBox1->setChecked(false);
        dialog->Edit1->setText(QStringLiteral("2"));
        // This OK stores the box although it refuses the length 2, and the cancel that follows
        // does not take it back.
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
    EXPECT_FALSE(settings->UmbruchEntfernen);
    // 72 is the length the settings started with; the refused 2 has not replaced it.
    EXPECT_EQ(settings->Umbruchzeilenlaenge, "72");

    // A plain cancel takes nothing, and the next show has the box as stored.
    Run(dialog, [&] {
        EXPECT_FALSE(dialog->CheckBox1->isChecked());
        dialog->CheckBox1->setChecked(true);
        QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
    });
    EXPECT_FALSE(settings->UmbruchEntfernen);
}

TEST_F(QueryDialogsTest, WrapDialogKeepsQuoteLevelsOnlyWhenTheLengthIsTaken) {
    auto* dialog = program->QueryBoxUmbruch.get();
    ASSERT_FALSE(settings->UmbruchZitatebenen);
    // CheckBox2 follows another rule than CheckBox1: with the length refused, the ticked box must
    // not be stored, and the cancel leaves the setting off.
    Run(dialog, [&] {
        script.ExpectMessage(program->Texts.WrapLengthError, mrOk);
        EXPECT_EQ(dialog->CheckBox2->text(), "&Zitatebenen erhalten");
        EXPECT_FALSE(dialog->CheckBox2->isChecked());
        QTest::mouseClick(dialog->CheckBox2, Qt::LeftButton);
        dialog->Edit1->setText(QStringLiteral("2"));
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
    EXPECT_FALSE(settings->UmbruchZitatebenen);

    EXPECT_EQ(Run(dialog,
                  [&] {
                      EXPECT_FALSE(dialog->CheckBox2->isChecked());
                      QTest::mouseClick(dialog->CheckBox2, Qt::LeftButton);
                      // The loaded length was not touched and is valid, so this OK passes and now
                      // stores the box.
                      QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
                  }),
              mrOk);
    EXPECT_TRUE(settings->UmbruchZitatebenen);
    Run(dialog, [&] {
        EXPECT_TRUE(dialog->CheckBox2->isChecked());
        QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
    });
}

// --- Break-removal dialog ---------------------------------------------------------

TEST_F(QueryDialogsTest, BreakRemovalDialogStoresTheChoiceOnlyOnOk) {
    auto* dialog = program->QueryBoxUmbrEntf.get();
    EXPECT_EQ(dialog->windowTitle(), "Zeilenumbrüche entfernen");
    ASSERT_TRUE(settings->UmbruchZuSpace);
    EXPECT_EQ(Run(dialog,
                  [&] {
                      EXPECT_TRUE(dialog->RadioButton1->isChecked());
                      QTest::mouseClick(dialog->RadioButton2, Qt::LeftButton);
                      QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
                  }),
              mrOk);
    EXPECT_FALSE(settings->UmbruchZuSpace);

    // Starts from the choice stored above, so it also shows that the dialog loads the setting; the
    // cancelled change back must leave it false.
    EXPECT_EQ(Run(dialog,
                  [&] {
                      EXPECT_TRUE(dialog->RadioButton2->isChecked());
                      EXPECT_FALSE(dialog->RadioButton1->isChecked());
                      QTest::mouseClick(dialog->RadioButton1, Qt::LeftButton);
                      QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
                  }),
              mrCancel);
    EXPECT_FALSE(settings->UmbruchZuSpace);
}

TEST_F(QueryDialogsTest, DialogsAreFixedInSizeAndCentredOnTheScreen) {
    const QRect screen = zw::platform::ScreenArea();
    for (QDialog* dialog : std::initializer_list<QDialog*>{program->QueryBoxQuote.get(),
                                                           program->QueryBoxUmbruch.get(),
                                                           program->QueryBoxUmbrEntf.get()}) {
        // The size and place are checked in act, while the dialog is up; OperateForm then cancels
        // it.
        Run(dialog, [&] {
            EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
            // QRect::center() rounds to whole pixels, so one pixel off in each direction is
            // allowed: 1 + 1 = 2.
            EXPECT_LE((dialog->geometry().center() - screen.center()).manhattanLength(), 2)
                << dialog->objectName().toStdString();
        });
    }
}

} // namespace
