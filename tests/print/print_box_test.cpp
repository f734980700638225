// The print dialog, shown as the print job shows it and worked as a person
// would; and the print button's two refusals before any dialog.
#include "print/print_box.h"

#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "common/operate_form.h"
#include "info/program_texts.h"
#include "platform/form_builder.h"
#include "platform/memo.h"
#include "platform/printers.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using zw::platform::FontChoice;
using zw::platform::MessageRequest;
using zw::platform::mrCancel;
using zw::platform::mrNo;
using zw::platform::mrOk;
using zw::platform::mrYes;
using zw::platform::MsgDlgType;
using zw::print::PrintParams;
using zw::print::TPrintBox;
using zw::testing::ModalScript;
using zw::testing::OperateForm;

namespace {

// Works the print dialog that belongs to the program under test. A test fills box->Params, calls
// Run with what a person would do, and then reads Params and the modal result. Answers to further
// boxes are queued in script in the order in which they will come up. Params outlives a dialog
// run, so tests that loop over cases set what matters before each run.
class PrintBoxTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        // The program has to be started first, because its PrintBox is fetched in the next step.
        Start();
        box = program->PrintBox.get();
        // Known values for all the settings, so that a test has to set just what it is about;
        // margin "0" means no blanks in front.
        box->Params = PrintParams{QStringLiteral("Courier"), 10, 0, Qt::black, QStringLiteral("0")};
    }

    // Shows the dialog as the print job does and lets act work it; returns
    // the modal result the job sees. The boxes and dialogs that act raises
    // are expected in script, which then answers them after the dialog.
    int Run(const std::function<void()>& act, const std::function<void()>& expectInside = {}) {
        // Filled in by the handler once the dialog is up; the handler hands the same number back
        // to the script.
        int result = -1;
        script.ExpectForm(QStringLiteral("Zettelwerk - Drucken"), [&](QDialog* shown) {
            EXPECT_EQ(shown, box);
            result = OperateForm(shown, act);
            return result;
        });
        // Queued after the form and before ShowModal: the script is worked through in order, and
        // the form is what comes up first.
        if (expectInside) {
            expectInside();
        }
        // EXPECT_EQ takes its arguments by reference, so result is read after ShowModal has
        // returned and holds what the handler stored.
        EXPECT_EQ(zw::platform::ShowModal(box), result);
        return result;
    }

    // Types text over the margin field's text and leaves the field with Tab.
    void TypeMarginAndLeave(const QString& text) {
        // Backspace on the selection empties the field even when text is empty, since keyClicks
        // with an empty string sends no key. Without it the case "" would leave the old margin
        // standing.
        box->Edit3->setFocus();
        box->Edit3->selectAll();
        QTest::keyClick(box->Edit3, Qt::Key_Backspace);
        QTest::keyClicks(box->Edit3, text);
        // Tab moves the focus on, and that is what makes the dialog take or refuse the margin.
        QTest::keyClick(box->Edit3, Qt::Key_Tab);
        // The refusal waits until the focus has moved.
        QApplication::processEvents();
    }

    static QFont Font(const QString& family, int size, bool bold, bool italic, bool underline,
                      bool strikeOut) {
        QFont font(family, size);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        font.setStrikeOut(strikeOut);
        return font;
    }

    // Compares identity and not pixels: copies of an icon share one cache key, while an
    // equal-looking icon built anew has another. The check therefore relies on Glyph giving out
    // the same shared icon for the same name.
    bool ShowsYellowTick() const {
        return box->BitBtn1->icon().cacheKey() ==
               zw::platform::Glyph(QStringLiteral("tick-yellow")).cacheKey();
    }

    // Holds the expected dialogs and boxes with their answers, in the order in which they must
    // appear.
    ModalScript script;
    // Not owned: program->PrintBox keeps the dialog, and SetUp points here once the program has
    // started.
    TPrintBox* box = nullptr;
};

// The font dialog's answer goes both into Params and into the line in Edit1. Colour is no style
// bit: grey with no style gives "(farbig)" while FontStyle stays 0, and black adds no word. With
// neither a style nor a colour the brackets vanish altogether.
TEST_F(PrintBoxTest, TheChosenFontIsDescribedWithItsStyleWordsInTheirOrder) {
    struct Case {
        FontChoice chosen;
        const char16_t* description;
        zw::print::FontStyles style;
    };
    using namespace zw::print;
    // The order matters: the plain black font follows the one with all styles in red, so a style
    // bit or colour left over from the first choice would show in the second.
    const Case cases[] = {
        {{Font("DejaVu Sans", 14, true, true, true, true), Qt::red},
         u"DejaVu Sans, 14pt  (fett, kursiv, unterstrichen, durchgestrichen, farbig)",
         fsBold | fsItalic | fsUnderline | fsStrikeOut},
        {{Font("DejaVu Sans", 14, false, false, false, false), Qt::black}, u"DejaVu Sans, 14pt", 0},
        {{Font("DejaVu Serif", 9, false, true, false, true), Qt::black},
         u"DejaVu Serif, 9pt  (kursiv, durchgestrichen)",
         fsItalic | fsStrikeOut},
        {{Font("DejaVu Serif", 12, false, false, false, false), QColor(0x80, 0x80, 0x80)},
         u"DejaVu Serif, 12pt  (farbig)",
         0},
    };
    // The act just picks the font and does not press a closing button, and the checks come after
    // Run. So the choice must reach Params at once and survive the dialog's end.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.description).toStdString());
        Run([&] { QTest::mouseClick(box->BitBtn3, Qt::LeftButton); },
            [&] { script.ExpectFontDialog(c.chosen); });
        EXPECT_EQ(box->Edit1->text(), QString::fromUtf16(c.description));
        EXPECT_EQ(box->Params.FontName, c.chosen.font.family());
        EXPECT_EQ(box->Params.FontSize, c.chosen.font.pointSize());
        EXPECT_EQ(box->Params.FontStyle, c.style);
        EXPECT_EQ(box->Params.FontColor, c.chosen.color);
    }
}

// Three uses of the font dialog in one showing. The first picks Serif 16 bold blue, the second is
// cancelled, the third returns a blank name. The second use opens with Courier from Params but
// with 16, bold and blue from the first choice, which shows that just the name is passed in.
TEST_F(PrintBoxTest, TheFontDialogKeepsItsOwnSizeStyleAndColourAndIsHandedOnlyTheName) {
    const QFont chosen = Font("DejaVu Serif", 16, true, false, false, false);
    Run(
        [&] {
            QTest::mouseClick(box->BitBtn3, Qt::LeftButton);
            EXPECT_EQ(box->Params.FontName, "DejaVu Serif");
            // A new print starts from the settings: Courier again.
            box->Params.FontName = QStringLiteral("Courier");
            // Params is written directly here, past the dialog, so ShowFontDescription has to
            // bring Edit1 up to date.
            box->Params.FontSize = 10;
            box->Params.FontStyle = 0;
            box->Params.FontColor = Qt::black;
            box->ShowFontDescription();
            // Round 0 meets the cancelled font dialog and round 1 the blank name; both must leave
            // description and colour as they were.
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(box->BitBtn3, Qt::LeftButton);
                EXPECT_EQ(box->Edit1->text(), "Courier, 10pt") << i;
                EXPECT_EQ(box->Params.FontColor, QColor(Qt::black)) << i;
            }
        },
        [&] {
            script.ExpectFontDialog(FontChoice(chosen, Qt::blue), [](const auto& r) {
                // At the first use the system font, 17 pixels high.
                EXPECT_EQ(r.initial.font.family(), "Courier");
                // At 96 dots per inch 17 pixels are 17 * 72 / 96 = 12.75 points, rounded to 13.
                // Params asks for 10, so the size does not come from there.
                EXPECT_EQ(r.initial.font.pointSize(), 13);
                EXPECT_EQ(r.initial.color, QColor(Qt::black));
            });
            // No value stands for a cancelled dialog. Its starting size is 16 although Params was
            // put back to 10 just before the click.
            script.ExpectFontDialog(std::nullopt, [](const auto& r) {
                EXPECT_EQ(r.initial.font.family(), "Courier");
                EXPECT_EQ(r.initial.font.pointSize(), 16);
                EXPECT_TRUE(r.initial.font.bold());
                EXPECT_EQ(r.initial.color, QColor(Qt::blue));
            });
            // A name of spaces only is no name.
            script.ExpectFontDialog(FontChoice(QFont(QStringLiteral("   "), 30), Qt::red));
        });
}

// Leaving the field either stores the number in its plain form ("007" becomes "7") or puts the old
// margin back, reports the error and returns the focus. Both happen while the dialog is still
// open, so the checks stand inside the act.
TEST_F(PrintBoxTest, TheMarginIsTakenWhenTheFieldIsLeftWithAWholeNumberUpTo250) {
    struct Case {
        const char* typed;
        const char* stored; // empty: refused
    };
    // 250 and 251 lie on both sides of the limit. An empty field is refused and does not count as
    // 0, and "1a" is refused as a whole, not read as 1.
    const Case cases[] = {
        {"250", "250"}, {"007", "7"}, {"0", "0"}, {"251", ""},
        {"-1", ""},     {"", ""},     {"1a", ""}, {"999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const bool refused = *c.stored == '\0';
        // Set anew for each case, because an accepted one overwrites it. No case stores 12, so
        // finding 12 afterwards proves a refusal.
        box->Params.MarginText = QStringLiteral("12");
        Run(
            [&] {
                EXPECT_EQ(box->Edit3->text(), "12");
                TypeMarginAndLeave(QString::fromUtf8(c.typed));
                EXPECT_EQ(box->Params.MarginText, refused ? "12" : c.stored);
                EXPECT_EQ(box->Edit3->text(), box->Params.MarginText);
                // After an accepted margin the Tab goes through; after a refusal the focus is back
                // in the field for another try.
                EXPECT_EQ(box->Edit3->hasFocus(), refused);
            },
            [&] {
                // An accepted margin raises no box, so nothing may be queued for it.
                if (refused) {
                    script.ExpectMessage(program->Texts.PrintMarginError, mrOk,
                                         [](const MessageRequest& r) {
                                             EXPECT_EQ(r.type, MsgDlgType::Error);
                                             EXPECT_EQ(r.buttons, zw::platform::mbOK);
                                         });
                }
            });
    }
}

// Showing the dialog turns an unusable stored margin into a 0 in the field but leaves Params
// alone, as the field is not edited here.
TEST_F(PrintBoxTest, TheFieldShowsTheStoredMarginOrZeroWithoutChangingIt) {
    // "2500" shows 250 while "999" shows 0, so a large value is not pulled down to the limit: the
    // digits after the third drop out, and what is left is then checked against 250.
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"}, {"abc", "0"}, {"999", "0"}, {"2500", "250"}, {"", "0"}, {"-5", "0"},
    };
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        box->Params.MarginText = QString::fromUtf8(stored);
        // A structured binding can't be captured by reference in C++17, so shown is copied into a
        // capture of its own.
        Run([&, shown = shown] { EXPECT_EQ(box->Edit3->text(), shown); });
        EXPECT_EQ(box->Params.MarginText, stored);
    }
}

// Three ways to finish a typed margin: a click with a good value, a click with a bad one, and
// Return. The first click must do two things in order, take the margin and then close; if the
// margin fails, the closing must not happen.
TEST_F(PrintBoxTest, AClickOnDruckenLeavesTheFieldFirstAndARefusedMarginKeepsTheDialogOpen) {
    // A font the system has, so that the button does not ask about a missing font and the margin
    // alone decides.
    box->Params.FontName = zw::platform::FontFamilies().value(0);
    // 12 typed: the click stores it and closes.
    EXPECT_EQ(Run([&] {
                  // With the old text selected, the first key typed replaces it.
                  box->Edit3->setFocus();
                  box->Edit3->selectAll();
                  QTest::keyClicks(box->Edit3, "12");
                  QTest::mouseClick(box->BitBtn1, Qt::LeftButton);
              }),
              mrOk);
    EXPECT_EQ(box->Params.MarginText, "12");

    // 251 typed: the click says why, and the dialog stays with the field.
    bool stayed = false;
    EXPECT_EQ(Run(
                  [&] {
                      box->Edit3->setFocus();
                      box->Edit3->selectAll();
                      QTest::keyClicks(box->Edit3, "251");
                      QTest::mouseClick(box->BitBtn1, Qt::LeftButton);
                      // The refusal comes up after the focus change has been handled, so the
                      // events must run before the field and the dialog are looked at.
                      QApplication::processEvents();
                      // Noted inside the act, because after Run the dialog is closed in either
                      // case. The mrCancel below comes from ending a dialog that the act left
                      // open.
                      stayed = box->isVisible();
                      EXPECT_EQ(box->Edit3->text(), "12");
                      EXPECT_TRUE(box->Edit3->hasFocus());
                  },
                  [&] { script.ExpectMessage(program->Texts.PrintMarginError, mrOk); }),
              mrCancel);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(box->Params.MarginText, "12");

    // Return in the field prints with what the field shows.
    EXPECT_EQ(Run([&] {
                  // Return leaves the focus in the field, so here the margin has to be taken on
                  // the way to closing and not by leaving the field.
                  box->Edit3->setFocus();
                  box->Edit3->selectAll();
                  QTest::keyClicks(box->Edit3, "30");
                  QTest::keyClick(box->Edit3, Qt::Key_Return);
              }),
              mrOk);
    EXPECT_EQ(box->Params.MarginText, "30");
}

// A missing font shows its warning panel and the yellow tick as soon as the dialog opens, and the
// button then asks. An offered font closes with one click and no question.
TEST_F(PrintBoxTest, AFontThePrinterLacksIsWarnedOfAndAskedAboutAtDrucken) {
    const QString present = zw::platform::FontFamilies().value(0);
    ASSERT_FALSE(present.isEmpty()) << "the system has no fonts";
    struct Case {
        QString name;
        bool offered;
    };
    // The upper-case name must be found, so case does not count. The name with " X" added must not
    // be found, so sharing the beginning with a real font is not enough.
    const Case cases[] = {
        {present, true},
        {present.toUpper(), true},
        {QStringLiteral("Keine solche Schrift"), false},
        {present + QStringLiteral(" X"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        box->Params.FontName = c.name;
        const auto expectInside = [&] {
            if (!c.offered) {
                // Asked directly, from the dialog; No keeps it open.
                script.ExpectMessage(program->Texts.PrintFontUnsupportedQuestion, mrNo,
                                     [&](const MessageRequest& r) {
                                         EXPECT_EQ(r.type, MsgDlgType::Warning);
                                         EXPECT_EQ(r.buttons,
                                                   zw::platform::mbYes | zw::platform::mbNo);
                                         EXPECT_EQ(r.window, box);
                                     });
                // The second click asks again, as the No was not remembered; Yes then closes with
                // mrOk in spite of the missing font.
                script.ExpectMessage(program->Texts.PrintFontUnsupportedQuestion, mrYes);
            }
        };
        EXPECT_EQ(Run(
                      [&] {
                          EXPECT_EQ(box->Panel1->isVisible(), !c.offered);
                          EXPECT_EQ(ShowsYellowTick(), !c.offered);
                          QTest::mouseClick(box->BitBtn1, Qt::LeftButton);
                          if (!c.offered) {
                              EXPECT_TRUE(box->isVisible());
                              QTest::mouseClick(box->BitBtn1, Qt::LeftButton);
                          }
                      },
                      expectInside),
                  mrOk);
    }
}

// Setting the standard font asks first. No changes nothing; Yes resets name, size, style and
// colour together but keeps the margin of 5. As the system lacks the font, the warning must appear
// at once.
TEST_F(PrintBoxTest, TheStandardFontWithoutAnyCourierIsCourierWithTheWarning) {
    for (const QString& family : zw::platform::FontFamilies()) {
        // Any family with Courier in its name ends the test, since the standard font could then be
        // another one and the warning might not show.
        if (family.contains(QStringLiteral("Courier"), Qt::CaseInsensitive)) {
            GTEST_SKIP() << "the system has a Courier font: " << family.toStdString();
        }
    }
    // Name, size, style and colour all differ from the standard, so each of the resets can be
    // seen.
    box->Params = PrintParams{QStringLiteral("DejaVu Serif"), 14, zw::print::fsBold, Qt::red,
                              QStringLiteral("5")};
    Run(
        [&] {
            QTest::mouseClick(box->BitBtn5, Qt::LeftButton);
            EXPECT_EQ(box->Edit1->text(), "DejaVu Serif, 14pt  (fett, farbig)");
            QTest::mouseClick(box->BitBtn5, Qt::LeftButton);
            EXPECT_EQ(box->Edit1->text(), "Courier, 10pt");
            EXPECT_TRUE(box->Panel1->isVisible());
            EXPECT_TRUE(ShowsYellowTick());
        },
        [&] {
            script.ExpectMessage(QStringLiteral("Standardschriftart \"Courier, 10pt\" setzen?"),
                                 mrNo, [](const MessageRequest& r) {
                                     EXPECT_EQ(r.text,
                                               "Standardschriftart \"Courier, 10pt\" setzen?");
                                     EXPECT_EQ(r.type, MsgDlgType::Confirmation);
                                     EXPECT_EQ(r.buttons, zw::platform::mbYes | zw::platform::mbNo);
                                 });
            // The first expectation already checks the whole wording, so the beginning is enough
            // here.
            script.ExpectMessage(QStringLiteral("Standardschriftart"), mrYes);
        });
    EXPECT_EQ(box->Params.FontStyle, 0u);
    EXPECT_EQ(box->Params.FontColor, QColor(Qt::black));
    EXPECT_EQ(box->Params.MarginText, "5");
}

// The printer dialog works on the box's own QPrinter, not on a copy. A cancelled one must leave
// the printer line alone, a confirmed one must make it show the new output file.
TEST_F(PrintBoxTest, AnotherPrinterChosenUnderEigenschaftenShowsInThePrinterLine) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("gewählt.pdf"));
    // A known output name gives the line a text that can be told from the one set later.
    box->Printer().setOutputFileName(folder.filePath(QStringLiteral("vorher.pdf")));
    Run(
        [&] {
            const QString before = box->Edit2->text();
            EXPECT_TRUE(before.contains(QStringLiteral("vorher.pdf"))) << before.toStdString();
            QTest::mouseClick(box->BitBtn4, Qt::LeftButton);
            EXPECT_EQ(box->Edit2->text(), before);
            QTest::mouseClick(box->BitBtn4, Qt::LeftButton);
            EXPECT_EQ(box->Edit2->text(), QStringLiteral("PDF on ") + file);
        },
        [&] {
            script.ExpectPrintDialog([](const auto&) { return int(mrCancel); });
            script.ExpectPrintDialog([&](const zw::platform::PrintRequest& r) {
                EXPECT_EQ(r.printer, &box->Printer());
                EXPECT_EQ(r.window, box);
                // Changes the printer in place, as a person choosing another one would; mrOk then
                // tells the box to read it again.
                r.printer->setOutputFileName(file);
                return int(mrOk);
            });
        });
}

TEST_F(PrintBoxTest, NichtDruckenAndEscapeLeaveWithoutPrinting) {
    EXPECT_EQ(Run([&] { QTest::mouseClick(box->BitBtn2, Qt::LeftButton); }), mrCancel);
    EXPECT_EQ(Run([&] { QTest::keyClick(box, Qt::Key_Escape); }), mrCancel);
}

// The print button's refusals come before any dialog and change nothing.
TEST_F(PrintBoxTest, WithoutTextOrPrinterThePrintButtonOnlySaysSo) {
    // Two of the cases expect the message about a missing printer, which an installed one would
    // prevent.
    if (zw::platform::PrinterInstalled()) {
        GTEST_SKIP() << "a printer is installed; ctest runs this test without one";
    }
    struct Case {
        const char16_t* text;
        const char16_t* message;
        MsgDlgType type;
        int caret;
    };
    // The text is looked at before the printer: with both missing, the first case reports the
    // text. The carets of 2 and 3 stand inside the text, so a caret sent to the start or the end
    // would be noticed.
    const Case cases[] = {
        {u"", u"Kein Text zum Drucken vorhanden !", MsgDlgType::Warning, 0},
        // Line breaks alone are lines to print.
        {u"\r\n\r\n", u"Es ist kein Drucker installiert !", MsgDlgType::Error, 2},
        {u"Text", u"Es ist kein Drucker installiert !", MsgDlgType::Error, 3},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        Given(QString::fromUtf16(c.text), c.caret);
        // A copy, compared after the click to show that a refusal leaves the settings as they
        // were.
        const zw::shell::Settings before = program->Settings;
        script.ExpectMessage(QString::fromUtf16(c.message), mrOk, [&](const MessageRequest& r) {
            EXPECT_EQ(r.text, QString::fromUtf16(c.message));
            EXPECT_EQ(r.type, c.type);
            EXPECT_EQ(r.buttons, zw::platform::mbOK);
        });
        form->BitBtn9Click();
        EXPECT_TRUE(program->Settings == before);
        EXPECT_EQ(form->Memo1->SelStart(), c.caret);
    }
}

} // namespace
