// The print system through GTK: its print dialog (the desktop's printers and "Print to
// File"), the list of printers, and handing a finished PDF document to a printer.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/backend/gtk/GdkWrappers.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/backend/gtk/GtkModal.h"
#include "platform/ui/Dialogs.h"

namespace backend::gtk {

namespace {

using GtkPrintSettingsPtr = rtl::GObjectPtr<GtkPrintSettings>;
using GtkPageSetupPtr = rtl::GObjectPtr<GtkPageSetup>;
using GtkPrintJobPtr = rtl::GObjectPtr<GtkPrintJob>;

// GtkPaperSize is a boxed type and not a GObject, so the GObject pointers above cannot own it;
// this deleter lets a unique_ptr do so.
struct PaperSizeFree {
    void operator()(GtkPaperSize* paper) const noexcept { gtk_paper_size_free(paper); }
};
using GtkPaperSizePtr = std::unique_ptr<GtkPaperSize, PaperSizeFree>;

// The print system's paper of that name when it measures as the choice does (within a
// millimetre), else a sheet of the choice's own size; none for a choice without a size.
GtkPaperSizePtr PaperSizeFor(const ui::TPaperChoice& choice)
{
    // PageSetupFor takes the null as "no paper given" and leaves GTK's default paper in its setup.
    if (choice.Width <= 0 || choice.Height <= 0) return nullptr;
    if (!choice.Name.empty()) {
        // The name alone is not enough, since the sheet must also measure as the caller laid it
        // out. A choice named iso_a4 of 216 x 279 mm differs from the named 210 x 297 by 6 mm in
        // width, so it falls through to the custom sheet below.
        GtkPaperSizePtr named(gtk_paper_size_new(choice.Name.c_str()));
        if (named && std::abs(gtk_paper_size_get_width(named.get(), GTK_UNIT_MM) - choice.Width) < 1 &&
            std::abs(gtk_paper_size_get_height(named.get(), GTK_UNIT_MM) - choice.Height) < 1)
            return named;
    }
    // A custom paper needs a name and a display name; the choice's own name serves for both, and
    // "custom" where it has none.
    const std::string name = choice.Name.empty() ? "custom" : choice.Name;
    return GtkPaperSizePtr(
        gtk_paper_size_new_custom(name.c_str(), name.c_str(), choice.Width, choice.Height, GTK_UNIT_MM));
}

// The page setup of a paper and orientation.
GtkPageSetupPtr PageSetupFor(const ui::TPaperChoice& paper, bool landscape)
{
    GtkPageSetupPtr setup(gtk_page_setup_new());
    // The setup keeps its own copy of the size, so the one made here may be freed when the
    // statement ends.
    if (const GtkPaperSizePtr size = PaperSizeFor(paper)) gtk_page_setup_set_paper_size(setup.get(), size.get());
    gtk_page_setup_set_orientation(setup.get(),
                                   landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
    return setup;
}

// Every printer the print system offers, listed synchronously; the caller owns the references.
std::vector<GtkPrinter*> EnumeratePrinters()
{
    std::vector<GtkPrinter*> printers;
    // The last argument makes the call wait until the listing has ended. The callback writes into
    // a local vector, which an asynchronous listing would outlive.
    gtk_enumerate_printers(
        [](GtkPrinter* printer, gpointer data) -> gboolean {
            // The printer is only lent to the callback, so a reference is taken to keep it past
            // the call. Both users of this list drop each reference or keep it in an owner.
            static_cast<std::vector<GtkPrinter*>*>(data)->push_back(GTK_PRINTER(g_object_ref(printer)));
            // FALSE asks for the next printer; TRUE would end the listing here.
            return FALSE;
        },
        &printers, nullptr, TRUE);
    return printers;
}

std::string FileUri(const std::string& fileName)
{
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(fileName.empty() ? "output.pdf" : fileName, ec);
    const rtl::GCharPtr uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    return uri ? uri.get() : std::string();
}

// Fills the dialog's first state from the request; RunGtkPrintDialog reads the user's changes from
// a separate settings object afterwards.
GtkPrintSettingsPtr SettingsFor(const ui::TPrintDialogRequest& request)
{
    GtkPrintSettingsPtr settings(gtk_print_settings_new());
    GtkPrintSettings* s = settings.get();
    // The file printer of GTK's own file backend is the default choice unless one was chosen before.
    gtk_print_settings_set_printer(s, request.Printer.empty() ? "Print to File" : request.Printer.c_str());
    gtk_print_settings_set(s, GTK_PRINT_SETTINGS_OUTPUT_URI, FileUri(request.FileName).c_str());
    gtk_print_settings_set(s, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set_n_copies(s, std::max(1, request.Copies));
    gtk_print_settings_set_orientation(s, request.Landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                            : GTK_PAGE_ORIENTATION_PORTRAIT);
    // The scale is a percentage, and 100 leaves the pages as they were laid out when the caller
    // cannot scale them.
    gtk_print_settings_set_scale(s, request.ScaleAllowed ? request.Scale : 100);
    return settings;
}

// Starts from the request's whole span of pages and narrows it only for a current page or a typed
// range, so AllPages and Selection still carry usable limits.
void ReadRange(GtkPrintSettings* s, const ui::TPrintDialogRequest& request, ui::TPrintDialogAnswer& answer)
{
    answer.FromPage = request.MinPage;
    answer.ToPage = request.MaxPage;
    switch (gtk_print_settings_get_print_pages(s)) {
    case GTK_PRINT_PAGES_SELECTION: answer.Range = ui::TPrintRangeKind::Selection; break;
    case GTK_PRINT_PAGES_CURRENT:
        answer.Range = ui::TPrintRangeKind::PageNums;
        // The dialog was told that request.FromPage is the current page, so that choice means this
        // one page.
        answer.ToPage = answer.FromPage = request.FromPage;
        break;
    case GTK_PRINT_PAGES_RANGES: {
        gint count = 0;
        const rtl::GArrayPtr<GtkPageRange> ranges(gtk_print_settings_get_page_ranges(s, &count));
        if (count > 0) {
            answer.Range = ui::TPrintRangeKind::PageNums;
            // GTK counts pages from 0 and the answer from 1: a typed "5-8" arrives as start 4 and
            // end 7 and leaves as 5 and 8. The answer holds a single span, from the first range's
            // start to the last one's end.
            answer.FromPage = ranges.get()[0].start + 1;
            answer.ToPage = ranges.get()[count - 1].end + 1;
        }
        break;
    }
    default: answer.Range = ui::TPrintRangeKind::AllPages; break;
    }
}

} // namespace

// Sets the dialog up from the request, runs it while the program's loop is served, and reads the
// answer back from the still living widget. Any response but OK, closing the window included,
// gives nullopt.
std::optional<ui::TPrintDialogAnswer> RunGtkPrintDialog(const ui::TPrintDialogRequest& request, GtkWindow* parent)
{
    // The dialog is titled by what it does; the job's own title names the job, not this window.
    GtkWidgetPtr dialog(gtk_print_unix_dialog_new("Print", parent));
    auto* d = GTK_PRINT_UNIX_DIALOG(dialog.get());
    GtkPrintSettingsPtr settings = SettingsFor(request);
    gtk_print_unix_dialog_set_settings(d, settings.get());
    const GtkPageSetupPtr setup = PageSetupFor(request.Paper, request.Landscape);
    gtk_print_unix_dialog_set_page_setup(d, setup.get());
    gtk_print_unix_dialog_set_embed_page_setup(d, TRUE);
    // GTK's current page counts from 0, so page 1 is passed as 0. The lower bound matters because
    // -1 would tell GTK that there is no current page.
    gtk_print_unix_dialog_set_current_page(d, std::max(0, request.FromPage - 1));
    gtk_print_unix_dialog_set_support_selection(d, request.SelectionAllowed);
    gtk_print_unix_dialog_set_has_selection(d, request.SelectionAllowed);
    // Pages, copies and orientation are ours to honour, and the scale where the caller lays its
    // pages out at it; the document is always PDF.
    const int scale = request.ScaleAllowed ? GTK_PRINT_CAPABILITY_SCALE : 0;
    // The capabilities named here are offered whatever the chosen printer can do itself, because
    // the program carries them out.
    gtk_print_unix_dialog_set_manual_capabilities(
        d, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES |
                                GTK_PRINT_CAPABILITY_GENERATE_PDF | scale));
    if (RunModalDialog(GTK_DIALOG(d)) != GTK_RESPONSE_OK) return std::nullopt;

    ui::TPrintDialogAnswer answer;
    // The settings come back as a new object for the caller to release, while the printer here and
    // the page setup below stay the dialog's and are not unreferenced.
    const GtkPrintSettingsPtr chosen(gtk_print_unix_dialog_get_settings(d));
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(d);
    // A virtual printer writes a file, so the answer then carries a FileName and no Printer; a
    // real one fills Printer alone. Callers can tell the two apart by that.
    if (!printer || gtk_printer_is_virtual(printer)) {
        const char* uri = gtk_print_settings_get(chosen.get(), GTK_PRINT_SETTINGS_OUTPUT_URI);
        const rtl::GCharPtr name(uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr);
        answer.FileName = name ? name.get() : request.FileName;
    } else {
        answer.Printer = gtk_printer_get_name(printer);
    }
    ReadRange(chosen.get(), request, answer);
    answer.Copies = std::max(1, gtk_print_settings_get_n_copies(chosen.get()));
    if (request.ScaleAllowed) answer.Scale = gtk_print_settings_get_scale(chosen.get());
    GtkPageSetup* page = gtk_print_unix_dialog_get_page_setup(d);
    answer.Landscape = page && gtk_page_setup_get_orientation(page) == GTK_PAGE_ORIENTATION_LANDSCAPE;
    // Name and millimetres are both kept, so that the answer's paper can go back through
    // PaperSizeFor in a later request or job.
    if (GtkPaperSize* paper = page ? gtk_page_setup_get_paper_size(page) : nullptr) {
        answer.Paper.Name = gtk_paper_size_get_name(paper);
        answer.Paper.Width = gtk_paper_size_get_width(paper, GTK_UNIT_MM);
        answer.Paper.Height = gtk_paper_size_get_height(paper, GTK_UNIT_MM);
    }
    return answer;
}

// Virtual printers are left out, as they stand for files and not for devices, but their references
// are dropped like the others.
std::vector<std::string> GtkPrinterNames()
{
    std::vector<std::string> names;
    for (GtkPrinter* printer : EnumeratePrinters()) {
        if (!gtk_printer_is_virtual(printer)) names.emplace_back(gtk_printer_get_name(printer));
        g_object_unref(printer);
    }
    return names;
}

// Sends a finished document and waits until the print system has taken or refused it. An empty
// string means success; anything else is the message to show.
std::string SubmitGtkPrintJob(const ui::TPrintJobRequest& job)
{
    GtkPrinter* target = nullptr;
    for (GtkPrinter* printer : EnumeratePrinters()) {
        // The first printer of that name keeps its reference in target. All others, later ones of
        // the same name included, are released at once, so nothing is left to free when no match
        // was found.
        if (!target && job.Printer == gtk_printer_get_name(printer))
            target = printer;
        else
            g_object_unref(printer);
    }
    if (!target) return "the printer " + job.Printer + " is not available";
    const rtl::GObjectPtr<GtkPrinter> owned(target);
    GtkPrintSettingsPtr settings(gtk_print_settings_new());
    gtk_print_settings_set_n_copies(settings.get(), std::max(1, job.Copies));
    const GtkPageSetupPtr setup = PageSetupFor(job.Paper, false);
    GtkPrintJobPtr printJob(gtk_print_job_new(job.Title.c_str(), target, settings.get(), setup.get()));
    GError* error = nullptr;
    if (!gtk_print_job_set_source_file(printJob.get(), job.DocumentFile.c_str(), &error)) {
        // The owner frees the error on leaving the block, after the returned string has copied its
        // message.
        const rtl::GErrorPtr owner(error);
        return error ? error->message : "the document cannot be read";
    }
    // The callback writes here through a plain pointer. The wait below keeps this frame alive
    // until Done is set, so that loop must not be left earlier.
    struct Outcome {
        bool Done = false;
        std::string Failure;
    } outcome;
    // The send only starts here; its callback runs from the default main context, which the loop
    // below turns, blocking between events. Other sources of that context are served during the
    // wait too.
    gtk_print_job_send(
        printJob.get(),
        [](GtkPrintJob*, gpointer data, const GError* failure) {
            auto* o = static_cast<Outcome*>(data);
            if (failure) o->Failure = failure->message;
            o->Done = true;
        },
        &outcome, nullptr);
    while (!outcome.Done) g_main_context_iteration(nullptr, TRUE);
    return outcome.Failure;
}

} // namespace backend::gtk
