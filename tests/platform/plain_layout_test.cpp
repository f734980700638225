#include "platform/memo.h"
#include "platform/plain_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using zw::platform::Memo;
using zw::platform::PlainLayout;

namespace {

// Both fonts come with the program's packages: one without kerning or
// contextual forms, one with both.
QFont FixedFont() {
    QFont font(QStringLiteral("Nimbus Mono PS"), 12);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont KerningFont() {
    return QFont(QStringLiteral("DejaVu Sans"), 8);
}

void ExpectFamily(const QFont& font) {
    ASSERT_TRUE(QFontInfo(font).family().startsWith(font.family()))
        << font.family().toStdString() << " is not installed";
}

// A mail of the covered kinds of characters, long enough to be laid out
// plainly: umlauts, typographic quotes and dashes, the euro sign, tabs and
// pairs that fonts kern.
QString Mail() {
    const QString line = QString::fromUtf8("\xe2\x80\x9eSch\xc3\xb6ne Gr\xc3\xbc\xc3\x9f"
                                           "e\xe2\x80\x9c \xe2\x80\x93 AV Wa To "
                                           "\xc3\x84pfel\t12,50 \xe2\x82\xac, \xc3\x9c"
                                           "berma\xc3\x9f! fi fl {x} ~\r\n");
    QString mail;
    while (mail.size() < 2 * Memo::PlainFrom) {
        mail += line;
    }
    return mail;
}

QImage Shown(QAbstractScrollArea& field) {
    return field.viewport()->grab().toImage();
}

} // namespace

TEST(PlainLayoutTest, CoversOnlyWhatAFontShowsAlikeUnshaped) {
    ExpectFamily(FixedFont());
    ExpectFamily(KerningFont());
    const PlainLayout fixed(FixedFont());
    const PlainLayout kerning(KerningFont());
    struct Case {
        const char* name;
        QString text;
        bool coveredInFixedFont;
    };
    const Case cases[] = {
        {"a mail", Mail().replace("\r\n", "\n"), true},
        {"line breaks", "a\nb\n", true},
        {"a combining mark", QString::fromUtf8("a\xcc\x88"), false},
        {"a soft hyphen",
         QString::fromUtf8("Zeilen\xc2\xad"
                           "umbruch"),
         false},
        {"a joiner",
         QString::fromUtf8("a\xe2\x80\x8d"
                           "b"),
         false},
        {"a character beyond the basic plane", QString::fromUcs4(U"\U0001F600"), false},
        {"a control character", QString(QChar(0x81)), false},
        {"the fraction slash",
         QString::fromUtf8("1\xe2\x81\x84"
                           "2"),
         false},
        {"a script the font lacks", QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fixed.Covers(c.text), c.coveredInFixedFont);
        // A font that kerns would set the mail's pairs apart.
        EXPECT_FALSE(kerning.Covers(c.text));
    }
}

// The field side by side with a plain one, whose lines are always shaped:
// laid out plainly, the field must look exactly the same.
class PlainLayoutFieldTest : public testing::Test {
  protected:
    void SetUp() override {
        ExpectFamily(FixedFont());
        for (QPlainTextEdit* field : {static_cast<QPlainTextEdit*>(&memo), &shaped}) {
            field->setFont(FixedFont());
            field->setCursorWidth(0); // the pictures compared show no caret
            field->resize(400, 300);
            field->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(field));
        }
        memo.SetWordWrap(false);
        shaped.setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    void SetBoth(const QString& text) {
        memo.SetText(text);
        shaped.setPlainText(memo.toPlainText());
    }

    Memo memo;
    QPlainTextEdit shaped;
};

TEST_F(PlainLayoutFieldTest, ALongPlainTextIsLaidOutPlainlyAndLooksAsShaped) {
    SetBoth(Mail());
    EXPECT_TRUE(memo.LaidOutPlainly());
    EXPECT_EQ(Shown(memo), Shown(shaped));

    // Short texts are shaped: they lay out quickly either way.
    SetBoth(Mail().left(Memo::PlainFrom - 1));
    EXPECT_FALSE(memo.LaidOutPlainly());
    EXPECT_EQ(Shown(memo), Shown(shaped));
}

TEST_F(PlainLayoutFieldTest, ACharacterThatNeedsShapingBringsShapingBack) {
    const QString mark = QString::fromUtf8("\xcc\x88"); // a combining diaeresis
    struct Case {
        const char* name;
        std::function<void(QPlainTextEdit&)> edit; // done to both fields
    };
    const Case cases[] = {
        {"typed",
         [&](QPlainTextEdit& field) {
             QTest::keyClick(&field, Qt::Key_A);
             // A dead key's result, as a layout without it delivers it.
             QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, mark);
             QApplication::sendEvent(&field, &key);
         }},
        {"pasted",
         [&](QPlainTextEdit& field) {
             QApplication::clipboard()->setText("a" + mark);
             field.paste();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoth(Mail());
        ASSERT_TRUE(memo.LaidOutPlainly());
        for (QPlainTextEdit* field : {static_cast<QPlainTextEdit*>(&memo), &shaped}) {
            field->setFocus();
            field->moveCursor(QTextCursor::Start);
            c.edit(*field);
            field->clearFocus();
        }
        EXPECT_FALSE(memo.LaidOutPlainly());
        EXPECT_EQ(memo.toPlainText(), shaped.toPlainText());
        EXPECT_EQ(Shown(memo), Shown(shaped));
        // Undone, the text needs no shaping, but stays shaped until it is
        // set anew.
        memo.Undo();
        EXPECT_EQ(memo.Text(), Mail());
        EXPECT_FALSE(memo.LaidOutPlainly());
    }
    SetBoth(Mail());
    EXPECT_TRUE(memo.LaidOutPlainly());
}

TEST_F(PlainLayoutFieldTest, TheFieldsFontDecides) {
    SetBoth(Mail());
    ASSERT_TRUE(memo.LaidOutPlainly());
    memo.setFont(KerningFont());
    shaped.setFont(KerningFont());
    EXPECT_FALSE(memo.LaidOutPlainly());
    EXPECT_EQ(Shown(memo), Shown(shaped));
    memo.setFont(FixedFont());
    EXPECT_TRUE(memo.LaidOutPlainly());
}
