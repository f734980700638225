// The options dialog: what it shows and stores, the dialogs it opens, and the
// main window out of reach while it is open.
#include "common/main_window_fixture.h"
#include "common/modal_script.h"
#include "dialogs/options_box.h"
#include "dialogs/quote_query.h"
#include "dialogs/replace_pairs_dialog.h"
#include "info/help_box.h"
#include "platform/application.h"
#include "platform/file_dialog.h"
#include "platform/memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using zw::dialogs::TOptionsBox;
using zw::platform::mrOk;
using zw::testing::ModalScript;

namespace {

// Opens the options dialog by its button in the shown main window, so both windows are real while
// a test runs. The dialog belongs to program; options only borrows it.
class OptionsBoxTest : public zw::testing::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        options = program->OptionsBox.get();
        Show();
    }

    // "&Optionen..." as a person presses it; the dialog is then active.
    void OpenOptions() {
        // The click returns with the dialog still open, so the test goes on working it step by
        // step, with no ModalScript for this form. A failed ASSERT leaves only this helper, not
        // the test that called it.
        Click(form->BitBtn18);
        ASSERT_TRUE(options->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == options; }));
    }

    // Asks for the window's own state and for each panel's, so that a panel left disabled after
    // closing is named in the failure.
    void ExpectMainWindowInReach(bool inReach) {
        EXPECT_EQ(zw::platform::WindowEnabled(form), inReach);
        for (QFrame* panel : {form->Panel1, form->Panel2, form->Panel3}) {
            EXPECT_EQ(panel->isEnabled(), inReach) << panel->objectName().toStdString();
        }
    }

    TOptionsBox* options = nullptr;
};

} // namespace

TEST_F(OptionsBoxTest, ShowsTheSettingsAndOkStoresThemAsTheyStand) {
    zw::shell::Settings& settings = program->Settings;
    // Set before the dialog opens, which loads them on show. Below, each box is flipped, so one
    // that OK failed to store would keep its old value and fail.
    settings.AbfrageProgrammende = false;
    settings.AbfrageQuote = true;
    settings.AbfrageGlobalErsetzen = false;
    OpenOptions();
    EXPECT_EQ(options->windowTitle(), "Zettelwerk - Optionen");
    EXPECT_EQ(options->EditFilter->text(), zw::shell::DesignedFileFilter);
    EXPECT_FALSE(options->CheckBoxAbfrageEnde->isChecked());
    EXPECT_TRUE(options->CheckBoxAbfrageQuote->isChecked());
    EXPECT_FALSE(options->CheckBoxAbfrageGlobErs->isChecked());
    EXPECT_TRUE(options->BitBtnOK->hasFocus());

    options->EditFilter->clear(); // an empty mask is taken as it is
    options->CheckBoxAbfrageEnde->setChecked(true);
    options->CheckBoxAbfrageQuote->setChecked(false);
    options->CheckBoxAbfrageGlobErs->setChecked(true);
    Click(options->BitBtnOK);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(settings.Dateimaske, "");
    EXPECT_TRUE(settings.AbfrageProgrammende);
    EXPECT_FALSE(settings.AbfrageQuote);
    EXPECT_TRUE(settings.AbfrageGlobalErsetzen);
    End();
    // Read by key after End(): the switch turned off above stands there as 0.
    EXPECT_EQ(SettingsKey("AbfrageQuote"), "0");
}

TEST_F(OptionsBoxTest, EveryWayOfClosingGivesTheMainWindowBackAndOnlyOkStores) {
    struct Case {
        const char* what;
        std::function<void(TOptionsBox*)> close;
        bool stores;
    };
    const Case cases[] = {
        {"Abbruch", [](TOptionsBox* o) { QTest::mouseClick(o->BitBtnAbbruch, Qt::LeftButton); },
         false},
        {"Escape", [](TOptionsBox* o) { QTest::keyClick(o, Qt::Key_Escape); }, false},
        {"close box", [](TOptionsBox* o) { o->close(); }, false},
        {"OK", [](TOptionsBox* o) { QTest::mouseClick(o->BitBtnOK, Qt::LeftButton); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Given("Text bleibt");
        // A copy, not a reference: it must keep the old values while the dialog changes the
        // settings.
        const zw::shell::Settings before = program->Settings;
        OpenOptions();
        ExpectMainWindowInReach(false);
        // A click on the main window does nothing while the dialog is open.
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        EXPECT_EQ(form->Memo1->Text(), "Text bleibt");

        options->EditFilter->setText("Nur Texte|*.txt");
        // Negating the old value makes this a change whatever the setting was.
        options->CheckBoxAbfrageQuote->setChecked(!before.AbfrageQuote);
        c.close(options);
        EXPECT_FALSE(options->isVisible());
        ExpectMainWindowInReach(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
        // Both sides are truth values: after OK the mask equals the typed one and the switch
        // differs from before, true and true; after the other three ways both comparisons are
        // false.
        EXPECT_EQ(program->Settings.Dateimaske == "Nur Texte|*.txt", c.stores);
        EXPECT_EQ(program->Settings.AbfrageQuote != before.AbfrageQuote, c.stores);

        // The next show shows the settings, not what the last visit left.
        OpenOptions();
        EXPECT_EQ(options->EditFilter->text(), program->Settings.Dateimaske);
        EXPECT_EQ(options->CheckBoxAbfrageQuote->isChecked(), program->Settings.AbfrageQuote);
        Click(options->BitBtnAbbruch);
        // Undoes what OK stored. Without this, the typed mask would still be there for a case
        // placed after OK, and its cancel would look like a store.
        program->Settings = before;
    }
}

TEST_F(OptionsBoxTest, AChangedFileMaskIsUsedByTheNextLoad) {
    OpenOptions();
    options->EditFilter->setText("Nur Texte|*.txt;*.asc|Alle|*.*");
    Click(options->BitBtnOK);
    ModalScript script;
    // Registered before the click on BitBtn6, since the file dialog is asked for during that
    // click.
    script.ExpectOpenDialog({}, [](const zw::platform::FileRequest& request) {
        EXPECT_EQ(request.nameFilters,
                  zw::platform::QtNameFilters("Nur Texte|*.txt;*.asc|Alle|*.*"));
        // first() needs a non-empty list; the ASSERT leaves the callback before it is reached.
        ASSERT_FALSE(request.nameFilters.isEmpty());
        EXPECT_TRUE(request.nameFilters.first().startsWith("Nur Texte"));
    });
    Click(form->BitBtn6);
}

TEST_F(OptionsBoxTest, TheNestedDialogsStoreAtTheirOwnOkEvenWhenTheOptionsAreCancelled) {
    OpenOptions();
    ModalScript script;
    // Both forms come up during the clicks below, so their handlers are set first. What a handler
    // returns is the modal result the program sees.
    script.ExpectForm("Quote", [&](QDialog* dialog) {
        auto* quote = static_cast<zw::dialogs::TQueryBoxQuote*>(dialog);
        EXPECT_EQ(quote->windowTitle(), "Quote");
        EXPECT_TRUE(quote->isEnabled()); // usable although the main window is not
        quote->show();                   // shown by the modal loop in the program
        quote->Edit1->setText("| ");
        quote->BitBtn1->click();
        return quote->result();
    });
    // The pairs dialog is asked while the options dialog is open, which lets
    // its OK store rows that are not usable.
    script.ExpectForm("Global Ersetzen", [&](QDialog* dialog) {
        EXPECT_TRUE(options->isVisible());
        EXPECT_TRUE(dialog->isEnabled());
        // OK without touching a row; only the state of the two dialogs matters here.
        return int(mrOk);
    });
    Click(options->BitBtnQuote);
    Click(options->ButtonGlobErs);
    Click(options->BitBtnAbbruch);
    EXPECT_EQ(program->Settings.Quotezeichen, "| ");
}

TEST_F(OptionsBoxTest, HelpOpensBesideItAtTheOptionsPageAndComesBackFromMinimised) {
    OpenOptions();
    zw::info::THelpBox* help = program->HelpBox.get();
    // The first round opens the help and leaves it minimised; the second presses the button again
    // and must find it restored, active and on the same page.
    for (int i = 0; i < 2; ++i) {
        Click(options->BitBtn1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == help; }));
        EXPECT_TRUE(help->isEnabled());
        EXPECT_FALSE(help->isMinimized());
        EXPECT_EQ(help->CurrentPage, 4);
        EXPECT_TRUE(help->BitBtn3->isEnabled());
        EXPECT_TRUE(help->BitBtn4->isEnabled());
        help->showMinimized();
    }
    EXPECT_TRUE(options->isVisible());
    help->hide();
    Click(options->BitBtnAbbruch);
}
