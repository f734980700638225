#pragma once

#include "dialogs/break_removal_query.h"
#include "dialogs/options_box.h"
#include "dialogs/quote_query.h"
#include "dialogs/replace_pairs_dialog.h"
#include "dialogs/wrap_query.h"
#include "info/help_box.h"
#include "info/program_file_check.h"
#include "info/program_texts.h"
#include "platform/memo.h"
#include "platform/profile_file.h"
#include "print/print_box.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/settings_file.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zw::testing {

// The program with folders of its own for the title registry and the settings
// file, started by the test; and what a person does to its windows.
//
// SetUp starts the program afresh, not shown. Start options are given by
// name: Start({.arguments = {"/M"}}).
class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }

    // Ends the running program, removes the settings file its end wrote and
    // starts anew. The window is not shown yet.
    void Start(shell::StartOptions options = {}) {
        End();
        QFile::remove(SettingsFile());
        StartAgain(std::move(options));
    }

    // Ends the running program and starts anew with the settings file as it
    // is: the one the last run wrote, or one the test wrote.
    void StartAgain(shell::StartOptions options = {}) {
        End();
        program = NewProgram(std::move(options));
        form = program->Form1.get();
    }

    // Shows the main window as the program does and waits until it is there.
    void Show() {
        program->ShowMainForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Ends the program: its windows close and the settings file is written.
    void End() {
        form = nullptr;
        program.reset();
    }

    // A further program beside the test's own, with the same folders; the
    // texts are the stored ones unless options name others.
    std::unique_ptr<shell::Program> NewProgram(shell::StartOptions options = {}) const {
        if (options.registryFolder.isEmpty()) {
            options.registryFolder = registry.path();
        }
        if (options.settingsFile.isEmpty()) {
            options.settingsFile = SettingsFile();
        }
        if (options.texts.empty()) {
            options.texts = info::StoredProgramTexts();
        }
        if (options.programFile.isEmpty()) {
            options.programFile = IntactProgramFile();
        }
        return std::make_unique<shell::Program>(std::move(options));
    }

    // A program file as the build leaves it, with its digest, for the
    // start-up check: a small one, made once for the test executable.
    static QString IntactProgramFile() {
        static QTemporaryDir folder;
        static const QString file = [] {
            const QString copy = folder.filePath(QStringLiteral("zettelwerk"));
            QString error;
            if (!QFile::copy(QStringLiteral(ZW_SMALL_PROGRAM_FILE), copy) ||
                !info::StampProgramFile(copy, &error)) {
                ADD_FAILURE() << "no program file to start with: " << error.toStdString();
            }
            return copy;
        }();
        return file;
    }

    QString SettingsFile() const {
        return settingsFolder.filePath(QStringLiteral("zettelwerk.INI"));
    }
    // Ends the running program, whose end would write the file again, and
    // writes a settings file that holds keys (lines "Key=value\r\n") for
    // the next start.
    void WriteSettingsFile(const QByteArray& keys) {
        End();
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Zettelwerk]\r\n" + keys);
    }
    // The value of key in the settings file; empty when it holds none.
    QString SettingsKey(const char* key) const {
        return platform::ProfileFile(SettingsFile())
            .readString(shell::SettingsSection, QString::fromLatin1(key), {});
    }

    // The field holds text with the caret at caret, as if typed.
    void Given(const QString& text, int caret = 0) {
        form->Memo1->SetText(QString());
        form->Memo1->SetText(text);
        form->Memo1->SetSel(caret, 0);
    }

    void Click(QPushButton* button) {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // One character typed into the field (umlauts included).
    void TypeCharacter(const QString& c) {
        QTest::sendKeyEvent(QTest::Click, form->Memo1, Qt::Key_unknown, c, Qt::NoModifier);
    }

    // The five format labels "HTML", "WIN", "DOS", "ohne" and "MIME".
    std::vector<QLabel*> FormatLabels() const {
        return {form->Label3, form->Label4, form->Label5, form->Label6, form->Label7};
    }

    // The colour a label's caption is drawn in.
    static QColor TextColour(const QLabel* label) {
        return label->palette().color(label->foregroundRole());
    }
    // The desktop's colour for text (black on a light desktop) and for greyed
    // text.
    static QColor BlackText() { return QApplication::palette().color(QPalette::WindowText); }
    static QColor GreyText() { return QApplication::palette().color(QPalette::PlaceholderText); }

    // The undo button's caption while no step is recorded.
    inline static const QString NothingToUndo = QStringLiteral("R&ückgän.");

    // Nothing is recorded for undo.
    void ExpectNoStep(const std::string& what = {}) {
        EXPECT_EQ(form->BitBtn10->text(), NothingToUndo) << what;
        EXPECT_FALSE(form->BitBtn10->isEnabled()) << what;
    }

    // The last step recorded is the one with shortLabel, and undo can take it
    // back.
    void ExpectStep(const QString& shortLabel, const std::string& what = {}) {
        EXPECT_EQ(form->BitBtn10->text(), QStringLiteral("R&ü.") + shortLabel) << what;
        EXPECT_TRUE(form->BitBtn10->isEnabled()) << what;
    }

    // The nine windows, each made now if it was not there yet.
    std::vector<shell::ProgramWindow> AllWindows() const {
        program->HelpBox.get();
        program->QueryBoxUmbruch.get();
        program->QueryBoxQuote.get();
        program->QueryBoxUmbrEntf.get();
        program->PrintBox.get();
        program->OptionsBox.get();
        program->QueryBoxReplace.get();
        return program->Windows();
    }

    QTemporaryDir registry;
    QTemporaryDir settingsFolder;
    std::unique_ptr<shell::Program> program;
    shell::TForm1* form = nullptr;
};

} // namespace zw::testing
