// The settings file as the main window reads and writes it.
#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "common/read_only_folder.h"
#include "dialogs/break_removal_query.h"
#include "dialogs/options_box.h"
#include "dialogs/quote_query.h"
#include "dialogs/replace_pairs_dialog.h"
#include "dialogs/wrap_query.h"
#include "info/about_box.h"
#include "info/help_box.h"
#include "info/program_texts.h"
#include "platform/application.h"
#include "platform/memo.h"
#include "platform/profile_file.h"
#include "print/print_box.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/settings_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zw::shell;
using zw::platform::ProfileFile;

namespace {

using zw::platform::FormStyle;
using zw::platform::GetFormStyle;

// Whether the hint of control shows when the mouse rests on it.
bool HintShows(QWidget* control) {
    // Clears a hint left by an earlier check, which would otherwise count as this control's own.
    // Hiding may take effect only after a short delay, so the wait has to come before the event is
    // sent.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) {
        return true; // a hint that never goes away shows
    }
    // Sending the event directly avoids moving the mouse and waiting for the hover delay. Qt
    // passes a tooltip event that a widget ignores on to its parent, so the text is compared as
    // well as the visibility.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &event);
    const bool shows = QToolTip::isVisible() && QToolTip::text() == control->toolTip();
    QToolTip::hideText();
    return shows;
}

// Whether the print system's plugin is loaded into this process.
bool PrintSystemLoaded() {
    // Linux lists the files mapped into the process here, and Qt keeps its print plugins in a
    // folder named printsupport. If the list cannot be opened, the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/printsupport/");
}

class SettingsWindowTest : public zw::testing::MainWindowFixture {
  protected:
    // Each test starts the program itself, after writing the settings file
    // the start is to read.
    void SetUp() override {}
};

// The keys are read from the file between the two runs, so a mistake that writing and reading
// share cannot cancel itself out.
TEST_F(SettingsWindowTest, TheEndOfTheRunWritesWhatTheNextStartShows) {
    StartAgain();
    form->CheckBox2->setChecked(true);  // stay on top
    form->CheckBox1->setChecked(false); // hints
    form->CheckBox4->setChecked(false); // small font
    form->CheckBox6->setChecked(true);  // clipboard link
    program->Settings.AbfrageQuote = false;
    // The trailing space is part of the value and has to survive the file.
    program->Settings.Quotezeichen = QStringLiteral("| ");
    form->SetClientSize(700, 550);
    form->move(40, 50);
    End();
    EXPECT_EQ(SettingsKey("Vordergrund"), "1");
    EXPECT_EQ(SettingsKey("Hinweise"), "0");
    EXPECT_EQ(SettingsKey("Kleinschrift"), "0");
    EXPECT_EQ(SettingsKey("Clipboardverknuepfung"), "1");
    EXPECT_EQ(SettingsKey("AbfrageQuote"), "0");
    EXPECT_EQ(SettingsKey("Quotezeichen"), "| ");
    EXPECT_EQ(SettingsKey("Breite"), "700");
    EXPECT_EQ(SettingsKey("Hoehe"), "550");
    EXPECT_EQ(SettingsKey("PositionX"), "40");
    EXPECT_EQ(SettingsKey("PositionY"), "50");

    StartAgain();
    Show();
    EXPECT_TRUE(form->CheckBox2->isChecked());
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->CheckBox4->isChecked());
    EXPECT_TRUE(form->CheckBox6->isChecked());
    // The first run never touches this box; it must still be checked after the four changes around
    // it.
    EXPECT_TRUE(form->CheckBox3->isChecked());
    // What the options do, not only how the boxes stand.
    for (const auto& [window, role] : AllWindows()) {
        // Windows with the role Never keep the normal style even though the option is on.
        EXPECT_EQ(GetFormStyle(window),
                  role == OnTopRole::Never ? FormStyle::Normal : FormStyle::StayOnTop)
            << window->objectName().toStdString();
    }
    EXPECT_FALSE(HintShows(form->BitBtn6));
    EXPECT_TRUE(form->Memo1->Text().isEmpty()); // no hint text either
    EXPECT_EQ(form->Memo1->font().pointSize(), 10);
    EXPECT_FALSE(program->Settings.AbfrageQuote);
    EXPECT_EQ(program->Settings.Quotezeichen, "| ");
    EXPECT_EQ(form->size(), QSize(700, 550));
    EXPECT_EQ(form->pos(), QPoint(40, 50));
}

// A blank value counts like a missing key: both lead to the default font, as does having no file
// at all.
TEST_F(SettingsWindowTest, ThePrinterFontIsTheFilesOrWithoutOneTheDefault) {
    const struct {
        QByteArray keys;
        QString expected;
    } cases[] = {
        {"Druckerschriftart=Lucida Typewriter\r\n", QStringLiteral("Lucida Typewriter")},
        {"Druckerschriftart= \r\n", DefaultPrinterFont()},
        {"Quotezeichen=\"| \"\r\n", DefaultPrinterFont()},
    };
    for (const auto& c : cases) {
        WriteSettingsFile(c.keys);
        StartAgain();
        EXPECT_EQ(program->Settings.Druckerschriftart, c.expected) << c.keys.toStdString();
    }
    // Start is used here instead of StartAgain because this check wants a start without a settings
    // file; the loop has just written one.
    Start();
    EXPECT_EQ(program->Settings.Druckerschriftart, DefaultPrinterFont()) << "no file";
}

// The same hint and colour checks run with the setting off and on, so a hint that showed
// regardless of the setting would fail the first round.
TEST_F(SettingsWindowTest, HintsComeOnlyWithTheirSettingAndTheLabelsStartGrey) {
    for (const bool hints : {false, true}) {
        WriteSettingsFile(hints ? "Hinweise=1\r\nVordergrund=0\r\n"
                                : "Hinweise=0\r\nVordergrund=0\r\n");
        StartAgain();
        Show();
        EXPECT_EQ(HintShows(form->BitBtn6), hints) << hints;
        EXPECT_EQ(HintShows(form->Memo1), hints) << hints;
        // The format labels are grey while the field is empty, black once the
        // hint text fills it.
        for (QLabel* label : FormatLabels()) {
            // With hints on, the memo opens with text in it and the labels are black; with hints
            // off it is empty and they are grey.
            EXPECT_EQ(TextColour(label), hints ? BlackText() : GreyText())
                << label->objectName().toStdString() << " " << hints;
        }
        for (const auto& [window, role] : AllWindows()) {
            EXPECT_EQ(GetFormStyle(window), FormStyle::Normal)
                << window->objectName().toStdString();
        }
    }
}

// The stored size is used again but the stored position is not. On a screen area of 1920 by 1080
// at the origin, the window would open at x = (1920 - 700) / 2 = 610 and y = (1080 - 550) / 2 =
// 265, not at 40, 50.
TEST_F(SettingsWindowTest, AWindowThatEndsMaximisedOpensCentredInItsLastNormalSize) {
    StartAgain();
    form->SetClientSize(700, 550);
    form->move(40, 50);
    Show();
    form->showMaximized();
    // The window system may maximise the window some time after the call, and ending the run
    // sooner would store an ordinary window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMaximized(); }));
    End();
    StartAgain();
    const QRect screen = zw::platform::ScreenArea();
    EXPECT_EQ(form->size(), QSize(700, 550));
    EXPECT_EQ(form->pos(), QPoint(screen.x() + (screen.width() - 700) / 2,
                                  screen.y() + (screen.height() - 550) / 2));
}

TEST_F(SettingsWindowTest, AFurtherCopyOpensShiftedRightAndDown) {
    // Each run writes its own position at the end, so each start gets the
    // stored position anew.
    for (const char* argument : {"/D", "/d"}) {
        WriteSettingsFile("PositionX=100\r\nPositionY=80\r\n");
        StartAgain({.arguments = {QString::fromLatin1(argument)}});
        // Only the direction and the equal steps are fixed, not the distance: a window at 120, 100
        // gives a shift of 20, 20 and passes.
        const QPoint shift = form->pos() - QPoint(100, 80);
        EXPECT_GT(shift.x(), 0) << argument;
        EXPECT_EQ(shift.x(), shift.y()) << argument;
    }
    WriteSettingsFile("PositionX=100\r\nPositionY=80\r\n");
    // With /M in front of it, /D does not shift the window.
    StartAgain({.arguments = {QStringLiteral("/M"), QStringLiteral("/D")}});
    EXPECT_EQ(form->pos(), QPoint(100, 80));
}

TEST_F(SettingsWindowTest, AFailedWriteSaysSoAndStartsNoCopy) {
    WriteSettingsFile("Hinweise=1\r\n");
    StartAgain();
    // From here the running program and the file differ, so the file shows whether a write got
    // through: it holds 1 until one succeeds.
    form->CheckBox1->setChecked(false);
    {
        // The folder is read-only just for this block, so that the run can store its settings when
        // it ends below.
        const zw::testing::ReadOnlyFolder readOnly(settingsFolder.path());
        if (!readOnly.ok()) {
            GTEST_SKIP() << "cannot make a read-only folder here";
        }
        // The script has to know the message before the double click, since a modal message would
        // otherwise wait for an answer.
        zw::testing::ModalScript script;
        script.ExpectMessage(
            QStringLiteral("Kann nicht nach %1 schreiben").arg(SettingsFile()), zw::platform::mrOk,
            [](const auto& request) { EXPECT_EQ(request.type, zw::platform::MsgDlgType::Error); });
        // A successful write would go on to start a copy of this test program.
        form->Image1DblClick();
        EXPECT_EQ(SettingsKey("Hinweise"), "1");
    }
    // The failed write has not lost the change: the end of the run stores it once the folder can
    // be written again.
    End();
    EXPECT_EQ(SettingsKey("Hinweise"), "0");
}

TEST_F(SettingsWindowTest, AStartAsksThePrintSystemOnlyWhenTheFileNamesNoPrintFont) {
    // A loaded plugin stays visible to later tests in the same process, so the first half could no
    // longer prove anything.
    if (PrintSystemLoaded()) {
        GTEST_SKIP() << "an earlier test in this process loaded the print system";
    }
    WriteSettingsFile("Druckerschriftart=Courier Prime\r\n");
    StartAgain();
    EXPECT_EQ(program->Settings.Druckerschriftart, "Courier Prime");
    End();
    EXPECT_FALSE(PrintSystemLoaded());
    // The start without a font name has to come second, because the plugin it loads would spoil
    // the check above.
    WriteSettingsFile("");
    StartAgain();
    EXPECT_TRUE(PrintSystemLoaded());
}

TEST_F(SettingsWindowTest, AFailedStartWritesNothing) {
    const auto stored = zw::info::StoredProgramTexts();
    // Only the list entries are copied; their data pointers still lead to the program's own bytes.
    // The first text therefore gets a separate copy to damage, which must live as long as a
    // program started with it.
    std::vector<zw::info::ScrambledText> texts(stored.begin(), stored.end());
    std::vector<unsigned char> corrupted(texts[0].data, texts[0].data + texts[0].size);
    // Flipping a single bit is enough to make the start fail.
    corrupted[0] ^= 0x20;
    texts[0].data = corrupted.data();
    zw::testing::ModalScript script;
    script.ExpectMessage(QStringLiteral("Programmtexte"), zw::platform::mrOk);
    {
        // The block destroys the program before the file is looked for, so a write during its
        // destruction would be noticed too.
        const auto failed = NewProgram({.texts = texts});
        EXPECT_TRUE(failed->StartFailed);
    }
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}

} // namespace
