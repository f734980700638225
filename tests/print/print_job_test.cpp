// The print job through its real path: the main window's lines, the text
// channel on a QPrinter writing a PDF, read back with pdftotext.
#include "print/print_box.h"
#include "print/print_job.h"

#include "common/main_window_fixture.h"
#include "platform/memo.h"
#include "print/pdf_reading.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using zw::print::PrintParams;
using zw::testing::PdfFontNames;
using zw::testing::PdfPageCount;
using zw::testing::PdfPages;
using zw::testing::PdfTextLines;

namespace {

// Prints through PrintText into a PDF in a temporary folder and compares what can be read back.
// Params builds the settings, Given fills the field, Print writes the file, and Grid supplies the
// measures that turn positions on the page into columns. Printed joins these steps for tests that
// need just the lines; the others call them singly to look at pages, fonts or the window.
class PrintJobTest : public zw::testing::MainWindowFixture {
  protected:
    // The margin stays text, since the job itself has to cope with entries such as "zwölf" or
    // "-3".
    static PrintParams Params(const QString& margin, int size = 10,
                              zw::print::FontStyles style = 0) {
        PrintParams params;
        params.FontName = QStringLiteral("Courier");
        params.FontSize = size;
        params.FontStyle = style;
        params.MarginText = margin;
        return params;
    }

    // Prints the field's text into the PDF file; true when the job went
    // through.
    bool Print(const PrintParams& params, const QString& file = {}) {
        // The printer belongs to the print box and keeps its settings between jobs, so the output
        // name is set for each print. Without a name of its own a print overwrites pdf.
        QPrinter& printer = program->PrintBox->Printer();
        printer.setOutputFileName(file.isEmpty() ? pdf : file);
        // Cleared so that a text found afterwards comes from this print.
        error.clear();
        return zw::print::PrintText(program->MainForm(), printer, params, error);
    }

    // Where the characters of params' font stand on the printer's pages.
    zw::testing::CharacterGrid Grid(const PrintParams& params) {
        // Must get the same params as the print, since the column width follows from the font.
        // Measuring on the printer gives its dots, which become points: 100 dots at 1200 per inch
        // are 100 * 72 / 1200 = 6 points.
        QPrinter& printer = program->PrintBox->Printer();
        const QFontMetricsF metrics(zw::print::PrintFont(params, false), &printer);
        return {printer.pageLayout().paintRect(QPageLayout::Point).left(),
                metrics.horizontalAdvance(QLatin1Char(' ')) * 72 / printer.resolution()};
    }

    // Prints text with params and gives the printed lines that hold text.
    QStringList Printed(const QString& text, const PrintParams& params) {
        Given(text);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't stand in a
        // function that gives a result.
        EXPECT_TRUE(Print(params)) << error.toStdString();
        return PdfTextLines(pdf, Grid(params));
    }

    // Must be declared before pdf, whose initial value is built from it. The folder and the files
    // in it are removed when the test ends.
    QTemporaryDir folder;
    QString pdf = folder.filePath(QStringLiteral("druck.pdf"));
    QString error;
};

QString Spaces(qsizetype n) {
    return QString(n, QLatin1Char(' '));
}

qsizetype LeadingSpaces(const QString& line) {
    qsizetype n = 0;
    while (n < line.size() && line[n] == QLatin1Char(' ')) {
        ++n;
    }
    return n;
}

// A margin that is not a whole number from 0 to 250 counts as none and does not stop the job:
// "256", "-3" and "1 " with its trailing blank all print at the left edge.
TEST_F(PrintJobTest, EachLineStandsBehindItsMarginAndOnlyAMarginSwitchesStyles) {
    // The text is bold; the margin, when there is one, is not.
    struct Case {
        const char* margin;
        qsizetype spaces;
    };
    const Case cases[] = {
        {"12", 12}, {"0", 0}, {"", 0}, {"007", 7}, {"zwölf", 0}, {"-3", 0}, {"256", 0}, {"1 ", 0},
    };
    // The third line brings two blanks of its own, which add to the margin: with 12 its text
    // starts in column 14.
    const QString text = QStringLiteral("Erste Zeile\r\nÄÖÜ äöü ß „Zitat“\r\n  eingerückt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        const QStringList printed =
            Printed(text, Params(QString::fromUtf8(c.margin), 10, zw::print::fsBold));
        const QString lead = Spaces(c.spaces);
        EXPECT_EQ(printed, (QStringList{lead + QStringLiteral("Erste Zeile"),
                                        lead + QStringLiteral("ÄÖÜ äöü ß „Zitat“"),
                                        lead + QStringLiteral("  eingerückt")}));
        const QStringList fonts = PdfFontNames(pdf);
        // With an empty list the count below would hold for a margin of 0 without proving
        // anything.
        ASSERT_FALSE(fonts.isEmpty());
        // The comparison counts as 1 when there is a margin: then one font in the file is not
        // bold. Without a margin all of them must be bold.
        EXPECT_TRUE(fonts.filter(QStringLiteral("Bold")).size() == fonts.size() - (c.spaces > 0))
            << fonts.join(QLatin1Char(' ')).toStdString();
    }
}

// The margin wraps like text. If 40 characters fit, 250 blanks fill six lines and 10 columns of
// the seventh, where the text begins with 30 characters; the rest goes on at the left edge. Lines
// of blanks alone hold no words, so the first line read back is that seventh one.
TEST_F(PrintJobTest, AWideMarginRunsOnAndTheLineContinuesAtTheLeftEdgeWithoutMargin) {
    // 250 spaces in a large font fill several printed lines themselves.
    const QString first =
        QStringLiteral("Anfang") + QString(150, QLatin1Char('x')) + QStringLiteral("Ende");
    const QString second = QStringLiteral("Zweite Zeile");
    const QStringList printed =
        Printed(first + QStringLiteral("\r\n") + second, Params(QStringLiteral("250"), 20));
    // Four lines make sure that printed[1] is neither the first nor the last piece of the long
    // line and is therefore full.
    ASSERT_GE(printed.size(), 4);
    // A continued line is a full printed line: it tells how many fit.
    const qsizetype perLine = printed[1].size();
    ASSERT_LT(perLine, 250) << "the font is not large enough to show the margin running on";
    EXPECT_EQ(LeadingSpaces(printed[0]), 250 % perLine);
    QString joined;
    // Leaves out the last entry, which is the second line. The long text has no blanks, so
    // trimming removes nothing but the margin and the pieces must join to it exactly.
    for (qsizetype i = 0; i + 1 < printed.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(LeadingSpaces(printed[i]), 0) << "continued without margin: " << i;
        }
        joined += printed[i].trimmed();
    }
    EXPECT_EQ(joined, first);
    EXPECT_EQ(printed.last(), Spaces(250 % perLine) + second);
}

// What lies beyond 255 characters is dropped, not carried over: the next printed line is already
// "Danach". The running digits would show a piece lost or doubled where a line wraps.
TEST_F(PrintJobTest, ALineOfMoreThan255CharactersPrintsItsFirst255Only) {
    QString line;
    for (int i = 0; line.size() < 300; ++i) {
        line += QString::number(i % 10);
    }
    const QStringList printed =
        Printed(line + QStringLiteral("\r\nDanach"), Params(QStringLiteral("0")));
    ASSERT_GE(printed.size(), 2);
    EXPECT_EQ(printed.mid(0, printed.size() - 1).join(QString()), line.left(255));
    EXPECT_EQ(printed.last(), QStringLiteral("Danach"));
}

// Checks the page change twice: by numbered lines, which must all arrive in order, and by empty
// lines, which leave nothing to read and can be seen in the page count alone.
TEST_F(PrintJobTest, LinesRunOnToTheNextPageAndEmptyLinesTakeTheirPlace) {
    const int total = 150;
    QStringList lines;
    for (int i = 1; i <= total; ++i) {
        lines << QStringLiteral("Zeile %1").arg(i);
    }
    Given(lines.join(QStringLiteral("\r\n")));
    ASSERT_TRUE(Print(Params(QStringLiteral("0")))) << error.toStdString();
    const std::vector<QStringList> pages = PdfPages(pdf, Grid(Params(QStringLiteral("0"))));
    ASSERT_GE(pages.size(), 2u) << "the text fits one page";
    QStringList all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        all += pages[p];
        // The last page may be shorter; the ones before it must hold as many lines as the first.
        if (p + 1 < pages.size()) {
            EXPECT_EQ(pages[p].size(), pages[0].size()) << "page " << p + 1 << " is not full";
        }
    }
    EXPECT_EQ(all, lines);

    // A text of line breaks alone has that many lines, each printed empty: a
    // page full of them fills one page, one more begins the next.
    const qsizetype perPage = pages[0].size();
    // perPage breaks must stay on one page. If the end of the text after the last break counted as
    // a further line, there would be perPage + 1 lines and a second page.
    for (const qsizetype breaks : {qsizetype(3), perPage, perPage + 1}) {
        SCOPED_TRACE(breaks);
        QString text;
        for (qsizetype i = 0; i < breaks; ++i) {
            text += QStringLiteral("\r\n");
        }
        Given(text);
        ASSERT_TRUE(Print(Params(QStringLiteral("12")))) << error.toStdString();
        EXPECT_TRUE(PdfTextLines(pdf, Grid(Params(QStringLiteral("12")))).isEmpty());
        EXPECT_EQ(PdfPageCount(pdf), breaks > perPage ? 2 : 1);
    }
}

// The stops count from the paper's left edge and not from the margin: behind a margin of 3, "a"
// stands in column 3 and the tab leads to column 8, four blanks on. A tab that begins on a stop
// goes to the next one, so after eight letters "i" lands in column 16.
TEST_F(PrintJobTest, TabsStopEveryEightCharacterWidthsFromTheLeftEdge) {
    struct Case {
        const char* margin;
        const char16_t* line;
        const char16_t* printed;
    };
    const Case cases[] = {
        {"0", u"a\tb\tc", u"a       b       c"}, {"0", u"abcdefgh\ti", u"abcdefgh        i"},
        {"0", u"\t\tx", u"                x"},   {"3", u"a\tb", u"   a    b"},
        {"8", u"\tx", u"                x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        EXPECT_EQ(Printed(QString::fromUtf16(c.line), Params(QString::fromUtf8(c.margin))),
                  QStringList{QString::fromUtf16(c.printed)});
    }
}

// With wrapping on, the job takes the lines as the field breaks them, so the wrapped text is
// printed in the same pieces and not as one long line.
TEST_F(PrintJobTest, WhileTheWindowWrapsEachDisplayLineIsAPrintedLine) {
    Show();
    form->CheckBox5->setChecked(true);
    QString text;
    for (int i = 0; i < 30; ++i) {
        text += QStringLiteral("Wort%1 ").arg(i);
    }
    Given(text + QStringLiteral("\r\nkurz"));
    QStringList shown = form->Memo1->Lines();
    // Unwrapped, the text has exactly two lines, so more than two prove that the field wraps.
    ASSERT_GT(shown.size(), 2) << "the field does not wrap";
    // A line broken after a word keeps the blank there, while lines rebuilt from the PDF end with
    // their last word.
    for (QString& line : shown) {
        line = line.trimmed();
    }
    ASSERT_TRUE(Print(Params(QStringLiteral("0")))) << error.toStdString();
    EXPECT_EQ(PdfTextLines(pdf, Grid(Params(QStringLiteral("0")))), shown);
}

// The job lasts at least a second and lets events through meanwhile, with the field and the panel
// disabled. Afterwards caption, controls and cursor must be as before.
TEST_F(PrintJobTest, PrintingShowsItsCaptionForASecondWhileTheWindowIsBusy) {
    Show();
    Given(QStringLiteral("kurz"));
    // Stays empty if the timer does not fire, and the two flags start as true, so a job that
    // blocks the events fails all three checks.
    std::optional<QString> caption;
    bool fieldEnabled = true;
    bool panelEnabled = true;
    // Runs only if printing lets the window's events through.
    QTimer::singleShot(300, form, [&] {
        caption = form->Label1->text();
        fieldEnabled = form->Memo1->isEnabled();
        panelEnabled = form->Panel1->isEnabled();
    });
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Print(Params(QStringLiteral("0")))) << error.toStdString();
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_EQ(caption, QStringLiteral("Text wird gedruckt..."));
    EXPECT_FALSE(fieldEnabled);
    EXPECT_FALSE(panelEnabled);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Text"));
    EXPECT_TRUE(form->Memo1->isEnabled());
    EXPECT_TRUE(form->Panel1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The document bears the window's title.
    EXPECT_TRUE(zw::testing::RunPdfTool(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(QStringLiteral("Title: +") +
                                                 QRegularExpression::escape(form->WindowTitle) +
                                                 QStringLiteral("\n"))));
}

// The folder "fehlt" is not created, so the file can't be opened. The job must return false with
// an error that names the file, and caption, controls and cursor must be free again on this way
// out too.
TEST_F(PrintJobTest, ADocumentThePrinterRefusesLeavesTheWindowAsItWas) {
    Show();
    Given(QStringLiteral("Text"));
    EXPECT_FALSE(
        Print(Params(QStringLiteral("0")), folder.filePath(QStringLiteral("fehlt/druck.pdf"))));
    EXPECT_TRUE(error.contains(QStringLiteral("fehlt/druck.pdf"))) << error.toStdString();
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Text"));
    EXPECT_TRUE(form->Memo1->isEnabled());
    EXPECT_TRUE(form->Panel1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
