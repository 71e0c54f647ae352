// The desktop clipboard through GtkClipboard: what we set is served on
// request under its format names (text also under the usual text names, rich
// text under its other names, and cells of text also as an HTML table), in
// the form other programs read.
#include <gtk/gtk.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/gtk/GdkWrappers.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/backend/gtk/GtkGuarded.h"
#include "platform/ui/ClipboardExchange.h"

namespace backend::gtk {

namespace {

constexpr const char* HtmlMime = "text/html";
constexpr const char* TextAliases[] = {"UTF8_STRING", "TEXT", "STRING", "text/plain", ui::TextMime};

bool IsTextTarget(const std::string& name)
{
    for (const char* alias : TextAliases)
        if (name == alias) return true;
    return false;
}

bool IsInput(const GdkEvent* event)
{
    switch (event->type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_MOTION_NOTIFY:
    case GDK_SCROLL:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
        return true;
    default:
        return false;
    }
}

// Waiting for another program's clipboard runs a nested main loop. Keys and
// clicks arriving meanwhile would act before the paste lands (typing split
// around the pasted text, a selection made meanwhile replaced), so while one
// of these lives they are held, and on its end they go back to the event
// queue in their order, ahead of anything that came after. Windows still
// paint and other programs' requests are still answered meanwhile.
class TInputHeld {
public:
    TInputHeld()
    {
        if (FDepth++ == 0) gdk_event_handler_set(Hold, nullptr, nullptr);
    }
    ~TInputHeld()
    {
        if (--FDepth != 0) return;
        gdk_event_handler_set(Dispatch, nullptr, nullptr);
        // Events already read but not yet dispatched go behind the held ones.
        while (GdkEvent* pending = gdk_event_get()) FHeld.push_back(pending);
        std::deque<GdkEvent*> held;
        held.swap(FHeld);
        for (GdkEvent* event : held) {
            gdk_event_put(event);
            gdk_event_free(event);
        }
    }
    TInputHeld(const TInputHeld&) = delete;
    TInputHeld& operator=(const TInputHeld&) = delete;

private:
    static void Hold(GdkEvent* event, gpointer)
    {
        if (IsInput(event)) FHeld.push_back(gdk_event_copy(event));
        else gtk_main_do_event(event);
    }
    // GTK's own handler, put back as it was.
    static void Dispatch(GdkEvent* event, gpointer) { gtk_main_do_event(event); }

    static inline int FDepth = 0;
    static inline std::deque<GdkEvent*> FHeld;
};

class TGtkClipboard final : public ui::TNativeClipboard {
public:
    void SetContents(const ui::TClipboardContents& contents) override
    {
        FOwned = contents;
        // What is served: the contents, and text of several cells (tab-separated)
        // also as an HTML table.
        FServed = contents;
        const bool hasHtml = std::ranges::any_of(contents.Items, [](auto& item) { return item.first == HtmlMime; });
        for (auto& [mime, bytes] : contents.Items)
            if (mime == ui::TextMime && !hasHtml && bytes.find('\t') != std::string::npos) {
                FServed.Items.emplace_back(HtmlMime, ui::HtmlTableOfCells(bytes));
                break;
            }
        std::vector<std::string> names;
        for (auto& [mime, bytes] : FServed.Items) {
            if (mime == ui::TextMime)
                for (const char* alias : TextAliases) names.emplace_back(alias);
            else names.push_back(mime);
            for (std::string& other : ui::OtherNamesOf(mime)) names.push_back(std::move(other));
        }
        std::vector<GtkTargetEntry> targets;
        for (auto& n : names) targets.push_back({const_cast<char*>(n.c_str()), 0, 0});
        GtkClipboard* clip = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        // Setting new data first clears ours (through OnClear); ownership is taken after.
        gtk_clipboard_set_with_data(clip, targets.data(), static_cast<guint>(targets.size()), OnGet, OnClear, this);
        FOwner = true;
        gtk_clipboard_set_can_store(clip, nullptr, 0);
    }

    // Another program setting the clipboard clears ours (OnClear).
    bool HoldsOwnContents() override { return FOwner; }

    ui::TClipboardContents Contents() override
    {
        if (FOwner) return FOwned;
        const TInputHeld held;
        ui::TClipboardContents result;
        GtkClipboard* clip = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        GdkAtom* targets = nullptr;
        gint count = 0;
        if (!gtk_clipboard_wait_for_targets(clip, &targets, &count)) return result;
        const rtl::GArrayPtr<GdkAtom> atoms(targets);
        bool text = false;
        for (gint i = 0; i < count; ++i) {
            const std::string target = rtl::GCharPtr(gdk_atom_name(atoms.get()[i])).get();
            if (IsTextTarget(target)) {
                text = true;
                continue;
            }
            if (target == "TARGETS" || target == "TIMESTAMP" || target == "MULTIPLE" || target == "SAVE_TARGETS") continue;
            if (GtkSelectionData* data = gtk_clipboard_wait_for_contents(clip, atoms.get()[i])) {
                gint length = 0;
                const guchar* bytes = gtk_selection_data_get_data_with_length(data, &length);
                if (bytes && length >= 0) result.Items.emplace_back(target, std::string(reinterpret_cast<const char*>(bytes), length));
                gtk_selection_data_free(data);
            }
        }
        if (text) {
            if (const rtl::GCharPtr t{gtk_clipboard_wait_for_text(clip)}) result.Items.emplace_back(ui::TextMime, t.get());
        }
        return result;
    }

    void OfferSelection(const void* owner, std::function<std::string()> text) override
    {
        static const GtkTargetEntry targets[] = {{const_cast<char*>("UTF8_STRING"), 0, 0},
                                                 {const_cast<char*>("TEXT"), 0, 0},
                                                 {const_cast<char*>("STRING"), 0, 0},
                                                 {const_cast<char*>("text/plain"), 0, 0},
                                                 {const_cast<char*>(ui::TextMime), 0, 0}};
        // Taking the selection again first clears our earlier offer (through OnClearSelection).
        gtk_clipboard_set_with_data(gtk_clipboard_get(GDK_SELECTION_PRIMARY), targets, G_N_ELEMENTS(targets),
                                    OnGetSelection, OnClearSelection, this);
        FSelectionOwner = owner;
        FSelection = std::move(text);
    }

    void WithdrawSelection(const void* owner) override
    {
        if (owner != FSelectionOwner || !FSelection) return;
        // Still ours: another program taking the selection would have cleared the offer.
        FSelectionOwner = nullptr;
        FSelection = nullptr;
        gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_PRIMARY));
    }

    std::optional<std::string> SelectionText() override
    {
        if (FSelection) return FSelection();
        const TInputHeld held;
        const rtl::GCharPtr text{gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_PRIMARY))};
        if (!text) return std::nullopt;
        return std::string(text.get());
    }

private:
    static void OnGetSelection(GtkClipboard*, GtkSelectionData* selection, guint, gpointer self)
    {
        auto* c = static_cast<TGtkClipboard*>(self);
        if (!c->FSelection) return;
        const std::string served = ui::BytesForOtherPrograms(ui::TextMime, c->FSelection());
        gtk_selection_data_set_text(selection, served.data(), static_cast<gint>(served.size()));
    }

    static void OnClearSelection(GtkClipboard*, gpointer self)
    {
        auto* c = static_cast<TGtkClipboard*>(self);
        c->FSelectionOwner = nullptr;
        c->FSelection = nullptr;
    }

    static void OnGet(GtkClipboard*, GtkSelectionData* selection, guint, gpointer self)
    {
        auto* c = static_cast<TGtkClipboard*>(self);
        // Another program asks at any time: a form that cannot be made (out of memory) is not served.
        Guarded([&] {
            const std::string target = rtl::GCharPtr(gdk_atom_name(gtk_selection_data_get_target(selection))).get();
            for (auto& [mime, bytes] : c->FServed.Items) {
                const std::vector<std::string> others = ui::OtherNamesOf(mime);
                bool match = mime == target || (mime == ui::TextMime && IsTextTarget(target)) ||
                             std::ranges::find(others, target) != others.end();
                if (!match) continue;
                const std::string served = ui::BytesForOtherPrograms(mime, bytes);
                if (mime == ui::TextMime) {
                    gtk_selection_data_set_text(selection, served.data(), static_cast<gint>(served.size()));
                    return;
                }
                gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                                       reinterpret_cast<const guchar*>(served.data()), static_cast<gint>(served.size()));
                return;
            }
        });
    }

    static void OnClear(GtkClipboard*, gpointer self) { static_cast<TGtkClipboard*>(self)->FOwner = false; }

    ui::TClipboardContents FOwned;
    ui::TClipboardContents FServed;
    bool FOwner = false;
    const void* FSelectionOwner = nullptr;
    std::function<std::string()> FSelection;
};

} // namespace

std::unique_ptr<ui::TNativeClipboard> CreateGtkClipboard() { return std::make_unique<TGtkClipboard>(); }

} // namespace backend::gtk
