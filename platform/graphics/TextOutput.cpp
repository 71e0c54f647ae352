// Text over Pango: layouts for logical fonts, metrics, text output and DrawText's formatting.
#include "platform/graphics/TextOutput.h"

#include "platform/graphics/BidiCaret.h"
#include "platform/graphics/FontMap.h"
#include "platform/graphics/GdiState.h"
#include "platform/graphics/PangoWrappers.h"
#include "platform/graphics/TextContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <vector>

namespace graphics {

// The metrics of a face, measured once and kept.
TFontMetrics MetricsOfFace(const LOGFONT& font);

namespace {

constexpr double referencePixels = 100.0;

struct FontKey {
    std::string Family;
    int Weight;
    bool Italic;
    int EmPixels;
    auto operator<=>(const FontKey&) const = default;
};

PangoFontDescriptionPtr describe(const std::string& family, int weight, bool italic, double emPixels)
{
    PangoFontDescriptionPtr desc(pango_font_description_new());
    pango_font_description_set_family(desc.get(), family.c_str());
    pango_font_description_set_weight(desc.get(), static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(desc.get(), italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc.get(), emPixels * PANGO_SCALE);
    return desc;
}

struct RawMetrics {
    double Ascent, Descent, Height, ApproxWidth, DigitWidth;
};

RawMetrics rawMetrics(const std::string& family, int weight, bool italic, double emPixels)
{
    const PangoFontDescriptionPtr desc = describe(family, weight, italic, emPixels);
    const PangoFontMetricsPtr metrics(pango_context_get_metrics(SharedTextContext(), desc.get(), nullptr));
    PangoFontMetrics* m = metrics.get();
    return RawMetrics{pango_font_metrics_get_ascent(m) / double(PANGO_SCALE),
                      pango_font_metrics_get_descent(m) / double(PANGO_SCALE),
                      pango_font_metrics_get_height(m) / double(PANGO_SCALE),
                      pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE),
                      pango_font_metrics_get_approximate_digit_width(m) / double(PANGO_SCALE)};
}

// The character height in pixels of a logical font: a negative height is it,
// a positive one is the cell height (ascent + descent) it must fit.
int cellHeight(const std::string& family, int weight, bool italic, double emPixels)
{
    RawMetrics r = rawMetrics(family, weight, italic, emPixels);
    return static_cast<int>(std::ceil(r.Ascent - 0.01)) + static_cast<int>(std::ceil(r.Descent - 0.01));
}

// The character height in pixels of a logical font: a negative height is it,
// a positive one is the cell height (ascent + descent) it must fit.
double emPixelsOf(const LOGFONT& font, const std::string& family)
{
    if (font.lfHeight < 0) return -font.lfHeight;
    if (font.lfHeight == 0) return 11;
    static std::map<std::tuple<std::string, int, bool, int>, double> cache;
    auto key = std::make_tuple(family, font.lfWeight, font.lfItalic != 0, font.lfHeight);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    RawMetrics r = rawMetrics(family, font.lfWeight, font.lfItalic, referencePixels);
    double em = std::max(1.0, std::round(font.lfHeight * referencePixels / (r.Ascent + r.Descent)));
    // Rounding each metric up can overshoot the cell; step down until it fits.
    for (int step = 0; step < 4 && em > 1 && cellHeight(family, font.lfWeight, font.lfItalic, em) > font.lfHeight; ++step)
        em -= 1;
    return cache.emplace(key, em).first->second;
}

std::string familyOf(const LOGFONT& font)
{
    return MapFontName(font.lfFaceName.empty() ? std::string_view(DefFontName) : font.lfFaceName);
}

} // namespace

namespace {

bool sameFace(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfFaceName == b.lfFaceName;
}

} // namespace

PangoLayout* LayoutFor(TDeviceContext& dc, const LOGFONT& font)
{
    // One layout for screens and bitmaps, one for pages (PDF and recorded).
    struct TLayout {
        PangoLayout* Layout;
        LOGFONT LastFont;
        bool Described = false;
    };
    static TLayout screen{pango_layout_new(SharedTextContext()), {}}, page{pango_layout_new(PageTextContext()), {}};
    TLayout& chosen = dc.DirectPixels ? screen : page;
    PangoLayout* layout = chosen.Layout;
    // Text is drawn cell after cell in one font: describe it only when it changes.
    if (!chosen.Described || !sameFace(font, chosen.LastFont)) {
        std::string family = familyOf(font);
        pango_layout_set_font_description(layout,
                                          describe(family, font.lfWeight, font.lfItalic, emPixelsOf(font, family)).get());
        chosen.LastFont = font;
        chosen.Described = true;
    }
    pango_layout_set_attributes(layout, nullptr);
    pango_layout_set_width(layout, -1);
    pango_layout_set_height(layout, -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    pango_layout_set_single_paragraph_mode(layout, FALSE);
    pango_layout_set_tabs(layout, nullptr);
    pango_layout_set_auto_dir(layout, TRUE);
    if (font.lfUnderline || font.lfStrikeOut) {
        const PangoAttrListPtr attrs(pango_attr_list_new());
        if (font.lfUnderline) pango_attr_list_insert(attrs.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.lfStrikeOut) pango_attr_list_insert(attrs.get(), pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs.get());
    }
    return layout;
}

TFontMetrics MetricsFor(const LOGFONT& font)
{
    static LOGFONT lastFont;
    static std::optional<TFontMetrics> lastMetrics;
    if (lastMetrics && sameFace(font, lastFont)) return *lastMetrics;
    lastFont = font;
    lastMetrics = MetricsOfFace(font);
    return *lastMetrics;
}

TFontMetrics MetricsOfFace(const LOGFONT& font)
{
    std::string family = familyOf(font);
    int em = static_cast<int>(emPixelsOf(font, family));
    static std::map<FontKey, TFontMetrics> cache;
    FontKey key{family, font.lfWeight, font.lfItalic != 0, em};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    RawMetrics r = rawMetrics(family, font.lfWeight, font.lfItalic, em);
    TFontMetrics m;
    m.Ascent = static_cast<int>(std::ceil(r.Ascent - 0.01));
    m.Descent = static_cast<int>(std::ceil(r.Descent - 0.01));
    m.InternalLeading = std::max(0, m.Ascent + m.Descent - em);
    m.ExternalLeading = std::max(0, static_cast<int>(std::lround(r.Height - r.Ascent - r.Descent)));
    m.AveCharWidth = std::max(1, static_cast<int>(std::lround(r.ApproxWidth)));
    m.MaxCharWidth = std::max(m.AveCharWidth, static_cast<int>(std::lround(em * 1.2)));
    m.FixedPitch = family.find("Mono") != std::string::npos;
    return cache.emplace(key, m).first->second;
}

} // namespace graphics

using namespace graphics;

namespace {

// Prefix processing: "&x" underlines x, "&&" is one "&". Returns the text to
// show and the byte ranges to underline.
std::string stripPrefixes(std::string_view text, bool underline, PangoAttrList* attrs)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            shown += text[i];
            continue;
        }
        if (i + 1 >= text.size()) break; // a lone trailing "&" shows nothing
        if (text[i + 1] == '&') {
            shown += '&';
            ++i;
            continue;
        }
        std::size_t start = shown.size();
        std::size_t len = 1;
        unsigned char lead = static_cast<unsigned char>(text[i + 1]);
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        len = std::min(len, text.size() - i - 1);
        shown.append(text.substr(i + 1, len));
        if (underline && text[i + 1] != '\n' && text[i + 1] != '\r') {
            PangoAttribute* attr = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            attr->start_index = static_cast<guint>(start);
            attr->end_index = static_cast<guint>(shown.size());
            pango_attr_list_insert(attrs, attr);
        }
        i += len;
    }
    return shown;
}

void mergeFontAttributes(PangoLayout* layout, PangoAttrList* extra)
{
    PangoAttrList* current = pango_layout_get_attributes(layout);
    const PangoAttrListPtr merged(current ? pango_attr_list_copy(current) : pango_attr_list_new());
    const PangoAttrIteratorPtr it(pango_attr_list_get_iterator(extra));
    do {
        GSList* list = pango_attr_iterator_get_attrs(it.get());
        for (GSList* l = list; l; l = l->next) pango_attr_list_insert(merged.get(), static_cast<PangoAttribute*>(l->data));
        g_slist_free(list);
    } while (pango_attr_iterator_next(it.get()));
    pango_layout_set_attributes(layout, merged.get());
}

void setTabs(PangoLayout* layout, int tabPixels)
{
    const PangoTabArrayPtr tabs(pango_tab_array_new(1, TRUE));
    pango_tab_array_set_tab(tabs.get(), 0, PANGO_TAB_LEFT, std::max(1, tabPixels));
    pango_layout_set_tabs(layout, tabs.get());
}

// Text drawn by Draw with its top-left corner at (x, y), turned by the escapement, clipped
// to clip when given, on its background when opaque. Extents gives its ink and logical
// rectangles in pixels, asked only where they are needed.
template <typename TExtents, typename TDraw>
void showText(TDeviceContext& dc, double x, double y, int escapement, const TRect* clip, bool opaque,
              TExtents&& Extents, TDraw&& Draw)
{
    cairo_t* cr = dc.Cr;
    cairo_save(cr);
    PangoRectangle ink{}, logical{};
    if (clip || dc.State.Mirrored || opaque) Extents(ink, logical);
    // Text whose ink lies inside the clip needs none: a page description stays one text run.
    if (clip && escapement == 0 && !dc.State.Mirrored && !opaque) {
        if (x + ink.x >= clip->Left && x + ink.x + ink.width <= clip->Right && y + ink.y >= clip->Top &&
            y + ink.y + ink.height <= clip->Bottom)
            clip = nullptr;
    }
    if (clip) {
        cairo_rectangle(cr, clip->Left, clip->Top, clip->Width(), clip->Height());
        cairo_clip(cr);
    }
    cairo_translate(cr, x, y);
    if (escapement != 0) cairo_rotate(cr, -escapement * std::numbers::pi / 1800.0);
    if (dc.State.Mirrored) {
        // Text keeps reading left to right in a mirrored context.
        cairo_translate(cr, logical.width, 0);
        cairo_scale(cr, -1, 1);
    }
    if (opaque) {
        SetSourceColor(cr, dc.State.BkColor);
        cairo_rectangle(cr, logical.x, logical.y, logical.width, logical.height);
        cairo_fill(cr);
    }
    SetSourceColor(cr, dc.State.TextColor);
    Draw(cr);
    cairo_restore(cr);
}

void showLayout(TDeviceContext& dc, PangoLayout* layout, double x, double y, int escapement, const TRect* clip,
                bool opaque)
{
    showText(
        dc, x, y, escapement, clip, opaque,
        [layout](PangoRectangle& ink, PangoRectangle& logical) { pango_layout_get_pixel_extents(layout, &ink, &logical); },
        [layout](cairo_t* cr) { pango_cairo_show_layout(cr, layout); });
}

} // namespace

bool ExtTextOut(HDC DC, int X, int Y, unsigned Options, const TRect* Rect, std::string_view Text)
{
    if (!DC) return false;
    if (Rect && (Options & ETO_OPAQUE)) {
        cairo_save(DC->Cr);
        SetSourceColor(DC->Cr, DC->State.BkColor);
        cairo_rectangle(DC->Cr, Rect->Left, Rect->Top, Rect->Width(), Rect->Height());
        cairo_fill(DC->Cr);
        cairo_restore(DC->Cr);
    }
    if (Text.empty()) return true;
    PangoLayout* layout = LayoutFor(*DC, DC->State.Font);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, Text.data(), static_cast<int>(Text.size()));
    showLayout(*DC, layout, X, Y, DC->State.Font.lfEscapement, Rect && (Options & ETO_CLIPPED) ? Rect : nullptr,
               DC->State.BkMode == OPAQUE_MODE && !(Rect && (Options & ETO_OPAQUE)));
    return true;
}

bool TextOut(HDC DC, int X, int Y, std::string_view Text) { return ExtTextOut(DC, X, Y, 0, nullptr, Text); }

bool GetTextExtentPoint32(HDC DC, std::string_view Text, TSize& Size)
{
    if (!DC) return false;
    if (Text.empty()) {
        TFontMetrics m = MetricsFor(DC->State.Font);
        Size = {0, m.Ascent + m.Descent};
        return true;
    }
    PangoLayout* layout = LayoutFor(*DC, DC->State.Font);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, Text.data(), static_cast<int>(Text.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    Size = {logical.width, logical.height};
    return true;
}

namespace {

// Whether a layout of Text is one line of shaped runs and nothing else: no
// tab stops, breaks or other control characters, and valid UTF-8.
bool IsPlainLine(std::string_view Text)
{
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(Text[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        // U+0085 (C2 85), U+2028 and U+2029 (E2 80 A8/A9) break lines.
        if (byte == 0xC2 && i + 1 < Text.size() && static_cast<unsigned char>(Text[i + 1]) == 0x85) return false;
        if (byte == 0xE2 && Text.substr(i, 3) >= "\xE2\x80\xA8" && Text.substr(i, 3) <= "\xE2\x80\xA9") return false;
    }
    return g_utf8_validate(Text.data(), static_cast<gssize>(Text.size()), nullptr);
}

} // namespace

namespace {

// The run itemising gives a line of printable ASCII: one item whose analysis depends on the
// context, the font, the direction and whether the line has letters (Latin script, or
// common script without), never on the characters themselves. Kept per font so that such
// lines skip itemising. A character counts only once a line holding it was itemised into
// that one run: a font without its glyph falls back to another font, and another run.
class TAsciiItems {
public:
    // A run for all of Text, or null when Text must be itemised.
    PangoItem* Find(PangoContext* Context, const PangoFontDescription* Font, PangoDirection Direction,
                    std::string_view Text)
    {
        const TEntry* entry = EntryFor(Context, Font, Direction, Text);
        if (!entry || !std::all_of(Text.begin(), Text.end(), [&](char c) { return entry->Covered.test(Index(c)); }))
            return nullptr;
        PangoItem* item = pango_item_copy(entry->Item.get());
        item->offset = 0;
        item->length = item->num_chars = static_cast<int>(Text.size());
        return item;
    }
    // Learns from Text's itemising into Items.
    void Learn(PangoContext* Context, const PangoFontDescription* Font, PangoDirection Direction, std::string_view Text,
               GList* Items)
    {
        if (!Items || Items->next || !Printable(Text)) return;
        auto* item = static_cast<PangoItem*>(Items->data);
        TEntry* entry = EntryFor(Context, Font, Direction, Text);
        if (!entry) {
            // Few fonts print at once: start again rather than grow without end.
            if (FEntries.size() >= 64) FEntries.clear();
            FEntries.push_back({Context, PangoFontDescriptionPtr(pango_font_description_copy(Font)), Direction,
                                HasLetters(Text), TItemPtr(pango_item_copy(item)), {}});
            entry = &FEntries.back();
        } else if (entry->Item->analysis.font != item->analysis.font) {
            return;
        }
        for (char c : Text) entry->Covered.set(Index(c));
    }
    static bool Printable(std::string_view Text)
    {
        return std::all_of(Text.begin(), Text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    }

private:
    struct TItemFreer {
        void operator()(PangoItem* Item) const noexcept { pango_item_free(Item); }
    };
    using TItemPtr = std::unique_ptr<PangoItem, TItemFreer>;
    struct TEntry {
        PangoContext* Context;
        PangoFontDescriptionPtr Font;
        PangoDirection Direction;
        bool Letters;
        TItemPtr Item;
        std::bitset<128> Covered;
    };
    static std::size_t Index(char c) { return static_cast<unsigned char>(c) & 0x7F; }
    static bool HasLetters(std::string_view Text)
    {
        return std::any_of(Text.begin(), Text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    }
    TEntry* EntryFor(PangoContext* Context, const PangoFontDescription* Font, PangoDirection Direction,
                     std::string_view Text)
    {
        const bool letters = HasLetters(Text);
        for (TEntry& e : FEntries)
            if (e.Context == Context && e.Direction == Direction && e.Letters == letters &&
                pango_font_description_equal(e.Font.get(), Font))
                return &e;
        return nullptr;
    }
    std::vector<TEntry> FEntries;
};

// One line shaped run by run as a layout shapes it, without the layout's
// paragraph work (line breaking, attribute runs): the same glyphs at the same
// places for far less work.
class TShapedLine {
public:
    // False for a text that is no plain single line: only a layout places it.
    bool Shape(TDeviceContext& dc, std::string_view Text)
    {
        if (!IsPlainLine(Text)) return false;
        FText = Text;
        if (Text.empty()) return true;
        // The layout's own context and font, its direction found as it finds it.
        PangoLayout* layout = LayoutFor(dc, dc.State.Font);
        PangoContext* context = pango_layout_get_context(layout);
        const PangoFontDescription* font = pango_layout_get_font_description(layout);
        if (!font) return false;
        const int length = static_cast<int>(Text.size());
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        FDirection = pango_find_base_dir(Text.data(), length);
        G_GNUC_END_IGNORE_DEPRECATIONS
        if (FDirection == PANGO_DIRECTION_NEUTRAL) FDirection = pango_context_get_base_dir(context);
        static TAsciiItems ascii;
        const bool printable = TAsciiItems::Printable(Text);
        if (PangoItem* item = printable ? ascii.Find(context, font, FDirection, Text) : nullptr) {
            FItems.reset(g_list_prepend(nullptr, item));
        } else {
            const PangoAttrListPtr attrs(pango_attr_list_new());
            pango_attr_list_insert(attrs.get(), pango_attr_font_desc_new(font));
            FItems.reset(pango_itemize_with_base_dir(context, FDirection, Text.data(), 0, length, attrs.get(), nullptr));
            if (printable) ascii.Learn(context, font, FDirection, Text, FItems.get());
        }
        const PangoShapeFlags flags =
            pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
        for (GList* node = FItems.get(); node; node = node->next) {
            auto* item = static_cast<PangoItem*>(node->data);
            PangoGlyphStringPtr glyphs(pango_glyph_string_new());
            pango_shape_with_flags(Text.data() + item->offset, item->length, Text.data(), length, &item->analysis,
                                   glyphs.get(), flags);
            FWidth += pango_glyph_string_get_width(glyphs.get());
            FRuns.push_back({item, std::move(glyphs)});
        }
        return true;
    }
    // The line's width in Pango units.
    int Width() const noexcept { return FWidth; }
    // Every run reads left to right, so that the runs stand in their logical order.
    bool LeftToRight() const noexcept
    {
        return FDirection != PANGO_DIRECTION_RTL &&
               std::all_of(FRuns.begin(), FRuns.end(), [](const TRun& r) { return r.Item->analysis.level % 2 == 0; });
    }
    // The line's logical and ink extents in Pango units, from its top-left corner, and its
    // baseline below that corner, as the line's layout gives them.
    void Extents(PangoRectangle& Logical, PangoRectangle& Ink, int& Baseline) const
    {
        // Unions as the layout's line takes them: the logical one from the baseline's
        // start, the ink one of the runs that have ink.
        int x = 0, top = 0, bottom = 0;
        Ink = {};
        for (const TRun& run : FRuns) {
            PangoRectangle ink, logical;
            pango_glyph_string_extents(run.Glyphs.get(), run.Item->analysis.font, &ink, &logical);
            top = std::min(top, logical.y);
            bottom = std::max(bottom, logical.y + logical.height);
            if (ink.width != 0 && ink.height != 0) {
                ink.x += x;
                if (Ink.width == 0 || Ink.height == 0) {
                    Ink = ink;
                } else {
                    const int right = std::max(Ink.x + Ink.width, ink.x + ink.width);
                    const int lower = std::max(Ink.y + Ink.height, ink.y + ink.height);
                    Ink.x = std::min(Ink.x, ink.x);
                    Ink.y = std::min(Ink.y, ink.y);
                    Ink.width = right - Ink.x;
                    Ink.height = lower - Ink.y;
                }
            }
            x += logical.width;
        }
        Baseline = -top;
        Logical = {0, 0, x, bottom - top};
        Ink.y += Baseline;
    }
    // Draws the runs with the line's top-left corner at the origin of Cr.
    void Show(cairo_t* Cr, int Baseline) const
    {
        int x = 0;
        for (const TRun& run : FRuns) {
            // Placed by the matrix, not by a current point: a point is kept in fixed
            // point and would move the glyphs by a fraction where a page keeps them exact.
            cairo_save(Cr);
            cairo_translate(Cr, x / double(PANGO_SCALE), Baseline / double(PANGO_SCALE));
            PangoGlyphItem item{};
            item.item = run.Item;
            item.glyphs = run.Glyphs.get();
            pango_cairo_show_glyph_item(Cr, FText.data(), &item);
            cairo_restore(Cr);
            x += pango_glyph_string_get_width(run.Glyphs.get());
        }
    }

private:
    struct TRun {
        PangoItem* Item;
        PangoGlyphStringPtr Glyphs;
    };
    std::string_view FText;
    PangoDirection FDirection = PANGO_DIRECTION_LTR;
    PangoItemListPtr FItems;
    std::vector<TRun> FRuns;
    int FWidth = 0;
};

} // namespace

bool GetLineTextWidth(HDC DC, std::string_view Text, int& Width)
{
    if (!DC) return false;
    TShapedLine line;
    if (!line.Shape(*DC, Text)) return false;
    // The line starts at 0; its pixel extent ends at the pixel that holds its end.
    Width = PANGO_PIXELS_CEIL(line.Width());
    return true;
}

int TextBaseline(HDC DC, std::string_view Text)
{
    if (!DC) return 0;
    if (Text.empty()) return MetricsFor(DC->State.Font).Ascent;
    PangoLayout* layout = LayoutFor(*DC, DC->State.Font);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, Text.data(), static_cast<int>(Text.size()));
    return PANGO_PIXELS(pango_layout_get_baseline(layout));
}

std::vector<int> RtlCaretOffsets(HDC DC, std::string_view Text)
{
    std::vector<int> offsets;
    if (!DC) return offsets;
    PangoLayout* layout = LayoutFor(*DC, DC->State.Font);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_auto_dir(layout, FALSE);
    PangoContext* context = pango_layout_get_context(layout);
    pango_context_set_base_dir(context, PANGO_DIRECTION_RTL);
    pango_layout_context_changed(layout);
    pango_layout_set_text(layout, Text.data(), static_cast<int>(Text.size()));
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // The strong caret of each character boundary, from the line's left edge.
    const char* text = pango_layout_get_text(layout);
    const int bytes = static_cast<int>(Text.size());
    for (int index = 0;; index = static_cast<int>(g_utf8_next_char(text + index) - text)) {
        PangoRectangle strong;
        pango_layout_get_cursor_pos(layout, std::min(index, bytes), &strong, nullptr);
        offsets.push_back(PANGO_PIXELS(strong.x) - logical.x);
        if (index >= bytes) break;
    }
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    pango_layout_context_changed(layout);
    return offsets;
}

bool GetTextMetrics(HDC DC, TEXTMETRIC& Metrics)
{
    if (!DC) return false;
    const LOGFONT& font = DC->State.Font;
    TFontMetrics m = MetricsFor(font);
    Metrics = TEXTMETRIC{};
    Metrics.tmHeight = m.Ascent + m.Descent;
    Metrics.tmAscent = m.Ascent;
    Metrics.tmDescent = m.Descent;
    Metrics.tmInternalLeading = m.InternalLeading;
    Metrics.tmExternalLeading = m.ExternalLeading;
    Metrics.tmAveCharWidth = m.AveCharWidth;
    Metrics.tmMaxCharWidth = m.MaxCharWidth;
    Metrics.tmWeight = font.lfWeight;
    Metrics.tmDigitizedAspectX = Metrics.tmDigitizedAspectY = ScreenPixelsPerInch;
    Metrics.tmFirstChar = 0x20;
    Metrics.tmLastChar = 0xFFFC;
    Metrics.tmDefaultChar = 0x1F;
    Metrics.tmBreakChar = 0x20;
    Metrics.tmItalic = font.lfItalic;
    Metrics.tmUnderlined = font.lfUnderline;
    Metrics.tmStruckOut = font.lfStrikeOut;
    Metrics.tmPitchAndFamily = static_cast<std::uint8_t>(TMPF_TRUETYPE | TMPF_VECTOR | (m.FixedPitch ? 0 : TMPF_FIXED_PITCH));
    Metrics.tmCharSet = font.lfCharSet;
    return true;
}

int DrawText(HDC DC, std::string_view Text, TRect& Rect, unsigned Format)
{
    return DrawTextEx(DC, Text, Rect, Format, nullptr);
}

int DrawTextEx(HDC DC, std::string_view Text, TRect& Rect, unsigned Format, DRAWTEXTPARAMS* Params)
{
    if (!DC) return 0;
    TFontMetrics metrics = MetricsFor(DC->State.Font);
    PangoLayout* layout = LayoutFor(*DC, DC->State.Font);

    const PangoAttrListPtr prefixAttrs(pango_attr_list_new());
    std::string shown = (Format & DT_NOPREFIX)
                            ? std::string(Text)
                            : stripPrefixes(Text, !(Format & (DT_HIDEPREFIX | DT_PREFIXONLY)), prefixAttrs.get());
    // On a single line, line breaks show as spaces rather than as glyphs for control characters.
    if (Format & DT_SINGLELINE) std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    // A plain line on a page (text reading left to right, nothing to shorten, underline or
    // break) is shaped run by run and drawn as its layout draws it, without the layout's
    // paragraph work: pages draw cell after cell of such lines.
    const LOGFONT& font = DC->State.Font;
    TShapedLine shaped;
    const bool plainLine =
        !DC->DirectPixels && (Format & DT_SINGLELINE) &&
        !(Format & (DT_CALCRECT | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS | DT_RTLREADING | DT_EXTERNALLEADING)) &&
        ((Format & DT_NOPREFIX) || Text.find('&') == std::string_view::npos) && !font.lfUnderline && !font.lfStrikeOut &&
        !shown.empty() && shaped.Shape(*DC, shown) && shaped.LeftToRight();
    PangoRectangle shapedInk{}, shapedLogical{};
    int shapedBaseline = 0;
    if (plainLine) {
        shaped.Extents(shapedLogical, shapedInk, shapedBaseline);
        pango_extents_to_pixels(&shapedInk, nullptr);
        pango_extents_to_pixels(&shapedLogical, nullptr);
    }
    // Without prefixes there is nothing to add to the font's attributes.
    if (!(Format & DT_NOPREFIX)) mergeFontAttributes(layout, prefixAttrs.get());

    int leftMargin = Params ? Params->iLeftMargin : 0;
    int rightMargin = Params ? Params->iRightMargin : 0;
    TRect area{Rect.Left + leftMargin, Rect.Top, Rect.Right - rightMargin, Rect.Bottom};
    int tabChars = Params && Params->iTabLength > 0 ? Params->iTabLength : 8;
    if (Format & DT_TABSTOP) tabChars = std::max(1u, (Format >> 8) & 0xFF);
    // Tab stops matter only to a text that holds a tab: setting them costs more than drawing a short line.
    if ((Format & DT_EXPANDTABS) && shown.find('\t') != std::string::npos) setTabs(layout, tabChars * metrics.AveCharWidth);

    bool single = Format & DT_SINGLELINE;
    bool wrap = (Format & DT_WORDBREAK) && !single;
    pango_layout_set_single_paragraph_mode(layout, single);
    if (Format & DT_RTLREADING) {
        pango_layout_set_auto_dir(layout, FALSE);
        pango_context_set_base_dir(pango_layout_get_context(layout), PANGO_DIRECTION_RTL);
        pango_layout_context_changed(layout);
    }
    if (wrap) {
        pango_layout_set_width(layout, std::max(1, area.Width()) * PANGO_SCALE);
        pango_layout_set_wrap(layout, (Format & DT_EDITCONTROL) ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
    }
    bool ellipsis = Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
    if (ellipsis && !(Format & DT_CALCRECT)) {
        pango_layout_set_width(layout, std::max(1, area.Width()) * PANGO_SCALE);
        pango_layout_set_ellipsize(layout, (Format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END);
        // With wrapping, the last line that fits is the one shortened.
        if (wrap) pango_layout_set_height(layout, std::max(1, area.Height()) * PANGO_SCALE);
    }
    int lineSpacing = (Format & DT_EXTERNALLEADING) ? metrics.ExternalLeading : 0;
    if (lineSpacing) pango_layout_set_spacing(layout, lineSpacing * PANGO_SCALE);
    PangoRectangle logical = shapedLogical;
    if (!plainLine) {
        pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
    }
    int lineHeight = metrics.Ascent + metrics.Descent;
    int textHeight = shown.empty() ? lineHeight : std::max(logical.height, lineHeight) + lineSpacing;
    int textWidth = shown.empty() ? 0 : logical.width;
    if (Params) Params->uiLengthDrawn = static_cast<unsigned>(Text.size());

    if (Format & DT_CALCRECT) {
        if (Format & DT_RTLREADING) {
            pango_context_set_base_dir(pango_layout_get_context(layout), PANGO_DIRECTION_LTR);
            pango_layout_context_changed(layout);
        }
        Rect.Right = area.Left + textWidth + rightMargin;
        Rect.Bottom = Rect.Top + textHeight;
        return textHeight;
    }

    double x = area.Left;
    if (!wrap && !ellipsis) {
        // Lines are aligned within the widest one, which is placed in the rectangle.
        PangoAlignment align = (Format & DT_CENTER) ? PANGO_ALIGN_CENTER
                               : (Format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                     : PANGO_ALIGN_LEFT;
        pango_layout_set_alignment(layout, align);
        if (Format & DT_CENTER) x = area.Left + (area.Width() - textWidth) / 2;
        else if (Format & DT_RIGHT) x = area.Right - textWidth;
        x -= logical.x;
    } else {
        pango_layout_set_alignment(layout, (Format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                           : (Format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_LEFT);
    }
    double y = area.Top;
    int result = textHeight;
    if (single && (Format & DT_VCENTER)) {
        y = area.Top + (area.Height() - textHeight) / 2;
        result = static_cast<int>(y) - area.Top + textHeight;
    } else if (single && (Format & DT_BOTTOM)) {
        y = area.Bottom - textHeight;
        result = area.Height();
    }
    TRect clip = area;
    const TRect* clipTo = (Format & DT_NOCLIP) ? nullptr : &clip;
    const bool opaque = DC->State.BkMode == OPAQUE_MODE;
    if (plainLine)
        showText(
            *DC, x, y, 0, clipTo, opaque,
            [&](PangoRectangle& ink, PangoRectangle& logical) {
                ink = shapedInk;
                logical = shapedLogical;
            },
            [&](cairo_t* cr) { shaped.Show(cr, shapedBaseline); });
    else
        showLayout(*DC, layout, x, y, 0, clipTo, opaque);
    if (Format & DT_RTLREADING) {
        pango_context_set_base_dir(pango_layout_get_context(layout), PANGO_DIRECTION_LTR);
        pango_layout_context_changed(layout);
    }
    return result;
}
