// The desktop clipboard through GtkClipboard: what we set is served on
// request under its format names (text also under the usual text names, rich
// text under its other names, and cells of text also as an HTML table), in
// the form other programs read. Another program's clipboard is asked for its
// formats, then for the one format used, each question given a time to answer.
#include <gtk/gtk.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/gtk/GdkWrappers.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/backend/gtk/GtkGuarded.h"
#include "platform/ui/Clipboard.h"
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

// How long the program holding the clipboard is given to answer one question: far more than a
// busy program or a transfer of megabytes takes, far less than a person waits for a paste.
constexpr guint AnswerTimeMs = 5000;

// One question to the program holding a clipboard, answered through the toolkit's callback. It
// lives on the heap: a question whose time ran out is given up, and the answer that may still
// come later frees it.
struct TQuestion {
    bool Answered = false;
    bool GivenUp = false;
    GMainLoop* Waiting = nullptr;
    std::vector<std::string> Formats;
    std::optional<std::string> Bytes;

    // True when the answer is still awaited; a given-up question is freed instead.
    static bool Awaited(TQuestion* question)
    {
        if (!question->GivenUp) return true;
        delete question;
        return false;
    }
    void Done()
    {
        Answered = true;
        if (Waiting) g_main_loop_quit(Waiting);
    }
};

void FormatsArrived(GtkClipboard*, GdkAtom* atoms, gint count, gpointer data)
{
    auto* question = static_cast<TQuestion*>(data);
    if (!TQuestion::Awaited(question)) return;
    bool text = false;
    for (gint i = 0; i < count; ++i) {
        std::string name = rtl::GCharPtr(gdk_atom_name(atoms[i])).get();
        if (IsTextTarget(name)) text = true;
        else if (name != "TARGETS" && name != "TIMESTAMP" && name != "MULTIPLE" && name != "SAVE_TARGETS")
            question->Formats.push_back(std::move(name));
    }
    if (text) question->Formats.insert(question->Formats.begin(), ui::TextMime);
    question->Done();
}

void TextArrived(GtkClipboard*, const gchar* text, gpointer data)
{
    auto* question = static_cast<TQuestion*>(data);
    if (!TQuestion::Awaited(question)) return;
    if (text) question->Bytes = text;
    question->Done();
}

void BytesArrived(GtkClipboard*, GtkSelectionData* selection, gpointer data)
{
    auto* question = static_cast<TQuestion*>(data);
    if (!TQuestion::Awaited(question)) return;
    gint length = 0;
    const guchar* bytes = gtk_selection_data_get_data_with_length(selection, &length);
    if (bytes && length >= 0) question->Bytes.emplace(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    question->Done();
}

// Asks (Ask hands the question to one of the callbacks above) and waits, input held, until the
// answer comes or its time runs out; the second throws EClipboardUnanswered.
std::unique_ptr<TQuestion> AskInTime(const std::function<void(TQuestion*)>& Ask)
{
    const TInputHeld held;
    auto question = std::make_unique<TQuestion>();
    Ask(question.get());
    // With no other program holding the clipboard the toolkit may answer at once.
    if (!question->Answered) {
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        question->Waiting = loop;
        const guint timer = g_timeout_add(AnswerTimeMs, [](gpointer waiting) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(waiting));
            return G_SOURCE_REMOVE;
        }, loop);
        g_main_loop_run(loop);
        question->Waiting = nullptr;
        g_main_loop_unref(loop);
        if (question->Answered) g_source_remove(timer);
    }
    if (!question->Answered) {
        question.release()->GivenUp = true;
        throw EClipboardUnanswered("The program holding the clipboard did not answer: nothing was pasted");
    }
    return question;
}

std::vector<std::string> AskFormats(GtkClipboard* clip)
{
    return AskInTime([clip](TQuestion* q) { gtk_clipboard_request_targets(clip, FormatsArrived, q); })->Formats;
}

std::optional<std::string> AskBytes(GtkClipboard* clip, const std::string& format)
{
    if (format == ui::TextMime)
        return AskInTime([clip](TQuestion* q) { gtk_clipboard_request_text(clip, TextArrived, q); })->Bytes;
    const GdkAtom target = gdk_atom_intern(format.c_str(), FALSE);
    return AskInTime([clip, target](TQuestion* q) { gtk_clipboard_request_contents(clip, target, BytesArrived, q); })->Bytes;
}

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

    std::vector<std::string> Formats() override
    {
        if (!FOwner) return AskFormats(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        std::vector<std::string> names;
        for (const auto& [mime, bytes] : FOwned.Items) names.push_back(mime);
        return names;
    }

    std::optional<std::string> Bytes(const std::string& format) override
    {
        if (!FOwner) return AskBytes(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), format);
        for (const auto& [mime, bytes] : FOwned.Items)
            if (mime == format) return bytes;
        return std::nullopt;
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
        return AskBytes(gtk_clipboard_get(GDK_SELECTION_PRIMARY), ui::TextMime);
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
