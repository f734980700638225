// The About window: its lines, the homepage line, the resources line and the
// README button.
#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "info/about_box.h"
#include "info/help_box.h"
#include "info/readme_file.h"
#include "platform/application.h"
#include "platform/form_builder.h"
#include "platform/memo.h"
#include "platform/system_resources.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

using zw::info::TAboutBox;
using zw::platform::FileRequest;
using zw::platform::mrNo;
using zw::platform::mrOk;
using zw::platform::mrYes;
using zw::testing::ModalScript;

namespace {

// Drives the About window through the real program built by the main window fixture, then reads
// the effects back from its labels, the memo, the clipboard and the tool tips. README presses go
// through PressReadme, which clicks without a modal loop and hands back the window's result. A
// ModalScript has to be in scope before any click that opens a message or a file dialog. Tests
// about activation, colours or hints call OpenAbout first, since they need an active window. The
// last test needs none of this and checks only the search for the README path.
class AboutBoxTest : public zw::testing::MainWindowFixture {
  protected:
    // The base set-up comes first because program and form are used right after it. The README
    // name points into the scratch folder, where no such file exists until a test calls
    // WriteReadme, so by default the case of a missing README is tested.
    void SetUp() override {
        MainWindowFixture::SetUp();
        about = program->AboutBox.get();
        form->ReadmeFileName = files.filePath(QStringLiteral("README.TXT"));
    }

    // The file is closed when the local QFile goes out of scope, so the bytes are on disk before a
    // following PressReadme reads them.
    void WriteReadme(const QByteArray& bytes) {
        QFile file(form->ReadmeFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Presses "&Readme-Datei lesen" as in the open window; returns the
    // window's result.
    int PressReadme() {
        // Cleared first, so that a 0 afterwards means this click did not close the window, and not
        // that a result was left over from an earlier press.
        about->setResult(0);
        about->ReadMeButton->click();
        return about->result();
    }

    // Shows the window as "&Info..." does, without its modal loop, active as
    // the window manager makes it.
    void OpenAbout() {
        about->show();
        about->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about; }));
    }

    // Presses the save button and catches the file name that the dialog is opened with. The script
    // is set up before the click, and the name is read after the click has returned.
    QString SaveProposal() {
        QString proposed;
        ModalScript script;
        script.ExpectSaveDialog({}, [&](const FileRequest& r) { proposed = r.fileName; });
        Click(form->BitBtn7);
        return proposed;
    }

    QTemporaryDir files;
    // Borrowed from program, which owns the window; SetUp fills it anew for each test.
    TAboutBox* about = nullptr;
};

} // namespace

TEST_F(AboutBoxTest, TheProgramIconIsThereWhenTheWindowOpens) {
    OpenAbout();
    const QPixmap icon = about->ProgramIcon->pixmap();
    ASSERT_FALSE(icon.isNull());
    // Measured in device-independent pixels, so the check also holds on a scaled screen: 96 pixels
    // at a ratio of 2 count as 48.
    EXPECT_EQ(icon.deviceIndependentSize().toSize(), QSize(48, 48));
    // Compared as images, which compares the pixels.
    EXPECT_EQ(icon.toImage(),
              zw::platform::OwnPicture(QStringLiteral("zettelwerk"), QSize(48, 48)).toImage());
}

TEST_F(AboutBoxTest, ItsLinesComeFromTheProgramTexts) {
    const zw::info::ProgramTexts& texts = program->Texts;
    EXPECT_EQ(about->L6->text(), "Zettelwerk");
    // The two literals are joined by the compiler, so ZW_VERSION has to be a string literal
    // itself.
    EXPECT_EQ(about->L7->text(), QStringLiteral("Version " ZW_VERSION));
    EXPECT_EQ(about->L4->text(), texts.HomepagePrefix + texts.HomepageAddress);
    EXPECT_EQ(texts.HomepageAddress, "https://zettelwerk.github.io/");
    // None keeps the designed text of another system.
    for (QLabel* line : {about->L8, about->L9, about->Panel2, about->Panel3, about->Panel4}) {
        EXPECT_FALSE(line->text().isEmpty()) << line->objectName().toStdString();
        EXPECT_FALSE(line->text().contains("WIN")) << line->objectName().toStdString();
    }
    EXPECT_TRUE(about->Panel4->text().contains("Wayland"));
    EXPECT_EQ(about->size(), QSize(362, 300));
}

TEST_F(AboutBoxTest, ActivationSetsTheHintsAndRefreshesTheResources) {
    Show();
    form->CheckBox1->setChecked(false);
    // A marker that the pattern below cannot match; a match therefore proves that activation
    // rewrote the line.
    about->Panel6->setText("alt");
    OpenAbout();
    EXPECT_EQ(zw::platform::HintPause(), 200);
    EXPECT_TRUE(about->OKButton->hasFocus());
    EXPECT_FALSE(zw::platform::ShowsHints(about)); // as the main window
    const QRegularExpression line("^Freier Speicher: (\\d+)%$");
    EXPECT_TRUE(line.match(about->Panel6->text()).hasMatch())
        << about->Panel6->text().toStdString();

    // A click on the line refreshes it, and the window stays.
    about->Panel6->setText("alt");
    QTest::mouseClick(about->Panel6, Qt::LeftButton);
    EXPECT_TRUE(line.match(about->Panel6->text()).hasMatch());
    EXPECT_TRUE(about->isVisible());

    // The hint pause belongs to whichever window is active: 200 in the About window, and 600 again
    // once the main window is back in front.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
    EXPECT_EQ(zw::platform::HintPause(), 600);

    // Escape closes it as OK does.
    OpenAbout();
    QTest::keyClick(about, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->result(), mrOk);
}

// The percentage is cut off, not rounded: 255 of 1000 is 25.5 and gives 25. MemFree does not
// count, the order of the lines does not matter, and a missing MemAvailable or a total of 0 gives
// no value instead of a division by zero.
TEST_F(AboutBoxTest, FreeMemoryIsAvailableOfTotalInPercent) {
    struct Case {
        const char* meminfo;
        std::optional<int> percent;
    };
    const Case cases[] = {
        {"MemTotal:       1000 kB\nMemFree:  10 kB\nMemAvailable:    255 kB\n", 25},
        {"MemAvailable: 1000 kB\nMemTotal: 1000 kB\n", 100},
        {"MemTotal: 1000 kB\nMemAvailable: 0 kB\n", 0},
        {"MemTotal: 1000 kB\n", std::nullopt},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", std::nullopt},
        {"MemTotalX: 10 kB\nMemTotal: 10 kB\nMemAvailable: 5 kB\n", 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zw::platform::FreeMemoryPercent(c.meminfo), c.percent) << c.meminfo;
    }
    // The real figure differs from machine to machine, so only its presence and its range can be
    // checked.
    const auto now = zw::platform::FreeSystemResources();
    ASSERT_TRUE(now.has_value());
    EXPECT_GE(*now, 0);
    EXPECT_LE(*now, 100);
}

TEST_F(AboutBoxTest, TheHomepageLineCopiesTheAddressAloneAndColoursWhilePressed) {
    Show();
    OpenAbout();
    // A known other text, so that the address found at the end can only come from the click.
    QApplication::clipboard()->setText("vorher");
    // Blue and magenta on a light desktop.
    auto colour = [&] { return about->L4->palette().color(about->L4->foregroundRole()); };
    EXPECT_EQ(colour(), QColor(0, 0, 255));
    QTest::mousePress(about->L4, Qt::LeftButton);
    EXPECT_EQ(colour(), QColor(255, 0, 255));
    EXPECT_EQ(zw::platform::HintPause(), 1200);
    QTest::mouseRelease(about->L4, Qt::LeftButton);
    EXPECT_EQ(colour(), QColor(0, 0, 255));
    EXPECT_EQ(QApplication::clipboard()->text(), "https://zettelwerk.github.io/");
    about->hide();
}

TEST_F(AboutBoxTest, OnlyTheHomepageHintIsShownLower) {
    Show();
    OpenAbout();
    const QPoint at = about->L4->mapToGlobal(QPoint(5, 5));
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), at);
    // Where the platform puts a hint at that point, and where this one goes.
    QToolTip::showText(at, about->L4->toolTip(), about->L4);
    // Finds the visible tip by the class name of Qt's internal tip label and returns its top edge,
    // or -1 when none is shown, which the ASSERT_GE below turns into a failure.
    const auto tipTop = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel") && w->isVisible()) {
                return w->y();
            }
        }
        return -1;
    };
    const int usual = tipTop();
    ASSERT_GE(usual, 0);
    QToolTip::hideText();
    QTest::qWait(400); // until the tip is gone, so that a new one is placed
    EXPECT_TRUE(about->DoShowHint(about->L4, &event));
    // Twelve pixels below the usual place: a tip normally at 300 has to appear at 312.
    EXPECT_EQ(tipTop(), usual + 12);
    QToolTip::hideText();
    EXPECT_FALSE(about->DoShowHint(about->OKButton, &event));
    EXPECT_FALSE(about->DoShowHint(form->BitBtn1, &event));
    about->hide();
}

TEST_F(AboutBoxTest, AReadmeFileIsLoadedIntoAnEmptyFieldWithoutAQuestion) {
    // UTF-8 bytes for "Grüße". The literal is split before the e because a hex escape takes in
    // every hex digit that follows, so \x9fe would be read as one character.
    WriteReadme("Zeile 1\r\nGr\xc3\xbc\xc3\x9f"
                "e\r\n");
    Given("");
    {
        ModalScript noQuestion;
        EXPECT_EQ(PressReadme(), mrOk);
    }
    EXPECT_EQ(form->Memo1->Text(), "Zeile 1\r\nGrüße\r\n");
    EXPECT_EQ(form->Memo1->SelStart(), 0);
    EXPECT_EQ(form->KeptCaret, 0);
    ExpectStep("Read.");
    // No message is scripted here: undoing an untouched README asks nothing, unlike the undo after
    // typing in the test of the built-in README.
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "");
}

TEST_F(AboutBoxTest, AReadmeFileReplacesATextOnlyAfterYes) {
    WriteReadme("Readme");
    // Given sets the text afresh in each pass, so the answer Yes does not depend on what the pass
    // with No left behind.
    for (const int answer : {mrNo, mrYes}) {
        Given("mein Text", 4);
        ModalScript script;
        script.ExpectMessage(program->Texts.ReadmeQuestion, answer, [](const auto& request) {
            EXPECT_EQ(request.type, zw::platform::MsgDlgType::Confirmation);
        });
        EXPECT_EQ(PressReadme(), mrOk) << answer; // the window closes either way
        if (answer == mrNo) {
            EXPECT_EQ(form->Memo1->Text(), "mein Text");
            ExpectNoStep();
        } else {
            EXPECT_EQ(form->Memo1->Text(), "Readme");
            ExpectStep("Read.");
        }
    }
}

TEST_F(AboutBoxTest, AnUnreadableReadmeChangesNothingAndTheWindowStays) {
    // A folder of that name cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(form->ReadmeFileName + "/x"));
    Given("bleibt");
    // A folder is no README file: the warning about the missing file comes.
    {
        ModalScript script;
        script.ExpectMessage(program->Texts.ReadmeNotFound, mrNo);
        PressReadme();
    }
    // The folder has to go, with its content, before a file can be created under the same name.
    QDir(form->ReadmeFileName).removeRecursively();
    WriteReadme(QByteArray(40000, 'x')); // larger than a text file may be
    // With an empty field no question about replacing comes up, so the error is the only message.
    Given("");
    ModalScript script;
    script.ExpectMessage("README.TXT", mrOk, [](const auto& request) {
        EXPECT_EQ(request.type, zw::platform::MsgDlgType::Error);
    });
    // Still the 0 set by PressReadme: after a failed read the window stays open.
    EXPECT_EQ(PressReadme(), 0);
    EXPECT_EQ(form->Memo1->Text(), "");
    ExpectNoStep();
}

TEST_F(AboutBoxTest, WithoutAReadmeYesInsertsTheBuiltInReadmeThatSavesAsReadme) {
    Given("alter Text");
    {
        ModalScript script;
        const zw::info::ProgramTexts& texts = program->Texts;
        script.ExpectMessage(texts.ReadmeNotFound + "\r\n\r\n" + texts.ReadmeSecondParagraph +
                                 "\r\n\r\n" + texts.ReadmeQuestion,
                             mrYes, [](const auto& request) {
                                 EXPECT_EQ(request.type, zw::platform::MsgDlgType::Warning);
                             });
        EXPECT_EQ(PressReadme(), mrOk);
    }
    const QStringList lines = form->Memo1->Lines();
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], program->Texts.ReadmeTexts[0]);
    EXPECT_TRUE(lines[16].contains("https://zettelwerk.github.io/"));
    EXPECT_EQ(lines[18], program->Texts.ReadmeTexts[19]);
    ExpectStep("Read.");
    EXPECT_TRUE(form->ReadmeInserted);
    EXPECT_EQ(SaveProposal(), form->ReadmeFileName);
    // Once typed in, it is a text like any other.
    form->Memo1->SetSel(0);
    TypeCharacter("x");
    EXPECT_NE(SaveProposal(), form->ReadmeFileName);
    // Undo brings the old text back.
    ModalScript script;
    // The text was changed after the README went in, so the undo asks first. It then goes back
    // past both the typed x and the README.
    script.ExpectMessage(program->Texts.UndoConfirmText1, mrYes);
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "alter Text");
}

TEST_F(AboutBoxTest, WithoutAReadmeNoChangesNothingAndTheWindowCloses) {
    Given("alter Text", 3);
    ModalScript script;
    script.ExpectMessage(program->Texts.ReadmeNotFound, mrNo);
    EXPECT_EQ(PressReadme(), mrOk);
    EXPECT_EQ(form->Memo1->Text(), "alter Text");
    // Still false, as it is this mark that goes with the README name being proposed for saving.
    EXPECT_FALSE(form->ReadmeInserted);
    ExpectNoStep();
}

TEST(ReadmeFile, BesideTheProgramElseWhereTheInstallPutsIt) {
    struct Case {
        const char* what;
        QStringList files; // made below the scratch folder
        const char* program;
        const char* readme;
    };
    const Case cases[] = {
        {"beside the program", {"app/README.TXT"}, "app/zettelwerk", "app/README.TXT"},
        {"installed",
         {"usr/share/doc/zettelwerk/README.TXT"},
         "usr/bin/zettelwerk",
         "usr/share/doc/zettelwerk/README.TXT"},
        {"beside wins over installed",
         {"usr/bin/README.TXT", "usr/share/doc/zettelwerk/README.TXT"},
         "usr/bin/zettelwerk",
         "usr/bin/README.TXT"},
        {"neither: beside, for saving", {}, "usr/bin/zettelwerk", "usr/bin/README.TXT"},
        {"a documentation folder only counts for bin",
         {"usr/share/doc/zettelwerk/README.TXT"},
         "usr/lib/zettelwerk",
         "usr/lib/README.TXT"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that files made for an earlier one cannot be found.
        QTemporaryDir root;
        for (const QString& name : c.files) {
            ASSERT_TRUE(QDir(root.path()).mkpath(QFileInfo(name).path()));
            // Opening for writing creates an empty file, which is enough, as only its place
            // matters. The program file itself is not created, so the path has to be worked out
            // from its name alone.
            QFile file(root.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Paths are compared as text, so a result such as usr/bin/../share/doc would fail even
        // though it leads to the same file.
        EXPECT_EQ(zw::info::ReadmeFilePath(root.filePath(c.program)), root.filePath(c.readme))
            << c.what;
    }
}
