// Links in shown texts: anchored only when asked, the first marker of the
// fixed order winning.
#include <gtest/gtest.h>

#include <string>

#include "grid/model/CellTexts.h"

namespace {

TEST(CellTextsTest, TheFirstMarkerInOrderBecomesTheLink)
{
    struct TCase {
        const char* Name;
        const char* Text;
        const char* Shown;
    };
    // The order of the markers decides and not their place in the text: the web address wins
    // although the mail marker stands before it. Only one link is made for each text, and in the
    // last case it starts at www, leaving the scheme outside.
    const TCase cases[] = {
        {"no marker", "plain <text>", "plain <text>"},
        {"mail", "to mailto:a@b.c now", "to <a href=\"mailto:a@b.c\">mailto:a@b.c</a> now"},
        {"web before mail", "MAILTO:a@b.c or http://x.org",
         "MAILTO:a@b.c or <a href=\"http://x.org\">http://x.org</a>"},
        {"www before https", "https://www.x.org", "https://<a href=\"www.x.org\">www.x.org</a>"},
    };
    grid::TCellTexts texts;
    // URLShowInText is off in a new object, so the text must come back unchanged.
    std::string off = cases[1].Text;
    texts.AnchorLinks(off);
    EXPECT_EQ(off, cases[1].Text) << "links show as links only when asked";
    texts.URLShowInText = true;
    for (const TCase& c : cases) {
        std::string text = c.Text;
        texts.AnchorLinks(text);
        EXPECT_EQ(text, c.Shown) << c.Name;
    }
}

} // namespace
