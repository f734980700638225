// The start-up duties the About window's creation carries.
#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "info/about_box.h"
#include "info/help_box.h"
#include "info/program_texts.h"
#include "info/text_scrambling.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace zw::shell;

namespace {

// Each test starts the program itself, after it has set up what the start
// may ask.
class StartUp : public zw::testing::MainWindowFixture {
  protected:
    // Leaves out the base class's SetUp on purpose. Until a test has called Start, it mustn't use
    // program or form.
    void SetUp() override {}
};

} // namespace

TEST_F(StartUp, ACorruptedTextShowsTheErrorAndEndsWithoutAskingOrShowingAnything) {
    const auto stored = zw::info::StoredProgramTexts();
    // This copies the table entries only. Their data pointers still lead to the program's constant
    // bytes, so the text to be damaged needs a copy of its own below.
    std::vector<zw::info::ScrambledText> texts(stored.begin(), stored.end());
    ASSERT_GE(texts.size(), 2u);
    std::vector<unsigned char> corrupted(texts[1].data, texts[1].data + texts[1].size);
    corrupted[0] ^= 0x20;
    // The length and the key stay as stored, so the flipped bit is the only fault. The buffer has
    // to outlive the start, because the entry merely points to it.
    texts[1].data = corrupted.data();

    zw::testing::ModalScript script; // fails the test for any further question
    script.ExpectMessage("Programmtexte", zw::platform::mrOk, [](const auto& request) {
        EXPECT_EQ(request.type, zw::platform::MsgDlgType::Error);
        EXPECT_EQ(request.buttons, zw::platform::mbOK);
    });
    Start({.texts = texts});

    EXPECT_TRUE(program->StartFailed);
    EXPECT_EQ(script.Asked().size(), 1u); // the error once, no close question
    // Goes through all top-level windows of the application, hidden ones included, so a window
    // shown by mistake is caught whichever it is, and named in the message.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    // Closing once more asks nothing either.
    EXPECT_TRUE(form->close());
}

TEST_F(StartUp, GoodTextsStartWithoutAnyQuestion) {
    // A script without expected messages fails the test as soon as the program asks something.
    zw::testing::ModalScript noQuestions;
    Start();
    EXPECT_FALSE(program->StartFailed);
    EXPECT_EQ(program->Texts.ProgramName, "Zettelwerk");
    EXPECT_EQ(program->AboutBox->windowTitle(), "Zettelwerk - Info");
}

TEST_F(StartUp, TheProgramNameOfTheTextsTitlesTheMainAndTheAboutWindow) {
    // Another name than the designed captions, so that only the start-up's
    // own titling can give these captions.
    const std::string name = "Notizblock";
    const auto stored = zw::info::StoredProgramTexts();
    std::vector<zw::info::ScrambledText> texts(stored.begin(), stored.end());
    // The key has to be made for the new name. With the old entry's key the text wouldn't pass its
    // check and the start would fail before titling a window.
    const std::uint32_t key = zw::info::KeyFor("ProgramName", name);
    const std::vector<unsigned char> scrambled = zw::info::Scramble(name, key);
    bool replaced = false;
    for (zw::info::ScrambledText& text : texts) {
        if (std::string_view(text.role) == "ProgramName") {
            text = {text.role, key, scrambled.data(), scrambled.size()};
            replaced = true;
        }
    }
    // Without this check, a table that lacks the role would start with its texts unchanged, and
    // the title checks would fail for a misleading reason.
    ASSERT_TRUE(replaced);

    zw::testing::ModalScript noQuestions;
    Start({.texts = texts});
    ASSERT_FALSE(program->StartFailed);
    EXPECT_EQ(program->AboutBox->windowTitle(), "Notizblock - Info");
    EXPECT_EQ(form->windowTitle(), "Notizblock 1");
    // The form keeps its title in a member of its own besides Qt's window title, and both have to
    // carry the new name.
    EXPECT_EQ(form->WindowTitle, "Notizblock 1");
}

namespace {

// A copy of the built program file (or of another built file), changed by
// change.
QString ChangedCopy(const QTemporaryDir& folder, const std::function<void(QByteArray&)>& change,
                    const QString& built = QStringLiteral(ZW_PROGRAM_FILE)) {
    // The checks here are EXPECT and not ASSERT, because GoogleTest's fatal assertions can be used
    // only in functions that return void.
    QFile original(built);
    EXPECT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    // The change gets the whole content and may also alter its length, as the cases that add or
    // drop a byte do.
    change(bytes);
    // The copy keeps the built file's name, so two files can share a folder only if their names
    // differ.
    const QString copy = folder.filePath(QFileInfo(built).fileName());
    QFile file(copy);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return copy;
}

} // namespace

TEST_F(StartUp, TheProgramFileAndModuleAsBuiltStartWithoutAQuestion) {
    QTemporaryDir folder;
    // An empty change gives a copy that is equal byte for byte, which shows that copying alone
    // doesn't raise the question.
    const QString copy = ChangedCopy(folder, [](QByteArray&) {});
    const QString module = ChangedCopy(
        folder, [](QByteArray&) {}, QStringLiteral(ZW_WINDOWS_MODULE_FILE));
    zw::testing::ModalScript noQuestions;
    Start({.programFile = copy, .windowsModule = module});
    EXPECT_FALSE(program->StartFailed);
}

TEST_F(StartUp, AChangedWindowsModuleAsksNamingItAndNoEnds) {
    QTemporaryDir folder;
    // With a folder for each file, neither path can be the beginning of the other. The two checks
    // on the message text can then tell which file it names.
    QTemporaryDir moduleFolder;
    const QString copy = ChangedCopy(folder, [](QByteArray&) {});
    const QString module = ChangedCopy(
        moduleFolder, [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 1); },
        QStringLiteral(ZW_WINDOWS_MODULE_FILE));
    {
        zw::testing::ModalScript script;
        script.ExpectMessage("Programmdatei", zw::platform::mrNo, [&](const auto& request) {
            EXPECT_TRUE(request.text.contains(module)) << request.text.toStdString();
            EXPECT_FALSE(request.text.contains(copy)) << "names the intact program file";
        });
        Start({.programFile = copy, .windowsModule = module});
        EXPECT_TRUE(program->StartFailed);
        EXPECT_FALSE(form->isVisible());
        // Ends the program before the settings file is looked for, so that a file written on the
        // way out would be found too.
        End();
    }
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}

TEST_F(StartUp, AChangedProgramFileAsksAndNoEndsWithoutSavingSettings) {
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> change;
    };
    const Case cases[] = {
        {"one bit in the middle",
         [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 1); }},
        {"the first byte", [](QByteArray& b) { b[0] = char(b[0] ^ 0x40); }},
        {"a byte added", [](QByteArray& b) { b.append('\0'); }},
        {"the last byte gone", [](QByteArray& b) { b.chop(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        // Each case gets a fresh copy in a new folder, so changes don't add up from case to case.
        const QString copy = ChangedCopy(folder, c.change);
        {
            zw::testing::ModalScript script;
            script.ExpectMessage("Programmdatei", zw::platform::mrNo, [](const auto& request) {
                EXPECT_EQ(request.type, zw::platform::MsgDlgType::Warning);
                EXPECT_EQ(request.buttons, zw::platform::mbYes | zw::platform::mbNo);
            });
            Start({.programFile = copy});
            EXPECT_TRUE(program->StartFailed);
            EXPECT_FALSE(form->isVisible());
            // Page 0 is the state before the help has shown a page; after a successful start it
            // stands at 1.
            EXPECT_EQ(program->HelpBox->CurrentPage, 0); // no page built
            EXPECT_TRUE(form->close());                  // and no close question
            End();
        }
        // Checked after each case, so a settings file shows up under the name of the case that
        // first wrote it.
        EXPECT_FALSE(QFile::exists(SettingsFile()));
    }
}

TEST_F(StartUp, AnUnreadableProgramFileCountsAsChangedAndYesStartsAnyway) {
    QTemporaryDir folder;
    zw::testing::ModalScript script;
    script.ExpectMessage("Programmdatei", zw::platform::mrYes);
    // The new folder is empty, so this path leads to no file and there is nothing to read or
    // compare.
    Start({.programFile = folder.filePath(QStringLiteral("nicht-da"))});
    EXPECT_FALSE(program->StartFailed);
    EXPECT_EQ(form->windowTitle(), "Zettelwerk 1");
    EXPECT_EQ(program->HelpBox->CurrentPage, 1);
    End();
    // The counterpart to answering No: a program started with Yes saves its settings at the end
    // like any other run.
    EXPECT_TRUE(QFile::exists(SettingsFile()));
}

TEST_F(StartUp, YesStartsAChangedProgramFileAsUsual) {
    QTemporaryDir folder;
    // Flips a bit a third of the way in, another place than the tests that answer No, and keeps
    // the file's length.
    const QString copy =
        ChangedCopy(folder, [](QByteArray& b) { b[b.size() / 3] = char(b[b.size() / 3] ^ 0x10); });
    zw::testing::ModalScript script;
    script.ExpectMessage("Programmdatei", zw::platform::mrYes);
    Start({.programFile = copy});
    EXPECT_FALSE(program->StartFailed);
    Show();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Zettelwerk 1");
}
