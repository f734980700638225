#pragma once

#include "info/program_texts.h"
#include "platform/memo.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zw::testing {

// The program started afresh with its main window shown, with a folder of its
// own for the title registry and the settings file; and what a person does
// to the window.
class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }

    // Starts the program anew, without a settings file; options may set what
    // else the start needs (the registry and settings file are filled in).
    void Start(shell::StartOptions options = {}) {
        program.reset();
        QFile::remove(SettingsFile());
        options.registryFolder = folder.path();
        options.settingsFile = SettingsFile();
        if (options.texts.empty()) {
            options.texts = info::StoredProgramTexts();
        }
        program = std::make_unique<shell::Program>(std::move(options));
        form = program->Form1.get();
        program->ShowMainForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    QString SettingsFile() const { return folder.filePath(QStringLiteral("zettelwerk.INI")); }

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

    QTemporaryDir folder;
    std::unique_ptr<shell::Program> program;
    shell::TForm1* form = nullptr;
};

} // namespace zw::testing
