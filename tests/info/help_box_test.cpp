// The help window: its pages, the page buttons and how it opens.
#include "common/main_window_fixture.h"
#include "dialogs/options_box.h"
#include "info/about_box.h"
#include "info/help_box.h"
#include "platform/memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using zw::info::THelpBox;

namespace {

class HelpBoxTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        help = program->HelpBox.get();
    }

    // Opens the help as the About window's help button does and waits until
    // it is the active window.
    void OpenHelp() {
        help->ShowHelpWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    }

    void ExpectPage(int page, bool previousEnabled, bool nextEnabled) {
        EXPECT_EQ(help->CurrentPage, page);
        EXPECT_EQ(help->Panel1->text(), QStringLiteral("Seite %1 / 6").arg(page));
        EXPECT_EQ(help->BitBtn3->isEnabled(), previousEnabled) << "page " << page;
        EXPECT_EQ(help->BitBtn4->isEnabled(), nextEnabled) << "page " << page;
    }

    THelpBox* help = nullptr;
};

// The pages as designed: how many pieces each has, and what follows each
// piece (0 nothing, 1 a space, 2 a line break, 3 a blank line).
const std::vector<std::vector<int>> Recipes = {
    {3, 1, 3, 3, 3, 1, 1, 1, 1, 0}, {1, 1, 3, 3, 1, 3, 1, 0}, {3, 1, 1, 3, 3, 3, 2, 0},
    {3, 1, 3, 1, 1, 3, 0},          {1, 3, 3, 3, 0},          {3, 3, 0},
};

} // namespace

TEST_F(HelpBoxTest, StartsOnPageOneWithItsSizesFromTheControls) {
    ExpectPage(1, false, true);
    EXPECT_FALSE(help->isVisible());
    // At the designed sizes: at least 593 x 188, opening at 593 x 544.
    EXPECT_EQ(help->minimumSize(), QSize(593, 188));
    EXPECT_EQ(help->size(), QSize(593, 544));
    OpenHelp();
    ExpectPage(1, false, true);
    EXPECT_TRUE(help->Memo1->isReadOnly());
    EXPECT_EQ(help->windowTitle(), "Zettelwerk - Hilfe");
}

TEST_F(HelpBoxTest, EveryPageIsBuiltByItsRecipeAndFitsItsBuffer) {
    const zw::info::ProgramTexts& texts = program->Texts;
    const QString separators[] = {"", " ", "\r\n", "\r\n\r\n"};
    int piece = 0;
    for (int page = 1; page <= 6; ++page) {
        const QString title = texts.HelpTitles[std::size_t(page - 1)];
        EXPECT_FALSE(title.isEmpty()) << "page " << page;
        QString expected = title + "\r\n\r\n";
        for (const int separator : Recipes[std::size_t(page - 1)]) {
            const QString& text = texts.HelpPieces[std::size_t(piece)];
            EXPECT_FALSE(text.trimmed().isEmpty()) << "piece " << piece + 1;
            // A piece with its separator fills at most 254 characters.
            EXPECT_LE(text.toUcs4().size() + separators[separator].size(), 254)
                << "piece " << piece + 1;
            expected += text + separators[separator];
            ++piece;
        }
        EXPECT_LE(expected.toUcs4().size(), 1999) << "page " << page;
        help->ShowHelpPage(page);
        EXPECT_EQ(help->Memo1->Text(), expected) << "page " << page;
    }
    EXPECT_EQ(piece, 41);
}

TEST_F(HelpBoxTest, FiveTurnsReachTheLastPageAndFurtherClicksDoNothing) {
    OpenHelp();
    for (int page = 2; page <= 6; ++page) {
        Click(help->BitBtn4);
        ExpectPage(page, true, page < 6);
    }
    const QString lastPage = help->Memo1->Text();
    QTest::mouseClick(help->BitBtn4, Qt::LeftButton); // disabled
    help->BitBtn4Click();                             // and the handler itself
    ExpectPage(6, true, false);
    EXPECT_EQ(help->Memo1->Text(), lastPage);
    // And back again to the first.
    for (int page = 5; page >= 1; --page) {
        Click(help->BitBtn3);
        ExpectPage(page, page > 1, true);
    }
    help->BitBtn3Click();
    ExpectPage(1, false, true);
}

TEST_F(HelpBoxTest, ClosingHidesTheHelpAndItReopensOnTheSamePage) {
    OpenHelp();
    Click(help->BitBtn4);
    Click(help->BitBtn4);
    Click(help->BitBtn2);
    EXPECT_FALSE(help->isVisible());
    OpenHelp();
    ExpectPage(3, true, true);
}

TEST_F(HelpBoxTest, WhileTheOptionsAreOpenTheHelpShowsTheirPageWithBothButtons) {
    Show();
    OpenHelp();
    for (int i = 0; i < 5; ++i) {
        Click(help->BitBtn4);
    }
    ExpectPage(6, true, false);
    auto* options = program->OptionsBox.get();
    options->ShowOptions();
    ASSERT_TRUE(QTest::qWaitForWindowActive(options));
    OpenHelp();
    ExpectPage(4, true, true);

    // Active again on page 4: the text is not built anew, so the reader keeps
    // the place.
    help->resize(help->minimumSize());
    QScrollBar* bar = help->Memo1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QSignalSpy rebuilt(help->Memo1, &QPlainTextEdit::textChanged);
    options->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(options));
    OpenHelp();
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // "Zum Zettelwerk" goes back to the options, and the help stays open.
    Click(help->BitBtn1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(options));
    EXPECT_TRUE(help->isVisible());
}

TEST_F(HelpBoxTest, WithoutTheOptionsItGoesBackToTheMainWindow) {
    Show();
    OpenHelp();
    Click(help->BitBtn4);
    Click(help->BitBtn1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_TRUE(help->isVisible());
    ExpectPage(2, true, true);
}

TEST_F(HelpBoxTest, TheAboutWindowsHelpButtonRestoresAMinimisedHelp) {
    Show();
    OpenHelp();
    help->showMinimized();
    ASSERT_TRUE(help->isMinimized());
    auto* about = program->AboutBox.get();
    about->setResult(0);
    Click(about->HilfeButton);
    EXPECT_EQ(about->result(), zw::platform::mrOk); // the About window closes
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isMinimized());
}

TEST_F(HelpBoxTest, NeverStaysOnTop) {
    Show();
    form->CheckBox2->setChecked(true);
    OpenHelp();
    EXPECT_FALSE(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(program->AboutBox->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}
