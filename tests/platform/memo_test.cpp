#include "platform/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using zw::platform::Memo;

namespace {

class MemoTest : public testing::Test {
  protected:
    void SetUp() override {
        memo.resize(300, 200);
        memo.show();
        memo.setFocus();
    }
    void Type(const QString& text) { QTest::keyClicks(&memo, text); }
    void Press(Qt::Key key) { QTest::keyClick(&memo, key); }

    Memo memo;
};

} // namespace

TEST_F(MemoTest, EveryLineBreakIsCrLfAndCountsTwo) {
    struct Case {
        QString in;
        QString text;
        int length;
    };
    const Case cases[] = {
        {"", "", 0},
        {"\r\n", "\r\n", 2},
        {"a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd", 10},
        {"\n\n", "\r\n\r\n", 4},
        {QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"), QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"), 4},
        // A character beyond the basic plane is one character.
        {QString::fromUcs4(U"x\U0001F600y"), QString::fromUcs4(U"x\U0001F600y"), 3},
        {u"\uFEFFa\u2028b\u2029"_qs, u"\uFEFFa\r\nb\r\n"_qs, 7},
        {QString(QChar(0)) + "a" + QChar(0), QString(QChar(0)) + "a" + QChar(0), 3},
        // The document takes its frame marks for block ends.
        {u"a\uFDD0b\uFDD1"_qs, "a\r\nb\r\n", 6},
    };
    for (const Case& c : cases) {
        memo.SetText(c.in);
        EXPECT_EQ(memo.Text(), c.text) << c.in.toStdString();
        EXPECT_EQ(memo.Length(), c.length) << c.in.toStdString();
        EXPECT_EQ(memo.CodePoints(), c.text.toStdU32String()) << c.in.toStdString();
    }
}

TEST_F(MemoTest, PositionsCountTheWayTheTextIsCounted) {
    memo.SetText(QString::fromUcs4(U"ab\r\n\U0001F600cd"));
    memo.SetSel(5, 2); // behind the emoji: "cd"
    EXPECT_EQ(memo.textCursor().selectedText(), "cd");
    EXPECT_EQ(memo.SelStart(), 5);
    EXPECT_EQ(memo.SelLength(), 2);
    // Inside a line break the caret stands before it; beyond the end, at it.
    memo.SetSel(3);
    EXPECT_EQ(memo.SelStart(), 2);
    memo.SetSel(100);
    EXPECT_EQ(memo.SelStart(), memo.Length());
    // A selection made backwards starts at its left end.
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(3);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    EXPECT_EQ(memo.SelStart(), 1);
    EXPECT_EQ(memo.SelLength(), 3); // "b", CR, LF
}

// The length is kept with every edit, not counted anew: it must stay what
// the text counts, also where an edit meets a pair of surrogates or a break.
TEST_F(MemoTest, EveryPositionOfALongTextIsFoundWherePairsAndBreaksFallAnywhere) {
    // Seven units a round: a pair, a break and a lone half of a pair come to
    // lie at every offset in the text, however it is walked in blocks.
    QString text;
    for (int i = 0; i < 400; ++i) {
        text += QString::fromUcs4(U"x\U0001F600\r\ny") + QChar(0xD83D) + "z";
    }
    memo.SetText(text);
    const std::u32string model = memo.CodePoints();
    ASSERT_EQ(qsizetype(model.size()), memo.Length());
    int expected = 0;
    for (int position = 0; position <= memo.Length() + 1; ++position) {
        // Inside a line break the caret stands before it; beyond the end, at it.
        if (position <= memo.Length() &&
            !(position > 0 && model[position - 1] == U'\r' && model[position] == U'\n')) {
            expected = position;
        }
        memo.SetSel(position);
        ASSERT_EQ(memo.SelStart(), expected) << position;
    }
}

TEST_F(MemoTest, TheLengthFollowsEveryEdit) {
    const auto counted = [&] { return int(memo.Text().toUcs4().size()); };
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const Step steps[] = {
        {"set", [&] { memo.SetText("a" + emoji + emoji + "b\r\nc"); }},
        {"type between the pairs",
         [&] {
             memo.SetSel(2);
             Type("x");
         }},
        {"backspace a pair",
         [&] {
             memo.SetSel(2);
             Press(Qt::Key_Backspace);
         }},
        {"delete a pair",
         [&] {
             memo.SetSel(2);
             Press(Qt::Key_Delete);
         }},
        {"break before a pair",
         [&] {
             memo.SetSel(1);
             Press(Qt::Key_Return);
         }},
        {"break removed",
         [&] {
             memo.SetSel(3);
             Press(Qt::Key_Backspace);
         }},
        {"a selection over a pair replaced",
         [&] {
             memo.SetSel(0, 3);
             Type("yz");
         }},
        {"pasted lines",
         [&] {
             QApplication::clipboard()->setText(emoji + "\n" + emoji);
             memo.SetSel(memo.Length());
             memo.paste();
         }},
        // Both pairs start with the same surrogate: where the texts first
        // differ lies inside a pair.
        {"a pair typed before its neighbour",
         [&] {
             memo.SetText("a" + emoji);
             memo.SetSel(1);
             QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_unknown,
                                 QString::fromUcs4(U"\U0001F601"), Qt::NoModifier);
         }},
        {"undone", [&] { memo.Undo(); }},
        {"redone", [&] { memo.Undo(); }},
        {"replaced",
         [&] {
             memo.SetSel(1, 4);
             memo.ReplaceSel(emoji + "\r\n");
         }},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(memo.Length(), counted()) << step.what;
    }
}

TEST_F(MemoTest, ChangeFiresForTypingAndEverySettingButNotForTheLook) {
    QSignalSpy changes(&memo, &Memo::Change);
    Type("ab");
    EXPECT_EQ(changes.count(), 2);
    memo.SetText("xy");
    EXPECT_EQ(changes.count(), 3);
    // The same text set again is a new text all the same.
    memo.SetText("xy");
    EXPECT_EQ(changes.count(), 4);
    memo.setFont(QFont("Courier", 20));
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(MemoTest, AKeyWithAltTypesNothingButOneWithAltGrDoes) {
    struct Case {
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        bool types;
    };
    const Case cases[] = {
        {Qt::Key_Udiaeresis, QStringLiteral("ü"), Qt::AltModifier, false},
        {Qt::Key_K, "k", Qt::AltModifier, false},
        {Qt::Key_K, "K", Qt::AltModifier | Qt::ShiftModifier, false},
        {Qt::Key_Return, "\r", Qt::AltModifier, false},
        {Qt::Key_Q, "@", Qt::GroupSwitchModifier, true},
        {Qt::Key_Q, "@", Qt::AltModifier | Qt::GroupSwitchModifier, true},
        {Qt::Key_Udiaeresis, QStringLiteral("ü"), Qt::NoModifier, true},
    };
    for (const Case& c : cases) {
        memo.SetText("ab");
        memo.SetSel(1);
        QTest::sendKeyEvent(QTest::Click, &memo, c.key, c.text, c.modifiers);
        QString expected = c.types ? "a" + c.text + "b" : QStringLiteral("ab");
        EXPECT_EQ(memo.Text(), expected.replace("\r", "\r\n")) << c.text.toStdString();
    }
}

TEST_F(MemoTest, PlacingTheCaretKeepingTheViewDoesNotScroll) {
    QStringList lines;
    for (int i = 0; i < 200; ++i) {
        lines << QString(300, QLatin1Char('a' + i % 26));
    }
    memo.SetWordWrap(false);
    memo.SetText(lines.join("\r\n"));
    memo.SetSel(0);
    QScrollBar* vertical = memo.verticalScrollBar();
    QScrollBar* horizontal = memo.horizontalScrollBar();
    ASSERT_GT(vertical->maximum(), 0);
    ASSERT_GT(horizontal->maximum(), 0);
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
    memo.SetSelKeepingView(3);
    EXPECT_EQ(memo.SelStart(), 3);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_EQ(horizontal->value(), horizontal->maximum());
    // The plain placing brings the caret into view.
    memo.SetSel(3);
    EXPECT_EQ(vertical->value(), 0);
}

// A new text with the caret placed in it shows what a plain field shows when
// it is given the same text whole and the same caret: the same first line
// at the top, the caret at the same place in the view, the view scrolled as
// far sideways. The field gets there by its own ways, which skip laying out
// lines it does not show.
TEST_F(MemoTest, ANewTextWithItsCaretIsShownAsThePlainFieldShowsIt) {
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        // Every third line is long: broken at the edge, or wider than the view.
        lines << (i % 3 == 0 ? QString("Zeile %1 ").arg(i).repeated(12)
                             : QString("Zeile %1").arg(i));
    }
    const QString text = lines.join("\r\n");
    QPlainTextEdit plain;
    plain.setFont(memo.font());
    plain.resize(memo.size());
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));

    struct Case {
        const char* name;
        int line;   // the caret's line
        bool atEnd; // at the line's end, else at its start
    };
    const Case cases[] = {
        {"first line", 0, false},
        {"within the first screen", 4, true},
        {"just below the first screen", 12, false},
        {"a few screens down", 40, true},
        {"the middle", 150, true},
        {"the last line", 299, true},
    };
    for (const bool wrap : {true, false}) {
        memo.SetWordWrap(wrap);
        plain.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wrap ? ", word wrap" : ", no wrap"));
            // Each time from a view scrolled to the end, as after earlier work.
            memo.SetText(text);
            memo.SetSel(memo.Length());
            plain.setPlainText(memo.toPlainText());
            plain.moveCursor(QTextCursor::End);

            int caret = 0;
            for (int i = 0; i < c.line; ++i) {
                caret += int(lines[i].size()) + 2;
            }
            if (c.atEnd) {
                caret += int(lines[c.line].size());
            }
            memo.SetText(text);
            memo.SetSel(caret);
            plain.setPlainText(memo.toPlainText());
            QTextCursor cursor(plain.document());
            cursor.setPosition(memo.textCursor().position());
            plain.setTextCursor(cursor);

            EXPECT_EQ(memo.SelStart(), caret);
            // The text at the view's top left corner.
            EXPECT_EQ(memo.cursorForPosition(QPoint(1, 1)).position(),
                      plain.cursorForPosition(QPoint(1, 1)).position());
            EXPECT_EQ(memo.cursorRect(), plain.cursorRect());
            EXPECT_EQ(memo.horizontalScrollBar()->value(), plain.horizontalScrollBar()->value());
            EXPECT_FALSE(memo.Modified());
            EXPECT_FALSE(memo.CanUndo());
        }
    }
}

TEST_F(MemoTest, UndoTakesBackTheLastRunOfTypingAndASecondUndoRedoes) {
    memo.SetText("Text ");
    EXPECT_FALSE(memo.CanUndo()); // setting the text forgets the undo
    memo.SetSel(5);
    Type("eins");
    ASSERT_TRUE(memo.CanUndo());
    memo.Undo();
    EXPECT_EQ(memo.Text(), "Text ");
    memo.Undo();
    EXPECT_EQ(memo.Text(), "Text eins");
    EXPECT_EQ(memo.SelStart(), 9);

    // Moving the caret ends a run: only the typing after it goes back.
    Press(Qt::Key_Home);
    Type("X");
    memo.Undo();
    EXPECT_EQ(memo.Text(), "Text eins");
    // Ctrl+Z is the same undo.
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.Text(), "XText eins");
}

TEST_F(MemoTest, ARunOfBackspacesIsOneChange) {
    memo.SetText("abcdef");
    memo.SetSel(6);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(memo.Text(), "abc");
    memo.Undo();
    EXPECT_EQ(memo.Text(), "abcdef");
}

TEST_F(MemoTest, RefusesToGrowBeyondItsLimit) {
    memo.SetText(QString(Memo::MaxLength - 1, 'a'));
    memo.SetSel(memo.Length());
    Type("bc");
    EXPECT_EQ(memo.Length(), Memo::MaxLength);
    EXPECT_TRUE(memo.Text().endsWith("ab"));
    // A line break needs two: it does not fit either.
    memo.SetText(QString(Memo::MaxLength - 1, 'a'));
    memo.SetSel(memo.Length());
    Press(Qt::Key_Return);
    EXPECT_EQ(memo.Length(), Memo::MaxLength - 1);

    // Pasting more than fits changes nothing; replacing a selection may fit.
    QGuiApplication::clipboard()->setText("123");
    memo.SetSel(0);
    memo.paste();
    EXPECT_EQ(memo.Length(), Memo::MaxLength - 1);
    memo.SetSel(0, 2);
    memo.paste();
    EXPECT_EQ(memo.Length(), Memo::MaxLength);
    EXPECT_TRUE(memo.Text().startsWith("123a"));
}

// Text that arrives other than by a key: an input method's commit and a drop.
TEST_F(MemoTest, CommittedAndDroppedTextIsCountedAndRefusedAsAPasteIs) {
    const auto commit = [&](const QString& text) {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QApplication::sendEvent(&memo, &event);
    };
    const auto drop = [&](const QString& text) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &event);
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> insert;
    } ways[] = {{"input method", commit}, {"drop", drop}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        memo.SetText(QString(Memo::MaxLength - 2, 'a'));
        memo.SetSel(0);
        way.insert("xyz");
        EXPECT_EQ(memo.Length(), Memo::MaxLength - 2);
        way.insert(QString(QChar::ParagraphSeparator)); // a line break: two
        EXPECT_EQ(memo.Length(), Memo::MaxLength);
        EXPECT_TRUE(memo.Text().contains("\r\n"));
        way.insert("x");
        EXPECT_EQ(memo.Length(), Memo::MaxLength);
    }
    memo.SetText("ab");
    memo.SetSel(1);
    commit("ü");
    EXPECT_EQ(memo.Text(), u"aüb"_qs);
}

TEST_F(MemoTest, PastedLineBreaksOfEveryKindBecomeLineBreaks) {
    QGuiApplication::clipboard()->setText("a\r\nb\rc\nd");
    memo.paste();
    EXPECT_EQ(memo.Text(), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(memo.Lines(), QStringList({"a", "b", "c", "d"}));
}

TEST_F(MemoTest, LinesAreTheDisplayedLinesWhileWordWrapIsOn) {
    memo.SetWordWrap(false);
    memo.SetText("eins zwei drei vier fuenf sechs sieben acht neun zehn\r\nelf\r\n");
    EXPECT_EQ(memo.Lines().size(), 2); // an empty last line is no line
    memo.SetWordWrap(true);
    memo.resize(120, 200);
    const QStringList wrapped = memo.Lines();
    EXPECT_GT(wrapped.size(), 2);
    EXPECT_EQ(wrapped.join(QString()), "eins zwei drei vier fuenf sechs sieben acht neun zehnelf");
}

// A line too long to lay out in one row at typing speed is shown broken at
// the edge, and its text unshaped, even with word wrap off; what the text
// holds and its lines stay as they are.
TEST_F(MemoTest, ATextWithALineBeyondTheLongLineLengthIsShownBrokenAtTheEdge) {
    const auto brokenAtTheEdge = [&] { return memo.lineWrapMode() == Memo::WidgetWidth; };
    const auto unshaped = [&] {
        return (memo.document()->defaultFont().styleStrategy() & QFont::PreferNoShaping) != 0;
    };
    QString atTheLimit;
    while (atTheLimit.size() < Memo::LongLine) {
        atTheLimit += QStringLiteral("Wort ");
    }
    atTheLimit.truncate(Memo::LongLine);
    const QString text = "kurz\r\n" + atTheLimit;

    memo.SetWordWrap(false);
    memo.SetText(text);
    EXPECT_FALSE(brokenAtTheEdge());
    EXPECT_FALSE(unshaped());

    memo.SetSel(memo.Length());
    Type("y");
    QCoreApplication::processEvents(); // once the typed change is through
    EXPECT_TRUE(brokenAtTheEdge());
    EXPECT_TRUE(unshaped());
    EXPECT_EQ(memo.Text(), text + "y");
    EXPECT_EQ(memo.Lines(), QStringList({"kurz", atTheLimit + "y"}));
    EXPECT_FALSE(memo.WordWrap());

    // A new font keeps the display of the long line.
    QFont larger = memo.font();
    larger.setPointSize(larger.pointSize() + 2);
    memo.setFont(larger);
    EXPECT_EQ(memo.document()->defaultFont().pointSize(), larger.pointSize());
    EXPECT_TRUE(unshaped());

    Press(Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_FALSE(brokenAtTheEdge());
    EXPECT_FALSE(unshaped());
    EXPECT_EQ(memo.document()->defaultFont(), larger);

    memo.SetText(atTheLimit + "\r\n" + atTheLimit + "yz");
    EXPECT_TRUE(brokenAtTheEdge()) << "at once when the whole text is set";
    memo.SetWordWrap(true);
    memo.SetText(text);
    EXPECT_TRUE(brokenAtTheEdge());
    EXPECT_FALSE(unshaped());
}

TEST_F(MemoTest, TheContextMenuUndoIsTheFieldsOwnUndo) {
    memo.SetText("Text");
    memo.SetSel(4);
    Type("!");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), memo.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(memo.viewport(), &event);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) {
            menu = m;
        }
    }
    ASSERT_NE(menu, nullptr);
    QAction* undo = menu->findChild<QAction*>("edit-undo");
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isEnabled());
    const QAction* redo = menu->findChild<QAction*>("edit-redo");
    EXPECT_TRUE(redo == nullptr || !redo->isVisible());
    undo->trigger();
    EXPECT_EQ(memo.Text(), "Text");
    menu->close();
}

TEST_F(MemoTest, ReplaceSelIsAnEditThatForgetsTheUndo) {
    memo.SetText("ab\r\ncd");
    Type("x"); // something to undo
    ASSERT_TRUE(memo.CanUndo());
    memo.SetSel(3, 3); // the break and 'c'
    EXPECT_EQ(memo.SelText(), "\r\nc");
    QSignalSpy changes(&memo, &Memo::Change);
    EXPECT_TRUE(memo.ReplaceSel("Y\nZ"));
    EXPECT_EQ(memo.Text(), "xabY\r\nZd");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(memo.SelStart(), 7); // behind the inserted text, its break counted two
    EXPECT_EQ(memo.SelLength(), 0);
    EXPECT_FALSE(memo.CanUndo());

    memo.SetText(QString(Memo::MaxLength - 1, 'a'));
    memo.SetSel(0, 1);
    EXPECT_TRUE(memo.ReplaceSel("bc"));
    memo.SetSel(0, 1);
    EXPECT_FALSE(memo.ReplaceSel("de"));
    EXPECT_EQ(memo.Length(), Memo::MaxLength);
    EXPECT_TRUE(memo.Text().startsWith("bca"));
    EXPECT_EQ(memo.SelLength(), 1); // the refused edit left the selection
}

namespace {

// One line long enough to be shown in pieces (blocks of the document), and a
// short one behind it.
class LongLineTest : public MemoTest {
  protected:
    void SetUp() override {
        MemoTest::SetUp();
        memo.SetWordWrap(false);
        for (int i = 0; line.size() <= Memo::LongLine + 2000; ++i) {
            line += QStringLiteral("Wort%1 ").arg(i);
        }
        text = line + "\r\nkurz";
        memo.SetText(text);
    }
    // Where the display breaks the long line: the document position of the
    // piece's start and the place in the text.
    struct Break {
        int document;
        int text;
    };
    std::vector<Break> Breaks() {
        std::vector<Break> breaks;
        for (QTextBlock b = memo.document()->begin().next(); b.isValid(); b = b.next()) {
            PutCaret(b.position());
            const int at = memo.SelStart();
            if (memo.Text().mid(at - 2, 2) != "\r\n") {
                breaks.push_back({b.position(), at});
            }
        }
        return breaks;
    }
    void PutCaret(int documentPosition) {
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(documentPosition);
        memo.setTextCursor(cursor);
    }
    // What the text holds and shows: its lines, no line from a piece.
    void ExpectText(const QString& expected) {
        EXPECT_EQ(memo.Text(), expected);
        EXPECT_EQ(memo.Length(), expected.size());
        EXPECT_EQ(memo.Lines(), expected.split("\r\n"));
        EXPECT_EQ(memo.SelText(), memo.Text().mid(memo.SelStart(), memo.SelLength()));
        // No piece is empty: an empty row is an empty line.
        int emptyRows = 0;
        for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) {
            emptyRows += b.length() == 1 ? 1 : 0;
        }
        EXPECT_EQ(emptyRows, expected.split("\r\n").count(QString()));
    }

    QString line;
    QString text;
};

} // namespace

TEST_F(LongLineTest, IsShownInPiecesAndStaysOneLine) {
    const std::vector<Break> breaks = Breaks();
    ASSERT_GE(breaks.size(), 5u);
    ExpectText(text);
    for (const Break& b : breaks) {
        EXPECT_EQ(text[b.text - 1], ' ') << "a piece ends behind a space";
    }
    memo.SetWordWrap(true);
    EXPECT_EQ(memo.Lines().join(QString()), line + "kurz") << "the rows hold the line";
    memo.SetWordWrap(false);

    memo.selectAll();
    EXPECT_EQ(memo.SelText(), text);
    QTest::keySequence(&memo, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), line + "\nkurz");
}

// The pieces fill many rows each: a caret placed far down in a new text is
// still shown where a plain field showing the same rows would show it.
TEST_F(LongLineTest, ANewTextWithItsCaretIsShownAsThePlainFieldShowsIt) {
    QString longer = text;
    while (longer.size() < 4 * Memo::LongLine) {
        longer += QStringLiteral(" ") + line;
    }
    // Taller than a piece's rows: the caret's piece and the one above it
    // can be in view together.
    memo.resize(300, 800);
    QPlainTextEdit plain;
    plain.resize(memo.size());
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    for (const double share : {0.1, 0.3, 0.5, 0.7, 1.0}) {
        SCOPED_TRACE(share);
        memo.SetText(longer);
        memo.SetSel(memo.Length()); // from a view scrolled to the end
        memo.SetText(longer);
        memo.SetSel(int(share * memo.Length()));
        plain.document()->setDefaultFont(memo.document()->defaultFont());
        plain.setPlainText(memo.toPlainText()); // the rows as the field has them
        QTextCursor cursor(plain.document());
        cursor.setPosition(memo.textCursor().position());
        plain.setTextCursor(cursor);
        // The caret stands where the plain field shows it, on the view's
        // last row. (The row at the very top may still differ by one.)
        EXPECT_EQ(memo.cursorRect(), plain.cursorRect());
    }
}

// Every key at a display break acts as on the unbroken line.
TEST_F(LongLineTest, KeysAtADisplayBreakActAsInTheLine) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    struct Case {
        const char* what;
        int from; // the caret's document position, from the piece's start
        std::vector<Key> keys;
        std::function<QString(int)> text; // the text after, from the break's place
        int caret;                        // where the selection starts, from the break's place
        int selected = 0;
    };
    const auto same = [&](int) { return text; };
    const auto wordStart = [&](int at) { return int(text.lastIndexOf(' ', at - 2)) + 1; };
    const Case cases[] = {
        {"Left from a piece's start", 0, {{Qt::Key_Left}}, same, -1},
        {"Left from a piece's end", -1, {{Qt::Key_Left}}, same, -1},
        {"Right to a piece's end", -2, {{Qt::Key_Right}}, same, 0},
        {"Right from a piece's end", -1, {{Qt::Key_Right}}, same, 1},
        {"Shift+Left twice",
         0,
         {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}},
         same,
         -2,
         2},
        {"Shift+Right over the break",
         -2,
         {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}},
         same,
         -1,
         2},
        {"End in a piece's last row stands before its space", -3, {{Qt::Key_End}}, same, -1},
        {"Backspace at a piece's start",
         0,
         {{Qt::Key_Backspace}},
         [&](int at) { return QString(text).remove(at - 1, 1); },
         -1},
        {"Delete at a piece's end",
         -1,
         {{Qt::Key_Delete}},
         [&](int at) { return QString(text).remove(at, 1); },
         0},
        {"typing at a piece's start",
         0,
         {{Qt::Key_X}},
         [&](int at) { return QString(text).insert(at, 'x'); },
         1},
        {"typing at a piece's end",
         -1,
         {{Qt::Key_X}},
         [&](int at) { return QString(text).insert(at, 'x'); },
         1},
        {"Enter at a piece's start",
         0,
         {{Qt::Key_Return}},
         [&](int at) { return QString(text).insert(at, "\r\n"); },
         2},
        {"Enter at a piece's end",
         -1,
         {{Qt::Key_Return}},
         [&](int at) { return QString(text).insert(at, "\r\n"); },
         2},
        {"Ctrl+Backspace at a piece's start",
         0,
         {{Qt::Key_Backspace, Qt::ControlModifier}},
         [&](int at) { return QString(text).remove(wordStart(at), at - wordStart(at)); },
         INT_MIN},
    };
    const std::vector<Break> breaks = Breaks();
    ASSERT_GE(breaks.size(), 2u);
    for (const Break& b : {breaks[0], breaks[1]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            memo.SetText(text);
            PutCaret(b.document + c.from);
            for (const Key& key : c.keys) {
                QTest::keyClick(&memo, key.key, key.modifiers);
            }
            const QString expected = c.text(b.text);
            ExpectText(expected);
            EXPECT_EQ(memo.SelStart(), c.caret == INT_MIN ? wordStart(b.text) : b.text + c.caret);
            EXPECT_EQ(memo.SelLength(), c.selected);
        }
    }
}

TEST_F(LongLineTest, PiecesFollowTheEditsOfTheLine) {
    const auto pieces = [&] { return memo.document()->blockCount() - 1; };
    const int before = pieces();
    // A paste without a space makes a piece too long: it is split.
    const QString run(3000, QChar('z'));
    QApplication::clipboard()->setText(run);
    memo.SetSel(5000);
    QTest::keySequence(&memo, QKeySequence::Paste);
    QString expected = QString(text).insert(5000, run);
    ExpectText(expected);
    EXPECT_GT(pieces(), before + 1);

    // A whole piece deleted with a bit on each side leaves no empty one.
    const std::vector<Break> breaks = Breaks();
    ASSERT_GE(breaks.size(), 3u);
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(breaks[0].document - 2);
    cursor.setPosition(breaks[1].document + 1, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    const int from = memo.SelStart();
    const int length = memo.SelLength();
    EXPECT_EQ(length, breaks[1].text - breaks[0].text + 2);
    QTest::keyClick(&memo, Qt::Key_Delete);
    expected.remove(from, length);
    ExpectText(expected);

    // Cut until the line is no longer long: one block for each line.
    const QString beforeCut = expected;
    const int cutLength = int(expected.indexOf("\r\n")) - Memo::LongLine;
    memo.SetSel(0, cutLength);
    QTest::keySequence(&memo, QKeySequence::Cut);
    EXPECT_EQ(QApplication::clipboard()->text(), beforeCut.left(cutLength));
    expected.remove(0, cutLength);
    ExpectText(expected);
    EXPECT_EQ(memo.document()->blockCount(), 2);

    memo.Undo();
    ExpectText(beforeCut);
    EXPECT_GT(pieces(), 2) << "shown in pieces again";
}

// Undo and its redo bring back a break exactly where a piece began.
TEST_F(LongLineTest, UndoBringsBackABreakWhereAPieceBegan) {
    const std::vector<Break> breaks = Breaks();
    ASSERT_GE(breaks.size(), 1u);
    const QString broken = QString(text).insert(breaks[0].text, "\r\n");
    PutCaret(breaks[0].document);
    QTest::keyClick(&memo, Qt::Key_Return);
    ExpectText(broken);
    QTest::keySequence(&memo, QKeySequence::Undo);
    ExpectText(text);
    QTest::keySequence(&memo, QKeySequence::Undo);
    ExpectText(broken);
}

// The mouse selects what the text holds; a third click takes the whole line.
TEST_F(LongLineTest, TheMouseSelectsInTheLine) {
    const std::vector<Break> breaks = Breaks();
    ASSERT_GE(breaks.size(), 1u);
    QWidget* view = memo.viewport();
    const auto pointAt = [&](int documentPosition) {
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(documentPosition);
        return memo.cursorRect(cursor).center();
    };
    // From a row above a break to a row below it, with Shift.
    PutCaret(breaks[0].document - 40);
    memo.ensureCursorVisible();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pointAt(breaks[0].document - 40));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, pointAt(breaks[0].document + 40));
    EXPECT_GT(memo.SelLength(), 40);
    EXPECT_EQ(memo.SelText(), text.mid(memo.SelStart(), memo.SelLength()));
    QTest::keySequence(&memo, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), memo.SelText());

    const QPoint inSecondPiece = pointAt(breaks[0].document + 3);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, inSecondPiece);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, inSecondPiece);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, inSecondPiece);
    EXPECT_EQ(memo.SelText(), line + "\r\n");
}

// Up and Down pass a display break row by row and come back where they
// started.
TEST_F(LongLineTest, UpAndDownPassADisplayBreakRowByRow) {
    const std::vector<Break> breaks = Breaks();
    ASSERT_GE(breaks.size(), 1u);
    for (const int from : {0, 2, 30}) {
        SCOPED_TRACE(from);
        PutCaret(breaks[0].document + from);
        QTest::keyClick(&memo, Qt::Key_Up);
        EXPECT_LT(memo.SelStart(), breaks[0].text);
        EXPECT_GT(memo.SelStart(), breaks[0].text - 150) << "one row up, not more";
        QTest::keyClick(&memo, Qt::Key_Down);
        EXPECT_EQ(memo.SelStart(), breaks[0].text + from);
    }
}
