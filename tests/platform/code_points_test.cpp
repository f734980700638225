/*
 * Checks the conversion of UTF-32 text to QString against a table of whole expected strings.
 */
#include "platform/code_points.h"

#include <gtest/gtest.h>

#include <string>

using zw::platform::FromCodePoints;

TEST(FromCodePoints, KeepsEveryCharacterAndReplacesWhatIsNoCodePoint) {
    struct Case {
        std::u32string text;
        QString expected;
    };
    // 0x110000 is one past the last code point, so it becomes a single U+FFFD between its intact
    // neighbours. A zero character at the start doesn't end the text.
    const Case cases[] = {
        {U"", QString()},
        {U"Grüße\r\n", QStringLiteral("Grüße\r\n")},
        // Not a byte-order mark here, only a character at the start.
        {U"\uFEFFa\uFEFF", QStringLiteral("\uFEFFa\uFEFF")},
        {U"\U0001F600x\U0010FFFF", QStringLiteral("\U0001F600x\U0010FFFF")},
        {std::u32string{U'a', char32_t(0x110000), U'b'}, QStringLiteral("a\uFFFDb")},
        {std::u32string(1, U'\0') + U"z", QString(QChar(0)) + QStringLiteral("z")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromCodePoints(c.text), c.expected) << c.expected.toStdString();
    }
}
