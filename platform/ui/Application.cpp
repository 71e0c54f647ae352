// TApplication: the message loop, exception reporting and hints.
#include "platform/ui/Application.h"


#include <filesystem>

#include "platform/classes/ExceptionHook.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"

namespace {
// The hint timer belongs to no window.
constexpr std::uintptr_t HintTimerId = 0x7F01;
} // namespace

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication()
{
    Destroying();
    FHintWindow.reset();
}

void TApplication::Initialize() { ui::Backend(); }

std::string TApplication::ExeName() const
{
    std::error_code ec;
    // The error_code overload reports failure without throwing, and the caller then gets an empty
    // string.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

void TApplication::Run()
{
    if (FMainForm) FMainForm->Show();
    while (!FTerminated) HandleMessage();
}

void TApplication::Terminate()
{
    // The flag is set before the wake-up, so a loop roused from WaitForEvents finds it set. Asking
    // BackendCreated first avoids making a backend merely to wake it.
    FTerminated = true;
    if (ui::BackendCreated()) ui::Backend().Wake();
}

void TApplication::ProcessMessages()
{
    auto& backend = ui::Backend();
    backend.PollEvents();
    // Bounded: a handler that keeps posting cannot hold the caller here forever.
    for (int pass = 0; pass < 64 && !FTerminated; ++pass) {
        // Polling stops while a posted message waits, so delivery and polling alternate until
        // nothing is left to deliver.
        if (!ui::ProcessPending()) break;
        backend.PollEvents();
    }
}

bool TApplication::Idle()
{
    // Starting at true means that a handler which leaves done alone lets the loop wait; setting it
    // to false asks for another call.
    bool done = true;
    if (OnIdle) {
        try {
            OnIdle(this, done);
        } catch (...) {
            // An exception from the handler is reported here and does not end the message loop.
            HandleException(this);
        }
    }
    return done;
}

// One turn delivers what is pending, or else runs the idle handler and perhaps waits. Returning
// early is harmless because Run calls again until FTerminated is set.
void TApplication::HandleMessage()
{
    auto& backend = ui::Backend();
    backend.PollEvents();
    if (ui::ProcessPending() || FTerminated) return;
    // Idle handlers that delivered messages did work: the caller looks again first.
    std::uint64_t before = ui::DispatchedMessageCount();
    if (!Idle() || ui::HasPending() || FTerminated || ui::DispatchedMessageCount() != before) return;
    // Waiting no longer than the next timer's deadline lets timers run when the host sends no
    // events.
    backend.WaitForEvents(ui::NextTimerDeadline());
    ui::ProcessPending();
}

void TApplication::ThreadMessage(TMessage& Message)
{
    // An OnMessage handler that sets handled also keeps WM_QUIT from ending the application.
    bool handled = false;
    if (OnMessage) OnMessage(Message, handled);
    if (!handled && Message.Msg == WM_QUIT) Terminate();
}

// The leading :: selects the program-wide function; without it this method would call itself.
void TApplication::HandleException(TObject* Sender) { ::HandleException(Sender); }

void TApplication::ReportException(TObject* Sender, const std::exception& E)
{
    auto* known = dynamic_cast<const Exception*>(&E);
    // A standard exception that is not an Exception is wrapped with its what() text so that
    // handlers see one type. The wrapper lives only for this call, so OnException must not keep
    // the reference.
    Exception wrapped(E.what());
    const Exception& e = known ? *known : wrapped;
    if (OnException) OnException(Sender, e);
    else ShowException(e);
}

void TApplication::ShowException(const Exception& E)
{
    std::string text = E.Message();
    // "Disk full" is shown as "Disk full."; the empty test comes first because back() needs a
    // character.
    if (!text.empty() && text.back() != '.') text += '.';
    MessageBox(text, FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags)
{
    return ui::RunMessageBox(Text, Caption.empty() ? FTitle : Caption, Flags);
}

// Call this while the form's controls still exist, since the hint control is asked for its parent
// form.
void TApplication::FormDestroyed(TCustomForm* Form)
{
    if (FMainForm == Form) FMainForm = nullptr;
    if (FHintControl && FHintControl->GetParentForm() == Form) CancelHint();
}

void TApplication::PointerLeftForm(TCustomForm* Form)
{
    if (!FHintControl || FHintControl->GetParentForm() != Form) return;
    // Onto the hint itself (a long one may lie under the pointer): it stays, to be read.
    if (FHintShown && FHintWindow && Mouse && FHintWindow->BoundsRect().Contains(Mouse->CursorPos())) return;
    CancelHint();
}

void TApplication::SetShowHint(bool Value)
{
    FShowHint = Value;
    if (!Value) CancelHint();
}

// Serves both a hint still waiting for its timer and one on screen. The window object is kept with
// its handle released, ready for the next hint.
void TApplication::CancelHint()
{
    KillTimer(0, HintTimerId);
    FHintControl = nullptr;
    if (FHintShown && FHintWindow) FHintWindow->ReleaseHandle();
    FHintShown = false;
}

namespace {
// A control without a hint text of its own may still give one for the
// point under the pointer (CM_HINTSHOW), so ShowHint alone decides.
bool ControlShowsHint(TControl* c) { return c && c->ShowHint(); }
} // namespace

void TApplication::HintMouseMessage(TControl* Control)
{
    // Moves within one control return here, so they neither restart the pause nor hide a visible
    // hint. Moving to another control, or to none, cancels first.
    if (!FShowHint || Control == FHintControl) return;
    CancelHint();
    if (!ControlShowsHint(Control)) return;
    FHintControl = Control;
    SetTimer(0, HintTimerId, FHintPause, [this](HWND, unsigned, std::uintptr_t, std::uint64_t) { HintTimerExpired(); });
}

void TApplication::HintTimerExpired()
{
    // Stopping the timer at its first tick gives one hint for each pause started.
    KillTimer(0, HintTimerId);
    if (!FHintControl) return;
    ActivateHint(Mouse ? Mouse->CursorPos() : TPoint{});
}

void TApplication::ActivateHint(TPoint CursorPos)
{
    TControl* control = FHintControl;
    if (!control) return;
    THintInfo info;
    info.HintControl = control;
    info.HintStr = control->Hint();
    info.CursorPos = control->ScreenToClient(CursorPos);
    // The hint starts 20 pixels below the pointer: a cursor at (100, 200) proposes (100, 220),
    // which the control may change through info.
    info.HintPos = {CursorPos.X, CursorPos.Y + 20};
    info.HintMaxWidth = 300;
    // A nonzero answer or an empty text suppresses the hint. FHintControl stays set, so further
    // moves over the same control do not ask again.
    if (control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) != 0 || info.HintStr.empty()) return;
    // Stored before OnHint runs, so the handler can read the new text through Hint().
    FHint = info.HintStr;
    if (OnHint) OnHint(this);
    // The window is reused until a control asks for another class; a null class means a plain
    // THintWindow.
    if (!FHintWindow || info.HintWindowClass != FHintWindowClass) {
        if (FHintWindow) FHintWindow->ReleaseHandle();
        FHintWindowClass = info.HintWindowClass;
        FHintWindow.reset(FHintWindowClass ? FHintWindowClass(nullptr) : new THintWindow(nullptr));
    }
    FHintWindow->SetColor(info.HintColor);
    // The size is worked out first, then the rectangle is shifted to the hint's position.
    TRect r = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr);
    OffsetRect(r, info.HintPos.X, info.HintPos.Y);
    FHintWindow->ActivateHint(r, info.HintStr);
    FHintShown = true;
}
