/*
 * Checks message boxes in two ways. The first test opens real boxes and answers them from a zero
 * timer that clicks a button by its caption, so window title, button captions and result are
 * compared as a user would get them. The ModalSeam tests put a ModalScript on the stack instead,
 * which answers message, font and print dialogs from expectations queued beforehand and records
 * each request. A script is in force from its construction to the end of its scope, and its end is
 * also when unmet expectations are reported, so the braces around scripts matter.
 */
#include "platform/message_dlg.h"

#include "common/modal_script.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace zw::platform;

namespace {

// Clicks the button with caption on the box that is open once the loop runs,
// after noting its caption and button captions.
void ClickLater(const QString& caption, QString& title, QStringList& buttons) {
    // Has to be queued before MessageDlg blocks, as the timer fires inside the box's own event
    // loop. Title and buttons are held by reference, so the caller's variables must live until the
    // box has closed.
    QTimer::singleShot(0, [&title, &buttons, caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) {
            buttons << b->text();
        }
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == caption) {
                b->click();
                // Leaving here keeps the reject below from following the click.
                return;
            }
        }
        // An empty caption matches no button and ends here, which acts like Escape. It also closes
        // the box when a caption is missing, so the test fails on its result rather than hanging.
        box->reject();
    });
}

} // namespace

TEST(MessageDlg, ShowsGermanCaptionsAndButtonsAndReturnsTheButtonPressed) {
    struct Case {
        MsgDlgType type;
        MsgDlgButtons buttons;
        QString click;
        QString title;
        QStringList captions;
        int result;
    };
    const Case cases[] = {
        {MsgDlgType::Warning, mbOK, "&OK", "Warnung", {"&OK"}, mrOk},
        {MsgDlgType::Error, mbOK, "&OK", "Fehler", {"&OK"}, mrOk},
        {MsgDlgType::Information, mbOK, "&OK", "Information", {"&OK"}, mrOk},
        {MsgDlgType::Confirmation, mbYes | mbNo, "&Ja", "Bestätigen", {"&Ja", "&Nein"}, mrYes},
        {MsgDlgType::Confirmation, mbYes | mbNo, "&Nein", "Bestätigen", {"&Ja", "&Nein"}, mrNo},
        // Escape on a Yes/No box is a No.
        {MsgDlgType::Warning, mbYes | mbNo, "", "Warnung", {"&Ja", "&Nein"}, mrNo},
    };
    for (const Case& c : cases) {
        QString title;
        QStringList buttons;
        ClickLater(c.click, title, buttons);
        const int result = MessageDlg("Frage", c.type, c.buttons, nullptr);
        EXPECT_EQ(title, c.title);
        // Both lists are sorted so that the order in which the box returns its buttons does not
        // count.
        buttons.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(buttons, expected) << c.title.toStdString();
        EXPECT_EQ(result, c.result) << c.title.toStdString() << " " << c.click.toStdString();
    }
}

TEST(ModalSeam, AScriptAnswersInsteadOfAPersonAndSeesWhatWasAsked) {
    zw::testing::ModalScript script;
    // Part of the text is enough: "beenden" matches "Zettelwerk 1 beenden ?".
    script.ExpectMessage("beenden", mrNo);
    EXPECT_EQ(MessageDlg("Zettelwerk 1 beenden ?", MsgDlgType::Confirmation, mbYes | mbNo, nullptr),
              mrNo);
    // Stops the test before an empty list is indexed below.
    ASSERT_EQ(script.Asked().size(), 1u);
    const auto& asked = std::get<MessageRequest>(script.Asked()[0]);
    EXPECT_EQ(asked.type, MsgDlgType::Confirmation);
    EXPECT_EQ(asked.buttons, mbYes | mbNo);
}

TEST(ModalSeam, EachKindGetsItsOwnAnswerAndAnotherKindIsNotTakenForIt) {
    QPrinter printer(QPrinter::HighResolution);
    {
        zw::testing::ModalScript script;
        // The answer differs from the initial font in family and size, so an echoed initial font
        // would not pass.
        script.ExpectFontDialog(QFont("Courier Prime", 14), [](const FontRequest& r) {
            EXPECT_EQ(r.initial.font.family(), "Courier");
        });
        script.ExpectPrintDialog([](const PrintRequest& r) {
            // The request points to the caller's printer, which is why the file name set here can
            // be read from it after the call.
            r.printer->setOutputFileName("/tmp/gewählt.pdf");
            return int(mrOk);
        });
        // An empty optional plays the cancelled dialog.
        script.ExpectFontDialog(std::nullopt);
        script.ExpectPrintDialog([](const PrintRequest&) { return int(mrCancel); });

        const std::optional<FontChoice> font = RunFontDialog(nullptr, QFont("Courier"));
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->font.family(), "Courier Prime");
        EXPECT_EQ(font->font.pointSize(), 14);
        EXPECT_TRUE(RunPrintDialog(nullptr, &printer));
        EXPECT_EQ(printer.outputFileName(), "/tmp/gewählt.pdf");
        EXPECT_FALSE(RunFontDialog(nullptr, QFont("Courier")).has_value());
        EXPECT_FALSE(RunPrintDialog(nullptr, &printer));
        // Cancelled dialogs are recorded too: two font and two print requests.
        EXPECT_EQ(script.Asked().size(), 4u);
    }
    // A font dialog where a message was expected is a failure, and the
    // message stays expected.
    EXPECT_NONFATAL_FAILURE(
        {
            zw::testing::ModalScript script;
            script.ExpectMessage("Frage", mrYes);
            EXPECT_FALSE(RunFontDialog(nullptr, QFont("Courier")).has_value());
            EXPECT_EQ(MessageDlg("Frage", MsgDlgType::Confirmation, mbYes | mbNo, nullptr), mrYes);
        },
        "not expected: font dialog (expected message containing");
}

TEST(ModalSeam, ScriptsNestAndTheOuterOneIsBackAfterTheInnerEnds) {
    zw::testing::ModalScript outer;
    outer.ExpectMessage("zwei", mrOk);
    {
        // While both scripts live, the inner one answers "eins" and the outer one's "zwei" stays
        // queued.
        zw::testing::ModalScript inner;
        inner.ExpectMessage("eins", mrYes);
        EXPECT_EQ(MessageDlg("eins", MsgDlgType::Information, mbYes, nullptr), mrYes);
    }
    EXPECT_EQ(MessageDlg("zwei", MsgDlgType::Information, mbOK, nullptr), mrOk);
}

TEST(ModalSeam, AScriptFailsTheTestForAQuestionNotAskedAndForOneNotExpected) {
    // The script must end inside the macro's block, since the failure is raised as it goes out of
    // scope.
    EXPECT_NONFATAL_FAILURE(
        {
            zw::testing::ModalScript script;
            script.ExpectMessage("beenden", mrYes);
        },
        "expected but never asked");
    EXPECT_NONFATAL_FAILURE(
        {
            zw::testing::ModalScript script;
            MessageDlg("Unerwartet", MsgDlgType::Warning, mbOK, nullptr);
        },
        "not expected: Unerwartet");
}
