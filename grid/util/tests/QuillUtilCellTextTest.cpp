// Cell text kinds and the wide encoding.
#include "grid/util/QuillUtilCellText.h"

#include "grid/util/tests/PythonPeer.h"
#include "platform/rtl/Strings.h"

#include <gtest/gtest.h>

using namespace grid;

// Checks how cell text is sorted into kinds and how wide text is packed into an ordinary string.
// The encoding is tested by decoding it again and by comparing its payload with UTF-16BE bytes,
// built once by hand and once by Python. The last test covers input the encoder would not produce.
TEST(QuillUtilCellText, Kinds)
{
    struct Case {
        std::string text;
        bool allowHTML;
        int kind;
    };
    // The pairs mark the boundaries. A lower-case opening tag alone stays plain, but a closing tag
    // or a capital after "<" makes HTML, even when an earlier "<" led nowhere. A formula needs "="
    // first, and in wide text something after it: plain "=" is a formula, wide "=" is not.
    const Case cases[] = {
        {"=1+2", true, ctkFormula},
        {"=", false, ctkFormula},
        {"{\\rtf1", true, ctkRTF},
        {"<B>x</B>", true, ctkHTML},
        {"<B>x</B>", false, ctkPlain},
        {"<b>x", true, ctkPlain},
        {"<b>x</b>", true, ctkHTML},
        {"a <C>", true, ctkHTML},
        {"1 < 2 <I>", true, ctkHTML},
        {"a<<B", true, ctkHTML},
        {"a<", true, ctkPlain},
        {"<=", true, ctkPlain},
        {"{", true, ctkPlain},
        {"{\\", true, ctkRTF},
        {"a=1", true, ctkPlain},
        {EncodeWideCellText(u"=A"), true, ctkFormula},
        {EncodeWideCellText(u"="), true, ctkWide},
        {EncodeWideCellText(u"abc"), true, ctkWide},
        {"|", true, ctkPlain},
        {"", true, ctkPlain},
        {"plain", true, ctkPlain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyCellText(c.text, c.allowHTML), c.kind) << '"' << c.text << '"';
}

TEST(QuillUtilCellText, WideEncodingRoundTripMatchesUtf16BigEndian)
{
    // The explicit length of 10 keeps the text after the embedded nul, which would otherwise end
    // the string at three characters.
    const std::u16string texts[] = {
        u"",
        u"plain",
        std::u16string(u"nul\0inside", 10),
        u"\u00e9\u00ff\u0100\u4e16\uffff",
        u"\U0001F600 surrogates",
        std::u16string(1, static_cast<char16_t>(0xD800)),
    };
    std::string payloads;
    std::string expected;
    for (const auto& text : texts) {
        const std::string encoded = EncodeWideCellText(text);
        EXPECT_EQ(DecodeWideCellText(encoded), text);
        // The payload read as Latin-1 (one character per byte) is the UTF-16BE form.
        payloads += rtl::Utf8ToLatin1(encoded.substr(2)) + '\n';
        for (char16_t unit : text) {
            // High byte first: U+4E16 becomes 4E, then 16.
            expected += static_cast<char>(unit >> 8);
            expected += static_cast<char>(unit & 0xFF);
        }
        expected += '\n';
    }
    // Python encodes the same texts to UTF-16BE independently (surrogatepass keeps a
    // lone surrogate as it is).
    const std::string script = R"(
import sys
texts = ['', 'plain', 'nul\0inside', '\u00e9\u00ff\u0100\u4e16\uffff', '\U0001F600 surrogates', '\ud800']
sys.stdout.buffer.write(b''.join(t.encode('utf-16-be', 'surrogatepass') + b'\n' for t in texts))
)";
    EXPECT_EQ(grid::test::RunPython(script, ""), expected);
    EXPECT_EQ(payloads, expected);
}

TEST(QuillUtilCellText, DecodingOtherTextKeepsIt)
{
    EXPECT_EQ(DecodeWideCellText("abc é"), u"abc é");
    EXPECT_EQ(DecodeWideCellText("|\\"
                                 "\x01"),
              u"")
        << "a trailing odd character is ignored";
    // Two payload characters form one unit, but U+4E16 does not fit in a byte, so the pair decodes
    // to a single replacement character.
    EXPECT_EQ(DecodeWideCellText("|\\a\u4e16"), u"\ufffd") << "a character the encoding never writes";
}
