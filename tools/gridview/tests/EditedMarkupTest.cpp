// An edit of a note's text, made without its tags, put back into its markup.
#include "tools/gridview/EditedMarkup.h"

#include <gtest/gtest.h>

// Each case goes through EditedMarkup on its own: the markup and the edited plain text go in, and
// the new markup, or none, comes out.
TEST(EditedMarkupTest, TheTagsAroundWhatChangedStay)
{
    // Text typed at the edge of a look joins the text before it: "er" after "bold" lands inside
    // the b tags. Text typed before the first letter goes inside the first tag. Deleting " and "
    // leaves both pairs of tags, and deleting everything still leaves the empty pair.
    const struct {
        const char* Name;
        const char* Markup;
        const char* Edited;
        const char* Expected;  // nullptr: the edit has no place in the markup
    } cases[] = {
        {"appended in the last look", "<b>bold</b> and <i>italic</i>", "bold and italic too", "<b>bold</b> and <i>italic too</i>"},
        {"typed inside a look", "<b>bold</b> and <i>italic</i>", "bolder and italic", "<b>bolder</b> and <i>italic</i>"},
        {"typed first", "<b>bold</b> text", "very bold text", "<b>very bold</b> text"},
        {"a word deleted across tags", "<b>bold</b> and <i>italic</i>", "bolditalic", "<b>bold</b><i>italic</i>"},
        {"replaced", "<font color=\"clRed\">red</font> text", "red words", "<font color=\"clRed\">red</font> words"},
        {"everything deleted", "<b>bold</b>", "", "<b></b>"},
        {"unchanged", "<b>bold</b>", "bold", "<b>bold</b>"},
        {"beyond Latin-1", "<b>東京</b>駅", "東京都駅", "<b>東京都</b>駅"},
        {"a tag typed", "<b>bold</b>", "<i>bold", nullptr},
        {"a line break", "one<br>two", "one\r\ntwo!", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<std::string> edited = gridview::EditedMarkup(c.Markup, c.Edited);
        // A case without an expected text ends here, as comparing a string with a null pointer is
        // undefined.
        if (!c.Expected) {
            EXPECT_FALSE(edited.has_value());
            continue;
        }
        // Stops the test on an empty result, which the next line would otherwise dereference.
        ASSERT_TRUE(edited.has_value());
        EXPECT_EQ(*edited, c.Expected);
    }
}
