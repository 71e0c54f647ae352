// Text of single bytes holding 0x80-0x9F reads as Windows-1252 and writes back byte for byte; a
// character the code page lacks is none of its bytes.
#include "platform/classes/Windows1252.h"

#include <gtest/gtest.h>

#include <string>

// Follows each row of bytes through the round trip: DecodeText makes the text, ReadAsWindows1252
// says whether it took that text as Windows-1252, and Windows1252Bytes must then give the first
// bytes back. The second test covers characters that cannot be written.
TEST(Windows1252, ReadsTheCodePageWhereItsBytesAreAndWritesThemBack)
{
    std::string every;
    // The counter is an int because a signed char cannot hold 0x80 to 0x9F as positive values.
    for (int byte = 0x80; byte <= 0x9F; ++byte) every += static_cast<char>(byte);
    struct Case {
        const char* name;
        std::string bytes;
        bool windows1252;
        std::string text;
    };
    // A hex escape swallows every hex digit after it, so the character following one here must not
    // be 0-9 or A-F.
    const Case cases[] = {
        {"quotes, dashes and the euro sign beside Latin-1", "\x93Tea\x94 \x80 2 \x96 caf\xE9 it\x92s", true,
         "\u201CTea\u201D \u20AC 2 \u2013 caf\u00E9 it\u2019s"},
        {"every byte; the five without a character keep their own", every, true,
         "\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
         "\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178"},
        {"Latin-1 alone stays Latin-1", "caf\xE9 \xFF", false, "caf\u00E9 \u00FF"},
        {"UTF-8 of those characters is UTF-8", "\xC2\x93 \xE2\x82\xAC", false, "\u0093 \u20AC"},
        {"a byte-order mark says UTF-8", "\xEF\xBB\xBF\xE2\x82\xAC", false, "\u20AC"},
    };
    for (const Case& c : cases) {
        TDecodedText decoded = DecodeText(std::string(c.bytes));
        EXPECT_EQ(classes::ReadAsWindows1252(decoded), c.windows1252) << c.name;
        EXPECT_EQ(decoded.Text, c.text) << c.name;
        // Only accepted rows go back: the euro sign read from UTF-8 as E2 82 AC would be written
        // as 80.
        if (c.windows1252) {
            EXPECT_EQ(classes::Windows1252Bytes(decoded.Text), c.bytes) << c.name;
        }
    }
}

TEST(Windows1252, TextWithACharacterTheCodePageLacksHasNoBytes)
{
    EXPECT_EQ(classes::Windows1252Bytes("\u20AC caf\u00E9"), "\x80 caf\xE9");
    // One unmapped character voids the whole result, even after a euro sign that has a byte.
    EXPECT_EQ(classes::Windows1252Bytes("\u20AC \u65E5"), std::nullopt);
    EXPECT_EQ(classes::Windows1252Bytes("\u0100"), std::nullopt) << "the first character past Latin-1";
}
