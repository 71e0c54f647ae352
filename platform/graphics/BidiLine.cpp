/*
 * Lays out one line of mixed-direction text with Pango and tells where carets, clicks and
 * selections fall in it. The constructor turns the text into UTF-8, notes the byte at which each
 * code point starts and measures the line; the queries go through that table between code point
 * indexes and Pango's byte offsets. Drawing puts colours on a copy of the layout, kept until other
 * spans are asked for, so the measured layout stays as it was. Finding the places where a text may
 * be cut needs no layout, only the characters.
 */
#include "platform/graphics/BidiLine.h"

#include "platform/graphics/GdiState.h"
#include "platform/graphics/PangoWrappers.h"
#include "platform/graphics/TextContext.h"
#include "platform/rtl/Unicode.h"
#include "platform/rtl/Utf32.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace {

// A context of the screen's fonts and placement that reads every paragraph in one direction
// (the shared context guesses it from each text).
PangoContext* DirectedContext(bool RightToLeft)
{
    // The shared context's resolution, font options and rounding are taken over so that text
    // measured here matches text laid out there.
    auto make = [](PangoDirection Direction) {
        PangoContext* shared = graphics::SharedTextContext();
        PangoContext* context = pango_font_map_create_context(pango_context_get_font_map(shared));
        pango_cairo_context_set_font_options(context, pango_cairo_context_get_font_options(shared));
        pango_cairo_context_set_resolution(context, pango_cairo_context_get_resolution(shared));
        pango_context_set_round_glyph_positions(context, pango_context_get_round_glyph_positions(shared));
        pango_context_set_base_dir(context, Direction);
        return context;
    };
    // Both contexts are made at the first call and kept for the life of the program, with the
    // shared settings of that moment.
    static PangoContext* const leftToRight = make(PANGO_DIRECTION_LTR);
    static PangoContext* const rightToLeft = make(PANGO_DIRECTION_RTL);
    return RightToLeft ? rightToLeft : leftToRight;
}

// A new Pango attribute covers the whole text; this narrows it to the bytes from From up to but
// not including To.
PangoAttribute* Spanning(PangoAttribute* Attribute, int From, int To)
{
    Attribute->start_index = static_cast<guint>(From);
    Attribute->end_index = static_cast<guint>(To);
    return Attribute;
}

} // namespace

void TBidiLine::TLayoutFreer::operator()(PangoLayout* Layout) const noexcept { g_object_unref(Layout); }
void TBidiLine::TAttributesFreer::operator()(PangoAttrList* Attributes) const noexcept { pango_attr_list_unref(Attributes); }

TBidiLine::TBidiLine(HDC DC, std::u32string_view Text, bool RightToLeft, const std::vector<TBidiStyle>& Styles)
    : FLayout(pango_layout_new(DirectedContext(RightToLeft))), FStyles(pango_attr_list_new()), FText(rtl::Utf32ToUtf8(Text)),
      FRightToLeft(RightToLeft)
{
    // One entry for each code point and one for the end: a Latin, a Hebrew and a Latin letter give
    // 0, 1, 3, 4. The extra entry lets the caret place after the last character be looked up like
    // the others.
    FBytes.reserve(Text.size() + 1);
    for (const char* at = FText.data(); at < FText.data() + FText.size(); at = g_utf8_next_char(at))
        FBytes.push_back(static_cast<int>(at - FText.data()));
    FBytes.push_back(static_cast<int>(FText.size()));
    PangoLayout* layout = FLayout.get();
    if (DC) pango_layout_set_font_description(layout, pango_layout_get_font_description(LayoutFor(*DC, DC->State.Font)));
    // With automatic direction left on, Pango would guess from the text and override the context's
    // direction.
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, FText.data(), static_cast<int>(FText.size()));
    for (const TBidiStyle& style : Styles) {
        const int from = FBytes[static_cast<size_t>(std::clamp(style.From, 0, Count()))];
        const int to = FBytes[static_cast<size_t>(std::clamp(style.To, 0, Count()))];
        if (to <= from) continue;
        if (style.Bold) pango_attr_list_insert(FStyles.get(), Spanning(pango_attr_weight_new(PANGO_WEIGHT_BOLD), from, to));
        if (style.Italic) pango_attr_list_insert(FStyles.get(), Spanning(pango_attr_style_new(PANGO_STYLE_ITALIC), from, to));
    }
    pango_layout_set_attributes(layout, FStyles.get());
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    FWidth = logical.width;
    FBaseline = PANGO_PIXELS(pango_layout_get_baseline(layout));
}

TBidiLine::~TBidiLine() = default;

int TBidiLine::IndexOfByte(int Byte) const
{
    // The binary search relies on the table ascending. With 0, 1, 3, 4, byte 3 gives index 2, and
    // so does byte 2, which lies inside a character.
    return static_cast<int>(std::lower_bound(FBytes.begin(), FBytes.end(), Byte) - FBytes.begin());
}

int TBidiLine::CaretX(int Index) const
{
    PangoRectangle strong;
    // Where directions meet, a caret has two places; the strong one, for text in the paragraph's
    // own direction, is used.
    pango_layout_get_cursor_pos(FLayout.get(), FBytes[static_cast<size_t>(std::clamp(Index, 0, Count()))], &strong, nullptr);
    return PANGO_PIXELS(strong.x);
}

int TBidiLine::IndexAtX(int X, bool Nearest) const
{
    int byte = 0, trailing = 0;
    const bool inside = pango_layout_xy_to_index(FLayout.get(), X * PANGO_SCALE, 0, &byte, &trailing);
    const int index = IndexOfByte(byte);
    // Past either edge the boundary at that edge is meant, whichever character stands there
    // (trailing counts the characters of the cluster the point lies after).
    if (!Nearest && inside) return index;
    // On the far half of character 4 Pango gives index 4 and trailing 1, so the nearest boundary
    // is 5.
    return std::min(index + trailing, Count());
}

int TBidiLine::MoveVisually(int Index, int Dir) const
{
    int byte = 0, trailing = 0;
    pango_layout_move_cursor_visually(FLayout.get(), TRUE, FBytes[static_cast<size_t>(std::clamp(Index, 0, Count()))], 0,
                                      Dir > 0 ? 1 : -1, &byte, &trailing);
    // Pango marks a step off the start with -1 and one off the end with G_MAXINT; they are
    // returned as -1 and Count() + 1, both outside the valid 0 to Count().
    if (byte < 0) return -1;
    if (byte == G_MAXINT) return Count() + 1;
    // Trailing counts the characters of the cluster the caret stands after.
    return std::min(IndexOfByte(byte) + trailing, Count());
}

std::vector<bool> TBidiLine::Cuts(std::u32string_view Text, bool RightToLeft)
{
    // Entry i tells whether the text may be cut before code point i; the entries for the start and
    // the end stay false.
    std::vector<bool> cuts(Text.size() + 1, false);
    // Such marks reach over any distance.
    auto embeds = [](char32_t Ch) { return (Ch >= 0x202A && Ch <= 0x202E) || (Ch >= 0x2066 && Ch <= 0x2069); };
    if (std::any_of(Text.begin(), Text.end(), embeds)) return cuts;
    auto latin = [](char32_t Ch) { return Ch < 0x80 && rtl::LetterDirection(Ch) == rtl::TDirection::LeftToRight; };
    auto rightToLeft = [](char32_t Ch) { return rtl::LetterDirection(Ch) == rtl::TDirection::RightToLeft; };
    // The closing brackets the open ones wait for, innermost last: a pair takes the direction of
    // what it holds, so no cut lies inside one. A closing bracket pairs with the nearest open
    // one it matches, closing those inside it; one that matches none pairs with nothing.
    std::u32string awaited;
    for (size_t i = 0; i < Text.size(); ++i) {
        // A piece begins in the paragraph's direction, so the text before a cut must already have
        // it. Left to right, "ab," can be cut before b and before the comma but not after it;
        // right to left, only after a single space between two right-to-left letters.
        if (awaited.empty() && i > 0)
            cuts[i] = RightToLeft ? i > 1 && Text[i - 1] == U' ' && rightToLeft(Text[i - 2]) && rightToLeft(Text[i])
                                  : latin(Text[i - 1]) && Text[i] < 0x80;
        // The list changes after the cut is decided, so a cut may stand before an opening bracket
        // but not before its closing one. After "([" it holds ")]", and a ")" empties it; a
        // bracket that nothing closes rules out all later cuts.
        const GUnicodeType type = g_unichar_type(Text[i]);
        gunichar mirror = 0;
        if ((type != G_UNICODE_OPEN_PUNCTUATION && type != G_UNICODE_CLOSE_PUNCTUATION) || !g_unichar_get_mirror_char(Text[i], &mirror))
            continue;
        if (type == G_UNICODE_OPEN_PUNCTUATION) awaited += static_cast<char32_t>(mirror);
        else if (const size_t at = awaited.rfind(Text[i]); at != std::u32string::npos) awaited.resize(at);
    }
    return cuts;
}

std::vector<std::pair<int, int>> TBidiLine::Ranges(int From, int To) const
{
    std::vector<std::pair<int, int>> ranges;
    From = std::clamp(From, 0, Count());
    To = std::clamp(To, From, Count());
    if (From == To) return ranges;
    PangoLayoutLine* line = pango_layout_get_line_readonly(FLayout.get(), 0);
    if (!line) return ranges;
    int* xs = nullptr;
    int n = 0;
    // A range unbroken in the text can stand in several pieces on screen; xs receives n pairs of
    // left and right edges, which the caller must free.
    pango_layout_line_get_x_ranges(line, FBytes[static_cast<size_t>(From)], FBytes[static_cast<size_t>(To)], &xs, &n);
    for (int i = 0; i < n; ++i) ranges.emplace_back(PANGO_PIXELS(xs[2 * i]), PANGO_PIXELS(xs[2 * i + 1]));
    g_free(xs);
    return ranges;
}

void TBidiLine::Colour(const std::vector<TBidiSpan>& Spans) const
{
    FColouring.Spans = Spans;
    FColouring.Backgrounds.clear();
    const graphics::PangoAttrListPtr attributes(pango_attr_list_copy(FStyles.get()));
    // Spans following on one another in one colour are filled and coloured as one: the same
    // pixels, with fewer ranges to find and fewer attributes to lay out.
    auto each = [&](auto Colour, auto&& Do) {
        for (size_t i = 0; i < Spans.size();) {
            const TBidiSpan& span = Spans[i];
            int to = span.To;
            if (to <= span.From) {
                ++i;
                continue;
            }
            // Spans 0 to 3 and 3 to 5 in one colour are handled once as 0 to 5; a gap, an empty
            // span or another colour ends the run.
            for (++i; i < Spans.size() && Spans[i].From == to && Spans[i].To > to && Colour(Spans[i]) == Colour(span); ++i)
                to = Spans[i].To;
            Do(span.From, to, Colour(span));
        }
    };
    // Backgrounds and text are merged separately, as neighbours may share one colour and not the
    // other.
    each([](const TBidiSpan& S) { return S.Back; }, [&](int From, int To, TColor Back) {
        if (Back != clNone) FColouring.Backgrounds.emplace_back(Back, Ranges(From, To));
    });
    each([](const TBidiSpan& S) { return S.Text; }, [&](int From, int To, TColor Text) {
        const TColorRef rgb = static_cast<TColorRef>(ColorToRGB(Text));
        // Pango colours have 16 bits a channel; multiplying by 257 takes 255 to exactly 65535.
        pango_attr_list_insert(attributes.get(),
                               Spanning(pango_attr_foreground_new(GetRValue(rgb) * 257, GetGValue(rgb) * 257, GetBValue(rgb) * 257),
                                        FBytes[static_cast<size_t>(std::clamp(From, 0, Count()))],
                                        FBytes[static_cast<size_t>(std::clamp(To, 0, Count()))]));
    });
    // Colours change no glyph's place: the line keeps the positions it was measured with.
    FColouring.Layout.reset(pango_layout_copy(FLayout.get()));
    pango_layout_set_attributes(FColouring.Layout.get(), attributes.get());
}

void TBidiLine::Draw(HDC DC, int X, int Baseline, int Top, int Bottom, const std::vector<TBidiSpan>& Spans) const
{
    if (!DC) return;
    if (!FColouring.Layout || FColouring.Spans != Spans) Colour(Spans);
    cairo_t* cr = DC->Cr;
    cairo_save(cr);
    // Backgrounds go beneath the glyphs and use the caller's coordinates, so they are filled
    // before the origin is moved.
    for (const auto& [back, ranges] : FColouring.Backgrounds) {
        graphics::SetSourceColor(cr, static_cast<TColorRef>(ColorToRGB(back)));
        for (const auto& [left, right] : ranges) cairo_rectangle(cr, X + left, Top, right - left, Bottom - Top);
        cairo_fill(cr);
    }
    // Pango places a layout by its top: with Baseline 40 and FBaseline 12 it starts at 28.
    cairo_translate(cr, X, Baseline - FBaseline);
    pango_cairo_show_layout(cr, FColouring.Layout.get());
    cairo_restore(cr);
}
