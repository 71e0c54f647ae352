// THeadlessBackend: in-memory windows, an in-process clipboard, a clock that
// jumps to the next timer, and dialogs answered by the test hook.
#include "platform/backend/headless/HeadlessBackend.h"

#include <filesystem>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageQueue.h"

namespace backend {

namespace {

// Holds the contents as a list of format and bytes pairs, and apart from them a selection that is
// stored as a function rather than as text. Setting contents replaces the whole list and leaves
// the selection alone.
class THeadlessClipboard final : public ui::TNativeClipboard {
public:
    void SetContents(const ui::TClipboardContents& contents) override { FContents = contents; }
    std::vector<std::string> Formats() override
    {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : FContents.Items) names.push_back(name);
        return names;
    }
    std::optional<std::string> Bytes(const std::string& format) override
    {
        // Formats are compared exactly, and the first entry wins if a format is listed twice.
        for (const auto& [name, bytes] : FContents.Items)
            if (name == format) return bytes;
        return std::nullopt;
    }
    // No other program reaches it.
    bool HoldsOwnContents() override { return !FContents.Items.empty(); }
    void OfferSelection(const void* owner, std::function<std::string()> text) override
    {
        // The function runs on each SelectionText call, so a reader gets the text as it is then.
        // Whatever it captures must live until the owner withdraws or another offer replaces it.
        FSelectionOwner = owner;
        FSelection = std::move(text);
    }
    void WithdrawSelection(const void* owner) override
    {
        // Only the latest owner can withdraw: if A offers, then B offers, a late withdrawal by A
        // leaves B's selection in place.
        if (owner != FSelectionOwner) return;
        FSelectionOwner = nullptr;
        FSelection = nullptr;
    }
    std::optional<std::string> SelectionText() override
    {
        // Calling an empty std::function would throw std::bad_function_call, so no offer is
        // answered with nullopt.
        if (!FSelection) return std::nullopt;
        return FSelection();
    }

private:
    ui::TClipboardContents FContents;
    const void* FSelectionOwner = nullptr;
    std::function<std::string()> FSelection;
};

// Turns an unset hook into an exception that names the dialog, so a test fails at once instead of
// waiting for an answer. The result refers to the hook's own handler, not to a copy.
template <class F>
F& Require(F& handler, const char* what)
{
    if (!handler) throw EDialogUnanswered(std::string("No test answers the ") + what + " shown without a display");
    return handler;
}

class THeadlessDialogs final : public ui::TNativeDialogs {
public:
    std::optional<ui::TFileDialogAnswer> RunFileDialog(const ui::TFileDialogRequest& request) override
    {
        auto answer = Require(ui::DialogHook().FileDialog, "file dialog")(request);
        // The overwrite question is asked only for a save that wants it, and only about the first
        // file chosen.
        if (answer && request.Kind == ui::TFileDialogKind::Save && request.OverwritePrompt && !answer->Files.empty() &&
            std::filesystem::exists(answer->Files.front())) {
            ui::TMessageBoxRequest confirm{request.Title.empty() ? "Confirm Save As" : request.Title,
                                           answer->Files.front() + " already exists.\nDo you want to replace it?",
                                           mtWarning, {mrYes, mrNo}, {}, mrNo};
            // The question goes through the message box hook, so a test that saves over an
            // existing file must set that hook too. An answer other than mrYes cancels the whole
            // save; the file dialog is not run again.
            if (RunMessageBox(confirm) != mrYes) return std::nullopt;
        }
        return answer;
    }
    int RunMessageBox(const ui::TMessageBoxRequest& request) override
    {
        return Require(ui::DialogHook().MessageBox, "message box")(request);
    }
    std::optional<std::uint32_t> RunColorDialog(const ui::TColorDialogRequest& request) override
    {
        return Require(ui::DialogHook().ColorDialog, "colour dialog")(request);
    }
    std::optional<ui::TFontDialogAnswer> RunFontDialog(const ui::TFontDialogRequest& request) override
    {
        return Require(ui::DialogHook().FontDialog, "font dialog")(request);
    }
    std::optional<std::string> RunFolderDialog(const ui::TFolderDialogRequest& request) override
    {
        return Require(ui::DialogHook().FolderDialog, "folder dialog")(request);
    }
    std::optional<std::string> RunInputQuery(const ui::TInputQueryRequest& request) override
    {
        // A refused text keeps the box open: it is asked again, holding that text and why.
        const auto& answerer = Require(ui::DialogHook().InputQuery, "input box");
        // A copy, because each refusal changes the value and the reason that the next round shows.
        ui::TInputQueryRequest asked = request;
        for (;;) {
            std::optional<std::string> answer = answerer(asked);
            // No answer means the box was cancelled; without a Problem check the first text is
            // accepted as it is.
            if (!answer || !asked.Problem) return answer;
            // An empty problem accepts the text. The loop has no limit of its own, so a test's
            // answerer must in the end give an accepted text or nullopt.
            std::string problem = asked.Problem(*answer);
            if (problem.empty()) return answer;
            asked.Value = std::move(*answer);
            asked.Refusal = std::move(problem);
        }
    }
    std::optional<ui::TPrintDialogAnswer> RunPrintDialog(const ui::TPrintDialogRequest& request) override
    {
        return Require(ui::DialogHook().PrintDialog, "print dialog")(request);
    }
};

} // namespace

THeadlessBackend::THeadlessBackend()
    : FClipboard(std::make_unique<THeadlessClipboard>()), FDialogs(std::make_unique<THeadlessDialogs>())
{
}

THeadlessBackend::~THeadlessBackend() = default;

std::unique_ptr<ui::TNativeWindow> THeadlessBackend::CreateNativeWindow(const ui::TNativeWindowParams& params,
                                                                        ui::TNativeWindowEvents& events)
{
    return std::make_unique<THeadlessWindow>(params, events);
}

void THeadlessBackend::WaitForEvents(std::optional<std::uint64_t> deadlineMs)
{
    if (!deadlineMs)
        throw EInvalidOperation("The message loop waits for input, but without a display no input can come; "
                                "a test must post the message or answer the window it waits for");
    // The clock never runs backwards here: at 1000, a deadline of 1250 moves it to 1250, while one
    // of 900 has already passed and leaves it.
    if (*deadlineMs > FNow) FNow = *deadlineMs;
}

ui::TNativeClipboard& THeadlessBackend::Clipboard() { return *FClipboard; }

ui::TNativeDialogs& THeadlessBackend::Dialogs() { return *FDialogs; }

bool THeadlessBackend::OpenDocument(const std::string& target)
{
    throw EInvalidOperation("Opening \"" + target + "\" needs a desktop; tests replace the shell's open");
}

// The parameters are copied and later changed by the setters, but the events are held by
// reference, so their object must outlive the window.
THeadlessWindow::THeadlessWindow(const ui::TNativeWindowParams& params, ui::TNativeWindowEvents& events)
    : FParams(params), FEvents(events)
{
}

int THeadlessBackend::Drop(ui::TDragOffer& offer, int allowedEffects)
{
    // The pointer moved with the button held: the source is asked once.
    if (!offer.KeepGoing(false, TShiftState{ssLeft})) return 0;
    int effect = 0;
    // The drag handler takes precedence, as it gets the live offer; the drop handler gets only a
    // copy of the data. With neither, the effect stays 0.
    if (FDragHandler) {
        effect = FDragHandler(offer, allowedEffects);
    } else if (FDropHandler) {
        ui::TClipboardContents data;
        // A format that is announced but yields no bytes is left out of the data.
        for (const std::string& format : offer.Formats())
            if (auto bytes = offer.Bytes(format)) data.Items.emplace_back(format, *bytes);
        effect = FDropHandler(data, allowedEffects);
    }
    offer.Feedback(effect);
    return effect;
}

int THeadlessWindow::RunDrag(ui::TDragOffer& offer, int allowedEffects)
{
    return HeadlessBackend().Drop(offer, allowedEffects);
}

THeadlessBackend& HeadlessBackend()
{
    // The pointer form of the cast gives null for another backend, which allows a clearer error
    // than std::bad_cast.
    auto* b = dynamic_cast<THeadlessBackend*>(&ui::Backend());
    if (!b) throw EInvalidOperation("The headless backend is not the one in use");
    return *b;
}

} // namespace backend
