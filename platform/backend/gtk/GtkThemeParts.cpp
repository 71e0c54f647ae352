// Theme parts as chains of GTK style nodes, drawn the way GTK draws its own
// widgets: background, frame, then the glyph (arrow, check mark, radio dot).
#include "platform/backend/gtk/GtkThemeParts.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/rtl/Strings.h"

namespace backend::gtk {

namespace {

// Turns a theme class, part and state into a chain of GTK style contexts, then draws or measures
// with that chain. A class list is parsed to a class; the TPartStyle constructor finds the table
// row for class, part and state, translates the state into GTK flags and appends one context per
// selector, each a child of the one before. Drawing and the size and colour queries only read the
// finished chain: the box node supplies background and metrics, the last node the glyph. When no
// row fits, the chain stays empty, drawing does nothing and the queries return fallback values.
struct TClassName {
    std::string_view Name;
    TThemeClass Class;
};

// Names stand in lower case because ParseThemeClassList lowers each list entry before comparing;
// an entry with a capital here would not be found.
constexpr TClassName ClassNames[] = {
    {"button", TThemeClass::Button},     {"combobox", TThemeClass::ComboBox}, {"spin", TThemeClass::Spin},
    {"header", TThemeClass::Header},     {"scrollbar", TThemeClass::ScrollBar}, {"tab", TThemeClass::Tab},
    {"progress", TThemeClass::Progress}, {"window", TThemeClass::Window},
};

// The usual four states: normal, hot, pressed, disabled (5: focused or default).
GtkStateFlags ButtonState(int state)
{
    switch (state) {
    case 2: return GTK_STATE_FLAG_PRELIGHT;
    // A pressed button also counts as hovered, so the theme's rules for both states apply to it.
    case 3: return GtkStateFlags(GTK_STATE_FLAG_ACTIVE | GTK_STATE_FLAG_PRELIGHT);
    case 4: return GTK_STATE_FLAG_INSENSITIVE;
    case 5: return GTK_STATE_FLAG_FOCUSED;
    // State 1 lands here, and so does a number outside the listed ones.
    default: return GTK_STATE_FLAG_NORMAL;
    }
}

// Check boxes and radio buttons: four states each unchecked, checked, mixed.
GtkStateFlags CheckState(int state)
{
    // States count from 1, so 1 is taken off before dividing. State 7 gives group 6 / 4 = 1 and
    // button state 6 % 4 + 1 = 3: pressed and checked. State 12 gives group 2 and button state 4:
    // disabled and mixed.
    const int group = (state - 1) / 4;
    GtkStateFlags flags = ButtonState((state - 1) % 4 + 1);
    if (group == 1) flags = GtkStateFlags(flags | GTK_STATE_FLAG_CHECKED);
    if (group == 2) flags = GtkStateFlags(flags | GTK_STATE_FLAG_INCONSISTENT);
    return flags;
}

// State 3 is the selected tab here, not a pressed one, and GTK marks the current tab of a notebook
// as checked. States 1, 2 and 4 keep their button meaning.
GtkStateFlags TabState(int state)
{
    if (state == 3) return GTK_STATE_FLAG_CHECKED;
    if (state == 5) return GtkStateFlags(GTK_STATE_FLAG_CHECKED | GTK_STATE_FLAG_FOCUSED);
    return ButtonState(state);
}

// How a part's theme state becomes GTK's state flags.
enum class TStates {
    None,        // the part draws in the normal state whatever it is given
    Button,      // ButtonState
    Check,       // CheckState
    Tab,         // TabState
    Enabled,     // 2: disabled, otherwise normal
    ArrowButton, // four directions of ButtonState's four states each
};

GtkStateFlags StateFlags(TStates Rule, int State)
{
    switch (Rule) {
    case TStates::Button: return ButtonState(State);
    case TStates::Check: return CheckState(State);
    case TStates::Tab: return TabState(State);
    case TStates::Enabled: return State == 2 ? GTK_STATE_FLAG_INSENSITIVE : GTK_STATE_FLAG_NORMAL;
    // The direction is dropped because the table row was already chosen by it. State 10 gives 9 %
    // 4 + 1 = 2, hovered, while its row (9 to 12) supplies the node names and arrow angle.
    case TStates::ArrowButton: return ButtonState((State - 1) % 4 + 1);
    case TStates::None: break;
    }
    return GTK_STATE_FLAG_NORMAL;
}

// One style node of a part: its selector, and whether it takes the part's state.
struct TNode {
    std::string_view Selector;
    // A node left false stays in the normal state, so a hovered arrow button doesn't make the
    // whole scroll bar look hovered.
    bool Stateful = false;
};

// Parts of a theme class over a range of states (AnyState: every state),
// as the chain of style nodes GTK draws them with.
struct TPartRow {
    TThemeClass Class;
    // Both ranges include their ends.
    int FirstPart, LastPart;
    int FirstState, LastState;
    TStates States;
    // Unused entries have an empty selector, which the constructor skips. They must come last, or
    // BoxNode would no longer match the position in the built chain.
    std::array<TNode, 4> Nodes;
    // Index of the node used for background, margins and colours. It must be below the number of
    // filled entries in Nodes, since Box() doesn't check it against the chain's length.
    std::size_t BoxNode;
    TPartKind Kind;
    // In radians, clockwise from an arrow pointing up: G_PI / 2 points right, G_PI down, 3 * G_PI
    // / 2 left.
    double ArrowAngle = 0;
};

// Works as a wildcard in FirstState, so real state ranges have to start at 1 or higher.
constexpr int AnyState = 0;

// The first matching row wins. Rows for the same part cover separate states, so their order
// doesn't matter now, but an overlapping row would be hidden by an earlier one. For arrow, check
// and radio kinds the glyph's node must be the last one, because Draw takes it from the end of the
// chain.
constexpr TPartRow PartRows[] = {
    // Push buttons; state 5 is the default button.
    {TThemeClass::Button, 1, 1, 1, 4, TStates::Button, {{{"button.text-button", true}}}, 0, TPartKind::Box},
    {TThemeClass::Button, 1, 1, 5, 5, TStates::Button, {{{"button.text-button.default", true}}}, 0, TPartKind::Box},
    {TThemeClass::Button, 2, 2, 1, 8, TStates::Check, {{{"radiobutton", true}, {"radio", true}}}, 0, TPartKind::Radio},
    {TThemeClass::Button, 3, 3, 1, 12, TStates::Check, {{{"checkbutton", true}, {"check", true}}}, 0, TPartKind::Check},
    {TThemeClass::Button, 4, 4, 1, 2, TStates::Enabled, {{{"frame", true}, {"border", true}}}, 0, TPartKind::Frame},
    {TThemeClass::ComboBox, 1, 1, 1, 4, TStates::Button,
     {{{"combobox"}, {"box.linked.horizontal"}, {"button.combo", true}, {"arrow", true}}}, 2, TPartKind::BoxArrow,
     G_PI},
    // Spin buttons: up and down of a vertical pair, then of a horizontal one.
    {TThemeClass::Spin, 1, 1, 1, 4, TStates::Button, {{{"spinbutton.vertical"}, {"button.up", true}, {"arrow", true}}}, 1,
     TPartKind::BoxArrow, 0},
    {TThemeClass::Spin, 2, 2, 1, 4, TStates::Button, {{{"spinbutton.vertical"}, {"button.down", true}, {"arrow", true}}},
     1, TPartKind::BoxArrow, G_PI},
    {TThemeClass::Spin, 3, 3, 1, 4, TStates::Button, {{{"spinbutton.horizontal"}, {"button.up", true}, {"arrow", true}}},
     1, TPartKind::BoxArrow, G_PI / 2},
    {TThemeClass::Spin, 4, 4, 1, 4, TStates::Button,
     {{{"spinbutton.horizontal"}, {"button.down", true}, {"arrow", true}}}, 1, TPartKind::BoxArrow, 3 * G_PI / 2},
    {TThemeClass::Header, 1, 1, 1, 3, TStates::Button, {{{"treeview.view"}, {"header"}, {"button", true}}}, 2,
     TPartKind::Box},
    // Scroll bar arrows: the state picks the direction (up, down, left, right) too.
    {TThemeClass::ScrollBar, 1, 1, 1, 4, TStates::ArrowButton,
     {{{"scrollbar.vertical"}, {"contents"}, {"button.up", true}, {"arrow", true}}}, 2, TPartKind::BoxArrow, 0},
    {TThemeClass::ScrollBar, 1, 1, 5, 8, TStates::ArrowButton,
     {{{"scrollbar.vertical"}, {"contents"}, {"button.down", true}, {"arrow", true}}}, 2, TPartKind::BoxArrow, G_PI},
    {TThemeClass::ScrollBar, 1, 1, 9, 12, TStates::ArrowButton,
     {{{"scrollbar.horizontal"}, {"contents"}, {"button.up", true}, {"arrow", true}}}, 2, TPartKind::BoxArrow,
     3 * G_PI / 2},
    {TThemeClass::ScrollBar, 1, 1, 13, 16, TStates::ArrowButton,
     {{{"scrollbar.horizontal"}, {"contents"}, {"button.down", true}, {"arrow", true}}}, 2, TPartKind::BoxArrow,
     G_PI / 2},
    // Thumbs, then the tracks on either side of them (they take the state).
    {TThemeClass::ScrollBar, 2, 2, 1, 4, TStates::Button,
     {{{"scrollbar.horizontal"}, {"contents"}, {"trough"}, {"slider", true}}}, 3, TPartKind::Box},
    {TThemeClass::ScrollBar, 3, 3, 1, 4, TStates::Button,
     {{{"scrollbar.vertical"}, {"contents"}, {"trough"}, {"slider", true}}}, 3, TPartKind::Box},
    {TThemeClass::ScrollBar, 4, 5, 1, 4, TStates::Button, {{{"scrollbar.horizontal"}, {"contents"}, {"trough", true}}}, 2,
     TPartKind::Box},
    {TThemeClass::ScrollBar, 6, 7, 1, 4, TStates::Button, {{{"scrollbar.vertical"}, {"contents"}, {"trough", true}}}, 2,
     TPartKind::Box},
    // Grippers are part of the slider's own look here: nothing more to draw.
    {TThemeClass::ScrollBar, 8, 8, 1, 4, TStates::Button, {{{"scrollbar.horizontal"}, {"contents"}, {"trough"}}}, 2,
     TPartKind::Glyph},
    {TThemeClass::ScrollBar, 9, 9, 1, 4, TStates::Button, {{{"scrollbar.vertical"}, {"contents"}, {"trough"}}}, 2,
     TPartKind::Glyph},
    {TThemeClass::ScrollBar, 10, 10, AnyState, AnyState, TStates::None, {{{"scrolledwindow"}, {"junction", true}}}, 1,
     TPartKind::Box},
    // Tab items of every kind, then the pane and its body.
    {TThemeClass::Tab, 1, 8, 1, 5, TStates::Tab, {{{"notebook"}, {"header.top"}, {"tabs"}, {"tab", true}}}, 3,
     TPartKind::Box},
    {TThemeClass::Tab, 9, 9, 1, 4, TStates::None, {{{"notebook.frame"}}}, 0, TPartKind::Box},
    {TThemeClass::Tab, 10, 10, 1, 4, TStates::None, {{{"notebook.frame"}, {"stack"}}}, 1, TPartKind::Box},
    // Progress bars: the horizontal and vertical troughs, then their fills.
    {TThemeClass::Progress, 1, 1, 1, 4, TStates::None, {{{"progressbar.horizontal"}, {"trough"}}}, 1, TPartKind::Box},
    {TThemeClass::Progress, 2, 2, 1, 4, TStates::None, {{{"progressbar.vertical"}, {"trough"}}}, 1, TPartKind::Box},
    {TThemeClass::Progress, 3, 3, 1, 4, TStates::None, {{{"progressbar.horizontal"}, {"trough"}, {"progress"}}}, 2,
     TPartKind::Box},
    {TThemeClass::Progress, 4, 4, 1, 4, TStates::None, {{{"progressbar.vertical"}, {"trough"}, {"progress"}}}, 2,
     TPartKind::Box},
    {TThemeClass::Window, 0, 1, AnyState, AnyState, TStates::None, {{{"window.background"}}}, 0, TPartKind::Box},
};

// The row of a part in a state; null when the class has no such part or the
// part no such state.
const TPartRow* FindPart(TThemeClass Class, int Part, int State)
{
    for (const TPartRow& row : PartRows) {
        // Scroll bar part 1 in state 6, for example, passes over the row for states 1 to 4 and
        // takes the one for 5 to 8, the down button.
        if (row.Class != Class || Part < row.FirstPart || Part > row.LastPart) continue;
        if (row.FirstState == AnyState || (State >= row.FirstState && State <= row.LastState)) return &row;
    }
    return nullptr;
}

// One node of a selector "name.class1.class2".
void AppendNode(GtkWidgetPath* path, std::string_view selector)
{
    // The node has no widget type and is matched by name and classes alone. Position -1 below
    // means the element just appended.
    gtk_widget_path_append_type(path, G_TYPE_NONE);
    bool first = true;
    while (true) {
        // "button.text-button.default" becomes the name "button" with the classes "text-button"
        // and "default".
        const std::size_t dot = selector.find('.');
        // GTK wants a terminated string, which a view into the selector doesn't guarantee, hence
        // the copy.
        const std::string part(selector.substr(0, dot));
        if (first)
            gtk_widget_path_iter_set_object_name(path, -1, part.c_str());
        else
            gtk_widget_path_iter_add_class(path, -1, part.c_str());
        first = false;
        if (dot == std::string_view::npos) return;
        selector = selector.substr(dot + 1);
    }
}

void CairoRect(const TRect& r, const GtkBorder& margin, double& x, double& y, double& w, double& h)
{
    x = r.Left + margin.left;
    y = r.Top + margin.top;
    // Margins wider than the rectangle give 0, not a negative size: a width of 10 with margins of
    // 6 and 6 yields 0, and Draw then paints nothing.
    w = std::max(0, r.Width() - margin.left - margin.right);
    h = std::max(0, r.Height() - margin.top - margin.bottom);
}

GtkBorder Sum(const GtkBorder& a, const GtkBorder& b)
{
    // The fields go in GtkBorder's order: left, right, top, bottom. The sums are int, and the
    // braces need the explicit cast back to gint16.
    return {gint16(a.left + b.left), gint16(a.right + b.right), gint16(a.top + b.top), gint16(a.bottom + b.bottom)};
}

} // namespace

std::optional<TThemeClass> ParseThemeClassList(std::string_view ClassList)
{
    while (!ClassList.empty()) {
        const std::size_t semicolon = ClassList.find(';');
        // Spaces and case don't count: in "Foo; Button" the first entry is unknown and the second
        // is looked up as "button".
        const std::string name = LowerCase(Trim(std::string(ClassList.substr(0, semicolon))));
        for (const TClassName& known : ClassNames)
            if (known.Name == name) return known.Class;
        // Without this stop, npos + 1 would wrap to 0 and the loop would read the same last entry
        // for ever.
        if (semicolon == std::string_view::npos) break;
        ClassList = ClassList.substr(semicolon + 1);
    }
    return std::nullopt;
}

TPartStyle::TPartStyle(TThemeClass Class, int Part, int State)
{
    const TPartRow* row = FindPart(Class, Part, State);
    // The object stays undefined with no nodes, which every method below must cope with.
    if (!row) return;
    // Must be set before the nodes are appended, since Append gives FState to the stateful ones.
    FState = StateFlags(row->States, State);
    for (const TNode& node : row->Nodes)
        if (!node.Selector.empty()) Append(node.Selector, node.Stateful);
    FBoxNode = row->BoxNode;
    FArrowAngle = row->ArrowAngle;
    FKind = row->Kind;
    FDefined = true;
}

void TPartStyle::Append(std::string_view Selector, bool Stateful)
{
    GtkStyleContext* parent = FNodes.empty() ? nullptr : FNodes.back().get();
    // The parent's path belongs to its context, so a copy is extended. It holds all outer nodes,
    // which lets theme rules such as one for an arrow inside a button match.
    GtkWidgetPath* path = parent ? gtk_widget_path_copy(gtk_style_context_get_path(parent)) : gtk_widget_path_new();
    AppendNode(path, Selector);
    const GtkStateFlags flags = Stateful ? FState : GTK_STATE_FLAG_NORMAL;
    // The state goes into the path as well as the context: the next node copies this path, so it
    // still shows its ancestors' states.
    gtk_widget_path_iter_set_state(path, -1, flags);
    GtkStyleContext* context = gtk_style_context_new();
    gtk_style_context_set_path(context, path);
    // The parent, null for the outermost node, is where inherited properties such as the text
    // colour come from.
    gtk_style_context_set_parent(context, parent);
    gtk_style_context_set_state(context, flags);
    gtk_widget_path_unref(path);
    FNodes.emplace_back(context);
}

GtkStyleContext* TPartStyle::Box() const
{
    // Null for an undefined part; callers test for it or return earlier.
    return FNodes.empty() ? nullptr : FNodes[FBoxNode].get();
}

void TPartStyle::Draw(cairo_t* Cr, const TRect& R) const
{
    if (!FDefined || FNodes.empty() || FKind == TPartKind::Glyph) return;
    GtkStyleContext* box = Box();
    GtkBorder margin;
    // GTK's renderers expect the rectangle without the CSS margin, so it is taken off first.
    gtk_style_context_get_margin(box, gtk_style_context_get_state(box), &margin);
    double x, y, w, h;
    CairoRect(R, margin, x, y, w, h);
    if (w <= 0 || h <= 0) return;
    switch (FKind) {
    case TPartKind::Frame:
        // No background here, so whatever lies inside the frame stays visible.
        gtk_render_frame(box, Cr, x, y, w, h);
        return;
    case TPartKind::Check:
    case TPartKind::Radio: {
        // The glyph at its own size, centred, as a check button lays it out.
        GtkStyleContext* glyph = FNodes.back().get();
        const TSize min = MinSize();
        // Without a size from the theme the glyph fills a square of the shorter side. In a 40 by
        // 20 area a 16 by 16 glyph sits 12 across and 2 down; with no size it is 20 by 20, 10
        // across.
        const double gw = min.cx > 0 ? std::min<double>(min.cx, w) : std::min(w, h);
        const double gh = min.cy > 0 ? std::min<double>(min.cy, h) : std::min(w, h);
        // Rounded down to whole units so that the glyph's edges stay sharp when the spare space is
        // odd.
        const double gx = std::floor(x + (w - gw) / 2);
        const double gy = std::floor(y + (h - gh) / 2);
        gtk_render_background(glyph, Cr, gx, gy, gw, gh);
        gtk_render_frame(glyph, Cr, gx, gy, gw, gh);
        if (FKind == TPartKind::Check)
            gtk_render_check(glyph, Cr, gx, gy, gw, gh);
        else
            gtk_render_option(glyph, Cr, gx, gy, gw, gh);
        return;
    }
    default:
        break;
    }
    // Only Box and BoxArrow parts get this far. The background goes first, or it would cover the
    // border.
    gtk_render_background(box, Cr, x, y, w, h);
    gtk_render_frame(box, Cr, x, y, w, h);
    if (FKind == TPartKind::BoxArrow) {
        GtkStyleContext* arrow = FNodes.back().get();
        int size = 0;
        gtk_style_context_get(arrow, gtk_style_context_get_state(arrow), "min-width", &size, nullptr);
        if (size <= 0) size = 16;
        // The arrow is square and never larger than the box: size 16 in a 30 by 12 box is drawn at
        // 12, moved 9 across.
        const double side = std::min<double>({double(size), w, h});
        gtk_render_arrow(arrow, Cr, FArrowAngle, std::floor(x + (w - side) / 2), std::floor(y + (h - side) / 2), side);
    }
}

GtkBorder TPartStyle::BorderWidths() const
{
    // Zeroed so that an undefined part reports no border.
    GtkBorder border{};
    if (GtkStyleContext* box = Box()) gtk_style_context_get_border(box, gtk_style_context_get_state(box), &border);
    return border;
}

GtkBorder TPartStyle::ContentMargins() const
{
    GtkBorder padding{};
    if (GtkStyleContext* box = Box()) gtk_style_context_get_padding(box, gtk_style_context_get_state(box), &padding);
    return Sum(BorderWidths(), padding);
}

TSize TPartStyle::MinSize() const
{
    if (FNodes.empty()) return {};
    // Check and radio parts are measured by their glyph, which Draw relies on; other parts by
    // their box, so an arrow's own size isn't counted.
    GtkStyleContext* node = FKind == TPartKind::Check || FKind == TPartKind::Radio ? FNodes.back().get() : Box();
    const GtkStateFlags state = gtk_style_context_get_state(node);
    int w = 0, h = 0;
    gtk_style_context_get(node, state, "min-width", &w, "min-height", &h, nullptr);
    GtkBorder margin, border, padding;
    gtk_style_context_get_margin(node, state, &margin);
    gtk_style_context_get_border(node, state, &border);
    gtk_style_context_get_padding(node, state, &padding);
    // A min-width of 14 with a border of 1 and padding of 2 on each side and no margin comes to
    // 20.
    const GtkBorder all = Sum(Sum(margin, border), padding);
    return {w + all.left + all.right, h + all.top + all.bottom};
}

GdkRGBA TPartStyle::TextColor() const
{
    // Opaque black when the part is undefined.
    GdkRGBA color{0, 0, 0, 1};
    if (GtkStyleContext* box = Box()) gtk_style_context_get_color(box, gtk_style_context_get_state(box), &color);
    return color;
}

namespace {

GdkRGBA ColorProperty(GtkStyleContext* context, const char* name)
{
    // GTK hands out a newly allocated colour for these properties, so it is copied and then freed
    // here. A null context or no value gives fully transparent black.
    GdkRGBA* value = nullptr;
    GdkRGBA color{0, 0, 0, 0};
    if (!context) return color;
    gtk_style_context_get(context, gtk_style_context_get_state(context), name, &value, nullptr);
    if (value) {
        color = *value;
        gdk_rgba_free(value);
    }
    return color;
}

} // namespace

GdkRGBA TPartStyle::FillColor() const
{
    return ColorProperty(Box(), GTK_STYLE_PROPERTY_BACKGROUND_COLOR);
}

GdkRGBA TPartStyle::BorderColor() const
{
    return ColorProperty(Box(), GTK_STYLE_PROPERTY_BORDER_COLOR);
}

bool TPartStyle::PartiallyTransparent() const
{
    if (FKind == TPartKind::Check || FKind == TPartKind::Radio || FKind == TPartKind::Frame || FKind == TPartKind::Glyph) return true;
    GtkStyleContext* box = Box();
    // An undefined part draws nothing, so its whole rectangle shows what lies beneath.
    if (!box) return true;
    int radius = 0;
    gtk_style_context_get(box, gtk_style_context_get_state(box), GTK_STYLE_PROPERTY_BORDER_RADIUS, &radius, nullptr);
    // Square corners and an alpha of exactly 1.0 are both needed to count as opaque; an alpha of
    // 0.9 or a radius of 1 is enough to return true.
    return radius > 0 || FillColor().alpha < 1.0;
}

} // namespace backend::gtk
