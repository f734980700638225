/*
 * Checks that SingleLineEdit takes in no more than the first line of a text, whichever way it
 * arrives: by key, context menu, drop or input method. The fixture shows a real, active window and
 * sends it genuine Qt events, so the field's own event handling is exercised. Most tests start
 * from "ab" with the caret in the middle and compare the whole text afterwards, which also shows
 * where the insertion went.
 */
#include "platform/single_line_edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using zw::platform::SingleLineEdit;

namespace {

// The paste command of a menu shows the paste key after a tab.
QString PasteKey() {
    return u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
}

class SingleLineEditTest : public testing::Test {
  protected:
    void SetUp() override {
        edit.resize(200, 24);
        edit.show();
        edit.activateWindow();
        // Key events and the clipboard shortcuts depend on an active window with focus. If it does
        // not become active, the assertion fails in SetUp and the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
    }

    // The field holds "ab" with the caret between the two.
    void GivenAB() {
        edit.setText(QStringLiteral("ab"));
        edit.setCursorPosition(1);
    }

    // Pastes through the context menu's own paste command.
    void PasteByMenu() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &event);
        QMenu* menu = nullptr;
        // The menu may open only after some event processing, so this waits for the popup instead
        // of expecting it at once.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        }));
        for (QAction* action : menu->actions()) {
            // Recognises the command by its shortcut, because the label depends on the language.
            // If no command matches, nothing is pasted and the caller's text comparison fails.
            if (action->text().endsWith(PasteKey())) {
                action->trigger();
            }
        }
        menu->close();
    }

    void Drop(const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPointF at(edit.width() - 2, 5); // behind the text
        // A drag enters before it drops, so both events are sent. They hold just a pointer to
        // data, which therefore has to outlive them.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
    }

    // Delivers text as an input method does, in an event of its own without any key press.
    void Commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&edit, &event);
    }

    SingleLineEdit edit{255};
};

// Every way a text arrives other than typing goes through the same cut.
TEST_F(SingleLineEditTest, EveryWayOfPastingTakesOnlyTheFirstLine) {
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"Ctrl+V", [&] { QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [&] { QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"context menu", [&] { PasteByMenu(); }},
    };
    // Set once for all routes, while GivenAB resets the field for each. The cut falls at the first
    // CR LF and keeps the blank before it: "a" + "> " + "b" gives "a> b".
    QGuiApplication::clipboard()->setText(
        QStringLiteral("> \r\nUmbruchzeilenlaenge=5\r\nGlobalErsetzen1A=x"));
    for (const auto& [route, paste] : routes) {
        GivenAB();
        paste();
        EXPECT_EQ(edit.text(), QStringLiteral("a> b")) << route;
    }
}

TEST_F(SingleLineEditTest, TakesADroppedOrCommittedTextOnlyUpToItsFirstLineBreak) {
    edit.setText(QStringLiteral("ab"));
    Drop(QStringLiteral("x\r\nKey=1"));
    EXPECT_EQ(edit.text(), QStringLiteral("abx"));

    GivenAB();
    Commit(QStringLiteral("x\nKey=1"));
    EXPECT_EQ(edit.text(), QStringLiteral("axb"));
    // A commit without a line break goes in whole. It lands behind the x, so the caret has moved
    // past the shortened text.
    Commit(QStringLiteral("y"));
    EXPECT_EQ(edit.text(), QStringLiteral("axyb"));
}

TEST_F(SingleLineEditTest, AKeyWithAltTypesNothing) {
    GivenAB();
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Udiaeresis, QStringLiteral("ü"),
                        Qt::AltModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
    // The group switch modifier (AltGr) must still type, since many keyboard layouts need it for
    // characters such as @.
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Q, QStringLiteral("@"),
                        Qt::GroupSwitchModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("a@b"));
}

} // namespace
