/*
 * Drives the main window through buttons, check boxes, keys, clipboard and window states, and
 * checks what the user would see and what the program records. The tests share a fixture that
 * provides `form` and `program`; Start() or NewProgram() make a program, and Show() brings its
 * window up where layout, focus or painting matter. Boxes that block are answered by a
 * ModalScript, so its expectations must be registered before the action that opens the box.
 * Results that arrive through the event loop are polled rather than read at once.
 */
#include "shell/main_window.h"

#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "dialogs/break_removal_query.h"
#include "dialogs/options_box.h"
#include "dialogs/quote_query.h"
#include "dialogs/replace_pairs_dialog.h"
#include "dialogs/wrap_query.h"
#include "info/about_box.h"
#include "info/help_box.h"
#include "platform/application.h"
#include "platform/memo.h"
#include "platform/window_menu.h"
#include "print/print_box.h"
#include "shell/program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorSpace>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace zw::shell;
using zw::platform::FormStyle;
using zw::platform::GetFormStyle;
using zw::platform::mrNo;
using zw::platform::mrOk;
using zw::platform::mrYes;
using zw::testing::ModalScript;

namespace {

// Tests the condition before the first wait, so a state that already holds returns at once without
// running the event loop. Time is counted in nominal steps, not measured: 3000 ms means up to 300
// waits of 10 ms and 301 tests, the last of them at waited == 3000. qWait processes events
// meanwhile, which is what lets a window state change arrive at all.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 3000) {
    for (int waited = 0; !condition(); waited += 10) {
        if (waited >= milliseconds) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

// Adds key input and two look-ups to the shared fixture; `form` and `program` are inherited and
// stand for the copy under test.
class MainWindowTest : public zw::testing::MainWindowFixture {
  protected:
    // Sends real key events to the field, so the text takes the typing path with its undo and
    // edited state, which SetText would not exercise.
    void Type(const QString& text) { QTest::keyClicks(form->Memo1, text); }

    // The controls that follow the presence of text.
    std::vector<QWidget*> TextControls() const {
        // Buttons ruled by something else are left out: BitBtn2 follows the clipboard, BitBtn8 the
        // window size, BitBtn10 the last step and BitBtn17 the typing undo. BitBtn4, BitBtn5,
        // BitBtn6 and BitBtn18 stay enabled with or without text.
        return {form->BitBtn1,  form->BitBtn3,  form->BitBtn7,  form->BitBtn9,  form->BitBtn11,
                form->BitBtn12, form->BitBtn13, form->BitBtn14, form->BitBtn15, form->BitBtn16,
                form->Button1,  form->Button2,  form->Button3,  form->Button4,  form->Button5,
                form->Button6,  form->Button7,  form->Button8,  form->Button9};
    }
    // Finds an entry by the number in its data, not by its caption. An action without data reads
    // as 0, so 0 would match a separator and is no usable command number. The result is null when
    // nothing matches; callers must check it before use.
    QAction* MenuCommand(int command) const {
        for (QAction* action : form->SystemMenu->Menu()->actions()) {
            if (action->data().toInt() == command) {
                return action;
            }
        }
        return nullptr;
    }
};

} // namespace

// --- Start-up, size limits, base size ---------------------------------------------

TEST_F(MainWindowTest, SizeLimitsAndBaseSizeComeFromTheLaidOutButtons) {
    // The right edge of BitBtn4 plus the left margin of BitBtn1 repeated on the right, plus 6
    // pixels.
    EXPECT_EQ(form->MinWidth, form->BitBtn4->x() + form->BitBtn4->width() + form->BitBtn1->x() + 6);
    // Integer division matters here: with a button height of 34 this is 34 * 9 + 34 / 4 = 306 + 8
    // = 314, and the base height is 34 * 15 = 510.
    EXPECT_EQ(form->MinHeight, form->BitBtn1->height() * 9 + form->BitBtn1->height() / 4);
    EXPECT_EQ(form->BaseHeight, form->BitBtn1->height() * 15);
    // The designed layout gives these.
    EXPECT_EQ(form->MinWidth, 591);
    EXPECT_EQ(form->BaseWidth, 591);
    EXPECT_EQ(form->MinHeight, 314);
    EXPECT_EQ(form->BaseHeight, 510);
    EXPECT_EQ(form->minimumSize(), QSize(591, 314));

    Show();
    // A request below the limits is raised to the minimum in both directions, not refused.
    form->SetClientSize(100, 100);
    EXPECT_EQ(form->size(), QSize(591, 314));
}

TEST_F(MainWindowTest, TheWindowIconIsTheProgramsPicture) {
    // The pixels the build laid down, as the title bar gets them; the colour
    // space the picture names does not go to the title bar.
    QImage picture = QPixmap::fromImage(QImage(QStringLiteral(ZW_ICON_PICTURE))).toImage();
    picture.setColorSpace(QColorSpace());
    // A picture that failed to load would be null with size 0 x 0; stopping here keeps the
    // comparison below from passing on two empty images.
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(form->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // QImage equality also compares the pixel format, which is why the expected picture took the
    // way through a QPixmap as well.
    EXPECT_EQ(form->windowIcon().pixmap(QSize(32, 32)).toImage(), picture);
}

TEST_F(MainWindowTest, StartsWithTheDefaultOptionsApplied) {
    Show();
    EXPECT_EQ(form->windowTitle(), "Zettelwerk 1");
    // The number must agree in three places: the caption, the form's own copy of it and the
    // application title. The About window carries the name without a number.
    EXPECT_EQ(form->WindowTitle, "Zettelwerk 1");
    EXPECT_EQ(zw::platform::ApplicationTitle(), "Zettelwerk 1");
    EXPECT_EQ(program->AboutBox->windowTitle(), "Zettelwerk - Info");
    // "Prop." then "Klein.": the small proportional font.
    EXPECT_EQ(form->Memo1->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->Memo1->font().pointSize(), 8);
    // "Hinw.": the hint text in the empty field, and one pixel more width,
    // which enables "Original".
    EXPECT_EQ(form->Memo1->Text(), program->Texts.HintText);
    EXPECT_FALSE(form->BitBtn17->isEnabled());
    EXPECT_EQ(form->size(), QSize(form->BaseWidth + 1, form->BaseHeight));
    EXPECT_TRUE(form->BitBtn8->isEnabled());
    // Stay on top, wrapping and the clipboard link start off. The hint box and both font boxes
    // start on, which the checks above show by their effects.
    for (QCheckBox* off : {form->CheckBox2, form->CheckBox5, form->CheckBox6}) {
        EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
    }
    // The icon sits in the middle of the gap between "Ersetzen" and "Optionen".
    const int gapMiddle = (form->BitBtn16->geometry().right() + 1 + form->BitBtn18->x()) / 2;
    // QRect::right() is the last pixel inside the button, hence the + 1 when the middle of the gap
    // is worked out.
    EXPECT_EQ(form->Image1->x() + form->Image1->pixmap().width() / 2, gapMiddle);
    EXPECT_EQ(form->Image1->y() + form->Image1->pixmap().height() / 2,
              form->BitBtn16->y() + form->BitBtn16->height() / 2);
}

TEST_F(MainWindowTest, FurtherCopiesTakeTheNextFreeNumber) {
    const auto second = NewProgram();
    EXPECT_EQ(second->Form1->windowTitle(), "Zettelwerk 2");
    EXPECT_EQ(NewProgram()->Form1->windowTitle(), "Zettelwerk 3");
    End(); // copy 1 ends: its number is free again
    // Copy 2 still holds its number, yet the next one becomes 1: the lowest free number is taken,
    // the count does not simply run on.
    EXPECT_EQ(NewProgram()->Form1->windowTitle(), "Zettelwerk 1");
}

TEST_F(MainWindowTest, MinimisedStartOnlyForAFirstArgumentSlashM) {
    struct Case {
        QStringList arguments;
        bool minimised;
    };
    // The letter's case does not matter but the position does: "/M" behind another argument is
    // ignored, and an empty list must be handled too.
    const Case cases[] = {{{"/m"}, true}, {{"/M"}, true}, {{"/D", "/M"}, false}, {{}, false}};
    for (const Case& c : cases) {
        Start({.arguments = c.arguments});
        // The flag is already settled after Start(); ShowMainForm() then turns it into the window
        // state, so it is checked on both sides of that call.
        EXPECT_EQ(program->StartMinimized, c.minimised) << c.arguments.join(' ').toStdString();
        program->ShowMainForm();
        EXPECT_EQ(form->isMinimized(), c.minimised) << c.arguments.join(' ').toStdString();
    }
}

// --- "Original" ------------------------------------------------------------------------

TEST_F(MainWindowTest, OriginalFollowsResizeMaximiseAndRestore) {
    Show();
    const QPoint position = form->pos();
    // The window starts one pixel wider than the base size, so the button is enabled here; using
    // it reaches the base size and thereby disables it.
    form->BitBtn8Click();
    EXPECT_EQ(form->size(), QSize(form->BaseWidth, form->BaseHeight));
    EXPECT_FALSE(form->BitBtn8->isEnabled());
    EXPECT_EQ(form->pos(), position); // only the size changes

    form->SetClientSize(700, 520);
    EXPECT_TRUE(form->BitBtn8->isEnabled());
    EXPECT_EQ(form->LastWidth, 700);

    form->showMaximized();
    // The state flag and the new size can arrive separately, so both are awaited before the button
    // and LastWidth are looked at.
    ASSERT_TRUE(WaitUntil([&] { return form->isMaximized() && form->width() > 700; }));
    // Disabled although the size is not the base size: while maximised there is nothing for the
    // button to set.
    EXPECT_FALSE(form->BitBtn8->isEnabled());
    EXPECT_EQ(form->LastWidth, 700); // a maximised size is never recorded

    form->showNormal();
    // Waits for exactly 700, the width before maximising, because the button's state depends on
    // the restored size.
    ASSERT_TRUE(WaitUntil([&] { return !form->isMaximized() && form->width() == 700; }));
    EXPECT_TRUE(form->BitBtn8->isEnabled());

    // Back at the base size, restoring from maximised leaves it disabled.
    form->BitBtn8Click();
    form->showMaximized();
    ASSERT_TRUE(WaitUntil([&] { return form->isMaximized(); }));
    form->showNormal();
    // Here the restored size equals the base size, so the same restore that enabled the button at
    // 700 must now leave it disabled.
    ASSERT_TRUE(WaitUntil([&] { return form->width() == form->BaseWidth; }));
    EXPECT_FALSE(form->BitBtn8->isEnabled());
}

// --- Closing --------------------------------------------------------------------------------

TEST_F(MainWindowTest, TheCloseQuestionYesEndsNoKeepsRunningWithTheCaretBack) {
    Show();
    form->Memo1->SetText("Hallo Welt");
    // Four characters are selected from position 3 on. After "No" the start of the selection
    // survives as the caret, while the selection itself is gone.
    form->Memo1->SetSel(3, 4);
    {
        // The inner block ends this script before the next one is set up, since the same question
        // gets the opposite answer later.
        ModalScript script;
        script.ExpectMessage("Zettelwerk 1 beenden ?", mrNo, [&](const auto& request) {
            EXPECT_EQ(request.text, "Zettelwerk 1 beenden ?");
            EXPECT_EQ(request.type, zw::platform::MsgDlgType::Confirmation);
            EXPECT_EQ(request.buttons, zw::platform::mbYes | zw::platform::mbNo);
            EXPECT_EQ(request.window, form);
        });
        // QWidget::close() returns false when the close event was ignored, which is how "No" shows
        // up here.
        EXPECT_FALSE(form->close());
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Memo1->hasFocus());
    EXPECT_EQ(form->Memo1->SelStart(), 3);
    EXPECT_EQ(form->Memo1->SelLength(), 0);

    ModalScript script;
    script.ExpectMessage("Zettelwerk 1 beenden ?", mrYes);
    // The button asks the same question as closing the window does, so this run covers the second
    // way in as well as the answer "Yes".
    form->BitBtn4->click();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, ClosesWithoutAQuestionWhenNotAskingOrByTheMenuCommand) {
    Show();
    // Holds no expectation and lives until the end of the test, so neither of the two ways of
    // closing below has an answer prepared for a box.
    ModalScript noQuestions;
    program->Settings.AbfrageProgrammende = false;
    EXPECT_TRUE(form->close());

    Start();
    Show();
    // The new program asks by default again; without this check the silent close below could be
    // due to the setting instead of the menu command.
    ASSERT_TRUE(program->Settings.AbfrageProgrammende);
    QAction* command = MenuCommand(CommandCloseWithoutAsking);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "Schließen o&hne Abfrage");
    command->trigger();
    // The command leaves this flag set and closes the window itself; the setting stays untouched.
    EXPECT_TRUE(form->CloseWithoutAsking);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, TheWindowMenuHoldsBothCommandsInTheirOrder) {
    QStringList items;
    for (QAction* action : form->SystemMenu->Menu()->actions()) {
        items << (action->isSeparator() ? "-" : action->text());
    }
    EXPECT_EQ(items, QStringList({"-", "Schließen o&hne Abfrage", "-", "Neues &Zettelwerk"}));
    // With this policy Qt turns a right click into the signal customContextMenuRequested, so the
    // panel and the picture can offer the menu too.
    EXPECT_EQ(form->Panel2->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(form->Image1->contextMenuPolicy(), Qt::CustomContextMenu);
}

// --- Controls following the text ------------------------------------------------------

TEST_F(MainWindowTest, ControlsLengthAndLabelsFollowThePresenceOfText) {
    Show();
    // The field starts with the hint text, which counts as text, so it has to be emptied first.
    form->Memo1->SetText("");
    // Checks one of the two states as a whole, so that going from empty to text and back is held
    // to the same list. `when` only names the moment in a failure message.
    auto expectState = [&](bool hasText, const char* when) {
        for (QWidget* control : TextControls()) {
            EXPECT_EQ(control->isEnabled(), hasText)
                << control->objectName().toStdString() << " " << when;
        }
        for (QLabel* label : FormatLabels()) {
            EXPECT_EQ(TextColour(label), hasText ? BlackText() : GreyText())
                << label->objectName().toStdString() << " " << when;
        }
        EXPECT_EQ(form->Button8->font().bold(), hasText) << when;
        EXPECT_EQ(form->Button9->font().bold(), hasText) << when;
        // Never governed by the text.
        for (QWidget* on : {form->BitBtn4, form->BitBtn5, form->BitBtn6, form->BitBtn18}) {
            EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString() << " " << when;
        }
        // No step is made in this test, and typing or deleting is none, so the button stays off in
        // all three states.
        EXPECT_FALSE(form->BitBtn10->isEnabled()) << when;
    };
    expectState(false, "empty");
    EXPECT_EQ(form->Label2->text(), "0");

    Type("x");
    expectState(true, "after typing");
    EXPECT_EQ(form->Label2->text(), "1");
    EXPECT_TRUE(form->BitBtn17->isEnabled());
    EXPECT_TRUE(form->EditedSinceStep);

    // Set by hand so that the loss can be seen: deleting the last character must also make the
    // window forget the file name.
    form->CurrentFileName = "brief.txt";
    QTest::keyClick(form->Memo1, Qt::Key_Backspace);
    expectState(false, "after deleting");
    EXPECT_EQ(form->Label2->text(), "0");
    EXPECT_TRUE(form->CurrentFileName.isEmpty());
}

TEST_F(MainWindowTest, ALineBreakCountsTwo) {
    Show();
    form->Memo1->SetText("\r\n");
    EXPECT_EQ(form->Label2->text(), "2");
    form->Memo1->SetText("");
    // The key inserts one break, yet it counts like the pair "\r\n" set above: 2, and with "ab"
    // behind it 2 + 2 = 4.
    QTest::keyClick(form->Memo1, Qt::Key_Return);
    EXPECT_EQ(form->Label2->text(), "2");
    Type(QString("ab"));
    EXPECT_EQ(form->Label2->text(), "4");
}

TEST_F(MainWindowTest, TypingOrPastingEvenTheSameTextRemovesTheMarkOfTheLastConversion) {
    Show();
    // The second change hands the field its own text, so code that compared old and new text to
    // detect a change would miss it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"typing", [&] { Type("x"); }},
        {"pasting the same text", [&] { form->PasteText(form->Memo1->Text()); }},
    };
    for (const auto& [what, change] : changes) {
        // The field is filled before the marks are set, because a change of the text clears them.
        form->Memo1->SetText("Text");
        QFont marked = form->Label3->font();
        marked.setUnderline(true);
        form->Label3->setFont(marked); // as a conversion leaves it
        form->ReadmeInserted = true;
        change();
        EXPECT_FALSE(form->Label3->font().underline()) << what;
        EXPECT_FALSE(form->ReadmeInserted) << what;
    }
}

TEST_F(MainWindowTest, AnAltKeyNeverTypesEvenWhenItsButtonIsDisabled) {
    Show();
    struct Case {
        QString text; // in the field before
        Qt::Key key;
        QString typed;
        QPushButton* TForm1::*button; // its mnemonic, disabled
    };
    // Each text is chosen so that the button is off: the hint text leaves nothing to undo for
    // BitBtn10 and BitBtn17, and an empty field disables BitBtn1 and BitBtn11. Qt does not run the
    // mnemonic of a disabled button, so the key goes on to the field.
    const Case cases[] = {
        {program->Texts.HintText, Qt::Key_Udiaeresis, QStringLiteral("ü"), &TForm1::BitBtn10},
        {program->Texts.HintText, Qt::Key_Adiaeresis, QStringLiteral("ä"), &TForm1::BitBtn17},
        {QString(), Qt::Key_K, "k", &TForm1::BitBtn1},
        {QString(), Qt::Key_Q, "q", &TForm1::BitBtn11},
    };
    for (const Case& c : cases) {
        form->Memo1->SetText(c.text);
        // Filling the field must not leave a typing undo behind, or BitBtn17 would be enabled and
        // its case would test nothing.
        form->DisableTypingUndo();
        form->Memo1->setFocus();
        ASSERT_FALSE((form->*c.button)->isEnabled()) << c.typed.toStdString();
        // The event carries the letter as text together with Alt; a field that looked only at the
        // text would insert it.
        QTest::sendKeyEvent(QTest::Click, form->Memo1, c.key, c.typed, Qt::AltModifier);
        EXPECT_EQ(form->Memo1->Text(), c.text) << c.typed.toStdString();
    }
}

TEST_F(MainWindowTest, TheClipboardLinkLeavesTheViewWhereItWas) {
    Show();
    // Only with the link on does deactivating copy the text, and that copying is what could
    // disturb the view.
    form->CheckBox6->setChecked(true);
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        lines << QStringLiteral("Zeile %1").arg(i);
    }
    form->Memo1->SetText(lines.join("\r\n"));
    // Caret at the top and view at the bottom: if the copying moved or restored the caret in a way
    // that scrolls to it, the scroll bar would jump back to 0.
    form->Memo1->SetSel(0);
    QScrollBar* vertical = form->Memo1->verticalScrollBar();
    // The 300 lines must overflow the field; otherwise both scroll values would be 0 and the check
    // at the end would prove nothing.
    ASSERT_GT(vertical->maximum(), 0);
    vertical->setValue(vertical->maximum()); // the user scrolled to the end
    form->ApplicationDeactivate();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join("\n"));
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_EQ(form->Memo1->SelStart(), 0);
}

TEST_F(MainWindowTest, BusyDisablesFieldAndPanelAndGivesEveryControlItsStateBack) {
    Show();
    form->Memo1->SetText("etwas Text");
    // States are recorded first because some controls are already disabled, such as BitBtn10
    // without a step. Leaving the busy state by enabling everything would wrongly switch those on.
    std::vector<std::pair<QWidget*, bool>> before;
    for (QWidget* control : form->Panel1->findChildren<QWidget*>()) {
        before.emplace_back(control, control->isEnabled());
    }
    form->SetBusy(true);
    EXPECT_FALSE(form->Memo1->isEnabled());
    for (const auto& [control, enabled] : before) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    // Read only after this check, since Qt returns null when no override cursor is set.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    form->SetBusy(false);
    EXPECT_TRUE(form->Memo1->isEnabled());
    for (const auto& [control, enabled] : before) {
        EXPECT_EQ(control->isEnabled(), enabled) << control->objectName().toStdString();
    }
    // Override cursors form a stack in Qt; null shows that the wait cursor was taken off as often
    // as it was put on.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// --- The options ------------------------------------------------------------------------

TEST_F(MainWindowTest, TheTwoFontOptionsChooseTheFieldsFont) {
    struct Case {
        bool proportional, small;
        QString family;
        int points;
    };
    // Small takes two points off in either family, and the fixed font is two points larger than
    // the proportional one: 8 and 10 against 10 and 12.
    const Case cases[] = {{true, true, "MS Sans Serif", 8},
                          {true, false, "MS Sans Serif", 10},
                          {false, true, "Courier", 10},
                          {false, false, "Courier", 12}};
    for (const Case& c : cases) {
        form->CheckBox3->setChecked(c.proportional);
        form->CheckBox4->setChecked(c.small);
        EXPECT_EQ(form->Memo1->font().family(), c.family) << c.proportional << c.small;
        EXPECT_EQ(form->Memo1->font().pointSize(), c.points) << c.proportional << c.small;
        // The style hint guides Qt to a font of the same kind where the named family is not
        // installed.
        EXPECT_EQ(form->Memo1->font().styleHint(),
                  c.proportional ? QFont::SansSerif : QFont::TypeWriter);
    }
}

TEST_F(MainWindowTest, WordWrapChangesOnlyTheDisplayKeepingTextAndCaret) {
    Show();
    // The first line has 16 * 20 = 320 characters and contains spaces to wrap at; the second is
    // "Ende".
    const QString text = QString("Ein langer Satz ").repeated(20) + "\r\nEnde";
    form->Memo1->SetText(text);
    form->Memo1->SetSel(25);
    form->CheckBox5->click();
    EXPECT_TRUE(form->Memo1->WordWrap());
    EXPECT_EQ(form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form->Memo1->Text(), text);
    EXPECT_EQ(form->Memo1->SelStart(), 25);
    // Lines() counts lines as displayed, so the long one now adds several, while Text() above
    // shows that no break got into the text. Unwrapped, the count is back to 2.
    EXPECT_GT(form->Memo1->Lines().size(), 2);

    form->CheckBox5->click();
    EXPECT_FALSE(form->Memo1->WordWrap());
    EXPECT_EQ(form->Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->Memo1->Text(), text);
    EXPECT_EQ(form->Memo1->SelStart(), 25);
    EXPECT_EQ(form->Memo1->Lines().size(), 2);
}

TEST_F(MainWindowTest, StayOnTopHoldsForEveryWindowButTheHelpWindow) {
    Show();
    // The start makes the main and About windows only; the others come when
    // first needed, and one made while the option is on stays on top at once.
    std::vector<ProgramWindow> windows = program->Windows();
    // The list has its nine entries from the start; a null pointer stands for a window not made
    // yet, and asking for the list must not make it.
    ASSERT_EQ(windows.size(), 9u);
    EXPECT_EQ(windows[0].window, form);
    EXPECT_EQ(windows[1].window, program->AboutBox.get());
    for (std::size_t i = 2; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i].window, nullptr) << i;
    }
    form->CheckBox2->setChecked(true);
    // These are first uses, so each window is made while the option is already on and must pick it
    // up without another change of the check box.
    EXPECT_EQ(GetFormStyle(program->OptionsBox.get()), FormStyle::StayOnTop);
    EXPECT_EQ(GetFormStyle(program->PrintBox.get()), FormStyle::StayOnTop);
    EXPECT_EQ(GetFormStyle(program->HelpBox.get()), FormStyle::Normal);
    form->CheckBox2->setChecked(false);
    // Made after the option went off again, so it must not inherit the earlier state.
    EXPECT_EQ(GetFormStyle(program->QueryBoxQuote.get()), FormStyle::Normal);

    windows = AllWindows();
    for (const bool on : {true, false}) {
        form->CheckBox2->setChecked(on);
        for (const auto& [window, role] : windows) {
            ASSERT_NE(window, nullptr);
            const bool never = role == OnTopRole::Never;
            // Compares both ways round: the help window has the role Never, and no other window
            // has it.
            EXPECT_EQ(never, window == program->HelpBox.get())
                << window->objectName().toStdString();
            EXPECT_EQ(GetFormStyle(window), on && !never ? FormStyle::StayOnTop : FormStyle::Normal)
                << window->objectName().toStdString();
        }
        // Changing window flags hides a window in Qt, so the main window has to be visible again
        // after each switch.
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(MainWindowTest, AMessageBoxLiftsStayOnTopWhileItIsOpen) {
    Show();
    form->CheckBox2->setChecked(true);
    auto* about = program->AboutBox.get();
    // Both windows are fetched with the option on, so they are on top before the first message
    // opens.
    auto* quote = program->QueryBoxQuote.get();
    ModalScript script;
    // The callback runs while the box is open, the only time the lifted state can be seen.
    // Afterwards the main and About windows must be on top again.
    script.ExpectMessage("aus dem Info-Fenster", mrOk, [&](const auto&) {
        EXPECT_EQ(GetFormStyle(form), FormStyle::Normal);
        EXPECT_EQ(GetFormStyle(about), FormStyle::Normal);
    });
    script.ExpectMessage("aus dem Quote-Fenster", mrOk, [&](const auto&) {
        EXPECT_EQ(GetFormStyle(form), FormStyle::Normal);
        EXPECT_EQ(GetFormStyle(quote), FormStyle::StayOnTop); // not one of the lifted ones
    });
    program->SafeMessageDlg("aus dem Info-Fenster", zw::platform::MsgDlgType::Information,
                            zw::platform::mbOK, about);
    EXPECT_EQ(GetFormStyle(form), FormStyle::StayOnTop);
    EXPECT_EQ(GetFormStyle(about), FormStyle::StayOnTop);
    program->SafeMessageDlg("aus dem Quote-Fenster", zw::platform::MsgDlgType::Information,
                            zw::platform::mbOK, quote);
    EXPECT_EQ(GetFormStyle(form), FormStyle::StayOnTop);
}

TEST_F(MainWindowTest, HintsOnFillAnEmptyFieldWithTheHintTextThatUndoCannotTakeBack) {
    Show();
    // The text is filled in when the box changes from off to on; checking a box that is already
    // checked would do nothing.
    form->CheckBox1->setChecked(false);
    form->Memo1->SetText("");
    form->CheckBox1->setChecked(true);
    EXPECT_EQ(form->Memo1->Text(), program->Texts.HintText);
    EXPECT_FALSE(form->BitBtn17->isEnabled());
    EXPECT_FALSE(form->BitBtn10->isEnabled());
    // Goes past the disabled button straight to the field, which shows that the undo history
    // itself holds nothing to take back.
    form->Memo1->Undo();
    EXPECT_EQ(form->Memo1->Text(), program->Texts.HintText);

    // With text in the field, the text stays.
    form->CheckBox1->setChecked(false);
    form->Memo1->SetText("mein Text");
    form->CheckBox1->setChecked(true);
    EXPECT_EQ(form->Memo1->Text(), "mein Text");
}

TEST_F(MainWindowTest, TheHintTextReadsWithoutScrollingAtTheBaseSizeInEveryFont) {
    Show();
    for (const bool proportional : {true, false}) {
        for (const bool small : {true, false}) {
            SCOPED_TRACE(std::string(proportional ? "proportional " : "fixed ") +
                         (small ? "small" : "large"));
            // Switching the hints on widens the window by a pixel, so each round has to return to
            // the base size instead of carrying on with the last one.
            form->BitBtn8Click(); // "Original": the base size
            form->CheckBox3->setChecked(proportional);
            form->CheckBox4->setChecked(small);
            form->CheckBox1->setChecked(false);
            form->Memo1->SetText("");
            form->CheckBox1->setChecked(true);
            ASSERT_EQ(form->Memo1->Text(), program->Texts.HintText);
            // Lets pending layout work finish, because the scroll ranges read below depend on it.
            // A maximum of 0 means there is nothing to scroll.
            QCoreApplication::processEvents();
            EXPECT_EQ(form->Memo1->horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(form->Memo1->verticalScrollBar()->maximum(), 0);
        }
    }
}

// The program runs where the clipboard is no Windows clipboard.
TEST_F(MainWindowTest, NoCaptionOrHintNamesTheWindowsClipboard) {
    int seen = 0;
    // Takes in the widgets of every window that exists at this moment, not just those of the main
    // window.
    for (QWidget* widget : QApplication::allWidgets()) {
        // Reading "text" as a property works for labels and buttons alike without a cast; a widget
        // that has no such property gives an empty string.
        for (const QString& text :
             {widget->toolTip(), widget->property("text").toString(), widget->windowTitle()}) {
            // Adds 1 for a text with either word, and no more for one with both.
            seen += text.contains("Zwischenablage") || text.contains("Clipboard");
            EXPECT_FALSE(text.contains("Windows-Zwischenablage") ||
                         text.contains("Windows-Clipboard"))
                << widget->objectName().toStdString() << ": " << text.toStdString();
        }
    }
    // Guards the test itself: if captions and hints could not be read, the loop would find nothing
    // to object to and pass.
    EXPECT_GE(seen, 3); // "Kopieren", "Einfügen" and "Clipb." speak of it
}

TEST_F(MainWindowTest, HintsOnWidenTheWindowWhenOriginalIsDisabled) {
    Show();
    form->BitBtn8Click();
    form->CheckBox1->setChecked(false);
    // Switching the hints off leaves the size alone, so the window is still at the base size when
    // they come back on.
    ASSERT_FALSE(form->BitBtn8->isEnabled());
    form->CheckBox1->setChecked(true);
    EXPECT_EQ(form->width(), form->BaseWidth + 1);
    EXPECT_TRUE(form->BitBtn8->isEnabled());
}

TEST_F(MainWindowTest, HintsOffKeepTheHintsOfTheMainWindowAway) {
    Show();
    auto showHintOf = [](QWidget* control) {
        QToolTip::hideText();
        // Qt may hide a tool tip with a delay; without the wait, a leftover one would be taken for
        // the new hint.
        EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
        // Asks for the hint directly instead of resting the mouse on the control, so the test need
        // not wait for the hover delay.
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(control, &event);
        // The text is compared as well, so that a hint of some other control does not count.
        return QToolTip::isVisible() && QToolTip::text() == control->toolTip();
    };
    EXPECT_TRUE(showHintOf(form->BitBtn6));
    form->CheckBox1->setChecked(false);
    EXPECT_FALSE(zw::platform::ShowsHints(form));
    EXPECT_FALSE(showHintOf(form->BitBtn6));
    form->CheckBox1->setChecked(true);
    EXPECT_TRUE(showHintOf(form->BitBtn6));
    EXPECT_EQ(zw::platform::HintPause(), 600);
}

// --- Focus ----------------------------------------------------------------------------

TEST_F(MainWindowTest, NoMouseButtonTakesTheFocusFromTheFieldToAStepButton) {
    // A space typed after the press must reach the field, not the button.
    ModalScript script;
    script.ExpectMessage(program->Texts.UndoStepLead, mrOk); // right click on "Rückgän."
    Show();
    form->activateWindow();
    // A widget has the keyboard focus only in the active window, so the presses below would mean
    // little before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    Given(QStringLiteral("Grüße"), 2);
    Click(form->Button1); // a step, so that "Rückgän." is on
    // BitBtn2 is refreshed from the clipboard on activation. It must be enabled here, since a
    // disabled button could not show whether it takes the focus.
    QGuiApplication::clipboard()->setText(QStringLiteral("Zwischenablage"));
    form->ApplicationActivate();
    struct Case {
        QWidget* control;
        Qt::MouseButton button;
    };
    const Case cases[] = {
        {form->BitBtn10, Qt::RightButton},  {form->BitBtn3, Qt::RightButton},
        {form->BitBtn2, Qt::RightButton},   {form->BitBtn2, Qt::MiddleButton},
        {form->BitBtn3, Qt::LeftButton},    {form->Button2, Qt::LeftButton},
        {form->CheckBox6, Qt::RightButton}, {form->CheckBox6, Qt::MiddleButton},
    };
    for (const Case& c : cases) {
        const std::string what = c.control->objectName().toStdString() + " " +
                                 std::to_string(static_cast<int>(c.button));
        ASSERT_TRUE(c.control->isEnabled()) << what;
        // Puts the focus back for each case, so one that loses it does not spoil the next.
        form->Memo1->setFocus();
        const QString text = form->Memo1->Text();
        // Pressed only: the release would run the button's action.
        QTest::mousePress(c.control, c.button);
        EXPECT_EQ(form->focusWidget(), form->Memo1) << what;
        // Goes to whichever control has the focus. Had a button taken it, the space would press
        // that button and the text would not grow by 1.
        QTest::keyClick(form->focusWidget(), Qt::Key_Space);
        EXPECT_EQ(form->Memo1->Text().size(), text.size() + 1) << what;
        // A button let go outside its area emits no click, so the cases do not run copying,
        // deleting or steps on each other's text.
        QTest::mouseRelease(c.control, c.button, {}, QPoint(-5, -5)); // let go outside
    }
    // A left click still gives an option box the focus; Tab reaches every
    // button.
    QTest::mousePress(form->CheckBox6, Qt::LeftButton);
    EXPECT_EQ(form->focusWidget(), form->CheckBox6);
    QTest::mouseRelease(form->CheckBox6, Qt::LeftButton, {}, QPoint(-5, -5));
    for (QPushButton* button : {form->BitBtn1, form->BitBtn3, form->BitBtn10, form->Button1}) {
        // Giving up focus by mouse must not cost the keyboard its access, so the Tab bit has to
        // remain in the policy.
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << button->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, TheFocusedControlIsVisiblyMarked) {
    Show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    Given(QStringLiteral("Text"));
    // One control of each kind. The list type is spelled out because the two pointer types have no
    // common type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{form->BitBtn1, form->CheckBox6}) {
        form->Memo1->setFocus();
        const QImage unfocused = control->grab().toImage();
        // A focus set by mouse is the harder case: styles may draw their frame only after the
        // focus moved by keyboard.
        control->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(control->hasFocus());
        EXPECT_NE(control->grab().toImage(), unfocused) << control->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, ReturnAndEscapePressTheDefaultAndTheCancelButton) {
    Show();
    form->Memo1->SetText("Text");
    QSignalSpy copy(form->BitBtn1, &QPushButton::clicked);
    QSignalSpy remove(form->BitBtn3, &QPushButton::clicked);
    QSignalSpy options(form->BitBtn18, &QPushButton::clicked);
    form->CheckBox6->setFocus();
    // A check box has no use for Return or Escape, so the keys pass on to the window, which
    // presses BitBtn1 or BitBtn3.
    QTest::keyClick(form->CheckBox6, Qt::Key_Return);
    // wait() only sees a signal that comes after it is called; the click follows through the event
    // loop and not within keyClick.
    EXPECT_TRUE(copy.wait(1000));
    QTest::keyClick(form->CheckBox6, Qt::Key_Escape);
    EXPECT_TRUE(remove.wait(1000));
    // On a button, Return presses that button.
    form->BitBtn18->setFocus();
    QTest::keyClick(form->BitBtn18, Qt::Key_Return);
    EXPECT_TRUE(options.wait(1000));
    // The options dialog opened and took the main window out of reach.
    program->OptionsBox->close();
    // Still 1: Return on BitBtn18 pressed that button alone and not the default button as well.
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(form->Memo1->Length(), 0); // "&Löschen" emptied the field
    form->Memo1->SetText("Text");
    // In the text field Return is a line break.
    QTest::keyClick(form->Memo1, Qt::Key_Return);
    // Four letters plus a line break that counts two make 6, and the copy count below stays at 1.
    EXPECT_EQ(form->Memo1->Length(), 6);
    EXPECT_EQ(copy.count(), 1);
}

TEST_F(MainWindowTest, ActivationRefreshesPasteAndDeactivationCopiesTheTextWhenLinked) {
    Show();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Stands for the program coming to the front, which is when the state of BitBtn2 is brought in
    // line with the clipboard.
    form->ApplicationActivate();
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    clipboard->setText("von anderswo");
    form->ApplicationActivate();
    EXPECT_TRUE(form->BitBtn2->isEnabled());

    form->Memo1->SetText("eins\r\nzwei");
    // A caret inside the text, so that copying all of it can be shown to leave neither a selection
    // nor a moved caret.
    form->Memo1->SetSel(3);
    form->ApplicationDeactivate(); // link off: the clipboard stays
    EXPECT_EQ(clipboard->text(), "von anderswo");
    form->CheckBox6->setChecked(true);
    form->ApplicationDeactivate();
    EXPECT_EQ(clipboard->text(), "eins\nzwei"); // the system's line breaks
    EXPECT_EQ(form->Memo1->SelStart(), 3);
    EXPECT_EQ(form->Memo1->SelLength(), 0);
    form->Memo1->SetText("");
    clipboard->setText("bleibt");
    form->ApplicationDeactivate(); // an empty text leaves the clipboard alone
    EXPECT_EQ(clipboard->text(), "bleibt");
}

// --- What the other windows reach through Program ------------------------------------

TEST_F(MainWindowTest, EachOptionOfTheInterfaceIsItsOwnCheckBox) {
    Show();
    // The numbers of the boxes do not follow the options: Hinweise belongs to CheckBox1,
    // Vordergrund to CheckBox2. The table therefore names every pair.
    const std::pair<MainOption, QCheckBox*> options[] = {
        {MainOption::Vordergrund, form->CheckBox2},
        {MainOption::Proportionalschrift, form->CheckBox3},
        {MainOption::Kleinschrift, form->CheckBox4},
        {MainOption::Hinweise, form->CheckBox1},
        {MainOption::Fensterumbruch, form->CheckBox5},
        {MainOption::Clipboardverknuepfung, form->CheckBox6},
    };
    MainFormAccess& access = program->MainForm();
    for (const auto& [option, box] : options) {
        // Works from whatever state the box starts in and puts it back at the end, so no option
        // carries over into the next round.
        const bool before = box->isChecked();
        access.SetOption(option, !before);
        EXPECT_EQ(box->isChecked(), !before) << box->objectName().toStdString();
        EXPECT_EQ(access.Option(option), !before) << box->objectName().toStdString();
        // Only this box changed.
        for (const auto& [other, otherBox] : options) {
            if (other != option) {
                EXPECT_EQ(access.Option(other), otherBox->isChecked());
            }
        }
        access.SetOption(option, before);
    }
    // Setting a box applies its option, as a click does.
    access.SetOption(MainOption::Vordergrund, true);
    // Seen on another window, which proves that the option took effect beyond the check box.
    EXPECT_EQ(GetFormStyle(program->AboutBox.get()), FormStyle::StayOnTop);
}

TEST_F(MainWindowTest, AnInsertedTextIsAStepThatUndoTakesBack) {
    Show();
    form->Memo1->SetText("alt");
    form->Memo1->SetSel(2);
    MainFormAccess& access = program->MainForm();
    // The second argument names the step, the third is the short form that ends up on the undo
    // button: "R&ü." plus "Read.".
    access.InsertStep("neu\r\nText", "Readme-Datei laden", "Read.");
    EXPECT_EQ(access.Text(), "neu\r\nText");
    // 3 for "neu", 2 for the break and 4 for "Text" make 9.
    EXPECT_EQ(access.TextLength(), 9);
    EXPECT_EQ(form->BitBtn10->text(), "R&ü.Read.");
    // An inserted text is no typing: it is undone as a step through BitBtn10, while the typing
    // undo BitBtn17 stays off.
    EXPECT_FALSE(form->EditedSinceStep);
    EXPECT_FALSE(form->BitBtn17->isEnabled());
    // The caret goes to the start of the new text; the old position 2 belonged to the text that
    // was replaced.
    EXPECT_EQ(access.Caret(), 0);
    EXPECT_EQ(form->KeptCaret, 0);

    // Has to follow InsertStep(), because inserting is itself a change of the text and would clear
    // the mark.
    access.MarkReadmeInserted();
    EXPECT_TRUE(access.ReadmeInserted());
    // A real click, which a disabled button would ignore, so this also shows that the step
    // switched BitBtn10 on.
    QTest::mouseClick(form->BitBtn10, Qt::LeftButton);
    EXPECT_EQ(access.Text(), "alt");
    EXPECT_FALSE(access.ReadmeInserted()); // any change of the text ends it
}
