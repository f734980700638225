// Processing steps through the real buttons of the main window: the seven
// conversions, quote, unquote, wrap and break removal, and their undo.
#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "common/operate_form.h"
#include "common/paint_counter.h"
#include "dialogs/break_removal_query.h"
#include "dialogs/quote_query.h"
#include "dialogs/wrap_query.h"
#include "info/program_texts.h"
#include "platform/memo.h"
#include "shell/main_window.h"
#include "shell/processing_steps.h"
#include "shell/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <stdexcept>

using namespace zw::shell;
using zw::platform::mrCancel;
using zw::platform::mrNo;
using zw::platform::mrOk;
using zw::platform::mrYes;
using zw::platform::MsgDlgType;
using zw::testing::ModalScript;
using zw::testing::OperateForm;

namespace {

// Five characters, two of them outside ASCII, so each conversion has two places to change. The
// test with an undo buffer of 6 relies on this length: the word itself fits, its seven-character
// form "Gruesse" does not.
const QString Gruesse = QStringLiteral("Grüße");

// SetUp gives each test a shown window with a full-sized undo buffer. A test that needs another
// buffer calls StartShown again, and pointers taken from program or form before that call must
// then be fetched anew.
class ProcessingStepsTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override { StartShown(); }

    // The buffer size and the reserve function are handed through to the program's start options.
    // Tests use them to make the undo buffer tiny or to let its allocation fail.
    void StartShown(std::size_t undoBufferSize = zw::text::MaxTextBufferSize,
                    std::function<void(std::u32string&, std::size_t)> reserve = {}) {
        // Start has to come first: Show and texts both work on the program it sets up. The reserve
        // function is moved, so it must not be used here afterwards.
        Start({.undoBufferSize = undoBufferSize, .reserveUndoBuffer = std::move(reserve)});
        Show();
        texts = &program->Texts;
    }

    // The window is no longer busy, whatever the run went through.
    void ExpectIdle(const std::string& what) {
        // The caption "Text", the enabled field and panel and the missing override cursor together
        // make up the idle look. Several tests call this from inside a message handler, which
        // proves that the window is released before the message appears and not only after it is
        // closed.
        EXPECT_EQ(form->Label1->text(), "Text") << what;
        EXPECT_TRUE(form->Memo1->isEnabled()) << what;
        EXPECT_TRUE(form->Panel1->isEnabled()) << what;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << what;
    }

    // Points into program and owns nothing. It is renewed by StartShown, since the texts belong to
    // the program of that start.
    const zw::info::ProgramTexts* texts = nullptr;
};

// --- The seven conversions ----------------------------------------------------------

TEST_F(ProcessingStepsTest, EachConversionIsAnUndoableStepThatMarksItsFormat) {
    // The controls are kept as member pointers and looked up in the current form, so a row needs
    // no window of its own. The short label is the one expected for the recorded step, and mark is
    // the format label that must be underlined afterwards.
    struct Case {
        QPushButton* TForm1::*button;
        QString before;
        QString after;
        const char* shortLabel;
        QLabel* TForm1::*mark;
    };
    // The three conversions back to Windows characters all mark Label4, while the other four each
    // mark a label of their own. In the DOS rows ü is the byte 81 and ß the byte E1, held as
    // characters with those same numbers, so E1 shows as á on the screen.
    const Case cases[] = {
        {&TForm1::Button1, Gruesse, "Gr&uuml;&szlig;e", "H<-W", &TForm1::Label3},
        {&TForm1::Button2, "Gr&uuml;&szlig;e", Gruesse, "H->W", &TForm1::Label4},
        {&TForm1::Button4, Gruesse, QStringLiteral("Gr\u0081\u00E1e"), "W->D", &TForm1::Label5},
        {&TForm1::Button3, QStringLiteral("Gr\u0081\u00E1e"), Gruesse, "W<-D", &TForm1::Label4},
        {&TForm1::Button5, Gruesse, "Gruesse", "W->oh.", &TForm1::Label6},
        {&TForm1::Button6, Gruesse, "Gr=FC=DFe", "M<-W", &TForm1::Label7},
        {&TForm1::Button7, "Gr=FC=DFe", Gruesse, "M->W", &TForm1::Label4},
    };
    for (const Case& c : cases) {
        // No dialog is scripted, because a conversion has to run through without asking anything.
        ModalScript noQuestions;
        QPushButton* button = form->*c.button;
        const std::string what = button->objectName().toStdString();
        Given(c.before);
        // The field's own undo must be on before the step. Otherwise finding it off afterwards
        // would prove nothing.
        ASSERT_TRUE(form->BitBtn17->isEnabled()) << what;

        Click(button);
        // The result, the step label and the snapshot are checked together: the snapshot must hold
        // the text from before the step, since that is what the undo puts back.
        EXPECT_EQ(form->Memo1->Text(), c.after) << what;
        ExpectStep(c.shortLabel, what);
        EXPECT_EQ(form->UndoSnapshot.Text(), c.before) << what;
        // Comparing each label with the expected one also catches a mark left over from the
        // previous row, not only a missing new one.
        for (QLabel* label : FormatLabels()) {
            EXPECT_EQ(label->font().underline(), label == form->*c.mark)
                << what << " " << label->objectName().toStdString();
        }
        // The step replaces the whole text, so the field's own undo is off, and nothing counts as
        // edited until someone types again.
        EXPECT_FALSE(form->BitBtn17->isEnabled()) << what;
        EXPECT_FALSE(form->EditedSinceStep) << what;
        ExpectIdle(what);

        // One undo restores the text and uses up the step, so nothing is left to undo.
        Click(form->BitBtn10);
        EXPECT_EQ(form->Memo1->Text(), c.before) << what;
        ExpectNoStep(what);
    }
}

TEST_F(ProcessingStepsTest, ATextWithoutUmlautsRecordsNoStepAndAsksNothing) {
    ModalScript noQuestions;
    // The text holds an HTML entity and a MIME escape, but neither stands for an umlaut. The
    // decoding buttons must therefore leave both alone, just as the encoding buttons find nothing
    // to encode.
    const QString plain = QStringLiteral("Hallo Welt, &amp; =3D\r\nZeile");
    for (QPushButton* button : {form->Button1, form->Button2, form->Button3, form->Button4,
                                form->Button5, form->Button6, form->Button7}) {
        // The caret stands at 3, away from both ends, so that a caret reset to the start or moved
        // to the end would show.
        Given(plain, 3);
        Click(button);
        const std::string what = button->objectName().toStdString();
        EXPECT_EQ(form->Memo1->Text(), plain) << what;
        ExpectNoStep(what);
        // As the text was not replaced, the field's own undo has to survive, unlike after a
        // conversion that changed something.
        EXPECT_TRUE(form->BitBtn17->isEnabled()) << what;
        EXPECT_EQ(form->Memo1->SelStart(), 3) << what;
        ExpectIdle(what);
    }
}

// Counts every event delivered anywhere in the program while it lives.
class EventCounter : public QObject {
  public:
    // A filter on the application object sees the events of the objects in the main thread before
    // they reach their receivers, so no single control has to be watched.
    EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

  protected:
    // Returning false passes the event on, so counting does not alter what the program does.
    bool eventFilter(QObject*, QEvent*) override {
        ++count;
        return false;
    }
};

TEST_F(ProcessingStepsTest, AnEmptyTextDoesNothingAtAll) {
    ModalScript noQuestions;
    // An empty text is the one state in which the driver must return before it touches the window.
    // The three buttons stand for a conversion to HTML, one to MIME and the wrap, which would
    // otherwise open its dialog.
    Given(QString());
    // The focus elsewhere than in the field: a step would give it back.
    form->BitBtn6->setFocus();
    ASSERT_TRUE(form->BitBtn6->hasFocus());
    for (QPushButton* button : {form->Button1, form->Button6, form->BitBtn13}) {
        const std::string what = button->objectName().toStdString();
        // The counter is created right before the call and read right after it, so events from the
        // setup do not count.
        EventCounter events;
        // The driver is called directly. A simulated mouse click would deliver events of its own
        // and could move the focus, and the count could not stay at 0.
        form->ButtonsClick(button);
        // No busy caption, no disabled field or panel, no cursor, no pump:
        // not one event went anywhere.
        EXPECT_EQ(events.count, 0) << what;
        EXPECT_TRUE(form->BitBtn6->hasFocus()) << what;
        ExpectNoStep(what);
        ExpectIdle(what);
    }
}

TEST_F(ProcessingStepsTest, AResultBeyond65525CharactersIsRefusedAndTheTextStays) {
    // With the typed character each text has 65 525 characters, so the first
    // insertion does not fit; the second text has room for one MIME escape.
    const QString full = QStringLiteral("ä") + QString(65523, QLatin1Char('x'));
    // Two ä and 65520 x are 65522 characters, 65523 with the typed one. The first "=E4" adds two
    // and just fits at 65525; the second would need 65527. The conversion thus fails after it has
    // already changed its buffer.
    const QString roomForOne = QStringLiteral("ää") + QString(65520, QLatin1Char('x'));
    struct Case {
        QPushButton* TForm1::*button;
        QString zw::info::ProgramTexts::*operation;
        QString text;
        // The transformation changed the buffer before it ran out of room.
        bool begunChanging;
    };
    // Button6 appears twice, once failing at its first insertion and once at its second. The
    // expected message names the operation in each row.
    const Case cases[] = {
        {&TForm1::Button1, &zw::info::ProgramTexts::OperationHtmlText, full, false},
        {&TForm1::Button5, &zw::info::ProgramTexts::OperationPlainText, full, false},
        {&TForm1::Button6, &zw::info::ProgramTexts::OperationMimeText, full, false},
        {&TForm1::BitBtn11, &zw::info::ProgramTexts::OperationQuoteText, full, false},
        {&TForm1::Button6, &zw::info::ProgramTexts::OperationMimeText, roomForOne, true},
    };
    // With the question on, the quote button would first open its dialog, which this script does
    // not expect.
    program->Settings.AbfrageQuote = false;
    for (const Case& c : cases) {
        QPushButton* button = form->*c.button;
        const std::string what =
            button->objectName().toStdString() + (c.begunChanging ? " after a change" : "");
        // The typed character goes in behind position 100, so the caret ends at 101. Typing also
        // gives the field's own undo something to take back, which the end of the loop depends on.
        Given(c.text, 100);
        TypeCharacter(QStringLiteral("t"));
        const QString typed = form->Memo1->Text();
        ASSERT_EQ(typed.size(), c.text.size() + 1);
        ModalScript script;
        // The handler runs while the message is open, so the idle check there shows that the busy
        // state ended before the error was reported.
        script.ExpectMessage(texts->ConversionLeadA + texts->*c.operation, mrOk,
                             [&](const auto& request) {
                                 EXPECT_EQ(request.type, MsgDlgType::Error) << what;
                                 ExpectIdle(what);
                             });
        Click(button);
        // A refused step must leave no trace: the same text, no recorded step, the same caret and
        // no format mark.
        EXPECT_EQ(form->Memo1->Text(), typed) << what;
        ExpectNoStep(what);
        EXPECT_EQ(form->Memo1->SelStart(), 101) << what;
        EXPECT_FALSE(form->Label3->font().underline()) << what;
        // A step that changed nothing before it ran out of room leaves the
        // typed change undoable; one that had changed the buffer does not.
        ASSERT_EQ(form->BitBtn17->isEnabled(), !c.begunChanging) << what;
        if (!c.begunChanging) {
            Click(form->BitBtn17);
            EXPECT_EQ(form->Memo1->Text(), c.text) << what;
        }
    }
}

TEST_F(ProcessingStepsTest, TheCaretTravelsWithTheTextThroughAStepAndBackThroughItsUndo) {
    ModalScript noQuestions;
    // In "xä yz" the position 2 lies right behind the ä. The ä grows from one character to the six
    // of "&auml;", so the caret has to move by five, from 2 to 7.
    Given(QStringLiteral("xä yz"), 2); // behind the ä
    Click(form->Button1);
    EXPECT_EQ(form->Memo1->Text(), "x&auml; yz");
    EXPECT_EQ(form->Memo1->SelStart(), 7); // behind the entity
    // The form remembers the new caret as well, and the field has the focus again although the
    // button was clicked.
    EXPECT_EQ(form->KeptCaret, 7);
    EXPECT_TRUE(form->Memo1->hasFocus());

    // The caret is moved away on purpose. The undo must go back to 2, the place from before the
    // step, and not work out a position from 9.
    form->Memo1->SetSel(9, 0);
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "xä yz");
    EXPECT_EQ(form->Memo1->SelStart(), 2); // where it stood before the step

    // The caret after a line break of a text that grows in front of it.
    Given(QStringLiteral("ä\r\nä"), 3);
    Click(form->Button6);
    EXPECT_EQ(form->Memo1->Text(), "=E4\r\n=E4");
    EXPECT_EQ(form->Memo1->SelStart(), 5);
}

TEST_F(ProcessingStepsTest, ALeadingByteOrderMarkAndCharactersBeyond16BitsSurviveAStepAndItsUndo) {
    ModalScript noQuestions;
    // The emoji takes two units in a QString but one character in a 32-bit text. The mark U+FEFF
    // stands at both ends because a conversion that reads a leading one as a sign of the encoding
    // would drop it, while the one at the end would stay.
    const QString before = QStringLiteral("\uFEFFGrüße \U0001F600\uFEFF");
    Given(before);
    Click(form->Button1);
    EXPECT_EQ(form->Memo1->Text(), QStringLiteral("\uFEFFGr&uuml;&szlig;e \U0001F600\uFEFF"));
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), before);
}

TEST_F(ProcessingStepsTest, AnUnknownSenderIsAHarmlessCallingError) {
    // The caret at 2 and the five characters serve as a witness: the error must change neither.
    Given(Gruesse, 2);
    ModalScript script;
    script.ExpectMessage("Unkritischer Aufruffehler", mrOk, [&](const auto& request) {
        EXPECT_EQ(request.text, "Unkritischer Aufruffehler");
        EXPECT_EQ(request.type, MsgDlgType::Error);
        ExpectIdle("calling error");
    });
    // The driver picks the step by the button it is given, and BitBtn1 belongs to none. Calling it
    // directly reaches that branch, which a click on BitBtn1 need not do.
    form->ButtonsClick(form->BitBtn1);
    EXPECT_EQ(form->Memo1->Text(), Gruesse);
    ExpectNoStep("calling error");
    EXPECT_EQ(form->Memo1->SelStart(), 2);
}

TEST_F(ProcessingStepsTest, ATextTheWorkingBufferCannotHoldIsReportedAndLeftAlone) {
    // Longer than any buffer: the field refuses to grow that far by typing
    // or pasting, but a text set by the program is not checked.
    const QString tooLong = QString(65530, QLatin1Char('x')) + QStringLiteral("ä");
    Given(tooLong);
    ModalScript script;
    // The message ends with the allocation text instead of the name of an operation, which tells
    // this failure apart from a conversion that ran out of room on the way.
    script.ExpectMessage(texts->ConversionLeadA + texts->ConversionAllocationText, mrOk,
                         [&](const auto&) { ExpectIdle("allocation"); });
    Click(form->Button1);
    EXPECT_EQ(form->Memo1->Text(), tooLong);
    ExpectNoStep("allocation");
    // The field's text was not replaced, so its own undo is still on offer.
    EXPECT_TRUE(form->BitBtn17->isEnabled());
}

TEST_F(ProcessingStepsTest, TheGlobalReplaceRowsReplaceInEitherDirectionAndMarkTheirButton) {
    ModalScript noQuestions;
    // Setting the pair in the program's settings takes the place of the dialog. OK has to be true
    // for the pair to be used.
    zw::text::ReplacePair& pair = program->Settings.ReplacePairs[0];
    pair.A = U"ss";
    pair.B = U"ß";
    pair.OK = true;
    struct Case {
        QPushButton* TForm1::*button;
        QString before;
        QString after;
    };
    // Button8 replaces A by B and Button9 replaces B by A, both with the same pair.
    const Case cases[] = {
        {&TForm1::Button8, "Strasse", QStringLiteral("Straße")},
        {&TForm1::Button9, QStringLiteral("Straße"), "Strasse"},
    };
    for (const Case& c : cases) {
        QPushButton* button = form->*c.button;
        const std::string what = button->objectName().toStdString();
        // For the seven characters of "Strasse" the position 7 is the end. "Straße" has only six,
        // so there it lies one beyond the end. In both rows the caret is expected at the end of
        // the result.
        Given(c.before, 7);
        // The gate in front of these buttons may ask for the pairs first;
        // the step itself is the driver's.
        form->ButtonsClick(button);
        EXPECT_EQ(form->Memo1->Text(), c.after) << what;
        ExpectStep("Gl.Ers.", what);
        EXPECT_EQ(form->UndoSnapshot.stepLabel, "Global Ersetzen") << what;
        // Underline is the mark of the last step, whereas bold shows something that lasts. Both
        // are set right after the step, and the typed character below separates them.
        EXPECT_TRUE(button->font().bold() && button->font().underline()) << what;
        EXPECT_EQ(form->Memo1->SelStart(), c.after.size()) << what;
        // The second row follows directly on the first, so this also proves that the mark moved
        // from Button8 to Button9.
        for (QPushButton* other : {form->Button8, form->Button9}) {
            if (other != button) {
                EXPECT_FALSE(other->font().underline()) << what;
            }
        }
    }
    // The next change of the text takes the mark off; bold stays while there
    // is text.
    TypeCharacter(QStringLiteral("!"));
    for (QPushButton* button : {form->Button8, form->Button9}) {
        EXPECT_FALSE(button->font().underline()) << button->objectName().toStdString();
        EXPECT_TRUE(button->font().bold()) << button->objectName().toStdString();
    }
}

// --- Undo -----------------------------------------------------------------------------

TEST_F(ProcessingStepsTest, UndoAfterTypingAsksFirstAndNoKeepsTheTypedText) {
    struct Case {
        int answer;
        QString textAfter;
        bool stepKept;
    };
    const Case cases[] = {
        {mrNo, QStringLiteral("Gr&uuml;&szlig;e!"), true},
        {mrYes, Gruesse, false},
    };
    for (const Case& c : cases) {
        const std::string what = c.answer == mrYes ? "Yes" : "No";
        ModalScript script;
        // The caret at 3 is where the answer Yes has to bring it back to, after the typing has
        // moved it to the end of the text.
        Given(Gruesse, 3);
        Click(form->Button1);
        // The conversion leaves the caret inside the text, so it is put at the end for the "!" to
        // land there.
        form->Memo1->SetSel(form->Memo1->Length(), 0);
        TypeCharacter(QStringLiteral("!"));
        // This flag is what makes the undo ask. Without it the undo would run at once and the
        // scripted question would stay unused.
        ASSERT_TRUE(form->EditedSinceStep);

        // The question uses the long name of the step, once before and once after its middle part,
        // while the button shows the short "H<-W".
        const QString label = QStringLiteral("Umlaute umwandeln HTML <- WIN");
        script.ExpectMessage(
            texts->UndoConfirmText1 + label + texts->UndoConfirmText2 + label +
                texts->UndoConfirmText3,
            c.answer, [&](const auto& request) {
                EXPECT_EQ(request.type, MsgDlgType::Confirmation) << what;
                EXPECT_EQ(request.buttons, zw::platform::mbYes | zw::platform::mbNo) << what;
            });
        Click(form->BitBtn10);
        EXPECT_EQ(form->Memo1->Text(), c.textAfter) << what;
        // No leaves both the text and the recorded step, so the undo can be tried again. Yes drops
        // the typed "!" together with the step.
        if (c.stepKept) {
            ExpectStep("H<-W", what);
        } else {
            ExpectNoStep(what);
            EXPECT_EQ(form->Memo1->SelStart(), 3) << what;
            EXPECT_FALSE(form->BitBtn17->isEnabled()) << what;
        }
    }
}

TEST_F(ProcessingStepsTest, TwoStepsInARowUndoOnlyTheSecond) {
    ModalScript noQuestions;
    // The quote button must not open its dialog, as no form is scripted here.
    program->Settings.AbfrageQuote = false;
    Given(Gruesse);
    // The first step turns the word into "Gruesse" and the second puts "> " in front. There is one
    // snapshot, so the second step overwrites the first and "Grüße" can no longer be reached.
    Click(form->Button5);
    Click(form->BitBtn11);
    EXPECT_EQ(form->Memo1->Text(), "> Gruesse");
    ExpectStep("Quote", "second step");
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "Gruesse");
    ExpectNoStep("after the undo");
}

TEST_F(ProcessingStepsTest, ARightClickOnTheUndoButtonNamesTheLastStep) {
    Given(Gruesse);
    {
        ModalScript noQuestions;
        // Disabled: nothing to name, nothing shown.
        QTest::mouseClick(form->BitBtn10, Qt::RightButton);
        Click(form->Button4);
    }
    ModalScript script;
    // The message carries the long name of the step from Button4.
    script.ExpectMessage(texts->UndoStepLead + "Umlaute umwandeln WIN -> DOS", mrOk,
                         [](const auto& request) {
                             EXPECT_EQ(request.type, MsgDlgType::Information);
                             EXPECT_EQ(request.buttons, zw::platform::mbOK);
                         });
    QTest::mouseClick(form->BitBtn10, Qt::RightButton);
    // The right click only names the step. The converted text and the recorded step both have to
    // be there still.
    EXPECT_EQ(form->Memo1->Text(), QStringLiteral("Gr\u0081\u00E1e"));
    ExpectStep("W->D", "after the right click");
}

TEST_F(ProcessingStepsTest, TheFieldsOwnUndoTakesBackTheLastTypedChange) {
    ModalScript noQuestions;
    Given(QStringLiteral("ab"), 2);
    // A typed character is used because it creates an entry in the field's own undo, apart from
    // the undo of the steps.
    TypeCharacter(QStringLiteral("c"));
    ASSERT_TRUE(form->BitBtn17->isEnabled());
    Click(form->BitBtn17);
    EXPECT_EQ(form->Memo1->Text(), "ab");
    // A second click takes the undo back.
    Click(form->BitBtn17);
    EXPECT_EQ(form->Memo1->Text(), "abc");
}

TEST_F(ProcessingStepsTest, WithoutTheUndoBufferEveryStepWarnsAndStillRuns) {
    {
        ModalScript script;
        // The warning comes during the start, so it must be scripted before StartShown is called.
        // The block ends this script before the one for the steps is created.
        script.ExpectMessage(texts->UndoAllocationWarning, mrOk, [](const auto& request) {
            EXPECT_EQ(request.type, MsgDlgType::Warning);
            EXPECT_EQ(request.buttons, zw::platform::mbOK);
        });
        // The size is the normal one. Only the throwing function makes the allocation fail, so no
        // real shortage of memory is needed.
        StartShown(zw::text::MaxTextBufferSize, [](std::u32string&, std::size_t) {
            throw std::bad_alloc(); // a machine short of memory
        });
        texts = &program->Texts;
    }
    EXPECT_FALSE(form->UndoAvailable);
    EXPECT_EQ(form->BitBtn10->text(), NothingToUndo);
    EXPECT_TRUE(form->BitBtn10->font().strikeOut());
    // The button is struck out but stays enabled, so that a click can explain why nothing can be
    // undone.
    EXPECT_TRUE(form->BitBtn10->isEnabled());
    // The icon is compared pixel by pixel with the upper left 16 by 16 pixels of Image2.
    EXPECT_EQ(form->BitBtn10->icon().pixmap(16, 16).toImage(),
              form->Image2->pixmap().copy(0, 0, 16, 16).toImage());

    ModalScript script;
    Given(Gruesse);
    // The step warns that it cannot be undone, yet it still converts the text. It also leaves the
    // button's caption as it was, since nothing was recorded.
    script.ExpectMessage(texts->UndoImpossibleWarning, mrOk);
    Click(form->Button1);
    EXPECT_EQ(form->Memo1->Text(), "Gr&uuml;&szlig;e");
    EXPECT_EQ(form->BitBtn10->text(), NothingToUndo);

    // Clicking the undo button now gives an information instead of an undo. The text and the look
    // of the button must not change through it.
    script.ExpectMessage(texts->UndoUnavailableInfo, mrOk, [](const auto& request) {
        EXPECT_EQ(request.type, MsgDlgType::Information);
    });
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "Gr&uuml;&szlig;e");
    EXPECT_TRUE(form->BitBtn10->isEnabled());
    EXPECT_TRUE(form->BitBtn10->font().strikeOut());
}

// Tests the snapshot alone, without a window. Each failure must end in a false result and not in
// an exception that reaches the caller.
TEST(StepSnapshot, AFailedAllocationLeavesNoRoomToStoreInto) {
    using Reserve = std::function<void(std::u32string&, std::size_t)>;
    // The first two rows fail through the capacity alone and bring no reserve function. The last
    // two ask for a modest 100 characters and fail through the two exceptions a growing string can
    // throw.
    const struct {
        const char* what;
        std::size_t capacity;
        Reserve reserve;
    } cases[] = {
        {"no room asked for", 0, {}},
        {"more than a string can hold", std::numeric_limits<std::size_t>::max(), {}},
        {"out of memory", 100, [](std::u32string&, std::size_t) { throw std::bad_alloc(); }},
        {"too long", 100, [](std::u32string&, std::size_t) { throw std::length_error("x"); }},
    };
    for (const auto& c : cases) {
        // A fresh snapshot per row, so that a state from an earlier row cannot influence the
        // result. After the failure even a single character is refused and the stored text stays
        // empty.
        zw::shell::StepSnapshot snapshot;
        EXPECT_FALSE(snapshot.Allocate(c.capacity, c.reserve)) << c.what;
        EXPECT_FALSE(snapshot.Allocated()) << c.what;
        EXPECT_FALSE(snapshot.Store(QStringLiteral("a"))) << c.what;
        EXPECT_EQ(snapshot.Text(), QString()) << c.what;
    }
}

TEST_F(ProcessingStepsTest, AStepWhoseTextTheUndoBufferCannotHoldRunsWithoutUndo) {
    // The second start replaces the window from SetUp. A buffer of 6 leaves room for a text of
    // five characters.
    StartShown(6); // room for five characters
    ModalScript script;
    Given(QStringLiteral("Grüße"));
    // What counts is the text before the step. "Grüße" is stored here, although the result is
    // longer.
    Click(form->Button5); // five characters fit
    ExpectStep("W->oh.", "five characters");

    program->Settings.AbfrageQuote = false;
    // Scripted only after the first step, so a warning during that one would find nothing
    // expecting it.
    script.ExpectMessage(texts->UndoImpossibleWarning, mrOk);
    Click(form->BitBtn11); // "Gruesse" has seven
    EXPECT_EQ(form->Memo1->Text(), "> Gruesse");
    // The older step is still offered.
    ExpectStep("W->oh.", "seven characters");
    // A text that is too long must be refused before the snapshot is touched. Its text and its
    // label still belong together, both from the first step.
    EXPECT_EQ(form->UndoSnapshot.Text(), Gruesse);
}

// --- The window during a step ---------------------------------------------------------------

// Counts the changes of a control's enabled state, each of which repaints it.
class EnabledChanges : public QObject {
  public:
    // Qt removes a filter by itself when the filtering object is destroyed, so no destructor is
    // needed.
    explicit EnabledChanges(std::initializer_list<QWidget*> controls) {
        for (QWidget* control : controls) {
            control->installEventFilter(this);
        }
    }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a change of the enabled state and 0 for any other event, and
        // false lets the event go on to the control.
        count += event->type() == QEvent::EnabledChange;
        return false;
    }
};

// The pump lets events through only once a step has run 15 ms, and the window
// turns busy only then: a quick step lets nothing through however long the
// window idled before, and leaves the look of every control alone, so that
// only its result is painted.
TEST_F(ProcessingStepsTest, AQuickStepLetsNoEventThroughAndLeavesTheControlsAlone) {
    ModalScript noQuestions;
    Given(Gruesse);
    // Waiting 20 ms goes past the 15 ms limit. If the time were counted from the last pump and not
    // from the start of the step, the step would let events through at once.
    QTest::qWait(20);
    bool ran = false;
    // A timer of 0 ms is due at the next look at the event queue, so the flag betrays even a
    // single pump during the step.
    QTimer::singleShot(0, form, [&] { ran = true; });
    // Created after Given, so that changes made while the text was set do not count.
    EnabledChanges changes{form->Memo1, form->Panel1};
    Click(form->Button1);
    EXPECT_FALSE(ran) << "an event came through during a quick step";
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(form->Memo1->Text(), "Gr&uuml;&szlig;e");
    ExpectIdle("after the step");
    // The timer must fire now. This proves that it was waiting all along and that the false above
    // was no accident.
    QTest::qWait(0);
    EXPECT_TRUE(ran);
}

// --- Quote, unquote, wrap, break removal ---------------------------------------------------

TEST_F(ProcessingStepsTest, QuoteAndUnquoteAskForTheQuoteStringUnlessToldNotTo) {
    // The dialog belongs to the program and is reused for quoting and unquoting, so the text
    // entered for one is there for the other.
    auto* dialog = program->QueryBoxQuote.get();
    const QString text = QStringLiteral("eins\r\nzwei");
    ModalScript script;

    // Cancelled: nothing happens.
    Given(text);
    // The form is scripted by its caption before the click, because the dialog runs inside the
    // click and returns only when it has been closed.
    script.ExpectForm("Text quoten", [&](QDialog* shown) {
        return OperateForm(shown, [&] { QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton); });
    });
    Click(form->BitBtn11);
    EXPECT_EQ(form->Memo1->Text(), text);
    ExpectNoStep("cancelled");

    // A quote string of the person's own.
    script.ExpectForm("Text quoten", [&](QDialog* shown) {
        return OperateForm(shown, [&] {
            // A string other than the default "> " shows that the dialog's text is used and not
            // the designed one.
            dialog->Edit1->setText(QStringLiteral("| "));
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        });
    });
    Click(form->BitBtn11);
    EXPECT_EQ(form->Memo1->Text(), "| eins\r\n| zwei");
    ExpectStep("Quote", "quoted");

    // Unquote asks under its own caption, then takes the string off again.
    script.ExpectForm("Quote entfernen", [&](QDialog* shown) {
        return OperateForm(shown, [&] {
            // The field must still show the string from the last quoting, so that unquoting fits
            // without typing it again.
            EXPECT_EQ(dialog->Edit1->text(), "| ");
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        });
    });
    Click(form->BitBtn12);
    EXPECT_EQ(form->Memo1->Text(), text);
    ExpectStep("UnQu.", "unquoted");

    // No line starts with the quote string: no step, no message.
    Click(form->BitBtn10);
    ASSERT_EQ(form->Memo1->Text(), "| eins\r\n| zwei");
    program->Settings.AbfrageQuote = false;
    program->Settings.Quotezeichen = QStringLiteral("> ");
    Click(form->BitBtn12);
    EXPECT_EQ(form->Memo1->Text(), "| eins\r\n| zwei");
    ExpectNoStep("nothing to unquote");

    // Without the question the stored string is used at once.
    Click(form->BitBtn11);
    EXPECT_EQ(form->Memo1->Text(), "> | eins\r\n> | zwei");
    ExpectStep("Quote", "quoted without asking");
}

TEST_F(ProcessingStepsTest, AnEmptyQuoteStringAfterTheDialogStopsTheStep) {
    ModalScript script;
    Given(QStringLiteral("eins"));
    // The setting is emptied before the dialog opens, and the dialog is then confirmed without
    // typing. The check for an empty string therefore has to come after the dialog, and it stops
    // without a message.
    program->Settings.Quotezeichen.clear(); // as a settings file may leave it
    script.ExpectForm("Text quoten", [&](QDialog* shown) {
        return OperateForm(
            shown, [&] { QTest::mouseClick(program->QueryBoxQuote->BitBtn1, Qt::LeftButton); });
    });
    Click(form->BitBtn11);
    EXPECT_EQ(form->Memo1->Text(), "eins");
    ExpectNoStep("empty quote string");
}

TEST_F(ProcessingStepsTest, WrapAsksEveryTimeAndALengthKeepingWrapIsAStepWithoutMessage) {
    auto* dialog = program->QueryBoxUmbruch.get();
    program->Settings.AbfrageQuote = false; // the wrap asks whatever the settings say
    ModalScript script;
    // Scripts the dialog and then clicks the button. The handler copies the length and the choice,
    // because it is stored in the script and could otherwise outlive what it refers to.
    const auto wrapAt = [&](const QString& length, bool joinLines) {
        script.ExpectForm("Zeilen umbrechen", [&, length, joinLines](QDialog* shown) {
            return OperateForm(shown, [&] {
                dialog->Edit1->setText(length);
                dialog->CheckBox1->setChecked(joinLines);
                QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            });
        });
        Click(form->BitBtn13);
    };

    // Joining removes as many characters as the new break adds.
    Given(QStringLiteral("aaa\r\nbbb ccc"));
    wrapAt(QStringLiteral("7"), true);
    EXPECT_EQ(form->Memo1->Text(), "aaa bbb\r\nccc");
    ExpectStep("Umbr.", "net change 0");

    Given(QStringLiteral("eins zwei drei"));
    // "eins zwei" has exactly 9 characters, so a line that just reaches the limit is not broken.
    wrapAt(QStringLiteral("9"), false);
    EXPECT_EQ(form->Memo1->Text(), "eins zwei\r\ndrei");
    // The number typed into the dialog is kept by the program as a number.
    EXPECT_EQ(program->WrapLength, 9);

    // Cancelled: no new step.
    script.ExpectForm("Zeilen umbrechen", [&](QDialog* shown) { return OperateForm(shown); });
    Given(QStringLiteral("drei vier fünf"));
    Click(form->BitBtn13);
    EXPECT_EQ(form->Memo1->Text(), "drei vier fünf");
    // The snapshot still holds the text of the last wrap. The cancelled one must not have stored
    // "drei vier fünf".
    EXPECT_EQ(form->UndoSnapshot.Text(), "eins zwei drei");

    // No room for the first break: the wrap's own message, the text stays,
    // and nothing is recorded.
    const QString full = QStringLiteral("aaaa ").repeated(65525 / 5);
    Given(full, 7);
    script.ExpectForm("Zeilen umbrechen", [&](QDialog* shown) {
        return OperateForm(shown, [&] {
            dialog->Edit1->setText(QStringLiteral("72"));
            // Joining stays off: the text has no breaks to join, and the failure should come from
            // the first break alone.
            dialog->CheckBox1->setChecked(false);
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        });
    });
    script.ExpectMessage(texts->ConversionLeadA + texts->OperationWrapText, mrOk,
                         [](const auto& request) { EXPECT_EQ(request.type, MsgDlgType::Error); });
    Click(form->BitBtn13);
    EXPECT_EQ(form->Memo1->Text(), full);
    EXPECT_EQ(form->Memo1->SelStart(), 7);
    // The failed wrap had text ready to store, but the snapshot may be replaced only once a step
    // succeeds.
    EXPECT_EQ(form->UndoSnapshot.Text(), "eins zwei drei");
}

TEST_F(ProcessingStepsTest, WrapKeepsQuoteLevelsWhenAsked) {
    auto* dialog = program->QueryBoxUmbruch.get();
    ModalScript script;
    // Length and joining stay the same for both runs, so a different result can come only from the
    // choice about the quote levels.
    const auto wrapAt9 = [&](bool keepLevels) {
        script.ExpectForm("Zeilen umbrechen", [&, keepLevels](QDialog* shown) {
            return OperateForm(shown, [&] {
                dialog->Edit1->setText(QStringLiteral("9"));
                dialog->CheckBox1->setChecked(true);
                dialog->CheckBox2->setChecked(keepLevels);
                QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            });
        });
        Click(form->BitBtn13);
    };
    // The first line has 11 characters, two more than the limit. The third stands one level deeper
    // than the others.
    const QString reply = QStringLiteral("> eins zwei\r\n> drei\r\n>> vier");
    Given(reply);
    wrapAt9(true);
    EXPECT_EQ(form->Memo1->Text(), "> eins\r\n> zwei\r\n> drei\r\n>> vier");
    ExpectStep("Umbr.", "quote levels kept");

    // Off, the wrap joins across the levels and drops the prefixes.
    Given(reply);
    wrapAt9(false);
    // Here the signs at the line starts are words like the others. "> eins" is full because "
    // zwei" would make 11, "zwei >" for the same reason before "drei", and "drei >>" has 7 and
    // would reach 12 with " vier".
    EXPECT_EQ(form->Memo1->Text(), "> eins\r\nzwei >\r\ndrei >>\r\nvier");
}

TEST_F(ProcessingStepsTest, BreakRemovalAsksEveryTimeForSpacesOrNothing) {
    auto* dialog = program->QueryBoxUmbrEntf.get();
    ModalScript script;
    // The choice is clicked even when the dialog is then cancelled, so the cancelled run shows
    // that a choice alone has no effect.
    const auto removeBreaks = [&](QRadioButton* choice, bool ok) {
        script.ExpectForm("Zeilenumbrüche entfernen", [&, choice, ok](QDialog* shown) {
            return OperateForm(shown, [&] {
                QTest::mouseClick(choice, Qt::LeftButton);
                QTest::mouseClick(ok ? dialog->BitBtn1 : dialog->BitBtn2, Qt::LeftButton);
            });
        });
        Click(form->BitBtn14);
    };
    Given(QStringLiteral("eins\r\nzwei"));
    // The first run cancels with the same choice that the second confirms, on the same text, so
    // the button pressed is all that differs.
    removeBreaks(dialog->RadioButton2, false);
    EXPECT_EQ(form->Memo1->Text(), "eins\r\nzwei");
    ExpectNoStep("cancelled");

    removeBreaks(dialog->RadioButton2, true);
    EXPECT_EQ(form->Memo1->Text(), "einszwei");
    ExpectStep("Ent.U.", "removed");

    Given(QStringLiteral("eins\r\nzwei"));
    // The other choice puts a space where the break was, which keeps the two words apart.
    removeBreaks(dialog->RadioButton1, true);
    EXPECT_EQ(form->Memo1->Text(), "eins zwei");
}

} // namespace

// A step on a long text that leaves both scroll bars as they were (the same
// lines, the caret and the view back in place) paints neither bar again; one
// that makes the lines wider repaints the horizontal bar.
TEST_F(ProcessingStepsTest, AStepRepaintsOnlyTheScrollBarsItChanges) {
    // Handling one event can post another, such as a layout that asks for a repaint. Several
    // rounds let those follow-ups arrive before anything is counted.
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    // Builds long lines full of umlauts. The number of lines sets the vertical range and the
    // repetitions per line set the horizontal one.
    const auto mail = [](int lineCount, int perLine) {
        const QString line =
            QStringLiteral("Schöne Grüße an alle, die Äpfel über Öfen trocknen – Übermaß! ");
        QStringList lines;
        for (int i = 0; i < lineCount; ++i) {
            lines << line.repeated(perLine);
        }
        return lines.join("\r\n");
    };
    ModalScript noQuestions;
    QScrollBar* vertical = form->Memo1->verticalScrollBar();
    QScrollBar* horizontal = form->Memo1->horizontalScrollBar();
    PaintCounter paints;
    paints.Watch(vertical);
    paints.Watch(horizontal);

    const QString narrow = mail(800, 1);
    // The caret in the middle of 800 lines scrolls the view down, so a step that lost its place
    // would change the bar.
    Given(narrow, int(narrow.size()) / 2);
    settle();
    const int value = vertical->value();
    // At 0 an unchanged position would prove nothing, because a view thrown back to the start
    // would look the same.
    ASSERT_GT(value, 0);
    // The painting caused by the new text has to be over before the counts are cleared, or it
    // would be blamed on the step.
    paints.Reset();
    // Each umlaut becomes one other character, so the lines keep their number and their length.
    Click(form->Button4); // DOS umlauts: the same lines
    settle();
    // Makes sure the conversion really took place. A button that did nothing would also paint no
    // bar.
    ASSERT_NE(form->Memo1->Text(), narrow);
    EXPECT_EQ(vertical->value(), value);
    EXPECT_EQ(paints.Count(vertical), 0);
    EXPECT_EQ(paints.Count(horizontal), 0);

    const QString wide = mail(100, 2);
    Given(wide, int(wide.size()) / 2);
    settle();
    const int width = horizontal->maximum();
    // The text must already be wider than the field, so that the horizontal bar has a range that
    // can grow.
    ASSERT_GT(width, 0);
    paints.Reset();
    Click(form->Button1); // HTML umlauts: wider lines
    settle();
    // Entities such as "&auml;" are longer than the umlaut they replace, so the range must grow.
    // Only then is a repaint of the bar due, and it shows that the counter notices one.
    ASSERT_GT(horizontal->maximum(), width);
    EXPECT_GT(paints.Count(horizontal), 0);
}
