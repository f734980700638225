#include "platform/line_breaks.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace zw::platform;

TEST(LineBreaks, EveryKindOfBreakIsOneBreakThatCountsTwo) {
    struct Case {
        const char* name;
        QString text;
        QString document; // breaks as '\n'
        qsizetype length;
    };
    const Case cases[] = {
        {"empty", "", "", 0},
        {"plain", "abc", "abc", 3},
        {"cr lf", "a\r\nb", "a\nb", 4},
        {"lone lf", "a\nb", "a\nb", 4},
        {"lone cr", "a\rb", "a\nb", 4},
        {"lf cr is two breaks", "\n\r", "\n\n", 4},
        {"cr cr lf", "\r\r\n", "\n\n", 4},
        {"line separator", u"a\u2028b"_qs, "a\nb", 4},
        {"paragraph separator", u"a\u2029"_qs, "a\n", 3},
        {"a character beyond the basic plane is one", u"😀ä"_qs, u"😀ä"_qs, 2},
        {"a lone surrogate is one", QString(QChar(0xDC00)), QString(QChar(0xDC00)), 1},
        {"byte-order mark first", u"\uFEFFa\r"_qs, u"\uFEFFa\n"_qs, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithDocumentBreaks(c.text), c.document) << c.name;
        EXPECT_EQ(TextLength(c.text), c.length) << c.name;
        // The count does not depend on how the breaks are written.
        EXPECT_EQ(TextLength(c.document), c.length) << c.name;
        EXPECT_EQ(TextLength(WithCrLf(c.text)), c.length) << c.name;
        EXPECT_EQ(WithCrLf(c.text), QString(c.document).replace("\n", "\r\n")) << c.name;
        EXPECT_EQ(CodePointsWithCrLf(c.text), WithCrLf(c.text).toStdU32String()) << c.name;
    }
}

// The conversions go through each text once; the same rule put as plain
// replacements and Qt's own conversion must give the same on every short
// text made of breaks, halves of surrogate pairs and ordinary characters.
TEST(LineBreaks, OnePassGivesWhatReplacingGives) {
    const char16_t alphabet[] = {u'a',   u'\r',  u'\n',  u'\u2028', u'\u2029',
                                 0xD83D, 0xDE00, 0xFEFF, u'\u00e4'};
    const auto replaced = [](QString text) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return text;
    };
    constexpr int Letters = std::size(alphabet);
    int count = 1;
    for (int length = 0; length <= 5; ++length, count *= Letters) {
        for (int n = 0; n < count; ++n) {
            QString text;
            for (int rest = n, i = 0; i < length; ++i, rest /= Letters) {
                text += QChar(alphabet[rest % Letters]);
            }
            const QString document = replaced(text);
            const QString crLf =
                QString(document).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            ASSERT_EQ(WithDocumentBreaks(text), document) << text.toStdString();
            ASSERT_EQ(WithCrLf(text), crLf) << text.toStdString();
            ASSERT_EQ(CodePointsWithCrLf(text), crLf.toStdU32String()) << text.toStdString();
            // Every break two, every code point (or half of a pair) one.
            ASSERT_EQ(TextLength(text), qsizetype(crLf.toStdU32String().size()))
                << text.toStdString();
        }
    }
}

TEST(LineBreaks, TheSystemsBreaksAreLf) {
    EXPECT_EQ(WithSystemBreaks("a\r\nb\r\n"), "a\nb\n");
}
