// One form on GTK: a GtkWindow showing the form's finished image, with the
// host's input turned into calls on the form's events.
#include "platform/backend/gtk/GtkWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/gtk/GdkWrappers.h"
#include "platform/backend/gtk/GtkDragSource.h"
#include "platform/backend/gtk/GtkKeys.h"
#include "platform/backend/gtk/GtkX11.h"
#include "platform/backend/gtk/GtkGuarded.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapImage.h"
#include "platform/graphics/CairoWrappers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/LayeredWindows.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PopupFrame.h"
#include "platform/ui/Preedit.h"
#include "platform/ui/VirtualKeys.h"

namespace backend::gtk {

namespace {

TShiftState ShiftOf(unsigned state)
{
    TShiftState s;
    if (state & GDK_SHIFT_MASK) s.Include(ssShift);
    if (state & GDK_CONTROL_MASK) s.Include(ssCtrl);
    if (state & GDK_MOD1_MASK) s.Include(ssAlt);
    if (state & GDK_BUTTON1_MASK) s.Include(ssLeft);
    if (state & GDK_BUTTON2_MASK) s.Include(ssMiddle);
    if (state & GDK_BUTTON3_MASK) s.Include(ssRight);
    return s;
}

// Keeps the keyboard state's modifiers in step with the event's, in case the
// modifier's own key event went to another program (or was never sent).
void SyncModifiers(unsigned state, unsigned short exceptKey)
{
    struct Modifier {
        unsigned Mask;
        unsigned short Generic, Left, Right;
    };
    static constexpr Modifier modifiers[] = {{GDK_SHIFT_MASK, VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
                                             {GDK_CONTROL_MASK, VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
                                             {GDK_MOD1_MASK, VK_MENU, VK_LMENU, VK_RMENU}};
    for (const Modifier& m : modifiers) {
        if (exceptKey == m.Left || exceptKey == m.Right) continue;
        bool down = (state & m.Mask) != 0;
        if ((GetKeyState(m.Generic) < 0) != down) ui::SetKeyDown(m.Left, down);
    }
}

const char* CursorName(ui::TNativeCursor c)
{
    using ui::TNativeCursor;
    switch (c) {
    case TNativeCursor::IBeam: return "text";
    case TNativeCursor::Wait: return "wait";
    case TNativeCursor::Cross: return "crosshair";
    case TNativeCursor::UpArrow: return "n-resize";
    case TNativeCursor::SizeAll: return "move";
    case TNativeCursor::SizeNESW: return "nesw-resize";
    case TNativeCursor::SizeNS: return "ns-resize";
    case TNativeCursor::SizeNWSE: return "nwse-resize";
    case TNativeCursor::SizeWE: return "ew-resize";
    case TNativeCursor::No: return "not-allowed";
    case TNativeCursor::HandPoint: return "pointer";
    case TNativeCursor::Help: return "help";
    case TNativeCursor::Hidden: return "none";
    case TNativeCursor::Cell: return "cell";
    case TNativeCursor::AllScroll: return "all-scroll";
    case TNativeCursor::ArrowN: return "n-resize";
    case TNativeCursor::ArrowS: return "s-resize";
    case TNativeCursor::ArrowE: return "e-resize";
    case TNativeCursor::ArrowW: return "w-resize";
    case TNativeCursor::ArrowNE: return "ne-resize";
    case TNativeCursor::ArrowNW: return "nw-resize";
    case TNativeCursor::ArrowSE: return "se-resize";
    case TNativeCursor::ArrowSW: return "sw-resize";
    case TNativeCursor::Drag: return "dnd-move";
    default: return "default";
    }
}

// Sides of a popup's sizing edge a point lies on, as a mask.
constexpr unsigned EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8;

// The corners take this much of each side, so that both sides move together.
constexpr int SizingCorner = 16;

// The sides a point of the window (window coordinates, size w × h) sizes; none
// inside the edge.
unsigned SizingSidesAt(int x, int y, int w, int h, int edge)
{
    const unsigned nearX = x < SizingCorner ? EdgeLeft : x >= w - SizingCorner ? EdgeRight : 0;
    const unsigned nearY = y < SizingCorner ? EdgeTop : y >= h - SizingCorner ? EdgeBottom : 0;
    unsigned sides = 0;
    if (x < edge) sides |= EdgeLeft | nearY;
    if (x >= w - edge) sides |= EdgeRight | nearY;
    if (y < edge) sides |= EdgeTop | nearX;
    if (y >= h - edge) sides |= EdgeBottom | nearX;
    return sides;
}

const char* SizingCursorName(unsigned sides)
{
    const bool ns = sides & (EdgeTop | EdgeBottom), we = sides & (EdgeLeft | EdgeRight);
    if (ns && we) {
        const bool falling = (sides & EdgeLeft) ? (sides & EdgeTop) : (sides & EdgeBottom);
        return falling ? "nwse-resize" : "nesw-resize";
    }
    return ns ? "ns-resize" : "ew-resize";
}

} // namespace

// A native view laid over the form at given bounds. The view is borrowed
// from wherever it lived (a browser keeps its view in an offscreen window of
// its own) and given back whenever it is not shown here: while hidden, while
// the form's window is hidden, and for good when either goes away. A view
// inside an unmapped window counts as hidden to its owner, and one inside a
// destroyed window would be destroyed with it.
class TGtkChildView final : public ui::TNativeChildView {
public:
    TGtkChildView(TGtkWindow::TImpl& window, GtkWidget* view);
    ~TGtkChildView() override;
    void SetBounds(const TRect& r) override;
    void SetVisible(bool visible) override;

    // The window's state changed: borrow or give back as it now calls for.
    void Update();
    // The window is going: give the view back for good.
    void Orphan();

private:
    void Borrow();
    void GiveBack();
    // The form still learns where the mouse is while it is over the view.
    static gboolean OnViewMotion(GtkWidget*, GdkEventMotion* e, gpointer self);
    // A press that closes an open menu or drop-down never reaches the view.
    static gboolean OnViewButton(GtkWidget*, GdkEventButton* e, gpointer self);

    TGtkWindow::TImpl* FWindow;
    GtkWidget* FView;
    GtkWidget* FHome;  // where the view lived before, null when nowhere
    int FHomeWidth = -1, FHomeHeight = -1;
    TRect FBounds;
    bool FVisible = true;
    bool FBorrowed = false;
    bool FSwallowRelease = false;
};

struct TGtkWindow::TImpl {
    ui::TNativeWindowEvents& Events;
    GtkWidget* Window = nullptr;
    // The owner and type the window was created with.
    GtkWindow* CreatedOwner = nullptr;
    GdkWindowTypeHint CreatedHint = GDK_WINDOW_TYPE_HINT_NORMAL;
    GtkWidget* Area = nullptr;
    GtkWidget* Fixed = nullptr;
    graphics::CairoSurfacePtr Image;
    // A layered window's picture with its own alpha, shown instead of Image.
    graphics::CairoSurfacePtr LayeredPicture;
    // What SetShape asked for, and whether the mouse goes through the window.
    std::optional<TRect> Shape;
    bool MouseTransparent = false;
    GdkCursorPtr Cursor;
    ui::TNativeCursor CursorShape = ui::TNativeCursor::Arrow;
    TRect Bounds;
    std::vector<TGtkChildView*> ChildViews;
    TDropSitePtr DropSite;
    // The desktop's input method, made when a control first asks for one;
    // keys go through it only while the focused control wants it.
    GtkIMContext* Im = nullptr;
    ui::TInputMethodRequest ImRequest;
    std::uint32_t ImKeyData = 0;

    bool ImOn() const noexcept { return Im && ImRequest.Mode != ui::TInputMethodRequest::Direct; }

    // The place last asked for, until the server reports the window there: a
    // report of an older place still on its way would move the form back.
    std::optional<TPoint> PendingPosition;
    int StaleReports = 0;
    // The size and place a configure report is telling the form, while it does. The
    // form taking them asks nothing of the window: the report may be of an older
    // request, and asking for that size again would undo the newer one on its way;
    // asking for that place would hold the window there while the window manager
    // moves it on (maximising it), and the reports of where it went would be taken
    // for old ones.
    std::optional<TSize> ReportedSize;
    std::optional<TPoint> ReportedPosition;

    // Whether the X server has mapped the window (a window manager maps it some time after the
    // program asks), and whether an activation asked for before then waits to be made.
    bool OnScreen = false;
    bool ActivateWhenShown = false;
    static gboolean OnMapChanged(GtkWidget* widget, GdkEvent* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        impl->OnScreen = e->type == GDK_MAP;
        if (impl->OnScreen && impl->ActivateWhenShown) gtk_window_present(GTK_WINDOW(widget));
        impl->ActivateWhenShown = false;
        return FALSE;
    }

    // A sizable popup's edge (0 for other windows) and the drag on it under way:
    // the sides it moves, where the pointer and the shown area were at the press.
    int Edge = 0;
    unsigned SizingSides = 0;
    TPoint SizingStart;
    TRect SizingFrom;
    int MinWidth = 1, MinHeight = 1;
    GdkCursorPtr EdgeCursor;
    const char* EdgeCursorName = nullptr;

    explicit TImpl(ui::TNativeWindowEvents& events) : Events(events) {}

    bool TakeReportedPosition(TPoint reported)
    {
        if (!PendingPosition) return true;
        if (reported == *PendingPosition || ++StaleReports > 3) {
            // There, or placed elsewhere by a window manager: reports count again.
            PendingPosition.reset();
            return reported != TPoint{Bounds.Left, Bounds.Top};
        }
        return false;
    }

    // Until the program presents its first picture, a window just shown showed whatever lay
    // beneath it (the toolkit leaves a window's own background empty); an opaque one is given
    // a plain background instead.
    static void OnRealized(GtkWidget* widget, gpointer)
    {
        GdkWindow* window = gtk_widget_get_window(widget);
        if (!window || gtk_widget_get_visual(widget) == gdk_screen_get_rgba_visual(gtk_widget_get_screen(widget)))
            return;
        const GdkRGBA face{0.94, 0.94, 0.94, 1.0};
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gdk_window_set_background_rgba(window, &face);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        if (impl->LayeredPicture) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr, impl->LayeredPicture.get(), 0, 0);
            cairo_paint(cr);
        } else if (impl->Image) {
            cairo_set_source_surface(cr, impl->Image.get(), 0, 0);
            cairo_paint(cr);
        }
        return TRUE;
    }

    // The parts shown: the pixels a colour key or a picture's alpha leaves,
    // within the shape asked for; nothing when the whole window shows.
    std::optional<graphics::CairoRegionPtr> ShownRegion(const ui::TLayeredAttributes* layered) const
    {
        cairo_surface_t* content = LayeredPicture ? LayeredPicture.get() : Image.get();
        const bool keyed = layered && (layered->Flags & LWA_COLORKEY);
        std::optional<graphics::CairoRegionPtr> region;
        if (content && (keyed || LayeredPicture)) {
            cairo_surface_flush(content);
            const std::vector<TRect> parts = ui::ShownParts(
                cairo_image_surface_get_data(content), cairo_image_surface_get_stride(content),
                cairo_image_surface_get_width(content), cairo_image_surface_get_height(content),
                keyed ? std::optional<std::uint32_t>(layered->Key) : std::nullopt, LayeredPicture != nullptr);
            region.emplace(cairo_region_create());
            for (const TRect& r : parts) {
                const cairo_rectangle_int_t c{r.Left + Edge, r.Top + Edge, r.Width(), r.Height()};
                cairo_region_union_rectangle(region->get(), &c);
            }
        }
        if (Shape) {
            const cairo_rectangle_int_t c{Shape->Left, Shape->Top, std::max(0, Shape->Width()),
                                          std::max(0, Shape->Height())};
            if (region) {
                cairo_region_intersect_rectangle(region->get(), &c);
            } else {
                region.emplace(cairo_region_create_rectangle(&c));
            }
        }
        return region;
    }

    // The window's bounding and input shapes from what it shows and whether
    // the mouse goes through it.
    void ApplyShapes(const ui::TLayeredAttributes* layered)
    {
        const std::optional<graphics::CairoRegionPtr> shown = ShownRegion(layered);
        gtk_widget_shape_combine_region(Window, shown ? shown->get() : nullptr);
        if (MouseTransparent) {
            const graphics::CairoRegionPtr none(cairo_region_create());
            gtk_widget_input_shape_combine_region(Window, none.get());
        } else {
            gtk_widget_input_shape_combine_region(Window, shown ? shown->get() : nullptr);
        }
    }

    // A picture's alpha needs a window with an alpha channel: the window is
    // made again on the screen's alpha visual (shown again where it was).
    void UseAlphaVisual()
    {
        GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(Window));
        if (!rgba || gtk_widget_get_visual(Window) == rgba) return;
        const bool shown = gtk_widget_get_visible(Window);
        if (gtk_widget_get_realized(Window)) {
            if (shown) gtk_widget_hide(Window);
            gtk_widget_unrealize(Window);
        }
        gtk_widget_set_visual(Window, rgba);
        gtk_widget_set_app_paintable(Window, TRUE);
        // The cursor and the input method belonged to the windows just gone.
        CursorShape = ui::TNativeCursor::Arrow;
        if (shown) {
            gtk_window_move(GTK_WINDOW(Window), Bounds.Left - Edge, Bounds.Top - Edge);
            gtk_widget_show(Window);
        }
        if (Im) gtk_im_context_set_client_window(Im, gtk_widget_get_window(Area));
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        // An embedded view (a web page) with the keyboard focus takes the keys
        // typed over it; Alt, its chords and F10 stay the window's, and so does
        // every key while one of its menus is open.
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(impl->Window));
        const bool menuKey = (e->state & GDK_MOD1_MASK) || e->keyval == GDK_KEY_F10 || e->keyval == GDK_KEY_Alt_L ||
                             e->keyval == GDK_KEY_Alt_R || ui::ActiveMenuTracker();
        if (focus && focus != impl->Area && !menuKey) return FALSE;
        Guarded([&] {
            bool release = e->type == GDK_KEY_RELEASE;
            TTranslatedKey k = TranslateKey(e->keyval, e->hardware_keycode, e->state, release);
            SyncModifiers(e->state, k.VirtualKey);
            if (k.VirtualKey != 0) {
                unsigned msg = release ? (k.System ? WM_SYSKEYUP : WM_KEYUP) : (k.System ? WM_SYSKEYDOWN : WM_KEYDOWN);
                impl->Events.NativeKey(msg, k.VirtualKey, k.KeyData);
            }
            // Characters the input method takes come back through its commit.
            impl->ImKeyData = k.KeyData;
            if (impl->ImOn() && gtk_im_context_filter_keypress(impl->Im, e)) return;
            if (k.Char != 0) impl->Events.NativeChar(k.Char, k.KeyData, k.System);
        });
        return TRUE;
    }

    static gboolean OnButton(GtkWidget*, GdkEventButton* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        // Double clicks are told apart by the window layer from the presses themselves.
        if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;
        bool down = e->type == GDK_BUTTON_PRESS;
        // A press on the window's own controls takes the keyboard back from an embedded view.
        if (down && !gtk_widget_has_focus(impl->Area)) gtk_widget_grab_focus(impl->Area);
        unsigned msg = 0;
        switch (e->button) {
        case 1: msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case 2: msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        case 3: msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        default: return TRUE;
        }
        SyncModifiers(e->state, 0);
        TShiftState shift = ShiftOf(e->state);
        if (down) shift.Include(e->button == 1 ? ssLeft : e->button == 2 ? ssMiddle : ssRight);
        Guarded([&] { impl->Events.NativeMouse(msg, {static_cast<int>(e->x), static_cast<int>(e->y)}, shift); });
        return TRUE;
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        Guarded([&] {
            impl->Events.NativeMouse(WM_MOUSEMOVE, {static_cast<int>(e->x), static_cast<int>(e->y)}, ShiftOf(e->state));
        });
        return TRUE;
    }

    static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        int delta = 0;
        if (e->direction == GDK_SCROLL_UP) delta = 120;
        else if (e->direction == GDK_SCROLL_DOWN) delta = -120;
        else if (e->direction == GDK_SCROLL_SMOOTH) delta = static_cast<int>(-e->delta_y * 120);
        if (delta == 0) return TRUE;
        Guarded([&] { impl->Events.NativeWheel(delta, {static_cast<int>(e->x), static_cast<int>(e->y)}, ShiftOf(e->state)); });
        return TRUE;
    }

    static gboolean OnLeave(GtkWidget*, GdkEventCrossing*, gpointer self)
    {
        Guarded([&] { static_cast<TImpl*>(self)->Events.NativeMouseLeave(); });
        return FALSE;
    }

    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        // The form hears of the area it shows, inside any sizing edge.
        const int edge = impl->Edge;
        const TPoint shown{e->x + edge, e->y + edge};
        impl->ReportedSize = TSize{e->width, e->height};
        impl->ReportedPosition = shown;
        const rtl::ScopeExit reported([impl] {
            impl->ReportedSize.reset();
            impl->ReportedPosition.reset();
        });
        Guarded([&] {
            if (impl->TakeReportedPosition(shown)) impl->Events.NativeMoved(shown);
            impl->Events.NativeResized(e->width - 2 * edge, e->height - 2 * edge);
        });
        return FALSE;
    }

    // The sizing edge: a dark outer line around the face colour.
    static gboolean OnEdgeDraw(GtkWidget* w, cairo_t* cr, gpointer)
    {
        if (!gtk_cairo_should_draw_window(cr, gtk_widget_get_window(w))) return FALSE;
        const int width = gtk_widget_get_allocated_width(w), height = gtk_widget_get_allocated_height(w);
        cairo_set_source_rgb(cr, 0x80 / 255.0, 0x80 / 255.0, 0x80 / 255.0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0xF0 / 255.0, 0xF0 / 255.0, 0xF0 / 255.0);
        cairo_rectangle(cr, 1, 1, width - 2, height - 2);
        cairo_fill(cr);
        return FALSE;  // the content draws over it
    }

    // Only the window's own presses and moves are the edge's; those of the
    // area and of embedded views bubble up here too.
    static bool OnEdge(GtkWidget* w, GdkWindow* eventWindow) { return eventWindow == gtk_widget_get_window(w); }

    unsigned SidesAt(GdkWindow* window, double x, double y) const
    {
        return SizingSidesAt(static_cast<int>(x), static_cast<int>(y), gdk_window_get_width(window),
                             gdk_window_get_height(window), Edge);
    }

    static gboolean OnEdgeButton(GtkWidget* w, GdkEventButton* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        if (!OnEdge(w, e->window) || e->button != 1) return FALSE;
        if (e->type == GDK_BUTTON_PRESS) {
            impl->SizingSides = impl->SidesAt(e->window, e->x, e->y);
            impl->SizingStart = {static_cast<int>(e->x_root), static_cast<int>(e->y_root)};
            impl->SizingFrom = impl->Bounds;
        } else if (e->type == GDK_BUTTON_RELEASE) {
            impl->SizingSides = 0;
        }
        return TRUE;
    }

    static gboolean OnEdgeMotion(GtkWidget* w, GdkEventMotion* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        if (!OnEdge(w, e->window)) return FALSE;
        if (impl->SizingSides == 0) {
            impl->ShowEdgeCursor(e->window, impl->SidesAt(e->window, e->x, e->y));
            return TRUE;
        }
        Guarded([&] {
            impl->SizeBy(static_cast<int>(e->x_root) - impl->SizingStart.X,
                         static_cast<int>(e->y_root) - impl->SizingStart.Y);
        });
        return TRUE;
    }

    void ShowEdgeCursor(GdkWindow* window, unsigned sides)
    {
        const char* name = sides ? SizingCursorName(sides) : "default";
        if (name == EdgeCursorName) return;
        EdgeCursorName = name;
        EdgeCursor.reset(gdk_cursor_new_from_name(gdk_window_get_display(window), name));
        gdk_window_set_cursor(window, EdgeCursor.get());
    }

    // Moves the sides being dragged by the pointer's travel. The form takes the
    // new place and size and sets the window's bounds from them.
    void SizeBy(int dx, int dy)
    {
        TRect r = SizingFrom;
        if (SizingSides & EdgeLeft) r.Left = std::min(r.Left + dx, r.Right - MinWidth);
        if (SizingSides & EdgeRight) r.Right = std::max(r.Right + dx, r.Left + MinWidth);
        if (SizingSides & EdgeTop) r.Top = std::min(r.Top + dy, r.Bottom - MinHeight);
        if (SizingSides & EdgeBottom) r.Bottom = std::max(r.Bottom + dy, r.Top + MinHeight);
        if (r.Left != Bounds.Left || r.Top != Bounds.Top) Events.NativeMoved({r.Left, r.Top});
        Events.NativeResized(r.Width(), r.Height());
    }

    static void OnCommit(GtkIMContext*, const gchar* text, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        Guarded([&] {
            if (!g_utf8_validate(text, -1, nullptr)) return;
            for (const gchar* p = text; *p; p = g_utf8_next_char(p))
                impl->Events.NativeChar(static_cast<char32_t>(g_utf8_get_char(p)), impl->ImKeyData, false);
        });
    }

    // The text the input method composes, shown by the focused control until committed.
    static void OnPreeditChanged(GtkIMContext* context, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        Guarded([&] {
            gchar* text = nullptr;
            gtk_im_context_get_preedit_string(context, &text, nullptr, nullptr);
            const std::string composing = text && g_utf8_validate(text, -1, nullptr) ? text : "";
            g_free(text);
            if (auto* sink = dynamic_cast<ui::TPreeditSink*>(&impl->Events)) sink->NativePreedit(composing);
        });
    }

    static gboolean OnFocus(GtkWidget*, GdkEventFocus* e, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        if (impl->ImOn()) {
            if (e->in) gtk_im_context_focus_in(impl->Im);
            else gtk_im_context_focus_out(impl->Im);
        }
        Guarded([&] { static_cast<TImpl*>(self)->Events.NativeActivated(e->in != 0); });
        return FALSE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self)
    {
        Guarded([&] { static_cast<TImpl*>(self)->Events.NativeCloseRequested(); });
        // The form decides; the window stays until the form destroys it.
        return TRUE;
    }

    // Another program destroyed the window on the screen (a forced close):
    // the form hears a close request, as from the close button, and the
    // widget keeps its content for a new window, shown at once if the form
    // stays open. Left to GTK, the widget would be destroyed under the form,
    // and a modal form would wait for ever, showing empty windows.
    void RebuildWidget()
    {
        gtk_widget_hide(Window);
        gtk_widget_unrealize(Window);
        gtk_widget_show(Window);
    }

    // On X the destruction is taken before GDK hears of it: GDK would mark
    // the window gone with its frame clock, and taking the widget down then
    // fails inside GTK wherever a style change waits for the next frame.
    // The dead window's requests are answered by errors, which are ignored.
    static GdkFilterReturn OnXEvent(GdkXEvent* xevent, GdkEvent*, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        if (!IsXDestroyOf(xevent, impl->Window)) return GDK_FILTER_CONTINUE;
        IgnoringXErrors(impl->Window, [impl] { impl->RebuildWidget(); });
        Guarded([impl] { impl->Events.NativeCloseRequested(); });
        return GDK_FILTER_REMOVE;
    }

    // Elsewhere GDK reports the destruction as an event.
    static gboolean OnDestroyedOutside(GtkWidget*, GdkEvent*, gpointer self)
    {
        auto* impl = static_cast<TImpl*>(self);
        impl->RebuildWidget();
        Guarded([impl] { impl->Events.NativeCloseRequested(); });
        return TRUE;
    }
};

TGtkChildView::TGtkChildView(TGtkWindow::TImpl& window, GtkWidget* view)
    : FWindow(&window), FView(GTK_WIDGET(g_object_ref(view))), FHome(gtk_widget_get_parent(view))
{
    if (FHome) g_object_ref(FHome);
    gtk_widget_get_size_request(FView, &FHomeWidth, &FHomeHeight);
    FWindow->ChildViews.push_back(this);
    Update();
}

TGtkChildView::~TGtkChildView()
{
    Orphan();
    if (FHome) g_object_unref(FHome);
    g_object_unref(FView);
}

void TGtkChildView::SetBounds(const TRect& r)
{
    FBounds = r;
    if (!FBorrowed) return Update();
    gtk_fixed_move(GTK_FIXED(FWindow->Fixed), FView, r.Left, r.Top);
    gtk_widget_set_size_request(FView, std::max(1, r.Width()), std::max(1, r.Height()));
}

void TGtkChildView::SetVisible(bool visible)
{
    FVisible = visible;
    Update();
}

void TGtkChildView::Update()
{
    if (!FWindow) return;
    bool wanted = FVisible && !FBounds.IsEmpty() && gtk_widget_get_visible(FWindow->Window);
    if (wanted && !FBorrowed) Borrow();
    else if (!wanted && FBorrowed) GiveBack();
}

void TGtkChildView::Orphan()
{
    if (!FWindow) return;
    GiveBack();
    std::erase(FWindow->ChildViews, this);
    FWindow = nullptr;
}

void TGtkChildView::Borrow()
{
    if (GtkWidget* parent = gtk_widget_get_parent(FView)) gtk_container_remove(GTK_CONTAINER(parent), FView);
    gtk_widget_set_size_request(FView, std::max(1, FBounds.Width()), std::max(1, FBounds.Height()));
    gtk_fixed_put(GTK_FIXED(FWindow->Fixed), FView, FBounds.Left, FBounds.Top);
    gtk_widget_show(FView);
    g_signal_connect(FView, "motion-notify-event", G_CALLBACK(OnViewMotion), this);
    g_signal_connect(FView, "button-press-event", G_CALLBACK(OnViewButton), this);
    g_signal_connect(FView, "button-release-event", G_CALLBACK(OnViewButton), this);
    FBorrowed = true;
}

gboolean TGtkChildView::OnViewButton(GtkWidget*, GdkEventButton* e, gpointer self)
{
    auto* view = static_cast<TGtkChildView*>(self);
    if (e->type == GDK_BUTTON_RELEASE) {
        const bool swallow = view->FSwallowRelease;
        view->FSwallowRelease = false;
        return swallow;
    }
    GdkWindow* area = view->FWindow ? gtk_widget_get_window(view->FWindow->Area) : nullptr;
    if (!area || e->type != GDK_BUTTON_PRESS) return FALSE;
    int originX = 0, originY = 0;
    gdk_window_get_origin(area, &originX, &originY);
    TPoint pos{static_cast<int>(e->x_root) - originX, static_cast<int>(e->y_root) - originY};
    bool taken = false;
    Guarded([&] { taken = view->FWindow->Events.NativeViewPress(pos); });
    view->FSwallowRelease = taken;
    return taken;
}

gboolean TGtkChildView::OnViewMotion(GtkWidget*, GdkEventMotion* e, gpointer self)
{
    auto* view = static_cast<TGtkChildView*>(self);
    GdkWindow* area = view->FWindow ? gtk_widget_get_window(view->FWindow->Area) : nullptr;
    if (!area) return FALSE;
    int originX = 0, originY = 0;
    gdk_window_get_origin(area, &originX, &originY);
    TPoint pos{static_cast<int>(e->x_root) - originX, static_cast<int>(e->y_root) - originY};
    Guarded([&] { view->FWindow->Events.NativeMouse(WM_MOUSEMOVE, pos, ShiftOf(e->state)); });
    // The view handles the motion as well.
    return FALSE;
}

void TGtkChildView::GiveBack()
{
    if (!FBorrowed) return;
    FBorrowed = false;
    g_signal_handlers_disconnect_by_data(FView, this);
    if (gtk_widget_get_parent(FView) == FWindow->Fixed) gtk_container_remove(GTK_CONTAINER(FWindow->Fixed), FView);
    gtk_widget_set_size_request(FView, FHomeWidth, FHomeHeight);
    if (FHome && !gtk_widget_in_destruction(FHome) && !gtk_widget_get_parent(FView))
        gtk_container_add(GTK_CONTAINER(FHome), FView);
}

TGtkWindow::TGtkWindow(const ui::TNativeWindowParams& params, ui::TNativeWindowEvents& events)
    : FImpl(std::make_unique<TImpl>(events))
{
    TImpl& d = *FImpl;
    d.Window = gtk_window_new(params.Popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(d.Window);
    gtk_window_set_title(GTK_WINDOW(d.Window), params.Caption.c_str());
    if (params.Frame == ui::TNativeFrame::None) gtk_window_set_decorated(GTK_WINDOW(d.Window), FALSE);
    if (params.Frame == ui::TNativeFrame::Dialog || params.Frame == ui::TNativeFrame::Single)
        gtk_window_set_resizable(GTK_WINDOW(d.Window), FALSE);
    if (params.Frame == ui::TNativeFrame::ToolWindow)
        gtk_window_set_type_hint(GTK_WINDOW(d.Window), GDK_WINDOW_TYPE_HINT_UTILITY);
    d.CreatedHint = gtk_window_get_type_hint(GTK_WINDOW(d.Window));
    // A place asked for is where the window's own area goes, as the window manager reports it
    // back; by default the window manager would put its frame there, and the area a title bar
    // lower than the window's owner holds it to be (popups opening over the menu bar).
    gtk_window_set_gravity(GTK_WINDOW(d.Window), GDK_GRAVITY_STATIC);
    if (params.StayOnTop) gtk_window_set_keep_above(GTK_WINDOW(d.Window), TRUE);
    if (params.Popup && params.Frame == ui::TNativeFrame::Sizeable) {
        // The desktop frames no popup: a sizable one gets an edge of ours.
        d.Edge = ui::PopupSizingEdge;
        gtk_container_set_border_width(GTK_CONTAINER(d.Window), d.Edge);
        gtk_widget_set_app_paintable(d.Window, TRUE);
        gtk_widget_add_events(d.Window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
        g_signal_connect(d.Window, "draw", G_CALLBACK(TImpl::OnEdgeDraw), &d);
        g_signal_connect(d.Window, "button-press-event", G_CALLBACK(TImpl::OnEdgeButton), &d);
        g_signal_connect(d.Window, "button-release-event", G_CALLBACK(TImpl::OnEdgeButton), &d);
        g_signal_connect(d.Window, "motion-notify-event", G_CALLBACK(TImpl::OnEdgeMotion), &d);
    }
    if (auto* owner = dynamic_cast<TGtkWindow*>(params.Owner)) {
        d.CreatedOwner = GTK_WINDOW(owner->FImpl->Window);
        gtk_window_set_transient_for(GTK_WINDOW(d.Window), d.CreatedOwner);
    }

    // The drawing area fills the window; native views lie above it in a fixed layer.
    GtkWidget* overlay = gtk_overlay_new();
    d.Area = gtk_drawing_area_new();
    d.Fixed = gtk_fixed_new();
    gtk_widget_set_can_focus(d.Area, TRUE);
    gtk_widget_add_events(d.Area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                      GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK |
                                      GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    gtk_container_add(GTK_CONTAINER(overlay), d.Area);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), d.Fixed);
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), d.Fixed, TRUE);
    gtk_container_add(GTK_CONTAINER(d.Window), overlay);

    g_signal_connect_after(d.Window, "realize", G_CALLBACK(TImpl::OnRealized), nullptr);
    g_signal_connect(d.Window, "map-event", G_CALLBACK(TImpl::OnMapChanged), &d);
    g_signal_connect(d.Window, "unmap-event", G_CALLBACK(TImpl::OnMapChanged), &d);
    g_signal_connect(d.Area, "draw", G_CALLBACK(TImpl::OnDraw), &d);
    g_signal_connect(d.Area, "button-press-event", G_CALLBACK(TImpl::OnButton), &d);
    g_signal_connect(d.Area, "button-release-event", G_CALLBACK(TImpl::OnButton), &d);
    g_signal_connect(d.Area, "motion-notify-event", G_CALLBACK(TImpl::OnMotion), &d);
    g_signal_connect(d.Area, "scroll-event", G_CALLBACK(TImpl::OnScroll), &d);
    g_signal_connect(d.Area, "leave-notify-event", G_CALLBACK(TImpl::OnLeave), &d);
    g_signal_connect(d.Window, "key-press-event", G_CALLBACK(TImpl::OnKey), &d);
    g_signal_connect(d.Window, "key-release-event", G_CALLBACK(TImpl::OnKey), &d);
    g_signal_connect(d.Window, "configure-event", G_CALLBACK(TImpl::OnConfigure), &d);
    g_signal_connect(d.Window, "focus-in-event", G_CALLBACK(TImpl::OnFocus), &d);
    g_signal_connect(d.Window, "focus-out-event", G_CALLBACK(TImpl::OnFocus), &d);
    g_signal_connect(d.Window, "delete-event", G_CALLBACK(TImpl::OnDelete), &d);
    g_signal_connect(d.Window, "destroy-event", G_CALLBACK(TImpl::OnDestroyedOutside), &d);
    gdk_window_add_filter(nullptr, TImpl::OnXEvent, &d);
    // Drags look for a drop site from the widget under the pointer upwards; the
    // fixed layer lies over the drawing area, so the site sits on their common
    // parent, which covers the same place.
    d.DropSite = InstallDropSite(overlay, events);
    gtk_widget_show_all(overlay);
    SetBounds(params.Bounds);
}

TGtkWindow::~TGtkWindow()
{
    TImpl& d = *FImpl;
    // Borrowed views go home before the window (and everything in it) is destroyed.
    while (!d.ChildViews.empty()) d.ChildViews.back()->Orphan();
    // No signal may reach the events object once this window is going.
    gdk_window_remove_filter(nullptr, TImpl::OnXEvent, &d);
    d.DropSite.reset();
    if (d.Im) {
        g_signal_handlers_disconnect_by_data(d.Im, &d);
        gtk_im_context_set_client_window(d.Im, nullptr);
        g_object_unref(d.Im);
    }
    g_signal_handlers_disconnect_by_data(d.Area, &d);
    g_signal_handlers_disconnect_by_data(d.Window, &d);
    gtk_widget_destroy(d.Window);
    g_object_unref(d.Window);
}

void TGtkWindow::SetCaption(const std::string& caption) { gtk_window_set_title(GTK_WINDOW(FImpl->Window), caption.c_str()); }

void TGtkWindow::SetBounds(const TRect& bounds)
{
    TImpl& d = *FImpl;
    d.Bounds = bounds;
    // A sizing edge lies around the shown area.
    const int edge = d.Edge;
    if (d.ReportedPosition != TPoint{bounds.Left, bounds.Top}) {
        d.PendingPosition = TPoint{bounds.Left, bounds.Top};
        d.StaleReports = 0;
        gtk_window_move(GTK_WINDOW(d.Window), bounds.Left - edge, bounds.Top - edge);
    }
    // The size is asked of the window, not demanded of its content: a size
    // request on the drawing area would make every size the window's minimum.
    const int width = std::max(1, bounds.Width()) + 2 * edge, height = std::max(1, bounds.Height()) + 2 * edge;
    gtk_window_set_default_size(GTK_WINDOW(d.Window), width, height);
    if (d.ReportedSize != TSize{width, height}) gtk_window_resize(GTK_WINDOW(d.Window), width, height);
    // A window of fixed size takes the size its content asks, and GTK gives content that asks
    // nothing a size of its own choosing (a dialog shorter than that got blank space below):
    // such a window's drawing area asks for exactly the bounds.
    if (!gtk_window_get_resizable(GTK_WINDOW(d.Window)))
        gtk_widget_set_size_request(d.Area, std::max(1, bounds.Width()), std::max(1, bounds.Height()));
}

void TGtkWindow::SetMinSize(int width, int height)
{
    TImpl& d = *FImpl;
    d.MinWidth = std::max(1, width);
    d.MinHeight = std::max(1, height);
    GdkGeometry geometry{};
    geometry.min_width = d.MinWidth + 2 * d.Edge;
    geometry.min_height = d.MinHeight + 2 * d.Edge;
    gtk_window_set_geometry_hints(GTK_WINDOW(FImpl->Window), nullptr, &geometry, GDK_HINT_MIN_SIZE);
}

void TGtkWindow::Show(bool activate)
{
    TImpl& d = *FImpl;
    gtk_window_set_accept_focus(GTK_WINDOW(d.Window), activate);
    if (!WaitsForTheWindowManager()) gtk_widget_show(d.Window);
    if (activate) Activate();
    UpdateChildViews();
}

void TGtkWindow::Hide()
{
    FImpl->ActivateWhenShown = false;
    gtk_widget_hide(FImpl->Window);
    UpdateChildViews();
}

void TGtkWindow::UpdateChildViews()
{
    for (TGtkChildView* v : std::vector<TGtkChildView*>(FImpl->ChildViews)) v->Update();
}

// A window shown but not yet put on the screen by the window manager is asked for once, and
// activated once it is there: each request before then sent another map request, and openbox,
// given several before it had taken the window, now and then never showed it at all. (Without
// a window manager every request stands: the last one made after the window is mapped focuses it.)
bool TGtkWindow::WaitsForTheWindowManager() const
{
    return gtk_widget_get_visible(FImpl->Window) && !FImpl->OnScreen && WindowManagerActivates(FImpl->Window);
}

void TGtkWindow::Activate()
{
    if (WaitsForTheWindowManager()) FImpl->ActivateWhenShown = true;
    else gtk_window_present(GTK_WINDOW(FImpl->Window));
}

void TGtkWindow::Present(const TBitmap& image, const TRect& dirty)
{
    TImpl& d = *FImpl;
    int w = image.Width(), h = image.Height();
    if (!d.Image || cairo_image_surface_get_width(d.Image.get()) != w || cairo_image_surface_get_height(d.Image.get()) != h)
        d.Image.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, w), std::max(1, h)));
    // The form's surface keeps changing; the window shows a copy of the last image.
    cairo_surface_t* source = image.Image().Surface;
    cairo_surface_flush(source);
    const graphics::CairoPtr cr(cairo_create(d.Image.get()));
    cairo_rectangle(cr.get(), dirty.Left, dirty.Top, dirty.Width(), dirty.Height());
    cairo_clip(cr.get());
    cairo_set_source_surface(cr.get(), source, 0, 0);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    if (d.LayeredPicture) return;
    // A colour key follows what the window shows.
    if (Layered() && (Layered()->Flags & LWA_COLORKEY)) d.ApplyShapes(&*Layered());
    gtk_widget_queue_draw_area(d.Area, dirty.Left, dirty.Top, dirty.Width(), dirty.Height());
}

void TGtkWindow::SetCursor(ui::TNativeCursor cursor)
{
    TImpl& d = *FImpl;
    if (cursor == d.CursorShape) return;
    GdkWindow* gw = gtk_widget_get_window(d.Area);
    if (!gw) return;
    d.CursorShape = cursor;
    d.Cursor.reset(gdk_cursor_new_from_name(gdk_window_get_display(gw), CursorName(cursor)));
    gdk_window_set_cursor(gw, d.Cursor.get());
}

void TGtkWindow::SetInputMethod(const ui::TInputMethodRequest& request)
{
    TImpl& d = *FImpl;
    if (request == d.ImRequest && (d.Im || request.Mode == ui::TInputMethodRequest::Direct)) return;
    d.ImRequest = request;
    if (request.Mode == ui::TInputMethodRequest::Direct) {
        if (d.Im) {
            gtk_im_context_reset(d.Im);
            gtk_im_context_focus_out(d.Im);
        }
        return;
    }
    if (!d.Im) {
        d.Im = gtk_im_multicontext_new();
        g_signal_connect(d.Im, "commit", G_CALLBACK(TImpl::OnCommit), &d);
        g_signal_connect(d.Im, "preedit-changed", G_CALLBACK(TImpl::OnPreeditChanged), &d);
    }
    gtk_im_context_set_client_window(d.Im, gtk_widget_get_window(d.Area));
    gtk_im_multicontext_set_context_id(GTK_IM_MULTICONTEXT(d.Im), request.Name.empty() ? nullptr : request.Name.c_str());
    g_object_set(d.Im, "input-purpose",
                 request.Mode == ui::TInputMethodRequest::Alpha ? GTK_INPUT_PURPOSE_ALPHA : GTK_INPUT_PURPOSE_FREE_FORM,
                 nullptr);
    gtk_im_context_reset(d.Im);
    if (gtk_window_is_active(GTK_WINDOW(d.Window))) gtk_im_context_focus_in(d.Im);
}

void TGtkWindow::SetMouseCapture(bool)
{
    // GTK keeps the pointer with the window while a button is held; nothing more is needed.
}

void TGtkWindow::SetModal(bool modal) { gtk_window_set_modal(GTK_WINDOW(FImpl->Window), modal); }

void TGtkWindow::SetDialogOwner(ui::TNativeWindow* owner)
{
    TImpl& d = *FImpl;
    GtkWindow* window = GTK_WINDOW(d.Window);
    auto* gtkOwner = dynamic_cast<TGtkWindow*>(owner);
    if (gtkOwner == this) gtkOwner = nullptr;
    gtk_window_set_transient_for(window, gtkOwner ? GTK_WINDOW(gtkOwner->FImpl->Window) : d.CreatedOwner);
    gtk_window_set_type_hint(window, gtkOwner ? GDK_WINDOW_TYPE_HINT_DIALOG : d.CreatedHint);
}

std::unique_ptr<ui::TNativeChildView> TGtkWindow::EmbedNativeView(void* nativeView)
{
    if (!nativeView) return nullptr;
    if (!GTK_IS_WIDGET(nativeView)) return nullptr;
    return std::make_unique<TGtkChildView>(*FImpl, static_cast<GtkWidget*>(nativeView));
}

void TGtkWindow::SetShape(const std::optional<TRect>& shape)
{
    FImpl->Shape = shape;
    FImpl->ApplyShapes(Layered() ? &*Layered() : nullptr);
}

void TGtkWindow::SetLayered(const ui::TLayeredAttributes& attributes)
{
    TNativeWindow::SetLayered(attributes);
    // Shown translucent where a compositing manager runs; elsewhere the window stays opaque.
    const bool alpha = (attributes.Flags & LWA_ALPHA) != 0;
    gtk_widget_set_opacity(FImpl->Window, alpha ? attributes.Alpha / 255.0 : 1.0);
    FImpl->ApplyShapes(&attributes);
}

void TGtkWindow::ShowLayeredPicture(const TBitmap* Picture)
{
    TImpl& d = *FImpl;
    if (!Picture) {
        if (!d.LayeredPicture) return;
        d.LayeredPicture.reset();
    } else {
        // The alpha shows only where a compositing manager blends windows; elsewhere a window
        // with an alpha channel shows its half-clear pixels darkened towards black.
        const bool composited = gdk_screen_is_composited(gtk_widget_get_screen(d.Window));
        if (composited) d.UseAlphaVisual();
        const int w = std::max(1, Picture->Width()), h = std::max(1, Picture->Height());
        d.LayeredPicture.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        cairo_surface_t* source = Picture->Image().Surface;
        cairo_surface_flush(source);
        {
            const graphics::CairoPtr cr(cairo_create(d.LayeredPicture.get()));
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr.get(), source, 0, 0);
            cairo_paint(cr.get());
        }
        if (!composited) {
            cairo_surface_t* shown = d.LayeredPicture.get();
            cairo_surface_flush(shown);
            ui::MakeShownPixelsOpaque(cairo_image_surface_get_data(shown), cairo_image_surface_get_stride(shown), w, h);
            cairo_surface_mark_dirty(shown);
        }
    }
    d.ApplyShapes(Layered() ? &*Layered() : nullptr);
    gtk_widget_queue_draw(d.Area);
}

void TGtkWindow::SetMouseTransparent(bool Value)
{
    FImpl->MouseTransparent = Value;
    FImpl->ApplyShapes(Layered() ? &*Layered() : nullptr);
}

int TGtkWindow::RunDrag(ui::TDragOffer& offer, int allowedEffects)
{
    return RunGtkDrag(FImpl->Area, offer, allowedEffects);
}

void* TGtkWindow::Widget() const noexcept { return FImpl->Window; }

} // namespace backend::gtk
