/*
 * Drives real find and replace dialogs with simulated clicks and keys and compares captions,
 * option flags, texts and window flags with literal expectations. Captions reads a dialog into a
 * map from control name to caption, calling Caption for each widget, so that one comparison covers
 * the whole dialog. Further tests paste, set and type text into a single-line edit to check its
 * limits, and map single characters to upper case. The tests build their own widgets; what they
 * share is the process-wide clipboard, which each paste case fills just before it pastes.
 */
#include "platform/find_dialog.h"

#include "platform/single_line_edit.h"
#include "platform/upper_case.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace zw::platform;

namespace {

// Tries the button, label and group box classes in turn; push buttons, check boxes and radio
// buttons all match as QAbstractButton. A widget of another class, such as a line edit, gives an
// empty string.
QString Caption(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        return b->text();
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        return l->text();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        return g->title();
    }
    return {};
}

// Every caption a person sees, by the control's name.
std::map<QString, QString> Captions(const QDialog& dialog) {
    std::map<QString, QString> captions;
    // The search is recursive, so controls nested in a group box are found as well.
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        // Widgets without a caption stay out of the map. The comparison therefore fails both for a
        // missing caption and for an additional captioned control that the test does not list.
        if (!Caption(w).isEmpty()) {
            captions[w->objectName()] = Caption(w);
        }
    }
    return captions;
}

} // namespace

TEST(FindDialogs, SpeakGerman) {
    const std::map<QString, QString> shared = {
        {"FindLabel", "Suchen &nach:"},
        {"WholeWordBox", "Nur &ganzes Wort suchen"},
        {"MatchCaseBox", "Groß-/&Kleinschreibung beachten"},
        {"DirectionBox", "Richtung"},
        {"UpButton", "Nach &oben"},
        {"DownButton", "Nach &unten"},
        {"FindNextButton", "&Weitersuchen"},
        {"CancelButton", "Abbrechen"},
    };
    FindDialog find(nullptr);
    EXPECT_EQ(find.windowTitle(), "Suchen");
    EXPECT_EQ(Captions(find), shared);

    ReplaceDialog replace(nullptr);
    EXPECT_EQ(replace.windowTitle(), "Ersetzen");
    // The replace dialog must show exactly the find dialog's captions and three more.
    std::map<QString, QString> withReplace = shared;
    withReplace["ReplaceLabel"] = "Ersetzen &durch:";
    withReplace["ReplaceButton"] = "&Ersetzen";
    withReplace["ReplaceAllButton"] = "&Alle ersetzen";
    EXPECT_EQ(Captions(replace), withReplace);
    // The ampersand shortcut in a label moves the focus only if the label has a buddy, so each
    // label must point at its own edit.
    EXPECT_EQ(replace.ReplaceLabel->buddy(), replace.ReplaceEdit);
    EXPECT_EQ(replace.FindLabel->buddy(), replace.FindEdit);
}

TEST(FindDialogs, StartDownwardAndKeepTheirOptions) {
    ReplaceDialog dialog(nullptr);
    EXPECT_EQ(dialog.Options(), frDown);
    // The value 0 matters here: it shows that SetOptions also clears frDown, which is set at the
    // start.
    for (FindOptions options : {0, frMatchCase | frWholeWord, frDown | frWholeWord}) {
        dialog.SetOptions(options);
        EXPECT_EQ(dialog.Options(), options);
    }
    // The loop leaves frDown and frWholeWord set. Clicking Down keeps the direction, and clicking
    // the box adds frMatchCase.
    QTest::mouseClick(dialog.DownButton, Qt::LeftButton);
    QTest::mouseClick(dialog.MatchCaseBox, Qt::LeftButton);
    EXPECT_EQ(dialog.Options(), frDown | frMatchCase | frWholeWord);
}

TEST(FindDialogs, EachEventSaysWhichButtonRaisedIt) {
    ReplaceDialog dialog(nullptr);
    // Without frDown, so the recorded values also show that the buttons leave the chosen direction
    // alone.
    dialog.SetOptions(frWholeWord);
    dialog.Execute();
    std::vector<FindOptions> seen;
    // Both handlers append to one vector, so the final comparison checks the order of the events
    // and that each click raised just one. Replace and Replace All share the Replace signal and
    // differ only in the flag the sender reports.
    QObject::connect(&dialog, &FindDialog::Find, [&](FindDialog* sender) {
        EXPECT_EQ(sender, &dialog);
        seen.push_back(sender->Options());
    });
    QObject::connect(&dialog, &ReplaceDialog::Replace, [&](ReplaceDialog* sender) {
        EXPECT_EQ(sender, &dialog);
        seen.push_back(sender->Options());
    });
    QTest::mouseClick(dialog.FindNextButton, Qt::LeftButton);
    QTest::mouseClick(dialog.ReplaceButton, Qt::LeftButton);
    QTest::mouseClick(dialog.ReplaceAllButton, Qt::LeftButton);
    QTest::keyClick(dialog.FindEdit, Qt::Key_Return); // the default button
    EXPECT_EQ(seen, (std::vector<FindOptions>{frWholeWord, frWholeWord | frReplace,
                                              frWholeWord | frReplaceAll, frWholeWord}));
    EXPECT_EQ(dialog.Options(), frWholeWord); // the button's flag lasts only its event
    EXPECT_TRUE(dialog.isVisible());          // none of them closes the dialog
}

TEST(FindDialogs, AreModelessAndCloseByEscapeOrCancelKeepingTheirTexts) {
    QWidget owner;
    owner.show();
    ReplaceDialog dialog(&owner);
    dialog.Execute();
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::keyClicks(dialog.FindEdit, "abc");
    QTest::keyClicks(dialog.ReplaceEdit, "xyz");
    // The key goes to the edit that has been typed in, so Escape has to get from there to the
    // dialog.
    QTest::keyClick(dialog.FindEdit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());

    // The same object is shown a second time; its texts must have survived being hidden.
    dialog.Execute();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FindText(), "abc");
    EXPECT_EQ(dialog.ReplaceText(), "xyz");
    EXPECT_EQ(dialog.FindEdit->selectedText(), "abc"); // typing replaces it
    QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(FindDialogs, AskOnlyForACloseButtonAndKeepOneSize) {
    QWidget owner;
    owner.show();
    FindDialog find(&owner);
    ReplaceDialog replace(&owner);
    // The cast gives both list elements the same pointer type; without it the type of the braced
    // list could not be deduced.
    for (FindDialog* dialog : {&find, static_cast<FindDialog*>(&replace)}) {
        dialog->Execute();
        const Qt::WindowFlags flags = dialog->windowFlags();
        const std::string what = dialog->objectName().toStdString();
        // Compares the whole window type. Testing for the Qt::Dialog bits alone would also accept
        // Qt::Tool, whose value contains them.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << what;
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << what;
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << what;
        // A window manager that draws its own buttons regardless still cannot
        // maximise a window of one size.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << what;
    }
}

TEST(SingleLineEdit, TakesOneLineOfAtMostItsLength) {
    struct Case {
        const char* name;
        QString before;
        int caret;
        QString pasted;
        QString after;
    };
    const QString full(255, 'x');
    // Pasted text ends at its first line break or null character and is then cut to the room left.
    // With "xy" in the edit, 255 - 2 = 253 of the 300 characters fit, and the "y" behind the caret
    // is kept.
    const Case cases[] = {
        {"lf", "", 0, "ab\ncd", "ab"},
        {"crlf", "", 0, "ab\r\ncd", "ab"},
        {"lone_cr", "", 0, "ab\rcd", "ab"},
        {"unicode_breaks", "", 0, QString("a") + QChar(0x2028) + "b" + QChar(0x2029), "a"},
        {"nul", "", 0, QString("a") + QChar(0) + "b", "a"},
        {"keeps_text_behind_caret", "xy", 1, "ab\ncd", "xaby"},
        {"break_first", "xy", 1, "\nab", "xy"},
        {"cut_to_length", "", 0, QString(300, 'a'), QString(255, 'a')},
        {"cut_in_the_middle", "xy", 1, QString(300, 'a'), "x" + QString(253, 'a') + "y"},
        {"full_takes_nothing", full, 255, "a", full},
    };
    for (const Case& c : cases) {
        SingleLineEdit edit(255);
        edit.setText(c.before);
        // Placed after the text is set, since an empty edit has no position 1 to take.
        edit.setCursorPosition(c.caret);
        QGuiApplication::clipboard()->setText(c.pasted);
        edit.paste();
        EXPECT_EQ(edit.text(), c.after) << c.name;
    }
    SingleLineEdit edit(255);
    edit.setText("one\r\ntwo");
    EXPECT_EQ(edit.text(), "one");
    // A character beyond the 16 bits counts one.
    const QString smiley = QString::fromUcs4(U"\U0001F600");
    QString smileys;
    // 256 characters take 512 QChars, as each is a surrogate pair. The limit must leave 255 whole
    // characters, so no pair may be split.
    for (int i = 0; i < 256; ++i) {
        smileys += smiley;
    }
    edit.setText(smileys);
    EXPECT_EQ(edit.text().toUcs4().size(), 255);
    edit.setText(full);
    edit.setFocus();
    edit.setCursorPosition(255);
    QTest::keyClicks(&edit, "b");
    EXPECT_EQ(edit.text(), full);
}

TEST(UpperCase, IsTheCodePagesUpperCase) {
    // 'ß' stays as it is, since its usual upper case "SS" is two characters. 'ÿ' becomes 'Ÿ',
    // which lies outside Latin-1.
    const std::pair<char32_t, char32_t> cases[] = {
        {U'a', U'A'}, {U'Z', U'Z'}, {U'1', U'1'}, {U'ä', U'Ä'}, {U'ö', U'Ö'}, {U'ü', U'Ü'},
        {U'ß', U'ß'}, {U'é', U'É'}, {U'š', U'Š'}, {U'œ', U'Œ'}, {U'ÿ', U'Ÿ'}, {U'ž', U'Ž'},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(UpperCase(in), out) << static_cast<unsigned>(in);
    }
}
