// GTK's modal dialogs for files, messages, colours, fonts, folders and text
// input. A test that installs an answer in the dialog hook gets it instead,
// so a test on a display never waits for a person.
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/gtk/GdkWrappers.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/backend/gtk/GtkModal.h"
#include "platform/graphics/FontMap.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/PangoWrappers.h"
#include "platform/rtl/GLibWrappers.h"
#include "platform/ui/BoxText.h"
#include "platform/ui/Dialogs.h"

namespace backend::gtk {

std::optional<ui::TPrintDialogAnswer> RunGtkPrintDialog(const ui::TPrintDialogRequest& request, GtkWindow* parent);

namespace {

// The window a dialog stands over: the active one. Right after a box closes none is active, as
// the window manager has not given the keyboard back yet: a dialog opened then (File > Open after
// "Unsaved changes") would be a window of its own, which the window manager need not keep above
// the program's window nor give the keyboard. The program's window that last stood under a dialog
// serves then, while it is shown. (A dialog is never remembered: a box over the file dialog
// would otherwise leave the next dialog nothing once the file dialog is gone.)
GtkWindow* ActiveParent()
{
    static GtkWindow* lastOwner = nullptr;  // emptied by GTK when that window is destroyed
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* parent = nullptr;
    for (GList* l = windows; l; l = l->next)
        if (gtk_window_is_active(GTK_WINDOW(l->data))) parent = GTK_WINDOW(l->data);
    g_list_free(windows);
    if (parent && !GTK_IS_DIALOG(parent) && parent != lastOwner) {
        if (lastOwner) g_object_remove_weak_pointer(G_OBJECT(lastOwner), reinterpret_cast<gpointer*>(&lastOwner));
        lastOwner = parent;
        g_object_add_weak_pointer(G_OBJECT(lastOwner), reinterpret_cast<gpointer*>(&lastOwner));
    }
    if (parent) return parent;
    return lastOwner && gtk_widget_get_visible(GTK_WIDGET(lastOwner)) ? lastOwner : nullptr;
}

// Message and input boxes speak in the application's font, with room around
// their text, rather than in the desktop theme's.
void DressAsApplicationBox(GtkWidget* dialog)
{
    static const bool styled = [] {
        const std::string css = ".vistra-box, .vistra-box * { font-family: \"" + graphics::MapFontName(DefFontName) +
                                "\"; font-size: " + std::to_string(DefFontSize) + "pt; }";
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(provider);
        return true;
    }();
    (void)styled;
    gtk_style_context_add_class(gtk_widget_get_style_context(dialog), "vistra-box");
    gtk_container_set_border_width(GTK_CONTAINER(dialog), 12);
}

// A box with a short text or a short field is still wide enough for its
// whole title and the title bar's buttons.
void KeepTitleWhole(GtkWidget* dialog, const std::string& caption)
{
    PangoLayout* title = gtk_widget_create_pango_layout(dialog, caption.c_str());
    int titleWidth = 0;
    pango_layout_get_pixel_size(title, &titleWidth, nullptr);
    g_object_unref(title);
    gtk_widget_set_size_request(dialog, titleWidth * 5 / 4 + 160, -1);
}

std::string ButtonLabel(int result)
{
    switch (result) {
    case mrOk: return "_OK";
    case mrCancel: return "_Cancel";
    case mrAbort: return "_Abort";
    case mrRetry: return "_Retry";
    case mrIgnore: return "_Ignore";
    case mrYes: return "_Yes";
    case mrNo: return "_No";
    case mrAll: return "_All";
    case mrNoToAll: return "N_o to All";
    case mrYesToAll: return "Yes to A_ll";
    default: return "_Close";
    }
}

// A caption's "&" marks its access key, as GTK's "_" does.
std::string MnemonicOf(const std::string& caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '_') out += "__";
        else if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') out += '_';
        else if (caption[i] == '&') out += caption[++i];
        else out += caption[i];
    }
    return out;
}

// The key a button's label marks with "_", lower-cased; 0 when none.
guint AccessKeyOf(const std::string& label)
{
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '_') continue;
        if (label[i + 1] == '_') {
            ++i;
            continue;
        }
        return gdk_keyval_to_lower(gdk_unicode_to_keyval(static_cast<unsigned char>(label[i + 1])));
    }
    return 0;
}

// A message box has no field to type into: its buttons' letters answer it
// alone, without Alt, as in the message boxes of other desktops.
struct TBoxAccessKeys {
    std::vector<std::pair<guint, int>> Keys;  // lower-cased key, response
};

gboolean BoxAccessKeyPressed(GtkWidget* dialog, GdkEventKey* event, gpointer data)
{
    constexpr auto held = GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK;
    if ((event->state & held) != 0) return FALSE;
    const guint key = gdk_keyval_to_lower(event->keyval);
    for (auto [access, response] : static_cast<TBoxAccessKeys*>(data)->Keys)
        if (access == key) {
            gtk_dialog_response(GTK_DIALOG(dialog), response);
            return TRUE;
        }
    return FALSE;
}

// Text too long for a box, read under a "Details" expander below its message in a view of its
// own that scrolls: the box stays as high as its message until the person opens it.
void AddDetails(GtkMessageDialog* dialog, const std::string& details)
{
    GtkWidget* expander = gtk_expander_new_with_mnemonic("_Details");
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scrolled), 200);
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), details.c_str(), -1);
    gtk_container_add(GTK_CONTAINER(scrolled), view);
    gtk_container_add(GTK_CONTAINER(expander), scrolled);
    gtk_box_pack_start(GTK_BOX(gtk_message_dialog_get_message_area(dialog)), expander, TRUE, TRUE, 0);
    gtk_widget_show_all(expander);
}

// A box's text wraps at about 60 characters; a paragraph longer than that is
// laid out as narrow as its number of lines allows, so that its lines are of
// even length and no word or two is left alone on the last one.
void WrapEvenly(GtkWidget* label, const std::string& text)
{
    PangoFontMetrics* metrics = pango_context_get_metrics(gtk_widget_get_pango_context(label), nullptr, nullptr);
    const int widest = 60 * pango_font_metrics_get_approximate_char_width(metrics);
    pango_font_metrics_unref(metrics);
    int width = 0;  // in Pango units
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        PangoLayout* layout = gtk_widget_create_pango_layout(label, text.substr(start, end - start).c_str());
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_width(layout, widest);
        const int lines = pango_layout_get_line_count(layout);
        int narrowest = widest;
        if (lines == 1) {
            pango_layout_set_width(layout, -1);
            pango_layout_get_size(layout, &narrowest, nullptr);
        } else {
            // The narrowest width that still takes no more lines than the widest does.
            for (int low = 0; low + PANGO_SCALE < narrowest;) {
                const int middle = (low + narrowest) / 2;
                pango_layout_set_width(layout, middle);
                (pango_layout_get_line_count(layout) > lines ? low : narrowest) = middle;
            }
        }
        g_object_unref(layout);
        width = std::max(width, narrowest);
        start = end + 1;
    }
    // The label asks for that width and no more.
    gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
    gtk_widget_set_size_request(label, PANGO_PIXELS_CEIL(width) + 1, -1);
}

GtkMessageType MessageTypeOf(TMsgDlgType t)
{
    switch (t) {
    case mtWarning: return GTK_MESSAGE_WARNING;
    case mtError: return GTK_MESSAGE_ERROR;
    case mtConfirmation: return GTK_MESSAGE_QUESTION;
    case mtInformation: return GTK_MESSAGE_INFO;
    default: return GTK_MESSAGE_OTHER;
    }
}

// Pattern lists such as "*.csv;*.txt" become one GTK filter.
GtkFileFilter* FilterOf(const std::pair<std::string, std::string>& f)
{
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.first.c_str());
    std::size_t start = 0;
    while (start <= f.second.size()) {
        std::size_t semi = f.second.find(';', start);
        std::string pattern = f.second.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (!pattern.empty()) gtk_file_filter_add_pattern(filter, pattern.c_str());
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return filter;
}

// A file dialog's answer with the file typed into its name field, taken by Enter.
constexpr int TypedFileResponse = 1;

struct TTypedFile {
    ui::TFileDialogKind Kind;
    std::string File;
};

// Enter in the name field answers with the file typed there at once. The toolkit's
// own Enter goes through the completion list, which holds the keyboard while it is
// up, and a look-up of the name run in the toolkit's own time: it is dropped when it
// comes before those are done, and the person has to press Enter again. A name
// picked from the list (the list takes that Enter), a folder and a name the dialog
// must report still go the toolkit's way.
gboolean TypedFileEntered(GtkWidget* field, GdkEventKey* event, gpointer data)
{
    constexpr auto held = GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK;
    const bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter || event->keyval == GDK_KEY_ISO_Enter;
    if (!enter || (event->state & held) != 0) return FALSE;
    GtkWidget* dialog = gtk_widget_get_toplevel(field);
    const rtl::GCharPtr folder(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog)));
    auto& typed = *static_cast<TTypedFile*>(data);
    typed.File = ui::TypedFileName(gtk_entry_get_text(GTK_ENTRY(field)), folder ? folder.get() : "", typed.Kind);
    if (typed.File.empty()) return FALSE;
    gtk_dialog_response(GTK_DIALOG(dialog), TypedFileResponse);
    return TRUE;
}

// The name field is the toolkit's file-name entry (not its search or new-folder
// fields), made when it is first needed: its Enter is watched once it takes the keyboard.
void WatchNameField(GtkWindow*, GtkWidget* focus, gpointer data)
{
    constexpr const char* Watched = "vistra-typed-file";
    if (!focus || std::string_view(G_OBJECT_TYPE_NAME(focus)) != "GtkFileChooserEntry") return;
    if (g_object_get_data(G_OBJECT(focus), Watched)) return;
    g_object_set_data(G_OBJECT(focus), Watched, data);
    g_signal_connect(focus, "key-press-event", G_CALLBACK(TypedFileEntered), data);
}

class TGtkDialogs final : public ui::TNativeDialogs {
public:
    std::optional<ui::TFileDialogAnswer> RunFileDialog(const ui::TFileDialogRequest& request) override
    {
        if (auto& hook = ui::DialogHook().FileDialog) return hook(request);
        bool save = request.Kind == ui::TFileDialogKind::Save;
        GtkWidgetPtr dialog(gtk_file_chooser_dialog_new(
            request.Title.empty() ? (save ? "Save As" : "Open") : request.Title.c_str(), ActiveParent(),
            save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
            save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr));
        auto* chooser = GTK_FILE_CHOOSER(dialog.get());
        // Return in the name field accepts, as it does in every other box.
        gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_ACCEPT);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, request.OverwritePrompt);
        gtk_file_chooser_set_select_multiple(chooser, request.AllowMultiSelect && !save);
        if (!request.InitialDir.empty() && std::filesystem::is_directory(request.InitialDir))
            gtk_file_chooser_set_current_folder(chooser, request.InitialDir.c_str());
        if (const std::string start = ui::DialogStartFile(request); !start.empty()) {
            if (save) gtk_file_chooser_set_current_name(chooser, std::filesystem::path(start).filename().c_str());
            else gtk_file_chooser_set_filename(chooser, start.c_str());
        }
        std::vector<GtkFileFilter*> filters;
        for (auto& f : request.Filters) {
            filters.push_back(FilterOf(f));
            gtk_file_chooser_add_filter(chooser, filters.back());
        }
        int index = request.FilterIndex - 1;
        if (index >= 0 && index < static_cast<int>(filters.size())) gtk_file_chooser_set_filter(chooser, filters[static_cast<std::size_t>(index)]);
        TTypedFile typed{request.Kind, {}};
        g_signal_connect(dialog.get(), "set-focus", G_CALLBACK(WatchNameField), &typed);
        while (true) {
            const int response = RunModalDialog(GTK_DIALOG(dialog.get()));
            if (response != GTK_RESPONSE_ACCEPT && response != TypedFileResponse) return std::nullopt;
            ui::TFileDialogAnswer answer;
            if (response == TypedFileResponse) answer.Files.push_back(typed.File);
            GSList* names = response == TypedFileResponse ? nullptr : gtk_file_chooser_get_filenames(chooser);
            for (GSList* n = names; n; n = n->next) {
                answer.Files.emplace_back(static_cast<char*>(n->data));
                g_free(n->data);
            }
            g_slist_free(names);
            GtkFileFilter* chosen = gtk_file_chooser_get_filter(chooser);
            for (std::size_t i = 0; i < filters.size(); ++i)
                if (filters[i] == chosen) answer.FilterIndex = static_cast<int>(i) + 1;
            if (!save || answer.Files.empty()) return answer;
            std::string& file = answer.Files.front();
            const std::string meant = ui::SaveAsFileName(file, request, answer.FilterIndex);
            // The dialog asked about the name it had; a name made here, or taken from the
            // name field by Enter, is asked about here.
            const bool askedByDialog = meant == file && response == GTK_RESPONSE_ACCEPT;
            const bool ask = !askedByDialog && request.OverwritePrompt && std::filesystem::exists(meant);
            file = meant;
            if (!ask || ConfirmReplace(meant)) return answer;
        }
    }

    // Whether the person replaces an existing file; the dialog comes back on No.
    bool ConfirmReplace(const std::string& file) { return RunMessageBox(ui::ReplaceQuestion(file)) == mrYes; }

    int RunMessageBox(const ui::TMessageBoxRequest& request) override
    {
        if (auto& hook = ui::DialogHook().MessageBox) return hook(request);
        // A box fits the screen, its buttons in reach: a text cut to fit stays whole under Details.
        const std::string shown = ui::TextForBox(request.Text);
        const std::string& details = shown != request.Text && request.Details.empty() ? request.Text : request.Details;
        GtkWidgetPtr dialog(gtk_message_dialog_new(ActiveParent(), GTK_DIALOG_MODAL, MessageTypeOf(request.Type),
                                                 GTK_BUTTONS_NONE, "%s", shown.c_str()));
        gtk_window_set_title(GTK_WINDOW(dialog.get()), request.Caption.c_str());
        DressAsApplicationBox(dialog.get());
        KeepTitleWhole(dialog.get(), request.Caption);
        GList* texts = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog.get()))));
        for (GList* t = texts; t; t = t->next)
            if (GTK_IS_LABEL(t->data) && gtk_widget_get_visible(GTK_WIDGET(t->data))) WrapEvenly(GTK_WIDGET(t->data), shown);
        g_list_free(texts);
        if (!details.empty()) AddDetails(GTK_MESSAGE_DIALOG(dialog.get()), details);
        TBoxAccessKeys accessKeys;
        for (std::size_t i = 0; i < request.Buttons.size(); ++i) {
            const int b = request.Buttons[i];
            const std::string label = i < request.Labels.size() ? MnemonicOf(request.Labels[i]) : ButtonLabel(b);
            gtk_dialog_add_button(GTK_DIALOG(dialog.get()), label.c_str(), b);
            if (const guint key = AccessKeyOf(label)) accessKeys.Keys.emplace_back(key, b);
        }
        g_signal_connect(dialog.get(), "key-press-event", G_CALLBACK(BoxAccessKeyPressed), &accessKeys);
        // The letters are underlined from the start, not only once Alt is held.
        gtk_window_set_mnemonics_visible(GTK_WINDOW(dialog.get()), TRUE);
        // The focused button shows its ring from the start: a box is answered by keys as often as by mouse.
        gtk_window_set_focus_visible(GTK_WINDOW(dialog.get()), TRUE);
        // Enter answers with the box's default (else the first button: OK, Yes), Esc as its Cancel or No.
        if (!request.Buttons.empty()) {
            const int answer = request.DefaultButton ? request.DefaultButton : request.Buttons.front();
            gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), answer);
            // The box gives the focus to its first button when it is shown: the default takes it back then.
            g_signal_connect_after(dialog.get(), "show", G_CALLBACK(+[](GtkWidget* box, gpointer response) {
                if (GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GPOINTER_TO_INT(response)))
                    gtk_widget_grab_focus(button);
            }), GINT_TO_POINTER(answer));
        }
        if (!request.KeepInSight.IsEmpty()) {
            GtkRequisition size{};
            gtk_widget_get_preferred_size(dialog.get(), nullptr, &size);
            const TPoint at = ui::BoxPlaceOff({size.width, size.height}, request.KeepInSight,
                                              ui::Backend().ScreenMetrics().WorkArea);
            gtk_window_set_position(GTK_WINDOW(dialog.get()), GTK_WIN_POS_NONE);
            gtk_window_move(GTK_WINDOW(dialog.get()), at.X, at.Y);
        }
        int response = RunModalDialog(GTK_DIALOG(dialog.get()));
        if (response > 0) return response;
        // Closing the box answers as its Cancel (or No, or the only button).
        for (int b : {mrCancel, mrNo, mrOk})
            for (int offered : request.Buttons)
                if (offered == b) return b;
        return request.Buttons.empty() ? mrOk : request.Buttons.front();
    }

    std::optional<std::uint32_t> RunColorDialog(const ui::TColorDialogRequest& request) override
    {
        if (auto& hook = ui::DialogHook().ColorDialog) return hook(request);
        GtkWidgetPtr dialog(gtk_color_chooser_dialog_new("Color", ActiveParent()));
        auto c = static_cast<std::uint32_t>(request.Color);
        GdkRGBA rgba{(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, 1.0};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog.get()), &rgba);
        if (RunModalDialog(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_OK) return std::nullopt;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog.get()), &rgba);
        auto byte = [](double v) { return static_cast<std::uint32_t>(v * 255.0 + 0.5) & 0xFF; };
        return byte(rgba.red) | (byte(rgba.green) << 8) | (byte(rgba.blue) << 16);
    }

    std::optional<ui::TFontDialogAnswer> RunFontDialog(const ui::TFontDialogRequest& request) override
    {
        if (auto& hook = ui::DialogHook().FontDialog) return hook(request);
        GtkWidgetPtr dialog(gtk_font_chooser_dialog_new("Font", ActiveParent()));
        std::string desc = request.Name + (request.Bold ? " Bold" : "") + (request.Italic ? " Italic" : "") + " " +
                           std::to_string(request.Size);
        gtk_font_chooser_set_font(GTK_FONT_CHOOSER(dialog.get()), desc.c_str());
        if (RunModalDialog(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_OK) return std::nullopt;
        const graphics::PangoFontDescriptionPtr owned(gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(dialog.get())));
        PangoFontDescription* font = owned.get();
        if (!font) return std::nullopt;
        ui::TFontDialogAnswer answer;
        answer.Name = pango_font_description_get_family(font) ? pango_font_description_get_family(font) : request.Name;
        answer.Size = pango_font_description_get_size(font) / PANGO_SCALE;
        answer.Bold = pango_font_description_get_weight(font) >= PANGO_WEIGHT_BOLD;
        answer.Italic = pango_font_description_get_style(font) != PANGO_STYLE_NORMAL;
        answer.Underline = request.Underline;
        answer.StrikeOut = request.StrikeOut;
        answer.Color = request.Color;
        return answer;
    }

    std::optional<std::string> RunFolderDialog(const ui::TFolderDialogRequest& request) override
    {
        if (auto& hook = ui::DialogHook().FolderDialog) return hook(request);
        GtkWidgetPtr dialog(gtk_file_chooser_dialog_new(request.Title.empty() ? "Select Folder" : request.Title.c_str(),
                                                      ActiveParent(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel",
                                                      GTK_RESPONSE_CANCEL, "_Select", GTK_RESPONSE_ACCEPT, nullptr));
        if (!request.InitialDir.empty())
            gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog.get()), request.InitialDir.c_str());
        gtk_file_chooser_set_create_folders(GTK_FILE_CHOOSER(dialog.get()), request.AllowNewFolder);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_ACCEPT);
        if (request.Place) {
            // The window manager may still place it elsewhere.
            int width = 0, height = 0;
            gtk_window_get_size(GTK_WINDOW(dialog.get()), &width, &height);
            const TPoint at = request.Place(width, height);
            gtk_window_move(GTK_WINDOW(dialog.get()), at.X, at.Y);
        }
        if (RunModalDialog(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_ACCEPT) return std::nullopt;
        const rtl::GCharPtr name(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog.get())));
        if (!name) return std::nullopt;
        return std::string(name.get());
    }

    std::optional<std::string> RunInputQuery(const ui::TInputQueryRequest& request) override
    {
        if (auto& hook = ui::DialogHook().InputQuery) return hook(request);
        GtkWidgetPtr dialog(gtk_dialog_new_with_buttons(request.Caption.c_str(), ActiveParent(), GTK_DIALOG_MODAL, "_OK",
                                                      GTK_RESPONSE_OK, "_Cancel", GTK_RESPONSE_CANCEL, nullptr));
        DressAsApplicationBox(dialog.get());
        KeepTitleWhole(dialog.get(), request.Caption);
        GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog.get()));
        gtk_box_set_spacing(GTK_BOX(area), 6);
        GtkWidget* label = gtk_label_new(request.Prompt.c_str());
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        GtkWidget* entry = gtk_entry_new();
        gtk_entry_set_text(GTK_ENTRY(entry), request.Value.c_str());
        // Enter in the field answers at once. Through the default button it would answer only
        // when the button's pressed look ends, a quarter of a second later: keys typed in between
        // went into the refused name and were then selected over by the refusal.
        g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkEntry*, gpointer box) {
                             gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
                         }),
                         dialog.get());
        gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_OK);
        // Why the text typed was refused, shown under it once it was.
        GtkWidget* refusal = gtk_label_new("");
        gtk_label_set_xalign(GTK_LABEL(refusal), 0);
        gtk_label_set_line_wrap(GTK_LABEL(refusal), TRUE);
        gtk_label_set_max_width_chars(GTK_LABEL(refusal), 50);
        gtk_container_add(GTK_CONTAINER(area), label);
        gtk_container_add(GTK_CONTAINER(area), entry);
        gtk_container_add(GTK_CONTAINER(area), refusal);
        gtk_widget_show_all(area);
        gtk_widget_hide(refusal);
        for (;;) {
            if (RunModalDialog(GTK_DIALOG(dialog.get())) != GTK_RESPONSE_OK) return std::nullopt;
            std::string text = gtk_entry_get_text(GTK_ENTRY(entry));
            const std::string problem = request.Problem ? request.Problem(text) : std::string();
            if (problem.empty()) return text;
            gtk_label_set_text(GTK_LABEL(refusal), problem.c_str());
            gtk_widget_show(refusal);
            gtk_widget_grab_focus(entry);
        }
    }

    std::optional<ui::TPrintDialogAnswer> RunPrintDialog(const ui::TPrintDialogRequest& request) override
    {
        if (auto& hook = ui::DialogHook().PrintDialog) return hook(request);
        return RunGtkPrintDialog(request, ActiveParent());
    }
};

} // namespace

std::unique_ptr<ui::TNativeDialogs> CreateGtkDialogs() { return std::make_unique<TGtkDialogs>(); }

} // namespace backend::gtk
