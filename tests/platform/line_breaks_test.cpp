#include "platform/line_breaks.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithDocumentBreaks(c.text), c.document) << c.name;
        EXPECT_EQ(TextLength(c.text), c.length) << c.name;
        // The count does not depend on how the breaks are written.
        EXPECT_EQ(TextLength(c.document), c.length) << c.name;
        EXPECT_EQ(TextLength(WithCrLf(c.text)), c.length) << c.name;
        EXPECT_EQ(WithCrLf(c.text), QString(c.document).replace("\n", "\r\n")) << c.name;
    }
}

TEST(LineBreaks, TheSystemsBreaksAreLf) {
    EXPECT_EQ(WithSystemBreaks("a\r\nb\r\n"), "a\nb\n");
}
