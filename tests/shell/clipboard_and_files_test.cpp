// The clipboard buttons, the paste button that follows the clipboard, and
// loading and saving text files, through the real main window.
#include "common/file_contents.h"
#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "common/small_file_system.h"
#include "info/about_box.h"
#include "info/program_texts.h"
#include "platform/application.h"
#include "platform/memo.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zw::shell;
using zw::platform::FileRequest;
using zw::platform::FormStyle;
using zw::platform::MessageRequest;
using zw::platform::mrNo;
using zw::platform::mrOk;
using zw::platform::mrYes;
using zw::platform::MsgDlgType;
using zw::testing::ModalScript;

namespace {

// Clicks the buttons for copying, pasting, deleting, loading and saving, and checks the text, the
// caret, the recorded step, the current file name and the bytes on disk. Dialogs and messages are
// answered by a ModalScript, which must know what to expect before the click that opens them.
// Files live in a temporary folder of each test, while the clipboard is shared by the whole
// process and is therefore cleared in SetUp. What a load or a save leaves behind, the current file
// name and the encoding, decides what the next save proposes and writes, so the order of the calls
// within a test matters.
const QRegularExpression RandomName(QStringLiteral("^text[0-9]{4}\\.txt$"));

using zw::testing::ReadAll;
using zw::testing::WriteAll;

class ClipboardAndFilesTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Show();
        clipboard->clear();
    }

    // Another program put text on the clipboard, and the user came back.
    void OnClipboard(const QString& text) {
        clipboard->setText(text);
        // Called by hand, because a change of the clipboard alone does not update the paste
        // button; the program looks when it becomes active.
        form->ApplicationActivate();
    }

    // A step's result was written: no typed change to take back, none pending.
    void ExpectStepResult(const QString& text) {
        EXPECT_EQ(form->Memo1->Text(), text);
        EXPECT_FALSE(form->BitBtn17->isEnabled());
        EXPECT_FALSE(form->EditedSinceStep);
        EXPECT_EQ(form->Memo1->SelStart(), 0);
        EXPECT_TRUE(form->Memo1->hasFocus());
    }

    // Loads path through "Laden...".
    void Load(const QString& path) {
        // Lives for this one click, so its expectation cannot reach into a later dialog.
        ModalScript script;
        script.ExpectOpenDialog(path);
        Click(form->BitBtn6);
    }
    // Saves through "Speichern..." into path, the proposal being whatever it is.
    void Save(const QString& path) {
        ModalScript script;
        script.ExpectSaveDialog(path);
        Click(form->BitBtn7);
    }
    // What the save dialog proposes, after cancelling it.
    QString Proposal() {
        QString proposed;
        ModalScript script;
        // An empty path stands for cancelling; the callback still sees the request, and with it
        // the proposed name.
        script.ExpectSaveDialog({}, [&](const FileRequest& r) { proposed = r.fileName; });
        Click(form->BitBtn7);
        return proposed;
    }

    QString Path(const QString& name) const { return files.filePath(name); }

    QTemporaryDir files;
    // Belongs to the application, not to the fixture.
    QClipboard* clipboard = QGuiApplication::clipboard();
};

} // namespace

// --- Copy and paste ------------------------------------------------------------------

TEST_F(ClipboardAndFilesTest, CopyTakesTheWholeTextNotTheSelectionAndKeepsTheCaretAtItsStart) {
    Given(QStringLiteral("eins\r\nzwei\u00A0drei"));
    form->Memo1->SetSel(6, 4); // "zwei"
    // Disabled on purpose, so that finding it enabled later shows that copying switched it on.
    form->BitBtn2->setEnabled(false);
    Click(form->BitBtn1);
    // The system's line breaks; every other character as it is.
    EXPECT_EQ(clipboard->text(), QStringLiteral("eins\nzwei\u00A0drei"));
    EXPECT_TRUE(form->BitBtn2->isEnabled());
    // The start of the former selection: 4 letters and 2 for the line break give 6.
    EXPECT_EQ(form->Memo1->SelStart(), 6);
    EXPECT_EQ(form->Memo1->SelLength(), 0);
    EXPECT_TRUE(form->Memo1->hasFocus());
    ExpectNoStep();
}

TEST_F(ClipboardAndFilesTest, PasteReplacesTheWholeTextAsAStepThatUndoTakesBack) {
    Given("alter Text");
    form->Memo1->SetSel(2, 3);
    // One bare line feed and one bare carriage return; each must arrive as a full line break.
    OnClipboard("neu\nzwei\rdrei");
    Click(form->BitBtn2);
    ExpectStepResult("neu\r\nzwei\r\ndrei");
    ExpectStep("Einfüg.");

    ModalScript none; // no confirmation: nothing was typed since
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "alter Text");
    // Paste kept the caret first: it comes back where it stood.
    EXPECT_EQ(form->Memo1->SelStart(), 2);
}

TEST_F(ClipboardAndFilesTest, PasteWithoutTextOnTheClipboardDisablesTheButtonAndChangesNothing) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The second case has contents but no text, which must count the same as an empty clipboard.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"empty", [&] { clipboard->clear(); }},
        {"picture only", [&] { clipboard->setImage(picture); }},
    };
    for (const auto& [name, fill] : cases) {
        SCOPED_TRACE(name);
        Given("bleibt", 3);
        fill();
        form->BitBtn2->setEnabled(true); // the clipboard changed while the program was active
        Click(form->BitBtn2);
        EXPECT_FALSE(form->BitBtn2->isEnabled());
        EXPECT_EQ(form->Memo1->Text(), "bleibt");
        EXPECT_EQ(form->Memo1->SelStart(), 3);
        ExpectNoStep();
    }
}

TEST_F(ClipboardAndFilesTest, TheRightMouseButtonOnPasteTestsTheClipboardAgain) {
    OnClipboard("da");
    ASSERT_TRUE(form->BitBtn2->isEnabled());
    clipboard->clear();
    QTest::mousePress(form->BitBtn2, Qt::MiddleButton);
    QTest::mouseRelease(form->BitBtn2, Qt::MiddleButton);
    EXPECT_TRUE(form->BitBtn2->isEnabled()); // only the right button tests
    QTest::mousePress(form->BitBtn2, Qt::RightButton);
    QTest::mouseRelease(form->BitBtn2, Qt::RightButton);
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    ExpectNoStep();
}

// A disabled button gets no mouse events of its own; the press must still
// reach it from where the window system delivers it, the window.
TEST_F(ClipboardAndFilesTest, TheRightMouseButtonOnTheGreyedPasteButtonTestsTheClipboardAgain) {
    const auto pressOnPaste = [&](Qt::MouseButton button) {
        // The position is in the form's coordinates because the press goes to the form's window,
        // and Qt then finds the widget under it.
        const QPoint at = form->BitBtn2->mapTo(form, form->BitBtn2->rect().center());
        QTest::mousePress(form->windowHandle(), button, {}, at);
        QTest::mouseRelease(form->windowHandle(), button, {}, at);
    };
    OnClipboard("da");
    clipboard->clear();
    // The clipboard is empty by now, so this press is what greys the button for the rest of the
    // test.
    pressOnPaste(Qt::RightButton);
    ASSERT_FALSE(form->BitBtn2->isEnabled());
    const QString before = form->Memo1->Text();
    clipboard->setText(QStringLiteral("neu")); // while the program was not looking
    pressOnPaste(Qt::LeftButton);
    pressOnPaste(Qt::MiddleButton);
    EXPECT_FALSE(form->BitBtn2->isEnabled()); // only the right button tests
    pressOnPaste(Qt::RightButton);
    EXPECT_TRUE(form->BitBtn2->isEnabled());
    EXPECT_EQ(form->Memo1->Text(), before); // a press only tests, it does not paste
    ExpectNoStep();
}

TEST_F(ClipboardAndFilesTest, TheAboutWindowClosingTestsTheClipboardAgain) {
    OnClipboard("da");
    ModalScript script;
    script.ExpectForm(program->AboutBox->windowTitle(), [&](QDialog*) {
        // Emptied while the window is open: the button was enabled just before, so only a test
        // upon closing can grey it.
        clipboard->clear();
        return mrOk;
    });
    Click(form->BitBtn5);
    EXPECT_FALSE(form->BitBtn2->isEnabled());
}

TEST_F(ClipboardAndFilesTest, PasteTakesWhatTheFieldHoldsAndRefusesMore) {
    const int max = zw::platform::Memo::MaxLength;
    // A line break counts two.
    const QString fits = QString(max - 2, QLatin1Char('x')) + "\n";
    OnClipboard(fits);
    Given("alt");
    Click(form->BitBtn2);
    EXPECT_EQ(form->Memo1->Length(), max);
    ExpectStep("Einfüg.");

    Given("alt");
    form->Memo1->SetSel(1);
    form->KeepCaret();
    // Leaves an empty field and the step "Lösch."; finding both unchanged below shows that the
    // refused paste neither wrote text nor recorded a step.
    Click(form->BitBtn3); // another step to tell from a paste
    OnClipboard(fits + "x");
    {
        ModalScript script;
        // One letter more than fits, so the message has to name max + 1.
        script.ExpectMessage(QStringLiteral("%1 Zeichen").arg(max + 1), mrOk,
                             [](const MessageRequest& r) { EXPECT_EQ(r.type, MsgDlgType::Error); });
        Click(form->BitBtn2);
    }
    EXPECT_EQ(form->Memo1->Text(), "");
    ExpectStep("Lösch.");

    // The text ends where a zero character stands, as a field's text does.
    OnClipboard(QStringLiteral("vor") + QChar(0) + QStringLiteral("nach"));
    Click(form->BitBtn2);
    EXPECT_EQ(form->Memo1->Text(), "vor");
}

TEST_F(ClipboardAndFilesTest, PasteCountsEveryKindOfLineBreakAsTheFieldDoes) {
    const int max = zw::platform::Memo::MaxLength;
    // Each text is too long only when counted as the field does. 40000 separators at two each are
    // 80000; max - 1 letters and a separator are max + 1; max / 2 + 1 carriage returns doubled
    // exceed max whether it is odd or even. The emoji takes two QChars but counts one, which also
    // makes max + 1.
    const struct {
        const char* name;
        QString text;
        qsizetype length; // as the field counts it
    } cases[] = {
        {"paragraph separators", QString(40000, QChar::ParagraphSeparator), 80000},
        {"line separator at the end", QString(max - 1, 'x') + QChar::LineSeparator, max + 1},
        {"lone carriage returns", QString(max / 2 + 1, '\r'), 2 * (max / 2 + 1)},
        {"a character beyond the basic plane counts one", QString(max, 'x') + u"😀"_qs, max + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Given("bleibt");
        OnClipboard(c.text);
        ModalScript script;
        // The number in the message proves the way of counting, not just the refusal.
        script.ExpectMessage(QStringLiteral("mit %1 Zeichen zu lang").arg(c.length), mrOk);
        Click(form->BitBtn2);
        EXPECT_EQ(form->Memo1->Text(), "bleibt");
    }
    // The counterpart that fits: max - 2 letters plus 2 for the separator.
    OnClipboard(QString(max - 2, 'x') + QChar::ParagraphSeparator);
    Click(form->BitBtn2);
    EXPECT_EQ(form->Memo1->Length(), max);
}

TEST_F(ClipboardAndFilesTest, APastedTextForgetsTheLoadedFileAndIsSavedInTheWindowsCodePage) {
    // The literal is split because a hex escape takes in every hex digit that follows, and "e" is
    // one: "\x9Fe" would be read as a single escape. The tables further down split theirs for the
    // same reason.
    WriteAll(Path("utf8.txt"), "Gr\xC3\xBC\xC3\x9F"
                               "e");
    Load(Path("utf8.txt"));
    ASSERT_EQ(form->CurrentFileName, Path("utf8.txt"));
    OnClipboard(u"Mühle"_qs);
    Click(form->BitBtn2);
    // With the name the encoding is forgotten too: the save below writes ü as the single byte FC,
    // although the file loaded before was UTF-8.
    EXPECT_TRUE(form->CurrentFileName.isEmpty());
    EXPECT_TRUE(RandomName.match(QFileInfo(Proposal()).fileName()).hasMatch());
    Save(Path("neu.txt"));
    EXPECT_EQ(ReadAll(Path("neu.txt")), "M\xFChle");
    EXPECT_EQ(ReadAll(Path("utf8.txt")), "Gr\xC3\xBC\xC3\x9F"
                                         "e");
}

// --- Delete -------------------------------------------------------------------------

TEST_F(ClipboardAndFilesTest, DeleteKeepsTheCaretOfTheLastButtonActionForItsUndo) {
    Given("erste Zeile\r\nzweite", 4);
    Click(form->BitBtn1); // a button action keeps the caret at 4
    // Moves the caret without any button action, so 9 is not kept, and the undo below goes back to
    // 4.
    form->Memo1->SetSel(9);
    Click(form->BitBtn3);
    ExpectStepResult("");
    ExpectStep("Lösch.");
    EXPECT_EQ(form->Label2->text(), "0");
    // An empty field leaves nothing to copy.
    EXPECT_FALSE(form->BitBtn1->isEnabled());

    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "erste Zeile\r\nzweite");
    EXPECT_EQ(form->Memo1->SelStart(), 4);
}

// --- Load -----------------------------------------------------------------------------

TEST_F(ClipboardAndFilesTest, LoadOffersTheFilterOfTheSettingAndReplacesTheTextAsAStep) {
    WriteAll(Path("brief.txt"), "Lieber Hans,\ngr\xFC\xDF dich");
    Given("vorher", 5);
    // The setting separates the label and the patterns with a bar and the patterns with
    // semicolons; the request must carry them in Qt's form, with brackets and spaces.
    program->Settings.Dateimaske = "Texte|*.txt;*.asc";
    {
        ModalScript script;
        script.ExpectOpenDialog(Path("brief.txt"), [](const FileRequest& r) {
            EXPECT_EQ(r.nameFilters.join(";;"), "Texte (*.txt *.asc)");
            EXPECT_EQ(r.options, zw::platform::ofHideReadOnly | zw::platform::ofFileMustExist);
        });
        Click(form->BitBtn6);
    }
    ExpectStepResult(u"Lieber Hans,\r\ngrüß dich"_qs);
    ExpectStep("Laden");
    EXPECT_EQ(form->CurrentFileName, Path("brief.txt"));

    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "vorher");
    EXPECT_EQ(form->Memo1->SelStart(), 5);
}

TEST_F(ClipboardAndFilesTest, ALoadThatCannotOpenSaysSoAndLeavesAStepThatGivesTheSameText) {
    // Only a.txt is written; weg.txt is not there, which is what makes the second load fail.
    WriteAll(Path("a.txt"), "aus a");
    Load(Path("a.txt"));
    // A load leaves the caret at the start, so the character lands before the text: "!aus a".
    TypeCharacter("!");
    {
        ModalScript script;
        script.ExpectOpenDialog(Path("weg.txt"));
        script.ExpectMessage("Das Laden der Datei", mrOk, [&](const MessageRequest& r) {
            EXPECT_EQ(r.text, "Das Laden der Datei " + Path("weg.txt") +
                                  "\r\nist mysteriöserweise fehlgeschlagen...!?!"
                                  "\r\nDie Datei oder der Ordner existiert nicht");
            EXPECT_EQ(r.type, MsgDlgType::Warning);
            EXPECT_EQ(r.buttons, zw::platform::mbOK);
        });
        Click(form->BitBtn6);
    }
    EXPECT_EQ(form->Memo1->Text(), "!aus a");
    EXPECT_EQ(form->CurrentFileName, Path("a.txt"));
    // The step is recorded although nothing was loaded, so the undo below gives back the text that
    // is already there.
    ExpectStep("Laden");
    ModalScript none; // the step cleared the typed change: no confirmation
    Click(form->BitBtn10);
    EXPECT_EQ(form->Memo1->Text(), "!aus a");
}

TEST_F(ClipboardAndFilesTest, AFileOfMoreThan32758BytesIsRefused) {
    // One file well above the limit and one exactly at it; the second must still load.
    WriteAll(Path("gross.txt"), QByteArray(40000, 'x'));
    WriteAll(Path("passt.txt"), QByteArray(zw::platform::MaxTextFileSize, 'x'));
    Given("bleibt");
    {
        ModalScript script;
        script.ExpectOpenDialog(Path("gross.txt"));
        script.ExpectMessage("Text ist größer als 32 KB", mrOk, [&](const MessageRequest& r) {
            EXPECT_EQ(r.text, "Text ist größer als 32 KB\r\nDie Datei " + Path("gross.txt") +
                                  " hat 40.000 Bytes; geladen werden höchstens 32.758 Bytes.");
            EXPECT_EQ(r.type, MsgDlgType::Error);
        });
        Click(form->BitBtn6);
    }
    EXPECT_EQ(form->Memo1->Text(), "bleibt");
    EXPECT_TRUE(form->CurrentFileName.isEmpty());

    Load(Path("passt.txt"));
    EXPECT_EQ(form->Memo1->Length(), zw::platform::MaxTextFileSize);
}

TEST_F(ClipboardAndFilesTest, AUtf16FileLoadsWholeAndIsSavedBackAsUtf16) {
    // The length is given because the bytes contain zeros, at which a plain literal would end. Two
    // bytes of byte order mark and six characters of two bytes each make 14.
    const QByteArray bytes("\xFF\xFEG\0r\0\xFC\0\r\0\n\0!\0", 14);
    WriteAll(Path("u.txt"), bytes);
    Load(Path("u.txt"));
    EXPECT_EQ(form->Memo1->Text(), u"Grü\r\n!"_qs);
    EXPECT_EQ(form->CurrentFileName, Path("u.txt"));
    EXPECT_EQ(Proposal(), Path("u.txt"));
    Save(Path("u.txt"));
    // Compared byte by byte, so the byte order mark must come back as well.
    EXPECT_EQ(ReadAll(Path("u.txt")), bytes);
}

TEST_F(ClipboardAndFilesTest, AFileWithAZeroByteLoadsUpToItWithAWarningAndIsNotTheCurrentFile) {
    // Loaded first so that there is a current file name for the next load to clear.
    WriteAll(Path("vorher.txt"), "vorher");
    Load(Path("vorher.txt"));
    // 6 letters, the zero and 4 more letters: 11 bytes, given explicitly so that "Rest" is not
    // lost.
    const QByteArray bytes("Anfang\0Rest", 11);
    WriteAll(Path("null.txt"), bytes);
    {
        ModalScript script;
        script.ExpectOpenDialog(Path("null.txt"));
        script.ExpectMessage("Nullzeichen", mrOk, [&](const MessageRequest& r) {
            EXPECT_TRUE(r.text.contains(Path("null.txt")));
            EXPECT_EQ(r.type, MsgDlgType::Warning);
            // The text is in the field while the warning is open.
            EXPECT_EQ(form->Memo1->Text(), "Anfang");
        });
        Click(form->BitBtn6);
    }
    ExpectStep("Laden");
    EXPECT_TRUE(form->CurrentFileName.isEmpty());
    EXPECT_TRUE(RandomName.match(QFileInfo(Proposal()).fileName()).hasMatch());
    // The rest behind the zero is missing from the field, but the file still has it.
    EXPECT_EQ(ReadAll(Path("null.txt")), bytes);
}

TEST_F(ClipboardAndFilesTest, CancellingEitherDialogChangesNothingAndRecordsNoStep) {
    form->CheckBox2->setChecked(true); // stay on top: lifted while the dialog is open
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "save");
        Given("bleibt", 4);
        // Set by hand, with no such file on disk: a cancelled dialog must keep the name, and the
        // check at the end shows that nothing was written under it.
        form->CurrentFileName = Path("vorher.txt");
        ModalScript script;
        const auto lifted = [&](const FileRequest&) {
            EXPECT_EQ(zw::platform::GetFormStyle(form), FormStyle::Normal);
        };
        if (open) {
            script.ExpectOpenDialog({}, lifted);
        } else {
            script.ExpectSaveDialog({}, lifted);
        }
        Click(open ? form->BitBtn6 : form->BitBtn7);
        // Stay on top is lifted for the dialog only and must be back after a cancel too.
        EXPECT_EQ(zw::platform::GetFormStyle(form), FormStyle::StayOnTop);
        EXPECT_EQ(form->Memo1->Text(), "bleibt");
        EXPECT_EQ(form->Memo1->SelStart(), 4);
        EXPECT_EQ(form->CurrentFileName, Path("vorher.txt"));
        EXPECT_TRUE(form->BitBtn17->isEnabled());
        ExpectNoStep();
    }
    EXPECT_FALSE(QFileInfo::exists(Path("vorher.txt")));
}

// --- Save -----------------------------------------------------------------------------

TEST_F(ClipboardAndFilesTest, SaveOffersARandomNameTheLoadedFileOrTheReadmeFile) {
    Given("neu");
    // A second generator with the same seed foretells the number, provided the program draws once
    // and with the same bound. It is padded to four digits: a draw of 42 would give text0042.txt.
    program->Random.seed(7);
    QRandomGenerator same(7);
    const QString expected =
        QStringLiteral("text%1.txt").arg(same.bounded(10000), 4, 10, QChar('0'));
    QString proposed;
    {
        ModalScript script;
        script.ExpectSaveDialog({}, [&](const FileRequest& r) {
            proposed = r.fileName;
            EXPECT_EQ(r.caption, "Speichern");
            // Fixed, whatever the load dialog's setting says.
            EXPECT_EQ(r.nameFilters.join(";;"),
                      "Alle Dateien (*);;Textdateien / HTML-Dateien (*.TXT *.HTM)");
            EXPECT_EQ(r.options, zw::platform::ofOverwritePrompt | zw::platform::ofHideReadOnly |
                                     zw::platform::ofPathMustExist |
                                     zw::platform::ofNoReadOnlyReturn);
        });
        program->Settings.Dateimaske = "Texte|*.txt";
        Click(form->BitBtn7);
    }
    EXPECT_EQ(QFileInfo(proposed).fileName(), expected);

    WriteAll(Path("geladen.txt"), "geladen");
    Load(Path("geladen.txt"));
    EXPECT_EQ(Proposal(), Path("geladen.txt"));
    // A deleted text forgets its file.
    Click(form->BitBtn3);
    Given("wieder neu");
    EXPECT_TRUE(QFileInfo(Proposal()).fileName().contains(RandomName));

    // The built-in read-me text as the About window inserts it.
    form->Memo1->SetText("Kurzanleitung");
    // The read-me name is proposed only while the inserted text is untouched. The flag is cleared
    // here, and the character typed below sets it again and brings back a random name.
    form->Memo1->SetModified(false);
    form->ReadmeInserted = true;
    EXPECT_EQ(Proposal(), form->ReadmeFileName);
    EXPECT_EQ(QFileInfo(form->ReadmeFileName).fileName(), "README.TXT");
    form->Memo1->SetSel(0);
    TypeCharacter("x");
    EXPECT_TRUE(QFileInfo(Proposal()).fileName().contains(RandomName));
}

TEST_F(ClipboardAndFilesTest, AProposedNameLongerThanTheNameBoxIsCutKeepingItsFolder) {
    const QString longName = QString(100, QLatin1Char('n'));
    Given("Text");
    form->CurrentFileName = Path(longName);
    // The limit of 79 applies to the file name without its folder: 100 letters become 79, and a
    // name of exactly 79 stays whole.
    EXPECT_EQ(Proposal(), Path(longName.left(79)));
    form->CurrentFileName = Path(longName.left(79));
    EXPECT_EQ(Proposal(), Path(longName.left(79)));
}

TEST_F(ClipboardAndFilesTest, FilesComeBackByteForByteApartFromTheirLineBreaks) {
    // The bytes on disk, the text the field must show for them, and the bytes a save must then
    // write.
    struct Case {
        const char* name;
        QByteArray file;
        QString text;
        QByteArray saved;
    };
    // The first file mixes all three kinds of line break, and each is saved as CR LF. The UTF-8
    // files show that a byte order mark is neither added nor dropped.
    const Case cases[] = {
        {"windows",
         "Gr\xFC\xDF"
         "e\n\x80 5\r\n\x84"
         "a\x93\r",
         u"Grüße\r\n€ 5\r\n„a“\r\n"_qs,
         "Gr\xFC\xDF"
         "e\r\n\x80 5\r\n\x84"
         "a\x93\r\n"},
        {"utf8",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x86\x92\n",
         u"Grüße →\r\n"_qs,
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x86\x92\r\n"},
        {"utf8 with bom", "\xEF\xBB\xBF\xC3\xA4\r\n", u"ä\r\n"_qs, "\xEF\xBB\xBF\xC3\xA4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(Path("ein.txt"), c.file);
        Load(Path("ein.txt"));
        EXPECT_EQ(form->Memo1->Text(), c.text);
        // Expects nothing: these characters fit the encoding of their file, so the save must not
        // ask.
        ModalScript noQuestion;
        Save(Path("aus.txt"));
        EXPECT_EQ(ReadAll(Path("aus.txt")), c.saved);
        EXPECT_EQ(form->CurrentFileName, Path("aus.txt"));
    }
}

TEST_F(ClipboardAndFilesTest, ACharacterOutsideTheCodePageIsSavedOnlyAfterTheQuestion) {
    Given(u"Pfeil → hier"_qs);
    // The arrow has no place in the Windows code page; the question names it together with its
    // code point.
    const QString question = u"„→“ (U+2192)"_qs;
    {
        ModalScript script;
        script.ExpectSaveDialog(Path("pfeil.txt"));
        script.ExpectMessage(question, mrNo, [](const MessageRequest& r) {
            EXPECT_EQ(r.type, MsgDlgType::Confirmation);
            EXPECT_EQ(r.buttons, zw::platform::mbYes | zw::platform::mbNo);
            EXPECT_TRUE(r.text.contains("UTF-8"));
        });
        Click(form->BitBtn7);
    }
    // The path was already chosen when the question came, so a no must leave neither a file nor a
    // new current name.
    EXPECT_FALSE(QFileInfo::exists(Path("pfeil.txt")));
    EXPECT_TRUE(form->CurrentFileName.isEmpty());
    {
        ModalScript script;
        script.ExpectSaveDialog(Path("pfeil.txt"));
        script.ExpectMessage(question, mrYes);
        Click(form->BitBtn7);
    }
    // A yes writes the whole text as UTF-8, the arrow as E2 86 92.
    EXPECT_EQ(ReadAll(Path("pfeil.txt")), "Pfeil \xE2\x86\x92 hier");
    EXPECT_EQ(form->CurrentFileName, Path("pfeil.txt"));
    // The file is UTF-8 now: the next save asks nothing.
    TypeCharacter(u"ü"_qs);
    Save(Path("pfeil.txt"));
    EXPECT_EQ(ReadAll(Path("pfeil.txt")), "\xC3\xBCPfeil \xE2\x86\x92 hier");

    // A Windows file keeps its code page as long as it can.
    WriteAll(Path("win.txt"), "M\xFChle");
    // Loading this file switches the encoding from UTF-8 back to the code page, so the arrow typed
    // below raises the question again.
    Load(Path("win.txt"));
    Save(Path("win.txt"));
    EXPECT_EQ(ReadAll(Path("win.txt")), "M\xFChle");
    TypeCharacter(u"→"_qs);
    ModalScript script;
    script.ExpectSaveDialog(Path("win.txt"));
    script.ExpectMessage(question, mrNo);
    Click(form->BitBtn7);
    // After a no the file still has the bytes of the save before it.
    EXPECT_EQ(ReadAll(Path("win.txt")), "M\xFChle");
}

TEST_F(ClipboardAndFilesTest, AFailedSaveSaysSoAndKeepsTheCurrentFileName) {
    // Runs one save that must fail; reason is the last line of the message, the text of the
    // system's error.
    const auto expectFailure = [&](const QString& path, const QString& reason) {
        ModalScript script;
        script.ExpectSaveDialog(path);
        script.ExpectMessage("Das Speichern der Datei", mrOk, [&](const MessageRequest& r) {
            EXPECT_EQ(r.text, "Das Speichern der Datei " + path +
                                  "\r\nist mysteriöserweise fehlgeschlagen...!?! "
                                  "(evtl. Platte voll?)\r\n" +
                                  reason);
            EXPECT_EQ(r.type, MsgDlgType::Error);
        });
        Click(form->BitBtn7);
    };
    Given("Text");
    expectFailure(Path("fehlt/neu.txt"), "Die Datei oder der Ordner existiert nicht");
    EXPECT_TRUE(form->CurrentFileName.isEmpty());
    // The missing folder is not created on the way.
    EXPECT_FALSE(QFileInfo::exists(Path("fehlt")));

    QDir(files.path()).mkdir("klein");
    zw::testing::SmallFileSystem disk(Path("klein"), 64);
    // The half above needs no rights and has run by now; only the full disk is skipped.
    if (!disk.ok()) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    WriteAll(Path("klein/alt.txt"), "alter Text");
    Load(Path("klein/alt.txt"));
    // A text of the greatest length, so that it does not fit on the small disk.
    form->Memo1->SetText(QString(zw::platform::Memo::MaxLength, QLatin1Char('x')));
    // Different from the path saved to, so that a name taken over by the failed save would show.
    form->CurrentFileName = Path("vorher.txt");
    expectFailure(Path("klein/alt.txt"), "Kein Speicherplatz auf dem Gerät");
    // The old contents must survive, so the file may not be emptied before the new text is
    // completely written.
    EXPECT_EQ(ReadAll(Path("klein/alt.txt")), "alter Text");
    // Hidden files are listed as well, so that a half-written temporary file left behind would be
    // found.
    EXPECT_EQ(QDir(Path("klein")).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.txt"});
    EXPECT_EQ(form->CurrentFileName, Path("vorher.txt"));
    EXPECT_EQ(form->Memo1->Length(), zw::platform::Memo::MaxLength);
}

TEST(ZeroPad, PadsTheUnsigned16BitDigitsAndNeverCuts) {
    // Only the low 16 bits count, read as unsigned, so -1 becomes 65535. The width is a minimum:
    // 12345 keeps its five digits at width 4, and width 0 adds nothing.
    const std::tuple<int, int, const char*> cases[] = {
        {42, 4, "0042"},     {0, 4, "0000"},   {9999, 4, "9999"},
        {12345, 4, "12345"}, {-1, 4, "65535"}, {7, 0, "7"},
    };
    for (const auto& [number, width, expected] : cases) {
        EXPECT_EQ(TForm1::ZeroPad(number, width), expected) << number << " " << width;
    }
}
