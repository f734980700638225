// The print button's whole path with an installed printer: these tests run
// under cups_queue_test.sh, which starts a print server of its own with one
// PDF queue; anywhere else they are skipped.
#include "print/print_box.h"

#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "common/operate_form.h"
#include "platform/memo.h"
#include "platform/printers.h"
#include "print/pdf_reading.h"
#include "print/renamed_font.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using zw::platform::FontChoice;
using zw::platform::mrCancel;
using zw::platform::mrOk;
using zw::platform::mrYes;
using zw::testing::ModalScript;
using zw::testing::OperateForm;

namespace {

// Opens the print dialog with a click on the main window's button, works it with mouse and keys,
// and checks the dialog's fields, the stored settings and, in one test, the text of a PDF. SetUp
// skips the test unless ZW_PRINT_QUEUE is set and a printer is installed; after a skip the test
// body does not run, so box stays null unused. ClickPrint queues what is expected in script before
// it clicks, because the dialog's work is done by the time the click returns. The dialog belongs
// to program, and box merely points at it.
class WithPrinter : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("ZW_PRINT_QUEUE") || !zw::platform::PrinterInstalled()) {
            GTEST_SKIP() << "needs the print server of tests/print/cups_queue_test.sh";
        }
        Start();
        box = program->PrintBox.get();
        // A font the system has, so that no question comes in between.
        program->Settings.Druckerschriftart = zw::platform::FontFamilies().value(0);
    }

    // A click on "&Drucken..." whose dialog act works; expectInside expects
    // what act raises.
    int ClickPrint(const std::function<void()>& act,
                   const std::function<void()>& expectInside = {}) {
        // Stays -1 when the dialog never opens, so a comparison with a modal result then fails.
        int result = -1;
        script.ExpectForm(QStringLiteral("Zettelwerk - Drucken"), [&](QDialog* shown) {
            result = OperateForm(shown, act);
            return result;
        });
        // Whatever act raises is queued behind the dialog itself and still before the click that
        // starts it all.
        if (expectInside) {
            expectInside();
        }
        Click(form->BitBtn9);
        return result;
    }

    void TypeMargin(const QString& text) {
        // Selecting everything first makes the keys replace the old margin instead of adding to
        // it; real key clicks also emit textEdited, which setText would not.
        box->Edit3->setFocus();
        box->Edit3->selectAll();
        QTest::keyClicks(box->Edit3, text);
    }

    ModalScript script;
    zw::print::TPrintBox* box = nullptr;
};

TEST_F(WithPrinter, TheQueueIsThePrinterLineAndAJobComesOutOfIt) {
    const QString queue = qEnvironmentVariable("ZW_PRINT_QUEUE");
    Given(QStringLiteral("An die Warteschlange"));
    EXPECT_EQ(ClickPrint([&] {
                  EXPECT_TRUE(box->Edit2->text().startsWith(queue + QStringLiteral(" on ")))
                      << box->Edit2->text().toStdString();
                  QTest::mouseClick(box->BitBtn1, Qt::LeftButton);
              }),
              mrOk);
    // The PDF itself is the script's to find: the queue writes it later.
}

TEST_F(WithPrinter, TwelveTypedAndDruckenClickedPrintsBehindTwelveSpaces) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("druck.pdf"));
    // A file name ending in .pdf makes QPrinter write a PDF there instead of sending the job to
    // the queue.
    box->Printer().setOutputFileName(pdf);
    // Replaces the font chosen in SetUp, so that the question about an unsupported font does come
    // up; it is answered with yes.
    program->Settings.Druckerschriftart = QStringLiteral("Courier");
    Given(QStringLiteral("Erste\r\nZweite"));
    ClickPrint(
        [&] {
            TypeMargin(QStringLiteral("12"));
            QTest::mouseClick(box->BitBtn1, Qt::LeftButton);
        },
        [&] { script.ExpectMessage(program->Texts.PrintFontUnsupportedQuestion, mrYes); });
    EXPECT_EQ(program->Settings.DruckRandLinks, "12");
    QPrinter& printer = box->Printer();
    const QFontMetricsF metrics(zw::print::PrintFont(box->Params, false), &printer);
    // The grid is in points, while the advance is in printer dots, hence times 72 over the
    // resolution: 100 dots at 1200 dpi would be 6 points.
    const zw::testing::CharacterGrid grid{printer.pageLayout().paintRect(QPageLayout::Point).left(),
                                          metrics.horizontalAdvance(QLatin1Char(' ')) * 72 /
                                              printer.resolution()};
    EXPECT_EQ(
        zw::testing::PdfTextLines(pdf, grid),
        (QStringList{QStringLiteral("            Erste"), QStringLiteral("            Zweite")}));
}

TEST_F(WithPrinter, NichtDruckenKeepsTheNewFontAndMarginButNotStyleOrColour) {
    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    chosen.setBold(true);
    Given(QStringLiteral("Text"));
    EXPECT_EQ(ClickPrint(
                  [&] {
                      QTest::mouseClick(box->BitBtn3, Qt::LeftButton);
                      EXPECT_EQ(box->Edit1->text(), "DejaVu Serif, 14pt  (fett, farbig)");
                      TypeMargin(QStringLiteral("20"));
                      // Leaves with mrCancel, after the font and the margin were changed.
                      QTest::mouseClick(box->BitBtn2, Qt::LeftButton);
                  },
                  [&] { script.ExpectFontDialog(FontChoice(chosen, Qt::red)); }),
              mrCancel);
    EXPECT_EQ(program->Settings.Druckerschriftart, "DejaVu Serif");
    EXPECT_EQ(program->Settings.Druckerschriftgroesse, 14);
    EXPECT_EQ(program->Settings.DruckRandLinks, "20");
    // A second opening shows what was kept: the same family and size, but no longer "(fett,
    // farbig)".
    ClickPrint([&] {
        EXPECT_EQ(box->Edit1->text(), "DejaVu Serif, 14pt");
        EXPECT_EQ(box->Edit3->text(), "20");
    });
}

TEST_F(WithPrinter, TheStandardFontIsThePrintersCourierNew) {
    // With a Courier font already there, the result would not depend on the one registered below.
    for (const QString& family : zw::platform::FontFamilies()) {
        if (family.contains(QStringLiteral("Courier"), Qt::CaseInsensitive)) {
            GTEST_SKIP() << "the system has a Courier font already: " << family.toStdString();
        }
    }
    // Must outlive the click, as its destructor takes the font away again. The new name fits over
    // the old one: "Courier New" has 11 characters, "DejaVu Sans Mono" has 16.
    const zw::testing::RenamedFont courierNew(
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
        QStringLiteral("Courier New"));
    if (!courierNew.Works()) {
        GTEST_SKIP() << "no DejaVu Sans Mono (fonts-dejavu-core) to stand in for Courier New";
    }
    Given(QStringLiteral("Text"));
    ClickPrint(
        [&] {
            QTest::mouseClick(box->BitBtn5, Qt::LeftButton);
            EXPECT_EQ(box->Edit1->text(), "Courier New, 10pt");
            EXPECT_FALSE(box->Panel1->isVisible());
        },
        [&] {
            // The question speaks of Courier, but the font that ends up set is Courier New.
            script.ExpectMessage(QStringLiteral("Standardschriftart \"Courier, 10pt\" setzen?"),
                                 mrYes);
        });
    EXPECT_EQ(program->Settings.Druckerschriftart, "Courier New");
}

} // namespace
