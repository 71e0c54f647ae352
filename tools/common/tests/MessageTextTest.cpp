#include "tools/common/MessageText.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "spreadsheet/QuillGridExcelIO.h"

namespace {

// Where the byte at Index of Text stands on the line, laid out as a label lays it out (direction
// from the text itself).
struct TLaidOut {
    explicit TLaidOut(const std::string& Text)
        : Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8), cairo_surface_destroy),
          Cairo(cairo_create(Surface.get()), cairo_destroy), Layout(pango_cairo_create_layout(Cairo.get()), g_object_unref)
    {
        pango_layout_set_auto_dir(Layout.get(), TRUE);
        pango_layout_set_text(Layout.get(), Text.c_str(), -1);
    }
    // The direction the paragraph was found to take, from its first strong character.
    PangoDirection Direction() const
    {
        return static_cast<PangoDirection>(pango_layout_get_line_readonly(Layout.get(), 0)->resolved_dir);
    }
    int X(size_t Index) const
    {
        PangoRectangle place;
        pango_layout_index_to_pos(Layout.get(), static_cast<int>(Index), &place);
        return std::min(place.x, place.x + place.width);
    }
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> Surface;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> Cairo;
    std::unique_ptr<PangoLayout, void (*)(void*)> Layout;
};

} // namespace

// A word in Arabic or Hebrew quoted first: the sentence still reads from its opening quote on the
// left to its full stop on the right, and the word stays between its quotes.
TEST(MessageText, AQuotedRightToLeftWordLeavesTheSentenceLeftToRight)
{
    for (const std::string word : {"\u0643\u0645\u0627\u062a", "\u05e9\u05dc\u05d5\u05dd", "abc \u05e9\u05dc\u05d5\u05dd"}) {
        SCOPED_TRACE(word);
        const std::string text = tools::LeftToRightSentence(tools::Quoted(word) + " was not found.");
        const TLaidOut line(text);
        const size_t open = text.find('"'), close = text.rfind('"'), was = text.find("was"), stop = text.rfind('.');
        EXPECT_LT(line.X(open), line.X(text.find(word))) << "the opening quote stands left of the word";
        EXPECT_LT(line.X(text.find(word)), line.X(close)) << "the closing quote stands right of the word";
        EXPECT_LT(line.X(close), line.X(was));
        EXPECT_LT(line.X(was), line.X(stop)) << "the full stop ends the line on the right";
        EXPECT_EQ(line.Direction(), PANGO_DIRECTION_LTR);
    }
}

// What a workbook read otherwise holds is told in the message's heading: formulas not computed here
// only where a line tells of one.
TEST(MessageText, AWorkbookReadOtherwiseTellsOfFormulasOnlyWhereItHoldsThem)
{
    const std::string formulas = "Formulas this program does not compute";
    const struct {
        std::vector<std::string> Lines;
        bool Formulas;
    } cases[] = {
        {{"Data!B2: its borders are not kept: a grid cell holds no border"}, false},
        {{"Data!C3: the link to \"x.html\" is not kept: a grid cell holds no link"}, false},
        {{"Data!B1: \"=TRUNC(A1,1)\" is not computed here: " + std::string(TQuillGridExcelIO::StoredValueShown)}, true},
        {{"Data!B2: its borders are not kept: a grid cell holds no border",
          "Data!D4: a formula that cannot be read was read as its value"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines.front());
        const std::string told = tools::ValuesReadMessage(c.Lines);
        EXPECT_EQ(told.find(formulas) != std::string::npos, c.Formulas) << told;
        EXPECT_NE(told.find(c.Lines.back()), std::string::npos) << told;
    }
}

// A workbook saved over its file as read keeps the borders, links and unread formulas of the cells
// left as read: the lines of what the grid cannot hold say so, and the formulas the grid shows as
// their stored values are told of as before.
TEST(MessageText, WhatASaveOverTheWorkbookAsReadKeepsIsToldAsKept)
{
    const std::string storedValue =
        "Data!B1: \"=TRUNC(A1,1)\" is not computed here: " + std::string(TQuillGridExcelIO::StoredValueShown);
    const std::vector<std::string> told = tools::KeptBySaveOverRead({
        "Data!B2: its borders and those of 3 other cells are " + std::string(TQuillGridExcelIO::NoBorderHeld),
        "Data!C3: the link to \"x.html\" " + std::string(TQuillGridExcelIO::NoLinkHeld),
        "Data!D4: " + std::string(TQuillGridExcelIO::UnreadFormulaShown),
        storedValue,
    });
    EXPECT_EQ((std::vector<std::string>{
                  "Data!B2: its borders and those of 3 other cells are kept by a save where the cells are left as "
                  "read: a grid cell holds no border",
                  "Data!C3: the link to \"x.html\" is kept by a save while the cell is left as read: a grid cell "
                  "holds no link",
                  "Data!D4: a formula that cannot be read was read as its value; a save keeps the formula while the "
                  "cell is left as read",
                  storedValue,
              }),
              told);
    for (const std::string& line : told) EXPECT_EQ(line.find("not kept"), std::string::npos) << line;
}
